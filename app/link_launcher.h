#pragma once
// The desktop's way to open an address: the system's opener (xdg-open on
// Linux) started with the address as its one argument, never through a shell.
// The game has already refused anything but its own kinds of address.

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

class LinkLauncher {
public:
    explicit LinkLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~LinkLauncher();
    LinkLauncher(const LinkLauncher&) = delete;
    LinkLauncher& operator=(const LinkLauncher&) = delete;

    // Starts the opener for the address without waiting for it; false (and a
    // log line) when it cannot be started.
    bool Launch(const std::string& address);
    // Hands on the addresses the scene asked to open since the last look.
    void LaunchNew(engine::Scene& scene);
    // Collects the openers that have finished; true when none is left running.
    bool Reap();

private:
    std::string program_;
    std::vector<pid_t> running_;
    const engine::Scene* scene_ = nullptr;
    size_t handled_ = 0;
};

}  // namespace app
