#include "app/link_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "engine/scene.h"

extern char** environ;

namespace app {

LinkLauncher::~LinkLauncher() {
    // An opener still running goes on by itself; it is only not reaped here.
    Reap();
}

bool LinkLauncher::Launch(const std::string& address) {
    Reap();
    // The argument vector goes to the program as it stands: no shell sees it.
    std::string arg0 = program_, arg1 = address;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t child = 0;
    int failed = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        engine::log::Warning("could not open " + address + " with " + program_ + ": " + std::strerror(failed));
        return false;
    }
    // Not waited for: the browser may take a while, and the game plays on.
    running_.push_back(child);
    return true;
}

bool LinkLauncher::Reap() {
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [&](pid_t child) {
                                      int status = 0;
                                      pid_t done = waitpid(child, &status, WNOHANG);
                                      if (done == 0) return false;
                                      if (done == child && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
                                          engine::log::Warning(program_ + " could not open a link");
                                      return true;
                                  }),
                   running_.end());
    return running_.empty();
}

void LinkLauncher::LaunchNew(engine::Scene& scene) {
    // A restart brings a new scene with its own list.
    if (&scene != scene_) {
        scene_ = &scene;
        handled_ = 0;
    }
    const std::vector<std::string>& opened = scene.app().openedLinks;
    if (handled_ > opened.size()) handled_ = 0;
    for (; handled_ < opened.size(); ++handled_) Launch(opened[handled_]);
}

}  // namespace app
