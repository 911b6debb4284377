// The menu, its pages, the erase prompt and the saved settings.

#include "game/menus.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>

#include "engine/log.h"
#include "engine/scene.h"
#include "family/mate_aggressive_script.h"
#include "game/game_flow.h"
#include "game/link_opener.h"
#include "player/mobile_varrow_camera.h"
#include "player/player_controller.h"
#include "scenery/ui_sound.h"

namespace {

// Truncated towards zero; held to the int range for absurd tunables.
int WholePercent(float amount) { return static_cast<int>(std::clamp(amount * 100.0f, -2147483520.0f, 2147483520.0f)); }

std::string Percent(int percent) { return std::to_string(percent) + "%"; }

}  // namespace

// Hiding closes the pages before the menu itself, which also stops the map sequence. Opening
// always lands on the stats page, whichever page was shown last, and takes down an erase prompt
// that was left up.
void Menus::ToggleHUDPanel() {
    if (hudPanel->activeSelf()) {
        DeactivateAllPanels();
        hudPanel->SetActive(false);
    } else {
        hudPanel->SetActive(true);
        resetPromptPanel->SetActive(false);
        ShowStatsPanel();
    }
    PlayUiSound(*this, sounds().uiClickSound);
}

// The pages exclude one another because each method that shows one calls this first and then
// activates its own. The menu frame, the erase prompt and the info sub-tabs are not in the list,
// so they keep their state.
void Menus::DeactivateAllPanels() {
    for (engine::GameObject* page : {hud().mapPanel, statsPanel, infoPanel, den().denPanel, settingsPanel, altAnimalColorsPanel})
        if (page) page->SetActive(false);
    // The map icons stop following at once, not at the sequence's next look.
    hud().StopCoroutine(&HudFeedback::UpdatePlayerMapPosition);
}

// What is filled in here is a snapshot taken on opening. Level, needs, experience and the attack
// of the bear change during play and are left to UpdateStatsPanel.
void Menus::ShowStatsPanel() {
    engine::ProgressStore& saved = store();
    FamilyState& kin = family();
    DeactivateAllPanels();
    PlayUiSound(*this, sounds().uiClickSound);
    statsPanel->SetActive(true);
    // A count that was never saved reads as 0, so a new game needs no keys written beforehand.
    stats_dinosDefeatedLabel->text = std::to_string(saved.GetInt("DinosDefeated"));
    stats_dinosEatenLabel->text = std::to_string(saved.GetInt("DinosEaten"));

    // This label has always shown the size of the family.
    stats_eggsEatenLabel->text = std::to_string(kin.FamilySize());
    stats_bonesFoundLabel->text = std::to_string(saved.GetInt("BonesFound")) + "/8";
    const FossilChests& found = chests();
    // Picture i belongs to flag i. A flag list shorter than the pictures counts as not found: with
    // 8 pictures and 3 flags, pictures 3 to 7 stay off.
    for (size_t i = 0; i < found.treasureChestSprites.size(); ++i)
        found.treasureChestSprites[i]->SetEnabled(i < found.chestsFound.size() && found.chestsFound[i]);

    // Everything below needs a bonded mate. The second cub's label is in turn reached only when
    // there is a first cub.
    if (!kin.mateIsBonded) return;
    kin.UncoverFamilyMenu();
    // A member that is missing or has no fighting script shows 0 instead of stopping the page.
    auto attackOf = [](engine::GameObject* member) {
        auto* fighter = member ? member->GetComponent<MateAggressiveScript>() : nullptr;
        return std::to_string(fighter ? fighter->GetAttackPower() : 0);
    };
    // The first candidate stands for the mate whichever one is bonded, the same choice
    // MateGainLevel makes when it raises the fighting values.
    if (!kin.mateAnimals.empty()) kin.mate_attackLabel->text = attackOf(kin.mateAnimals.front());
    if (!kin.hasPup1) return;
    kin.pup1_attackLabel->text = attackOf(kin.pup1Animal.get());
    if (kin.hasPup2) kin.pup2_attackLabel->text = attackOf(kin.pup2Animal.get());
}

// Writes a label only when its numbers changed, so an ordinary frame builds no strings. The pair a
// and b is the key: health going from 80/100 to 79/100 differs in a, so format runs once and the
// new text is kept. Labels with a single number pass 0 for b. The format must depend on nothing
// but a and b, or a change would go unseen.
template <class Format>
void Menus::Show(engine::Label* label, ShownText& shown, long long a, long long b, Format format) {
    // The flag forces the first write even if the numbers happen to match an unused record.
    // Comparing the label's own text brings the right one back after other code has written to it.
    if (shown.shown && shown.a == a && shown.b == b && label->text == shown.text) return;
    shown = {true, a, b, format()};
    label->text = shown.text;
}

// Runs every frame from GameFlow::Step, whether or not the page is showing, and once more after
// start-up and after a restart. It must therefore stay cheap, and the bear must exist, as its
// attack is read without a check.
void Menus::UpdateStatsPanel() {
    const BearLevels& bear = levels();
    const BearVitals& needs = vitals();
    Show(stats_levelLabel, shownLevel_, bear.curLevel, 0, [&] { return std::to_string(bear.curLevel); });
    Show(stats_healthLabel, shownHealth_, needs.curHealth, needs.maxHealth,
         [&] { return bear.GetCommaString(needs.curHealth) + "/" + bear.GetCommaString(needs.maxHealth); });
    // The records go in by address. Held by value, the tuple would carry copies, and what was
    // shown would be forgotten after each pass.
    for (auto [label, shown, amount] : {std::tuple{stats_hungerLabel, &shownHunger_, needs.hungerAmount},
                                        std::tuple{stats_thirstLabel, &shownThirst_, needs.thirstAmount},
                                        std::tuple{stats_energyLabel, &shownEnergy_, needs.energyAmount}}) {
        // The whole percent is the key, not the raw amount. A need draining from 0.759 to 0.752 is
        // 75 both times, so its label is left alone until the number on screen really changes.
        const int percent = WholePercent(amount);
        Show(label, *shown, percent, 0, [&] { return Percent(percent); });
    }
    Show(stats_experienceLabel, shownExperience_, bear.curExperience, bear.experienceToNextLevel,
         [&] { return bear.GetCommaString(bear.curExperience) + "/" + bear.GetCommaString(bear.experienceToNextLevel); });
    const int attack = needs.curPlayer->attackDamage;
    Show(stats_attackLabel, shownAttack_, attack, 0, [&] { return std::to_string(attack); });
    const FamilyState& kin = family();
    // Without a bonded mate the family's sliders and labels keep what they last showed.
    if (!kin.mateIsBonded) return;
    // The cast comes before the division: 300 of 1000 gives 0.3, where whole numbers would give 0.
    // The threshold must not be 0.
    auto share = [](int experience, int toNext) { return static_cast<float>(experience) / static_cast<float>(toNext); };
    kin.mateHappinessSlider->value = share(kin.mateCurExperience, kin.mateExperienceToNextLevel);
    kin.mate_levelLabel->text = std::to_string(kin.mateCurrentLevel);
    if (kin.hasPup1) {
        kin.pup1HappinessSlider->value = share(kin.pup1CurExperience, kin.pup1ExperienceToNextLevel);
        kin.pup1_levelLabel->text = std::to_string(kin.pup1CurrentLevel);
    }
    if (kin.hasPup2) {
        kin.pup2HappinessSlider->value = share(kin.pup2CurExperience, kin.pup2ExperienceToNextLevel);
        kin.pup2_levelLabel->text = std::to_string(kin.pup2CurrentLevel);
    }
}

// The layout lives in three places that must agree: the stick objects, the flag on the player and
// the saved setting. StartUp reads a saved 1 as this layout and any other value as the single
// stick.
void Menus::SetDualJoysticks() {
    for (engine::GameObject* stick : dualJoysticks) stick->SetActive(true);
    singleJoystick->SetActive(false);
    vitals().curPlayer->isDualJoysticks = true;
    store().SetInt("ControlSettings", 1);
    // The layout start-up applies is silent.
    if (initSet) initSet = false;
    else PlayUiSound(*this, sounds().volumeDownSoundClip);
}

void Menus::SetSingleJoysticks() {
    for (engine::GameObject* stick : dualJoysticks) stick->SetActive(false);
    singleJoystick->SetActive(true);
    vitals().curPlayer->isDualJoysticks = false;
    store().SetInt("ControlSettings", 0);
    // Both layouts share the one flag. Start-up applies exactly one of them, which uses the flag
    // up, so the player's first change after that is heard.
    if (initSet) initSet = false;
    else PlayUiSound(*this, sounds().volumeUpSoundClip);
}

// StartUp sets the light itself when it finds the saved 1, so bringing the setting back neither
// saves it again nor makes a sound.
void Menus::TurnShadowsOn() {
    sky().gameDirLight->shadows = engine::LightShadows::Soft;
    store().SetInt("ActivateShadows", 1);
    PlayUiSound(*this, sounds().volumeUpSoundClip);
}

void Menus::TurnShadowsOff() {
    sky().gameDirLight->shadows = engine::LightShadows::None;
    store().SetInt("ActivateShadows", 0);
    PlayUiSound(*this, sounds().volumeDownSoundClip);
}

// The flag belongs to HitDisplay. The saved 1 is what lets StartUp raise it again in the next
// play.
void Menus::TurnBloodOn() {
    hits().isBloodOn = true;
    store().SetInt("ActivateBlood", 1);
    PlayUiSound(*this, sounds().volumeUpSoundClip);
}

void Menus::TurnBloodOff() {
    hits().isBloodOn = false;
    store().SetInt("ActivateBlood", 0);
    PlayUiSound(*this, sounds().volumeDownSoundClip);
}

// One preset sets the view distance, the spawn radius and the engine's quality level together. In
// all three presets the fog ends before the far clip plane (70 and 80, 90 and 100, 220 and 250),
// so distant things fade out before they are cut off; keep that order when tuning. The last two
// arguments are on different scales: qualityLevel is an index into the engine's list, storedValue
// is the -1, 0 or 1 that StartUp reads.
void Menus::ApplyQuality(float fogEnd, float farClip, float spawnRadius, int qualityLevel, int storedValue) {
    scene().render().fogEndDistance = fogEnd;
    // Without a main camera only the clip distance is skipped; the rest of the preset still
    // applies.
    if (engine::GameObject* cam = scene().FindWithTag("MainCamera"))
        if (auto* camera = cam->GetComponent<engine::Camera>()) camera->farClipPlane = farClip;
    enemySpawnCollider->radius = spawnRadius;
    engine::QualitySettings& quality = scene().quality();
    // With no levels the upper bound below would be -1, under the lower bound of 0, which
    // std::clamp does not allow.
    if (!quality.names.empty()) {
        // A list of one level has no second-last; keep inside the list.
        quality.level = std::clamp(qualityLevel, 0, static_cast<int>(quality.names.size()) - 1);
        quality.lastChangeAppliedExpensive = false;
    }
    store().SetInt("GameQuality", storedValue);
    // The calls start-up makes come before the pools are full, so they are silent.
    if (pools().spawningComplete) PlayUiSound(*this, sounds().volumeUpSoundClip);
}

// Low is saved as -1 because 0 is also what a missing setting reads as, and that has to mean
// medium.
void Menus::SetQualityLow() { ApplyQuality(70, 80, 30, 0, -1); }

void Menus::SetQualityMedium() {
    // Half the list, rounded down: 6 levels give index 3, 5 give 2, and a single one gives 0.
    ApplyQuality(90, 100, 60, static_cast<int>(scene().quality().names.size()) / 2, 0);
}

void Menus::SetQualityHigh() {
    // The size becomes an int before 2 is taken off. With one level that gives -1, which
    // ApplyQuality lifts to 0, while an unsigned size would wrap to a huge number. With 6 levels
    // the index is 4.
    ApplyQuality(220, 250, 120, static_cast<int>(scene().quality().names.size()) - 2, 1);
}

void Menus::ShowInfoPanel() {
    DeactivateAllPanels();
    // The sub-tab left shown last time is the one shown again.
    infoPanel->SetActive(true);
    PlayUiSound(*this, sounds().uiClickSound);
}

// One pass both shows the wanted tab and hides its two neighbours, by comparing pointers. A tab
// outside this list would leave all three hidden.
void Menus::ShowInfoTab(engine::GameObject* tab) {
    for (engine::GameObject* each : {info_survivalPanel, info_dinoInfoPanel, info_controlsPanel})
        each->SetActive(each == tab);
    PlayUiSound(*this, sounds().uiClickSound);
}

void Menus::ShowSurvivalPanel() { ShowInfoTab(info_survivalPanel); }

void Menus::ShowControlsPanel() { ShowInfoTab(info_controlsPanel); }

// The tab starts again at the first animal each time it is opened. The index is set before the
// page is drawn from it.
void Menus::ShowDinoInfoPanel() {
    ShowInfoTab(info_dinoInfoPanel);
    infoDinoIndex = 0;
    ShowDinoInfo();
}

// Draws the page the index points at, without a sound of its own, so that the tab and the two
// arrows can each play theirs.
void Menus::ShowDinoInfo() {
    // This has to come before the wrap below, where a count of 0 would be a division by zero.
    if (dinosaurInformationArray.empty()) {
        // World data without animal pages leaves the tab as drawn.
        engine::log::Warning("the animal information tab has no pages");
        return;
    }
    // An index set from outside (the console) reads as the page it wraps to.
    int count = static_cast<int>(dinosaurInformationArray.size());
    // The remainder takes the sign of the index in C++, hence the added count and the second
    // remainder. With 12 pages, -1 becomes 11, and 25 becomes 1.
    infoDinoIndex = ((infoDinoIndex % count) + count) % count;
    const DinoInfo& page = dinosaurInformationArray[static_cast<size_t>(infoDinoIndex)];
    // The capitals are made in a copy; the page keeps its name as written.
    std::string name = page.dinoName;
    // The step through unsigned char matters for letters beyond ASCII, which may be negative as
    // plain char and are then not valid input for toupper.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    info_DinoNameLabel->text = name;
    info_DinoPictureSprite->spriteName = page.dinoPicName;
    info_AggressionSlider->value = page.aggressionAmount;
    info_healthSlider->value = page.healthAmount;
    info_attackSlider->value = page.attackAmount;
    info_speedSlider->value = page.speedAmount;
}

// From the last page it goes on to the first: with 12 pages, 11 becomes 12 and then 0.
void Menus::NextDinosaurInfo() {
    ++infoDinoIndex;
    PlayUiSound(*this, sounds().uiClickSound);
    if (infoDinoIndex >= static_cast<int>(dinosaurInformationArray.size())) infoDinoIndex = 0;
    ShowDinoInfo();
}

void Menus::LastDinosaurInfo() {
    --infoDinoIndex;
    PlayUiSound(*this, sounds().uiClickSound);
    // Going back from the first page leads to the last. With no pages the index becomes -1, which
    // does no harm because ShowDinoInfo returns before using it.
    if (infoDinoIndex < 0) infoDinoIndex = static_cast<int>(dinosaurInformationArray.size()) - 1;
    ShowDinoInfo();
}

// The locks are worked out from the bear's level each time the page opens, and nothing about them
// is saved. A level gained while the page is open shows the next time it is opened.
void Menus::ShowColorsPanel() {
    DeactivateAllPanels();
    PlayUiSound(*this, sounds().uiClickSound);
    altAnimalColorsPanel->SetActive(true);
    int level = levels().curLevel;
    for (UnlockableItem& item : colorUnlockables) {
        // The level named is the first that opens the fur: with 5, a bear at level 4 still reads
        // "LVL 5" and one at level 5 has the cover lifted.
        if (level < item.lockedUntilLevel) {
            if (item.itemLabel) item.itemLabel->text = "LVL " + std::to_string(item.lockedUntilLevel);
            continue;
        }
        // A cover once lifted stays lifted.
        if (item.lockPanel) item.lockPanel->SetActive(false);
        if (item.itemLabel) item.itemLabel->text = item.name;
    }
}

// The player's choice is applied, saved and heard. StartUp calls ApplyFurColor directly instead,
// as a restored fur needs neither the save nor the sound. The index is saved just as passed, so
// callers have to keep it in range.
void Menus::SetColor(int colorIndex) {
    ApplyFurColor(colorIndex);
    store().SetInt("colorIndex", colorIndex);
    PlayUiSound(*this, sounds().uiClickSound2);
}

// The methods count from 1 and the saved index from 0, so SetColor8 saves 7.
void Menus::SetColor1() { SetColor(0); }
void Menus::SetColor2() { SetColor(1); }
void Menus::SetColor3() { SetColor(2); }
void Menus::SetColor4() { SetColor(3); }
void Menus::SetColor5() { SetColor(4); }
void Menus::SetColor6() { SetColor(5); }
void Menus::SetColor7() { SetColor(6); }
void Menus::SetColor8() { SetColor(7); }

void Menus::ShowSettingsPanel() {
    DeactivateAllPanels();
    settingsPanel->SetActive(true);
    // The bar is redrawn on every opening, so it matches the volume level even before the first
    // change.
    HandleVolumeSprites();
    PlayUiSound(*this, sounds().uiClickSound);
}

void Menus::HandleVolumeSprites() {
    // The level is a count of filled slots: at level 3, slots 0, 1 and 2 are filled.
    for (size_t i = 0; i < volumeSprites.size(); ++i)
        volumeSprites[i]->spriteName = static_cast<int>(i) < volumeLevel ? "Slot2Filled" : "Slot 2";
}

void Menus::VolumeUp() {
    // The number of slots is the upper limit. At the top the button does nothing and stays silent.
    if (volumeLevel >= static_cast<int>(volumeSprites.size())) return;
    ++volumeLevel;
    HandleVolumeSprites();
    // Each step is a tenth of full volume, so level 7 gives 0.7 and it takes ten slots to reach
    // 1.0. A different number of slots needs a different divisor here and in VolumeDown. The
    // volume is set before the sound is started.
    scene().audio().masterVolume = static_cast<float>(volumeLevel) / 10.0f;
    PlayUiSound(*this, sounds().volumeUpSoundClip);
}

void Menus::VolumeDown() {
    if (volumeLevel <= 0) return;
    --volumeLevel;
    HandleVolumeSprites();
    scene().audio().masterVolume = static_cast<float>(volumeLevel) / 10.0f;
    PlayUiSound(*this, sounds().volumeDownSoundClip);
}

// The camera saves the style and plays its own sound.
void Menus::LockCamera() {
    // The camera is not on the game manager's object, so it is looked up in the scene. If there is
    // none, the player is still switched.
    if (auto* camera = scene().FindComponent<MobileVarrowCamera>()) camera->LockCamera();
    vitals().curPlayer->LockCamera();
}

// Camera and player change mode together here, as in LockCamera; switching one alone would leave
// them in different modes.
void Menus::FreeCamera() {
    if (auto* camera = scene().FindComponent<MobileVarrowCamera>()) camera->FreeCamera();
    vitals().curPlayer->FreeCamera();
}

// The result is ignored in these five: an address that OpenLink refuses leaves a line in the log,
// and the button does nothing else.
void Menus::VisitFacebook() { OpenLink(scene(), facebookUrl); }
void Menus::VisitTwitter() { OpenLink(scene(), twitterUrl); }
void Menus::MoreGames() { OpenLink(scene(), moreGamesUrl); }
void Menus::VisitGame1() { OpenLink(scene(), game1Url); }
void Menus::VisitGame2() { OpenLink(scene(), game2Url); }

// The prompt is held by GameFlow and may be absent, in which case the button only logs.
void Menus::RateThisGame() {
    engine::RatingPrompt* prompt = flow().myQuilloHandler;
    if (!prompt) {
        engine::log::Warning("there is no rating prompt to open");
        return;
    }
    // The rating page goes through the same gate as every other link.
    if (!IsOpenableLink(prompt->ratingUrl)) {
        // This opens nothing, as the address has just failed the same check. It is called for the
        // refusal line it writes to the log.
        OpenLink(scene(), prompt->ratingUrl);
        return;
    }
    // The prompt opens its page by itself, not through OpenLink, which is why the address has to
    // be checked beforehand.
    prompt->OpenRatingPage();
}

void Menus::ShowMapPanel() {
    // This also stops a map sequence that is still running, so opening the map twice does not
    // leave two of them moving the icons.
    DeactivateAllPanels();
    PlayUiSound(*this, sounds().uiClickSound);
    // The sequence looks at the page as it runs, so the page is shown before the sequence starts.
    hud().mapPanel->SetActive(true);
    hud().StartCoroutine(&HudFeedback::UpdatePlayerMapPosition);
}


void Menus::PromptForReset() {
    // The toggle has to come before the prompt is shown: when it opens the menu instead of closing
    // it, it hides the prompt.
    ToggleHUDPanel();
    PlayUiSound(*this, sounds().uiClickSound);
    resetPromptPanel->SetActive(true);
}

// Nothing has been erased by this point. GameFlow::ResetData does the erasing and closes the
// prompt itself.
void Menus::CancelReset() {
    resetPromptPanel->SetActive(false);
    PlayUiSound(*this, sounds().uiClickSound);
}

void Menus::ShowFossilPanel() {
    DeactivateAllPanels();
    // The page belongs to the den part but is among those DeactivateAllPanels closes, so it
    // follows the same one-page rule.
    den().denPanel->SetActive(true);
    PlayUiSound(*this, sounds().uiClickSound);
}

// Changes only the material's texture, with no save and no sound, so start-up and the colour
// buttons can share it. A damaged saved value is read as 0 but not rewritten in the store.
void Menus::ApplyFurColor(int colorIndex) {
    // The check for an empty list is also what makes the fallback to index 0 below a valid one.
    if (!playerMat || altAnimalColors.empty()) return;
    if (colorIndex < 0 || colorIndex >= static_cast<int>(altAnimalColors.size())) {
        // Only 0 to 7 are ever written; anything else is a damaged value, and the
        // first fur is the safe reading of it.
        engine::log::Warning("saved fur colour " + std::to_string(colorIndex) + " is unknown; using the first");
        colorIndex = 0;
    }
    playerMat->mainTexture = altAnimalColors[static_cast<size_t>(colorIndex)];
}


const engine::RecordInfo<Menus::DinoInfo>& Menus::DinoInfo::Fields() {
    using D = DinoInfo;
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid.
    static const auto info = engine::RecordInfo<D>{}
                                 .field("dinoName", &D::dinoName)
                                 .field("dinoPicName", &D::dinoPicName)
                                 .field("aggressionAmount", &D::aggressionAmount)
                                 .field("healthAmount", &D::healthAmount)
                                 .field("attackAmount", &D::attackAmount)
                                 .field("speedAmount", &D::speedAmount);
    return info;
}

// The lock panel and the label may be left unset, since ShowColorsPanel checks both before using
// them.
const engine::RecordInfo<Menus::UnlockableItem>& Menus::UnlockableItem::Fields() {
    using U = UnlockableItem;
    static const auto info = engine::RecordInfo<U>{}
                                 .field("name", &U::name)
                                 .field("lockedUntilLevel", &U::lockedUntilLevel)
                                 .field("lockPanel", &U::lockPanel)
                                 .field("itemLabel", &U::itemLabel);
    return info;
}

// The quoted names are separate from the C++ members, so renaming a member does not rename its
// entry. The methods listed take no arguments; helpers that need one, such as SetColor,
// ShowInfoTab and ApplyQuality, are left out, which is why each colour and each quality has a
// method of its own.
const engine::ClassInfo& Menus::StaticInfo() {
    using M = Menus;
    static const engine::ClassInfo info = engine::ClassBuilder<M>("Menus")
        .field("hudPanel", &M::hudPanel)
        .field("statsPanel", &M::statsPanel)
        .field("stats_levelLabel", &M::stats_levelLabel)
        .field("stats_healthLabel", &M::stats_healthLabel)
        .field("stats_hungerLabel", &M::stats_hungerLabel)
        .field("stats_thirstLabel", &M::stats_thirstLabel)
        .field("stats_energyLabel", &M::stats_energyLabel)
        .field("stats_experienceLabel", &M::stats_experienceLabel)
        .field("stats_attackLabel", &M::stats_attackLabel)
        .field("stats_dinosDefeatedLabel", &M::stats_dinosDefeatedLabel)
        .field("stats_dinosEatenLabel", &M::stats_dinosEatenLabel)
        .field("stats_eggsEatenLabel", &M::stats_eggsEatenLabel)
        .field("stats_bonesFoundLabel", &M::stats_bonesFoundLabel)
        .field("infoPanel", &M::infoPanel)
        .field("info_survivalPanel", &M::info_survivalPanel)
        .field("info_dinoInfoPanel", &M::info_dinoInfoPanel)
        .field("info_controlsPanel", &M::info_controlsPanel)
        .field("info_DinoPictureSprite", &M::info_DinoPictureSprite)
        .field("info_DinoNameLabel", &M::info_DinoNameLabel)
        .field("info_AggressionSlider", &M::info_AggressionSlider)
        .field("info_healthSlider", &M::info_healthSlider)
        .field("info_attackSlider", &M::info_attackSlider)
        .field("info_speedSlider", &M::info_speedSlider)
        .field("resetPromptPanel", &M::resetPromptPanel)
        .field("settingsPanel", &M::settingsPanel)
        .field("dualJoysticks", &M::dualJoysticks)
        .field("singleJoystick", &M::singleJoystick)
        .field("volumeSprites", &M::volumeSprites)
        .field("volumeLevel", &M::volumeLevel)
        .field("dinosaurInformationArray", &M::dinosaurInformationArray)
        .field("infoDinoIndex", &M::infoDinoIndex)
        .field("enemySpawnCollider", &M::enemySpawnCollider)
        .field("playerMat", &M::playerMat)
        .field("altAnimalColorsPanel", &M::altAnimalColorsPanel)
        .field("colorUnlockables", &M::colorUnlockables)
        .field("altAnimalColors", &M::altAnimalColors)
        .field("initSet", &M::initSet)
        .field("facebookUrl", &M::facebookUrl)
        .field("twitterUrl", &M::twitterUrl)
        .field("moreGamesUrl", &M::moreGamesUrl)
        .field("game1Url", &M::game1Url)
        .field("game2Url", &M::game2Url)
        .method("ToggleHUDPanel", &M::ToggleHUDPanel)
        .method("DeactivateAllPanels", &M::DeactivateAllPanels)
        .method("ShowStatsPanel", &M::ShowStatsPanel)
        .method("UpdateStatsPanel", &M::UpdateStatsPanel)
        .method("ShowMapPanel", &M::ShowMapPanel)
        .method("ShowFossilPanel", &M::ShowFossilPanel)
        .method("PromptForReset", &M::PromptForReset)
        .method("CancelReset", &M::CancelReset)
        .method("SetDualJoysticks", &M::SetDualJoysticks)
        .method("SetSingleJoysticks", &M::SetSingleJoysticks)
        .method("TurnShadowsOn", &M::TurnShadowsOn)
        .method("TurnShadowsOff", &M::TurnShadowsOff)
        .method("TurnBloodOn", &M::TurnBloodOn)
        .method("TurnBloodOff", &M::TurnBloodOff)
        .method("SetQualityLow", &M::SetQualityLow)
        .method("SetQualityMedium", &M::SetQualityMedium)
        .method("SetQualityHigh", &M::SetQualityHigh)
        .method("SetColor1", &M::SetColor1)
        .method("ShowInfoPanel", &M::ShowInfoPanel)
        .method("ShowSurvivalPanel", &M::ShowSurvivalPanel)
        .method("ShowControlsPanel", &M::ShowControlsPanel)
        .method("ShowDinoInfoPanel", &M::ShowDinoInfoPanel)
        .method("ShowDinoInfo", &M::ShowDinoInfo)
        .method("NextDinosaurInfo", &M::NextDinosaurInfo)
        .method("LastDinosaurInfo", &M::LastDinosaurInfo)
        .method("ShowColorsPanel", &M::ShowColorsPanel)
        .method("SetColor2", &M::SetColor2)
        .method("SetColor3", &M::SetColor3)
        .method("SetColor4", &M::SetColor4)
        .method("SetColor5", &M::SetColor5)
        .method("SetColor6", &M::SetColor6)
        .method("SetColor7", &M::SetColor7)
        .method("SetColor8", &M::SetColor8)
        .method("ShowSettingsPanel", &M::ShowSettingsPanel)
        .method("HandleVolumeSprites", &M::HandleVolumeSprites)
        .method("VolumeUp", &M::VolumeUp)
        .method("VolumeDown", &M::VolumeDown)
        .method("LockCamera", &M::LockCamera)
        .method("FreeCamera", &M::FreeCamera)
        .method("VisitFacebook", &M::VisitFacebook)
        .method("VisitTwitter", &M::VisitTwitter)
        .method("MoreGames", &M::MoreGames)
        .method("VisitGame1", &M::VisitGame1)
        .method("VisitGame2", &M::VisitGame2)
        .method("RateThisGame", &M::RateThisGame)
        .build();
    return info;
}

// Registers this part with the scene. The parts on the same object do not depend on it, as menus()
// finds this one through GetComponent.
void Menus::Awake() { scene().parts().Provide(this); }
