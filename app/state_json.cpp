#include "app/state_json.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"
#include "family/family_state.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "game/sim_manager.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "wildlife/wildlife_pools.h"
#include "scenery/sky.h"
#include "player/mobile_varrow_camera.h"
#include "player/player_controller.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_evasive_behavior.h"

namespace app {
namespace {

using engine::Json;

Json Vec3Json(engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); }

void AddClock(engine::Scene& scene, Json& state) { state["time"] = scene.time().time; }

void AddGameState(engine::Scene& scene, Json& state) {
    const SimManager* sim = scene.FindComponent<SimManager>();
    if (!sim) return;
    state["level"] = sim->levels().curLevel;
    state["experience"] = sim->levels().curExperience;
    state["experienceToNextLevel"] = sim->levels().experienceToNextLevel;
    state["health"] = sim->vitals().curHealth;
    state["maxHealth"] = sim->vitals().maxHealth;
    state["hunger"] = sim->vitals().hungerAmount;
    state["thirst"] = sim->vitals().thirstAmount;
    state["energy"] = sim->vitals().energyAmount;
    state["isInDen"] = sim->den().isInDen;
    state["denIsDiscovered"] = sim->den().denIsDiscovered;
    state["isDaytime"] = sim->sky().isDaytime;
    state["isRaining"] = sim->sky().isRaining;
    Json chests = Json::array();
    for (bool found : sim->chests().chestsFound) chests.push_back(found);
    state["chestsFound"] = std::move(chests);
}

void AddPlayer(engine::Scene& scene, Json& state) {
    const PlayerController* bear = scene.FindComponent<PlayerController>();
    if (!bear) return;
    Json player = PlaceJson(bear->gameObject());
    // Every flag of the bear, by its field name, so new flags show up here
    // without touching this file.
    for (const engine::FieldEntry* field : bear->Info().AllFields()) {
        Json value = field->get(*bear);
        if (value.is_boolean()) player[field->name] = value;
    }
    player["curLevel"] = bear->curLevel;
    player["forceMultiplier"] = bear->forceMultiplier;
    player["attackDamage"] = bear->attackDamage;
    // What the eat button offers (an object's name) and how far the meal is.
    state["eatOffer"] = bear->curObjectToEat ? Json(bear->curObjectToEat->name) : Json(nullptr);
    state["eatProgress"] = bear->eatCompletionAmount;
    state["isInWater"] = bear->isInWater;
    state["player"] = std::move(player);
}

// After AddPlayer, into its object.
void AddPlayerVelocity(engine::Scene& scene, Json& state) {
    const PlayerController* bear = scene.FindComponent<PlayerController>();
    if (!bear || !state.contains("player")) return;
    // A bear without a body stands still.
    engine::Vec3 velocity = bear->myRigidbody ? bear->myRigidbody->velocity : engine::Vec3{};
    state["player"]["velocity"] = Vec3Json(velocity);
}

// The orbit as the camera shows it this frame: the eased angles, not the
// ones it is easing toward.
void AddCamera(engine::Scene& scene, Json& state) {
    const MobileVarrowCamera* camera = scene.FindComponent<MobileVarrowCamera>();
    if (!camera) {
        state["camera"] = nullptr;
        return;
    }
    state["camera"] = {{"heading", camera->_input_rotation.x},
                       {"pitch", camera->_input_rotation.y},
                       {"distance", camera->distance}};
}

// What the orbit camera draws see-through to keep the bear in sight: how far
// it stands from the orbit centre now (less than `distance` while scenery or
// the ground holds it in), the scenery faded (each scattered copy by its
// index in the scatter, a whole look as copy null) with its alpha, and the
// alpha the bear itself is drawn with. Null without such a camera.
void AddFading(engine::Scene& scene, Json& state) {
    const MobileVarrowCamera* camera = scene.FindComponent<MobileVarrowCamera>();
    if (!camera) {
        state["fading"] = nullptr;
        return;
    }
    std::vector<MobileVarrowCamera::FadedScenery> now = camera->FadedNow();
    std::sort(now.begin(), now.end(), [](const auto& a, const auto& b) {
        return a.object->name != b.object->name ? a.object->name < b.object->name : a.copy < b.copy;
    });
    Json faded = Json::array();
    for (const auto& f : now)
        faded.push_back({{"name", f.object->name}, {"copy", f.copy < 0 ? Json(nullptr) : Json(f.copy)}, {"alpha", f.alpha}});
    state["fading"] = {{"sightDistance", camera->SightDistance()},
                       {"count", faded.size()},
                       {"faded", std::move(faded)},
                       {"bearAlpha", camera->target ? Json(camera->FadeAlphaOf(*camera->target)) : Json(nullptr)}};
}

void AddLabels(engine::Scene& scene, Json& state) {
    Json labels = Json::object();
    for (const auto& object : scene.objects()) {
        if (object->destroyed()) continue;
        // The first of two labels with one name wins, as `where` finds the first.
        if (auto* label = object->GetComponent<engine::Label>(); label && !labels.contains(object->name))
            labels[object->name] = label->text;
    }
    state["labels"] = std::move(labels);
}

void AddPanels(engine::Scene& scene, Json& state) {
    Json panels = Json::object();
    for (const auto& object : scene.objects()) {
        if (object->destroyed()) continue;
        if (object->GetComponent<engine::Panel>() && !panels.contains(object->name))
            panels[object->name] = object->activeSelf();
    }
    state["panels"] = std::move(panels);
}

const char* Behaviour(const engine::GameObject& animal) {
    auto* fighter = animal.GetComponent<EnemyAggressiveScript>();
    if (fighter && fighter->enabled()) return "fighting";
    auto* fleeing = animal.GetComponent<EnemyEvasiveBehavior>();
    if (fleeing && fleeing->enabled()) return "fleeing";
    return "wandering";
}

// Every animal out of the pools, carcasses included (they have left the
// game's own list of live animals but are still in the world).
void AddAnimals(engine::Scene& scene, Json& state) {
    const SimManager* sim = scene.FindComponent<SimManager>();
    if (!sim) return;
    Json animals = Json::array();
    for (const auto& object : scene.objects()) {
        const engine::GameObject& animal = *object;
        if (animal.destroyed() || sim->pools().HandOutCount(&animal) == 0 || sim->pools().IsParked(&animal)) continue;
        auto* fighter = animal.GetComponent<EnemyAggressiveScript>();
        Json entry = {{"name", animal.name},
                      {"kind", fighter ? fighter->enemyName : animal.tag},
                      {"position", Vec3Json(animal.transform.position())},
                      {"behaviour", Behaviour(animal)}};
        entry["health"] = fighter ? Json(fighter->curHealth) : Json(nullptr);
        entry["dead"] = fighter && fighter->dead;
        animals.push_back(std::move(entry));
    }
    state["animals"] = std::move(animals);
    Json pools = Json::object();
    for (const auto* list : {&sim->pools().enemyDinosaurList, &sim->pools().snackFishList})
        for (const SimManager::Dinosaurs& pool : *list)
            if (pool.dinoPrefab.root) pools[pool.dinoPrefab.root->name] = pool.amountInPool;
    state["pools"] = std::move(pools);
}

// One entry per member that exists, candidates included: the candidates in
// their order, then the cubs.
void AddFamily(engine::Scene& scene, Json& state) {
    const SimManager* sim = scene.FindComponent<SimManager>();
    if (!sim) return;
    const FamilyState& kin = sim->family();
    Json family = Json::array();
    auto add = [&](const engine::GameObject* member, const char* role, int level) {
        if (!engine::GameObject::IsLive(member) || member->destroyed()) return;
        auto* controller = member->GetComponent<MateBehaviorController>();
        if (!controller) return;
        family.push_back({{"name", member->name},
                          {"role", role},
                          {"bonded", controller->isBonded},
                          {"hatched", controller->isHatched},
                          {"mode", controller->ModeName()},
                          {"position", Vec3Json(member->transform.position())},
                          {"level", level},
                          {"canAct", controller->canAct}});
    };
    for (const engine::GameObject* candidate : kin.mateAnimals) {
        auto* controller = candidate ? candidate->GetComponent<MateBehaviorController>() : nullptr;
        // An unbonded candidate is at level 1; the bonded share the mate's level.
        add(candidate, "mate", controller && controller->isBonded ? kin.mateCurrentLevel : 1);
    }
    if (kin.hasPup1) add(kin.pup1Animal.get(), "cub1", kin.pup1CurrentLevel);
    if (kin.hasPup2) add(kin.pup2Animal.get(), "cub2", kin.pup2CurrentLevel);
    state["family"] = std::move(family);
    state["bondOffered"] = kin.bondButton && kin.bondButton->activeSelf();
}

// The page the menu shows, by its object's name; null when none is.
Json ShownPage(const Menus& menus, const SimManager& sim) {
    for (const engine::GameObject* page : {menus.statsPanel, sim.hud().mapPanel, menus.infoPanel, sim.den().denPanel,
                                           menus.altAnimalColorsPanel, menus.settingsPanel})
        if (page && page->activeInHierarchy()) return page->name;
    return nullptr;
}

const char* QualityName(int stored) { return stored < 0 ? "low" : stored > 0 ? "high" : "medium"; }

// The menu's pages and every setting as it is in effect now.
void AddMenu(engine::Scene& scene, Json& state) {
    const SimManager* sim = scene.FindComponent<SimManager>();
    if (!sim) return;
    const Menus& menus = sim->menus();
    Json menu = Json::object();
    menu["open"] = menus.hudPanel && menus.hudPanel->activeInHierarchy();
    menu["page"] = menu["open"].get<bool>() ? ShownPage(menus, *sim) : Json(nullptr);
    menu["infoIndex"] = menus.infoDinoIndex;
    menu["volumeLevel"] = menus.volumeLevel;
    menu["masterVolume"] = scene.audio().masterVolume;
    const engine::Light* sun = sim->sky().gameDirLight;
    menu["shadows"] = sun && sun->shadows != engine::LightShadows::None;
    menu["blood"] = sim->hits().IsBloodOn();
    menu["quality"] = QualityName(scene.store().GetInt("GameQuality"));
    const PlayerController* bear = sim->vitals().curPlayer;
    menu["stickLayout"] = bear && bear->isDualJoysticks ? "dual" : "single";
    const MobileVarrowCamera* camera = scene.FindComponent<MobileVarrowCamera>();
    menu["cameraStyle"] = camera && !camera->lockedCamera ? "free" : "locked";
    // The fur the bear wears, as the index of its colour button's texture.
    Json fur = nullptr;
    if (menus.playerMat)
        for (size_t i = 0; i < menus.altAnimalColors.size(); ++i)
            if (menus.altAnimalColors[i] == menus.playerMat->mainTexture) fur = static_cast<int>(i);
    menu["furColor"] = fur;
    state["menu"] = std::move(menu);

    Json render = Json::object();
    render["fogEnd"] = scene.render().fogEndDistance;
    engine::GameObject* eye = scene.FindWithTag("MainCamera");
    const engine::Camera* lens = eye ? eye->GetComponent<engine::Camera>() : nullptr;
    render["farClip"] = lens ? Json(lens->farClipPlane) : Json(nullptr);
    const engine::QualitySettings& quality = scene.quality();
    bool listed = quality.level >= 0 && quality.level < static_cast<int>(quality.names.size());
    render["qualityLevel"] = listed ? Json(quality.names[static_cast<size_t>(quality.level)]) : Json(nullptr);
    render["spawnRadius"] = menus.enemySpawnCollider ? Json(menus.enemySpawnCollider->radius) : Json(nullptr);
    state["render"] = std::move(render);
}

// The address the game last asked the platform to open.
void AddLastOpenedLink(engine::Scene& scene, Json& state) {
    const auto& links = scene.app().openedLinks;
    state["lastOpenedLink"] = links.empty() ? Json(nullptr) : Json(links.back());
}

using Section = void (*)(engine::Scene&, Json&);
constexpr Section kSections[] = {AddClock,  AddGameState, AddPlayer,  AddPlayerVelocity, AddCamera,        AddFading, AddLabels,
                                 AddPanels, AddAnimals,   AddFamily, AddMenu,           AddLastOpenedLink};

}  // namespace

Json PlaceJson(const engine::GameObject& object) {
    return {{"position", Vec3Json(object.transform.position())},
            {"eulerAngles", Vec3Json(object.transform.eulerAngles())}};
}

Json StateJson(engine::Scene& scene) {
    Json state = Json::object();
    for (Section section : kSections) section(scene, state);
    return state;
}

}  // namespace app
