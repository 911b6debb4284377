// What a mate's mouth takes in the default world: the prey and the fish it
// touches are held in the mouth; a fighting animal is not.

#include "wildlife_fixture.h"

TEST_F(WildlifeTest, AMatesMouthTakesOnlyThePreyAndTheFishItTouches) {
    StartWild();
    PlaceBear({0, 0, 0});
    GameObject* mouth = scene->Find("Mate0Mouth");
    GameObject* treat = scene->Find("Mate0MouthTreat");
    ASSERT_TRUE(mouth && treat);
    struct Case {
        const char* kind;
        GameObject* heldBy;
    };
    for (Case c : {Case{"Rabbit", mouth}, Case{"Duck", mouth}, Case{"Salmon", treat}, Case{"Wolf", nullptr}}) {
        GameObject* animal = Spawn(c.kind, mouth->transform.position());
        ASSERT_NE(animal, nullptr) << c.kind;
        Advance(0.1);
        EXPECT_EQ(animal->parent(), c.heldBy) << c.kind;
        if (animal->parent()) {
            animal->SetParent(nullptr);
            if (animal->tag == "Fish") sim->pools().ReturnSnackFish(animal);
            else sim->pools().ReturnDinosaurs({animal});
        }
    }
}
