#pragma once
// The interface's own sounds, shared by every page and button. One part of
// the game state, on the game manager's object.

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/reflection.h"

class UiSounds : public engine::ComponentOf<UiSounds> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::AudioClip* uiClickSound = nullptr;
    engine::AudioClip* uiClickSound2 = nullptr;
    engine::AudioClip* volumeUpSoundClip = nullptr;
    engine::AudioClip* volumeDownSoundClip = nullptr;

    void Awake() override;
};
