#pragma once
// The automation console: one command per line, each answered by exactly one
// line of JSON. Blank lines and lines starting with # get no answer.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/session.h"

namespace app {

class Console {
public:
    explicit Console(Session& session);

    // The answer to one line, or nothing for a blank line or a comment.
    std::optional<std::string> Answer(const std::string& line);
    // After `quit`, when the game asked to close, or when a restart failed.
    bool finished() const;
    // Lets `screenshot` and `pose` answer from the window's frame.
    void SetDrawnFrame(DrawnFrame* drawn) { context_.drawn = drawn; }

private:
    engine::Json Run(const ConsoleLine& line);

    CommandContext context_;
    std::vector<Command> commands_;
};

// Answers lines from in on out until the console is finished or the input
// ends. Each answer is flushed before the next line is read, so a program
// driving the console can wait for it. heard, when set, sees each line before
// it is answered (for a recording).
void RunConsole(Console& console, std::istream& in, std::ostream& out,
                const std::function<void(const std::string&)>& heard = {});

}  // namespace app
