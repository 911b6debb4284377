#pragma once
// Turns an object toward a target about the vertical axis, late in the frame.

#include "scenery/smooth_look_at.h"

class SmoothLookAtHorizontal : public engine::ComponentOf<SmoothLookAtHorizontal, LookAtBase> {
public:
    static const engine::ClassInfo& StaticInfo();
    void LateUpdate() override;
};
