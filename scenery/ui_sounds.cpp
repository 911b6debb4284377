/*
 * Describes the interface's sound clips to the reflection system and offers the component to the
 * scene's shared parts.
 */
#include "scenery/ui_sounds.h"

#include "engine/scene.h"

const engine::ClassInfo& UiSounds::StaticInfo() {
    using U = UiSounds;
    static const engine::ClassInfo info = engine::ClassBuilder<U>("UiSounds")
                                              .field("uiClickSound", &U::uiClickSound)
                                              .field("uiClickSound2", &U::uiClickSound2)
                                              .field("volumeUpSoundClip", &U::volumeUpSoundClip)
                                              .field("volumeDownSoundClip", &U::volumeDownSoundClip)
                                              .build();
    return info;
}

// Before this has run the component has not been offered, so code that looks it up there must come
// later.
void UiSounds::Awake() { scene().parts().Provide(this); }
