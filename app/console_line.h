#pragma once
// One console line split into words. A word in double quotes may hold spaces
// ("Den Center"); \" and \\ stand for a quote and a backslash inside it.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct ConsoleLine {
    std::string text;
    std::vector<std::string> words;  // words[0] is the command
    std::vector<size_t> starts;      // where each word begins in text

    // The raw text from word i to the end of the line, for values that are
    // read as a whole (JSON with spaces in it).
    std::string RestFrom(size_t i) const;
};

// Nothing for a line with no words or a comment (#...); error says why a line
// cannot be split.
std::optional<ConsoleLine> SplitConsoleLine(const std::string& text, std::string& error);

// Whole-text numbers; nothing for anything else (junk after the number,
// out of range, not finite).
std::optional<double> ParseNumber(const std::string& text);
std::optional<long long> ParseInteger(const std::string& text);

}  // namespace app
