// The follow bands: standing within the follow distance, walking beyond it.

#include "family_fixture.h"

// The follow distance itself still counts as near: 9 stands and 9.01 walks. UpdateReactions is
// called directly, so no frame can move the mate between placing and checking.
TEST_F(FamilyTest, AFollowerStandsAtNineUnitsAndWalksBeyond) {
    StartGame();
    Bond(0);
    auto* follow = Candidate(0)->GetComponent<MateFollowBehavior>();
    for (auto [distance, state] : {std::pair{9.0f, MateFollowBehavior::Directions::still},
                                   std::pair{9.01f, MateFollowBehavior::Directions::forward}}) {
        Candidate(0)->transform.SetPosition(bear->transform().position() + engine::Vec3{distance, 0, 0});
        follow->UpdateReactions();
        EXPECT_EQ(follow->enemyMovementState, state) << distance;
    }
}
