/*
 * Publishes the address field and the opening method under their names, so that data can set the
 * one and named calls can run the other.
 */
#include "engine/rating_prompt.h"

#include "engine/log.h"
#include "engine/reflection.h"
#include "engine/scene.h"

namespace engine {

const ClassInfo& RatingPrompt::StaticInfo() {
    // Built on the first call and then shared, so pointers to it stay valid.
    static const ClassInfo info = ClassBuilder<RatingPrompt>("RatingPrompt")
                                      .field("ratingUrl", &RatingPrompt::ratingUrl)
                                      .method("OpenRatingPage", &RatingPrompt::OpenRatingPage)
                                      .build();
    return info;
}

void RatingPrompt::OpenRatingPage() {
    if (ratingUrl.empty()) {
        log::Warning("no rating page address is set");
        return;
    }
    scene().app().OpenURL(ratingUrl);
}

}  // namespace engine
