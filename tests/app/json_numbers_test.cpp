// Numbers in the console's answers print as the game holds them.

#include <gtest/gtest.h>

#include "app/json_numbers.h"

namespace {

TEST(JsonNumbers, FloatsAndDoublesPrintShort) {
    struct Case {
        engine::Json value;
        const char* printed;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.00004f, "4e-05"},
        {1.0f / 60.0f, "0.016666668"},
        {-123.456f, "-123.456"},
        {16777216.0f, "16777216.0"},
        {3.0e38f, "3e+38"},
        // Game time: a double summed from float frames.
        {5.0000000012, "5.0"},
        {1.0 + 1.0 / 60.0, "1.01666667"},
        {1e300, "1e+300"},
        {-0.0f, "0.0"},
        {42, "42"},
        {engine::Json::array({0.2f, engine::Json::object({{"x", 0.3f}})}), "[0.2,{\"x\":0.3}]"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::DumpLine(c.value), c.printed) << c.printed;
}

TEST(JsonNumbers, BadTextInStringsIsReplacedNotThrown) {
    EXPECT_EQ(app::DumpLine({{"error", std::string("bad \xff byte")}}), "{\"error\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
