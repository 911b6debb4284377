/*
 * Turns a line of text into a line of JSON. Answer splits the line, Run finds the command by its
 * first word, checks the argument count and calls the handler, and DumpLine prints the result.
 * Refusals and exceptions from handlers travel the same path as error objects. The handlers share
 * one context, so a command that sets quit there ends the loop in RunConsole.
 */
#include "app/console.h"

#include <exception>
#include <istream>
#include <ostream>

#include "app/json_numbers.h"
#include "engine/log.h"

namespace app {
namespace {

std::string UsageOf(const Command& command) {
    // An empty argument list adds no space, so the usage of a bare command is just its name.
    return std::string(command.name) + (*command.arguments ? " " : "") + command.arguments;
}

}  // namespace

Console::Console(Session& session) : context_{session, false, nullptr} {
    for (auto group : {PlayCommands, SceneCommands, StoreCommands, FrameCommands})
        for (const Command& command : group()) commands_.push_back(command);
}

bool Console::finished() const {
    return context_.quit || context_.session.quitRequested() || !context_.session.running();
}

std::optional<std::string> Console::Answer(const std::string& text) {
    std::string error;
    std::optional<ConsoleLine> line = SplitConsoleLine(text, error);
    if (!error.empty()) return DumpLine(Error(error));
    if (!line) return std::nullopt;
    return DumpLine(Run(*line));
}

engine::Json Console::Run(const ConsoleLine& line) {
    // There is a first word here: SplitConsoleLine returns nothing when it finds no words.
    const std::string& name = line.words[0];
    const Command* command = nullptr;
    for (const Command& c : commands_)
        if (name == c.name) command = &c;
    if (!command) return Error("unknown command '" + name + "'");
    if (!context_.session.running()) return Error(name + ": the game is not running");
    // The command's own name does not count: "pose Bear" has two words and one argument.
    size_t count = line.words.size() - 1;
    if (count < command->minArguments) return Error(name + ": missing argument (usage: " + UsageOf(*command) + ")");
    if (count > command->maxArguments) return Error(name + ": too many arguments (usage: " + UsageOf(*command) + ")");
    engine::Json answer;
    try {
        answer = command->run(context_, line);
    } catch (const std::exception& e) {
        // The console is the edge of the program: a throw deep in the game
        // becomes an error line instead of ending the session.
        engine::log::Error("console: '" + line.text + "' threw: " + e.what());
        return Error(name + ": failed inside the game: " + e.what());
    }
    // Handlers leave their name out of the message and must store it as a string.
    if (answer.contains("error")) answer["error"] = name + ": " + answer["error"].get<std::string>();
    return answer;
}

void RunConsole(Console& console, std::istream& in, std::ostream& out,
                const std::function<void(const std::string&)>& heard) {
    std::string text;
    // Asking finished() first leaves the input after a `quit` unread.
    while (!console.finished() && std::getline(in, text)) {
        if (heard) heard(text);
        std::optional<std::string> answer = console.Answer(text);
        if (answer) out << *answer << '\n' << std::flush;
    }
}

}  // namespace app
