// Ten minutes of the default world with a fixed seed, the bear walking by its
// own keys and biting at every spawn point, compared second by second against
// a recording. A change that only moves code must leave every second's state
// as it was; a change that means to alter play rewrites the recording on
// purpose:
//
//   BEARSIM_RECORD_SAME_FRAMES=1 build/test/tests/app/app_tests --gtest_filter='SameFrames*'
//
// The recording keeps, for each second, a hash of each top-level key of the
// `state` answer that changed since the second before. Keys the recording
// does not know (state that a later change added) are not compared, so adding
// to the console does not disturb it.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "animal_console.h"

namespace {

const char* const kRecording = BEARSIM_SOURCE_DIR "/tests/app/same_frames.txt";
constexpr int kSeconds = 600;
// A minute at each spawn point, walking a slow circle through it.
constexpr int kSecondsPerSpot = 60;

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(uint64_t value) {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

using Second = std::map<std::string, std::string>;  // key -> hash of its value

// One line a second: "T key=hash key=hash ...", only the keys that changed.
std::vector<Second> ReadRecording(std::istream& in) {
    std::vector<Second> seconds;
    Second current;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int t = 0;
        words >> t;
        std::string pair;
        while (words >> pair) {
            size_t eq = pair.find('=');
            current[pair.substr(0, eq)] = pair.substr(eq + 1);
        }
        seconds.push_back(current);
    }
    return seconds;
}

class SameFramesTest : public WildlifePlayTest {
protected:
    // Turns the bear where it stands toward the nearest living animal in
    // sight, so the walk meets its fights and some of them end in a kill.
    void FaceNearestAnimal(const Json& state) {
        Json at = state["player"]["position"];
        float x = at[0], y = at[1], z = at[2];
        float best = kSightRange * kSightRange, heading = 0;
        bool found = false;
        for (const Json& animal : state["animals"]) {
            if (animal["dead"].get<bool>() || animal["health"].is_null()) continue;
            float dx = animal["position"][0].get<float>() - x, dz = animal["position"][2].get<float>() - z;
            if (dx * dx + dz * dz >= best) continue;
            best = dx * dx + dz * dz;
            heading = std::atan2(dx, dz) * 180.0f / 3.14159265f;
            found = true;
        }
        if (found)
            Ask("teleport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
                std::to_string(heading));
    }
    static constexpr float kSightRange = 40;
};

TEST_F(SameFramesTest, TenMinutesOfWalkingAndBitingPlayTheRecordedFrames) {
    // Level 10, so the bite is unlocked and the groups come at a fair level.
    Start({{"curLevel", 10}, {"curExperience", 9000}});
    std::vector<Second> played;
    for (int t = 1; t <= kSeconds; ++t) {
        int phase = (t - 1) % kSecondsPerSpot;
        if (phase == 0) {
            const auto& spot = kSpawnPoints[((t - 1) / kSecondsPerSpot) % kSpawnPoints.size()];
            Ask("key W up");
            Ask("key D up");
            Ask("teleport " + std::to_string(spot[0]) + " 0 " + std::to_string(spot[1] - 15) + " 0");
            Ask("key W down");
        }
        // Turning for one second in four walks a circle of about 20 units.
        Ask(phase % 4 == 3 ? "key D down" : "key D up");
        Ask("key H tap");
        Ask("advance 1");
        Json state = State();
        FaceNearestAnimal(state);
        Second second;
        for (auto it = state.begin(); it != state.end(); ++it) second[it.key()] = Hex(Fnv1a(it.value().dump()));
        played.push_back(second);
    }

    if (std::getenv("BEARSIM_RECORD_SAME_FRAMES")) {
        std::ofstream out(kRecording);
        Second before;
        for (size_t i = 0; i < played.size(); ++i) {
            out << i + 1;
            for (const auto& [key, hash] : played[i])
                if (before[key] != hash) out << ' ' << key << '=' << hash;
            out << '\n';
            before = played[i];
        }
        Json saved = Store();
        GTEST_SKIP() << "recorded " << played.size() << " seconds (" << saved.value("DinosDefeated", 0) << " kills, level "
                     << State()["level"] << ") into " << kRecording;
    }

    std::ifstream in(kRecording);
    ASSERT_TRUE(in) << "no recording at " << kRecording;
    std::vector<Second> recorded = ReadRecording(in);
    ASSERT_EQ(recorded.size(), played.size());
    for (size_t i = 0; i < recorded.size(); ++i)
        for (const auto& [key, hash] : recorded[i]) {
            auto found = played[i].find(key);
            ASSERT_TRUE(found != played[i].end()) << "second " << i + 1 << ": state lost its '" << key << "'";
            ASSERT_EQ(found->second, hash) << "second " << i + 1 << ": '" << key << "' differs from the recording";
        }
}

}  // namespace
