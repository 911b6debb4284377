// The den found once and its menus swapped, and the cave keeping the rain out.

#include <algorithm>

#include "engine/collider.h"
#include "game_fixture.h"
#include "family/collectable_fossil.h"

using engine::GameObject;

// Moves the bear in and out of the den's zone, so entry and exit come from the zone itself and not
// from a direct call. The 0.1 s after each move covers both the contact and the delayed swap of
// the menus.
class DenTest : public GameTest {
protected:
    void EnterDen() {
        bear->transform().SetPosition(Object("DenZone")->transform.position());
        Advance(0.1);
    }
    void LeaveDen() {
        bear->transform().SetPosition({0, 0, 0});
        Advance(0.1);
    }
};

TEST_F(DenTest, FirstEntryDiscoversTheDenOnceInTheSavesHistory) {
    StartGame();
    EnterDen();
    EXPECT_EQ(sim->hud().announcementLabel->text, "Nest Discovered!");
    EXPECT_EQ(store.GetInt("DenFound"), 1);
    EXPECT_EQ(sim->den().denMapIcon->spriteName, "houseIcon");
    EXPECT_TRUE(sim->den().denActions->activeSelf());
    EXPECT_FALSE(sim->den().outsideActions->activeSelf());
    LeaveDen();
    EXPECT_FALSE(sim->den().denActions->activeSelf());
    EXPECT_TRUE(sim->den().outsideActions->activeSelf());

    // Clearing the label tells a second announcement apart from text left by the first.
    sim->hud().announcementLabel->text = "";
    EnterDen();
    EXPECT_EQ(sim->hud().announcementLabel->text, "") << "announced once";

    // A later game with the den found never announces it.
    StartGame({{"DenFound", 1}});
    EnterDen();
    EXPECT_NE(sim->hud().announcementLabel->text, "Nest Discovered!");
}

TEST_F(DenTest, InAndOutWithinTheSwapDelayEndsOutside) {
    StartGame();
    // Both calls come with no frame between them, so the swap to the den menu is still waiting
    // when the exit asks for the other one. The last call must win.
    sim->den().EnteredDen();
    sim->den().ExitDen();
    Advance(0.05);
    EXPECT_TRUE(sim->den().outsideActions->activeSelf());
    EXPECT_FALSE(sim->den().denActions->activeSelf());
}

TEST_F(DenTest, TheCaveSilencesTheRainWhileTheBearIsInside) {
    StartGame();
    auto enter = [&] {
        bear->transform().SetPosition(Object("CaveZone")->transform.position());
        Advance(0.1);
    };
    auto leave = [&] {
        bear->transform().SetPosition({0, 0, 0});
        Advance(0.1);
    };
    // Dry: the cave changes nothing.
    sim->sky().isRaining = false;
    // A start may draw rain by chance, so both effects are stopped by hand to make the dry case
    // certain.
    sim->sky().rainParticles->Stop();
    sim->sky().rainAudio->Stop();
    enter();
    leave();
    EXPECT_FALSE(sim->sky().rainParticles->isPlaying());
    EXPECT_FALSE(sim->sky().rainAudio->isPlaying());

    // Raining: it fades out inside and back in outside.
    sim->sky().isRaining = true;
    sim->sky().rainParticles->Play();
    // Full volume gives the fade its whole way to go.
    sim->sky().rainAudio->volume = 1;
    sim->sky().rainAudio->Play();
    enter();
    EXPECT_FALSE(sim->sky().rainParticles->isPlaying());
    // The particles stop on entry, but the sound needs time to fade before it stops playing.
    Advance(3);
    EXPECT_FALSE(sim->sky().rainAudio->isPlaying());
    leave();
    EXPECT_TRUE(sim->sky().rainParticles->isPlaying());
    // Outside, the sound plays again at once and only its volume takes time to climb, hence the
    // second wait before the level is checked.
    EXPECT_TRUE(sim->sky().rainAudio->isPlaying());
    Advance(3);
    EXPECT_GE(sim->sky().rainAudio->volume, 0.99f);
}
