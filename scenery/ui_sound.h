#pragma once
// A sound of the interface, heard the same wherever the bear is.

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/scene.h"

inline void PlayUiSound(engine::Component& from, engine::AudioClip* clip) {
    from.scene().audio().PlayClipAtPoint(clip, {0, 0, 0}, from.scene().time().Now());
}
