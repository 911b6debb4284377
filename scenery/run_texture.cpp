/*
 * Picks one material at start and shifts its texture offsets each frame; while no material has
 * been found, the update does nothing.
 */
#include "scenery/run_texture.h"

#include "engine/game_object.h"
#include "engine/look.h"

const engine::ClassInfo& RunTexture::StaticInfo() {
    static const engine::ClassInfo info = engine::ClassBuilder<RunTexture>("RunTexture")
                                              .field("offsetSpeed", &RunTexture::offsetSpeed)
                                              .field("offsetSpeedX", &RunTexture::offsetSpeedX)
                                              .build();
    return info;
}

void RunTexture::Start() {
    const auto* look = gameObject().GetComponent<engine::Look>();
    if (!look) return;
    // Parts without a material are passed over, so the one taken may belong to a later part.
    for (const engine::LookPart& part : look->parts)
        if (part.material) {
            material_ = part.material;
            return;
        }
}

void RunTexture::Update() {
    if (!material_) return;
    // A positive speed lowers the offset: 0.01 takes it from 0 to about -0.1 in ten frames.
    material_->offsetX -= offsetSpeedX;
    material_->offsetY -= offsetSpeed;
}
