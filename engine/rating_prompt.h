#pragma once
// Opens the store's rating page for the game; the address is a setting.

#include <string>

#include "engine/component.h"

namespace engine {

class RatingPrompt : public ComponentOf<RatingPrompt> {
public:
    static const ClassInfo& StaticInfo();
    std::string ratingUrl;
    // As when the player has agreed to rate: straight to the page.
    void OpenRatingPage();
};

}  // namespace engine
