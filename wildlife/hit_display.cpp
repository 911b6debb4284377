/*
 * Lends out floating hit texts from a fixed list and registers itself with the scene's parts on
 * waking; a text stays free until its follow target is set, so a borrower claims it by setting
 * one.
 */
#include "wildlife/hit_display.h"

#include "engine/scene.h"

const engine::ClassInfo& HitDisplay::StaticInfo() {
    using H = HitDisplay;
    static const engine::ClassInfo info = engine::ClassBuilder<H>("HitDisplay")
                                              .field("damageTexts", &H::damageTexts)
                                              .field("isBloodOn", &H::isBloodOn)
                                              .method("GetFreeDamageText", &H::GetFreeDamageText)
                                              .method("IsBloodOn", &H::IsBloodOn)
                                              .build();
    return info;
}

void HitDisplay::Awake() { scene().parts().Provide(this); }

engine::FloatingText* HitDisplay::GetFreeDamageText() {
    for (engine::FloatingText* text : damageTexts)
        if (!text->followTarget) return text;
    // Null when every text is lent out or the list is empty.
    return nullptr;
}
