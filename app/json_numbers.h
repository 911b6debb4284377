#pragma once
// The game keeps its numbers in floats, which reach JSON as doubles and would
// print with seventeen digits (0.1f as 0.10000000149011612). Before an answer
// is printed its numbers are rounded to what they really hold.

#include "engine/reflection.h"

namespace app {

// A double that is exactly a float becomes the shortest decimal that reads
// back as that float; any other double keeps nine significant digits (game
// time summed from float frame lengths carries no more). Integers stay.
double TidyNumber(double value);
void TidyNumbers(engine::Json& json);

// One line of JSON, numbers tidied; invalid UTF-8 in strings is replaced
// rather than thrown over.
std::string DumpLine(engine::Json json);

}  // namespace app
