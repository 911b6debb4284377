#pragma once
// The menu and its pages (stats, information, fur colours, settings, the map
// and the den's chests), the erase prompt, and the saved settings they
// change. One part of the game state, on the game manager's object.

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/ui/widgets.h"
#include "game/game_part.h"

class Menus : public GamePart<Menus> {
public:
    static const engine::ClassInfo& StaticInfo();

    // One page of the animal-information tab.
    struct DinoInfo {
        static const engine::RecordInfo<DinoInfo>& Fields();
        std::string dinoName;
        std::string dinoPicName;
        float aggressionAmount = 1;
        float healthAmount = 1;
        float attackAmount = 1;
        float speedAmount = 1;
    };

    // One fur-colour button.
    struct UnlockableItem {
        static const engine::RecordInfo<UnlockableItem>& Fields();
        std::string name;
        int lockedUntilLevel = 0;
        engine::GameObject* lockPanel = nullptr;
        engine::Label* itemLabel = nullptr;
    };

    engine::GameObject* hudPanel = nullptr;
    engine::GameObject* statsPanel = nullptr;
    engine::Label* stats_levelLabel = nullptr;
    engine::Label* stats_healthLabel = nullptr;
    engine::Label* stats_hungerLabel = nullptr;
    engine::Label* stats_thirstLabel = nullptr;
    engine::Label* stats_energyLabel = nullptr;
    engine::Label* stats_experienceLabel = nullptr;
    engine::Label* stats_attackLabel = nullptr;
    engine::Label* stats_dinosDefeatedLabel = nullptr;
    engine::Label* stats_dinosEatenLabel = nullptr;
    engine::Label* stats_eggsEatenLabel = nullptr;
    engine::Label* stats_bonesFoundLabel = nullptr;
    engine::GameObject* infoPanel = nullptr;
    engine::GameObject* info_survivalPanel = nullptr;
    engine::GameObject* info_dinoInfoPanel = nullptr;
    engine::GameObject* info_controlsPanel = nullptr;
    engine::Sprite* info_DinoPictureSprite = nullptr;
    engine::Label* info_DinoNameLabel = nullptr;
    engine::Slider* info_AggressionSlider = nullptr;
    engine::Slider* info_healthSlider = nullptr;
    engine::Slider* info_attackSlider = nullptr;
    engine::Slider* info_speedSlider = nullptr;
    engine::GameObject* resetPromptPanel = nullptr;
    engine::GameObject* settingsPanel = nullptr;
    std::vector<engine::GameObject*> dualJoysticks;
    engine::GameObject* singleJoystick = nullptr;
    std::vector<engine::Sprite*> volumeSprites;
    int volumeLevel = 10;
    std::vector<DinoInfo> dinosaurInformationArray;
    int infoDinoIndex = 1;
    engine::SphereCollider* enemySpawnCollider = nullptr;
    engine::Material* playerMat = nullptr;
    engine::GameObject* altAnimalColorsPanel = nullptr;
    std::vector<UnlockableItem> colorUnlockables;
    std::vector<engine::Texture*> altAnimalColors;
    bool initSet = true;
    // The link buttons' addresses: https pages, or the store's own scheme for
    // the store's pages (the opener refuses anything else).
    std::string facebookUrl;
    std::string twitterUrl;
    std::string moreGamesUrl;
    std::string game1Url;
    std::string game2Url;

    void Awake() override;

    void ToggleHUDPanel();
    void DeactivateAllPanels();
    void ShowStatsPanel();
    void UpdateStatsPanel();
    void ShowMapPanel();
    void ShowFossilPanel();
    void PromptForReset();
    void CancelReset();
    void SetDualJoysticks();
    void SetSingleJoysticks();
    void TurnShadowsOn();
    void TurnShadowsOff();
    void TurnBloodOn();
    void TurnBloodOff();
    void SetQualityLow();
    void SetQualityMedium();
    void SetQualityHigh();
    void ShowInfoPanel();
    void ShowSurvivalPanel();
    void ShowControlsPanel();
    void ShowDinoInfoPanel();
    void ShowDinoInfo();
    void NextDinosaurInfo();
    void LastDinosaurInfo();
    void ShowColorsPanel();
    void SetColor1();
    void SetColor2();
    void SetColor3();
    void SetColor4();
    void SetColor5();
    void SetColor6();
    void SetColor7();
    void SetColor8();
    void ShowSettingsPanel();
    void HandleVolumeSprites();
    void VolumeUp();
    void VolumeDown();
    // The camera style buttons: the orbit camera and the bear both follow the
    // style, and the camera saves it.
    void LockCamera();
    void FreeCamera();
    void VisitFacebook();
    void VisitTwitter();
    void MoreGames();
    void VisitGame1();
    void VisitGame2();
    void RateThisGame();
    // A saved fur colour on the bear; an unknown one reads as the first.
    void ApplyFurColor(int colorIndex);

private:
    void SetColor(int colorIndex);
    void ShowInfoTab(engine::GameObject* tab);
    void ApplyQuality(float fogEnd, float farClip, float spawnRadius, int qualityLevel, int storedValue);

    // What a stats label last showed, and for which numbers. The stats page
    // is refreshed every frame, but a label's text is made again only when a
    // number behind it changed or something else wrote over it.
    struct ShownText {
        bool shown = false;
        long long a = 0, b = 0;
        std::string text;
    };
    template <class Format>
    static void Show(engine::Label* label, ShownText& shown, long long a, long long b, Format format);
    ShownText shownLevel_, shownHealth_, shownHunger_, shownThirst_, shownEnergy_, shownExperience_, shownAttack_;
};
