// One physics step over a ±250 landscape: animals roaming on rolling ground,
// each with its body and, as every animal has, a perimeter volume around it,
// among 160 other trigger volumes (spawner areas, area walls and the
// spawn-enabler sphere) and a bear with its body. The layers are the default
// world's: a perimeter meets the bear and the walls, a spawner the spawn
// enabler. The cost per body should stay flat as the crowd grows from 1,000
// to 10,000: the grids look only at what is near and may pair.

#include <benchmark/benchmark.h>

#include <chrono>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/physics/ground.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/progress_store.h"
#include "engine/scene.h"

namespace {

using namespace engine;

constexpr float kExtent = 250;
constexpr int kSpawnerVolumes = 150;
constexpr int kWalls = 9;  // with the spawn enabler, 160 trigger volumes
// The animals' perimeters are as wide as the default world's (6 to 18).
constexpr float kPerimeterMin = 6, kPerimeterMax = 18;

// The default world's collider layers, and what each meets.
enum Layer { kDefault, kPlayer, kPlayerDetector, kSpawnEnabler, kAnimal, kPerimeter = 6, kEnemyWall, kSpawner };
constexpr int Bits(std::initializer_list<int> layers) {
    int bits = 1 << kDefault;
    for (int l : layers) bits |= 1 << l;
    return bits;
}
void Filter(Collider* c, int layer, int meets) {
    c->layer = layer;
    c->collidesWith = meets;
}

class Landscape {
public:
    explicit Landscape(int bodies) : scene_(store_, 1u) {
        physics_.Attach(scene_);
        GroundHeightField* ground = scene_.CreateObject("ground")->AddComponent<GroundHeightField>();
        ground->hillHeight = 3;
        ground->extent = kExtent;

        std::mt19937 rng(42);
        std::uniform_real_distribution<float> across(-kExtent, kExtent), turn(0, 360), pace(1, 6),
            reach(kPerimeterMin, kPerimeterMax);
        for (int i = 0; i <= bodies; ++i) {
            // The last one is the bear.
            bool bear = i == bodies;
            GameObject* o = scene_.CreateObject(bear ? "bear" : "critter");
            o->transform.SetPosition({across(rng), 5, across(rng)});
            auto* feet = o->AddComponent<SphereCollider>();
            feet->radius = 0.5f;
            feet->center = {0, 0.5f, 0};
            if (bear) {
                Filter(feet, kPlayer, Bits({kPerimeter}));
            } else {
                Filter(feet, kAnimal, Bits({kPlayerDetector}));
                // A child, as the animals' perimeters are.
                GameObject* around = scene_.CreateObject("perimeter", o);
                auto* perimeter = around->AddComponent<SphereCollider>();
                perimeter->isTrigger = true;
                perimeter->radius = reach(rng);
                Filter(perimeter, kPerimeter, Bits({kPlayer, kEnemyWall}));
            }
            auto* body = o->AddComponent<Rigidbody>();
            body->SetFreezeRotation(true);
            body->velocity = Quat::Euler(0, turn(rng), 0) * Vec3{0, 0, pace(rng)};
            bodies_.push_back(body);
        }
        for (int i = 0; i < kSpawnerVolumes; ++i) {
            auto* spawner = Trigger<SphereCollider>({across(rng), 0, across(rng)});
            spawner->radius = 5;
            Filter(spawner, kSpawner, Bits({kSpawnEnabler}));
        }
        for (int i = 0; i < kWalls; ++i) {
            auto* wall = Trigger<BoxCollider>({across(rng), 1, across(rng)});
            wall->size = {40, 3, 1};
            wall->transform().SetEulerAngles({0, turn(rng), 0});
            Filter(wall, kEnemyWall, Bits({kPerimeter}));
        }
        auto* enabler = Trigger<SphereCollider>({0, 0, 0});
        enabler->radius = 60;
        Filter(enabler, kSpawnEnabler, Bits({kSpawner}));
        scene_.Awaken();
    }

    // Measures one step; turning the roamers back at the edge is not counted.
    double TimedStep() {
        auto start = std::chrono::steady_clock::now();
        physics_.Step(kFixedDeltaTime);
        auto end = std::chrono::steady_clock::now();
        KeepInside();
        return std::chrono::duration<double>(end - start).count();
    }

    size_t contacts() const { return physics_.contactCount(); }

private:
    template <class C>
    C* Trigger(Vec3 at) {
        GameObject* o = scene_.CreateObject("volume");
        o->transform.SetPosition(at);
        C* c = o->AddComponent<C>();
        c->isTrigger = true;
        return c;
    }

    void KeepInside() {
        for (Rigidbody* b : bodies_) {
            Vec3 p = b->transform().position();
            if ((p.x > kExtent && b->velocity.x > 0) || (p.x < -kExtent && b->velocity.x < 0)) b->velocity.x = -b->velocity.x;
            if ((p.z > kExtent && b->velocity.z > 0) || (p.z < -kExtent && b->velocity.z < 0)) b->velocity.z = -b->velocity.z;
        }
    }

    MemoryStore store_;
    Scene scene_;
    PhysicsWorld physics_;
    std::vector<Rigidbody*> bodies_;
};

void BM_PhysicsStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    Landscape land(bodies);
    // Let them land and settle into their contacts first.
    for (int i = 0; i < 100; ++i) land.TimedStep();
    double total = 0;
    for (auto _ : state) {
        double seconds = land.TimedStep();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    double steps = static_cast<double>(state.iterations());
    state.counters["ns_per_body"] = total * 1e9 / steps / bodies;
    state.counters["contacts"] = static_cast<double>(land.contacts());
    state.counters["contacts_per_body"] = static_cast<double>(land.contacts()) / bodies;
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
