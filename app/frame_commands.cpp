// Commands about the drawn frame: `screenshot FILE` and `pose NAME`.

#include <filesystem>

#include "app/commands.h"

namespace app {
namespace {

using engine::Json;

// The picture goes where the script says, as a .png in a folder that exists;
// anything else is turned away before a file is touched.
std::string CheckPicturePath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.extension() != ".png") return "'" + path + "' is not a .png file name";
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) return "'" + path + "' is a folder";
    std::filesystem::path folder = p.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return "the folder of '" + path + "' does not exist";
    return {};
}

const char kNoWindow[] = "there is no drawn frame without the window (run the script without --headless)";

Json Screenshot(CommandContext& c, const ConsoleLine& line) {
    if (!c.drawn) return Error(kNoWindow);
    const std::string& path = line.words[1];
    if (std::string why = CheckPicturePath(path); !why.empty()) return Error(why);
    if (std::string why = c.drawn->SavePicture(path); !why.empty()) return Error("cannot write '" + path + "': " + why);
    return {{"ok", true}, {"file", path}, {"time", c.session.scene().time().time}};
}

Json Pose(CommandContext& c, const ConsoleLine& line) {
    if (!c.drawn) return Error(kNoWindow);
    const engine::GameObject* object = c.session.scene().Find(line.words[1]);
    if (!object) return Error("no object named '" + line.words[1] + "'");
    Json pose = c.drawn->PoseOf(*object);
    if (pose.is_null()) return Error("'" + line.words[1] + "' has not been drawn as an animated body");
    return {{"value", pose}};
}

}  // namespace

std::vector<Command> FrameCommands() {
    return {
        {"screenshot", "FILE", 1, 1, Screenshot},
        {"pose", "NAME", 1, 1, Pose},
    };
}

}  // namespace app
