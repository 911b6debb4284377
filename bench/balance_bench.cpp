// The balance table: the bear fights one animal of each kind at levels 1,
// 10, 25 and 50 through the console, with the best simple tactic, and the
// time to kill and the health left are printed as a Markdown table (the
// figures in bench/RESULTS.md come from here), so that tuning the kinds'
// numbers in the world data is measured, not guessed.
//
// The tactic, as a player at the keys would play it: the camera (and so the
// bear) kept turned to the animal, W held while it is out of reach, the
// swipe (J) whenever the bear may act; from level 10, when the bite is
// unlocked, bites (H) build the stack and the swipe waits for the full stack
// (an insta-kill). Each kind is fought alone: the world is changed so that
// the spawner near the start hands out only that kind, one at a time. Every
// fight is played with several seeds and the table gives the median.
//
// Run: build/release/bench/balance_bench [--seeds N]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/console.h"
#include "app/session.h"
#include "engine/log.h"
#include "engine/progress_store.h"

namespace {

using Json = nlohmann::json;

const std::vector<std::string> kKinds{"Wolf", "Cougar", "Boar", "Moose", "Deer", "Spider"};
const int kLevels[] = {1, 10, 25, 50};
// The spawner the fights are held at, and where the bear waits for it.
constexpr float kArenaX = 45, kArenaZ = -45;
// A fight that lasts longer is a stand-off and counts as not won.
constexpr double kLongestFight = 90;
// Decisions are made this often, about as often as a player presses keys.
constexpr double kDecision = 0.1;
// Nearer than this between centres, the swipe and the bite reach the animal
// (the bear's detectors sit about this far in front of it, and the animals'
// bodies come half a metre or more toward it).
constexpr float kReach = 2.2f;

std::string OneKindWorld(const std::string& text, const std::string& kind) {
    Json world = Json::parse(text);
    for (auto& object : world["objects"]) {
        if (!object.contains("components")) continue;
        for (auto& component : object["components"]) {
            if (component["type"] != "SimManager") continue;
            // Every record holds the kind, so whichever record a spawner
            // starts its search at hands out one of it.
            for (auto& pool : component["fields"]["enemyDinosaurList"]) {
                pool["dinoPrefab"] = kind;
                pool["minToSpawn"] = 1;
                pool["maxToSpawn"] = 1;
            }
        }
    }
    return world.dump();
}

struct Fight {
    bool won = false;
    bool died = false;
    double seconds = 0;
    double healthLeft = 0;  // share of the bear's maximum
    int swipes = 0, bites = 0;
};

class Arena {
public:
    Arena(const std::string& worldText, int level, uint32_t seed) {
        store_.SetInt("curLevel", level);
        store_.SetInt("curExperience", 0);
        app::SessionSettings settings = app::DefaultWorldSettings();
        settings.worldText = worldText;
        settings.seed = seed;
        session_ = std::make_unique<app::Session>(store_, settings);
        error_ = session_->Start();
        if (error_.empty()) console_ = std::make_unique<app::Console>(*session_);
    }
    const std::string& error() const { return error_; }

    Json Ask(const std::string& line) {
        std::optional<std::string> answer = console_->Answer(line);
        return answer ? Json::parse(*answer, nullptr, false) : Json();
    }

    Fight Play(const std::string& kind, int level) {
        Fight fight;
        Ask("teleport " + std::to_string(kArenaX) + " 0 " + std::to_string(kArenaZ + 14) + " 180");
        Ask("advance 1");
        std::string name = FindAnimal(kind);
        if (name.empty()) return fight;
        const bool biteUnlocked = level >= 10;
        const double start = Ask("state")["time"].get<double>();
        bool walking = false;
        while (true) {
            Json state = Ask("state");
            double now = state["time"].get<double>();
            const Json& player = state["player"];
            double health = state["health"].get<double>() / std::max(1.0, state["maxHealth"].get<double>());
            fight.seconds = now - start;
            fight.healthLeft = health;
            if (!player["isAlive"].get<bool>() || health <= 0) {
                fight.died = true;
                fight.healthLeft = 0;
                break;
            }
            const Json* animal = nullptr;
            for (const Json& a : state["animals"])
                if (a["name"] == name) animal = &a;
            if (!animal || (*animal)["dead"].get<bool>()) {
                fight.won = animal != nullptr;
                break;
            }
            if (fight.seconds > kLongestFight) break;
            float bx = player["position"][0], bz = player["position"][2];
            float ax = (*animal)["position"][0], az = (*animal)["position"][2];
            float dx = ax - bx, dz = az - bz;
            float distance = std::sqrt(dx * dx + dz * dz);
            float heading = std::atan2(dx, dz) * 180.0f / 3.14159265f;
            // The player keeps the camera, and so the bear, turned to it.
            Ask("set MobileVarrowCamera.originRotation [" + std::to_string(heading) + ", 18]");
            bool wantWalk = distance > kReach;
            if (wantWalk != walking) {
                Ask(std::string("key W ") + (wantWalk ? "down" : "up"));
                walking = wantWalk;
            }
            if (player["canAct"].get<bool>() && distance <= kReach + 0.6f) {
                int stack = Ask("get PlayerController.stackCount")["value"].get<int>();
                int full = Ask("get PlayerController.totalStackForInstakill")["value"].get<int>();
                if (biteUnlocked && stack < full) {
                    Ask("key H tap");
                    ++fight.bites;
                } else {
                    Ask("key J tap");
                    ++fight.swipes;
                }
            }
            Ask("advance " + std::to_string(kDecision));
        }
        if (walking) Ask("key W up");
        return fight;
    }

private:
    std::string FindAnimal(const std::string& kind) {
        for (int tries = 0; tries < 30; ++tries) {
            const Json state = Ask("state");
            for (const Json& a : state["animals"])
                if (a["kind"] == kind && !a["dead"].get<bool>()) return a["name"];
            Ask("advance 0.5");
        }
        return "";
    }

    engine::MemoryStore store_;
    std::unique_ptr<app::Session> session_;
    std::unique_ptr<app::Console> console_;
    std::string error_;
};

double Median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::max(1, std::atoi(argv[i + 1]));
    engine::log::SetSink([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) std::fprintf(stderr, "bearsim: %s\n", line.c_str());
    });
    const std::string defaultWorld = app::DefaultWorldSettings().worldText;
    std::printf("| Kind | Level | Won | Time to kill (s) | Health left | Swipes | Bites |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const std::string& kind : kKinds) {
        const std::string world = OneKindWorld(defaultWorld, kind);
        for (int level : kLevels) {
            std::vector<double> times, health, swipes, bites;
            int won = 0;
            for (int s = 0; s < seeds; ++s) {
                Arena arena(world, level, 1000u + static_cast<uint32_t>(s));
                if (!arena.error().empty()) {
                    std::fprintf(stderr, "balance_bench: %s\n", arena.error().c_str());
                    return 1;
                }
                Fight f = arena.Play(kind, level);
                if (f.won) {
                    ++won;
                    times.push_back(f.seconds);
                }
                health.push_back(f.healthLeft);
                swipes.push_back(f.swipes);
                bites.push_back(f.bites);
            }
            std::string time = times.empty() ? "-" : std::to_string(Median(times)).substr(0, 4);
            std::printf("| %s | %d | %d/%d | %s | %.0f%% | %.0f | %.0f |\n", kind.c_str(), level, won, seeds, time.c_str(),
                        Median(health) * 100, Median(swipes), Median(bites));
            std::fflush(stdout);
        }
    }
    return 0;
}
