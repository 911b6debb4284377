/*
 * Tries the address check on a table of strings, then runs OpenLink on a scene to show that a
 * refusal also stops the request itself.
 */
#include "game/link_opener.h"

#include <gtest/gtest.h>

TEST(LinkOpenerTest, OnlyHttpsAndStoreAddressesAreOpenable) {
    // The scheme matches in either case, but nothing is trimmed: the leading space in the last row
    // is enough for a refusal.
    const std::pair<const char*, bool> cases[] = {
        {"https://www.example.org/page", true},
        {"HTTPS://example.org", true},
        {"market://details?id=org.example.game", true},
        {"http://example.org", false},       // not encrypted
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},                 // nothing to open
        {"https:///path", false},            // no host
        {"https://example.org/a b", false},  // a space could split it in two
        {"https://example.org/\n--x", false},
        {"", false},
        {" https://example.org", false},
    };
    for (auto [address, openable] : cases) EXPECT_EQ(IsOpenableLink(address), openable) << address;
}

TEST(LinkOpenerTest, RefusedAddressNeverReachesThePlatform) {
    engine::MemoryStore store;
    engine::Scene scene(store, 1);
    EXPECT_FALSE(OpenLink(scene, "ftp://example.org"));
    // The false result alone would not show that nothing was opened, so the recorded list is
    // checked too.
    EXPECT_TRUE(scene.app().openedLinks.empty());
    EXPECT_TRUE(OpenLink(scene, "https://example.org"));
    EXPECT_EQ(scene.app().openedLinks, std::vector<std::string>{"https://example.org"});
}
