/*
 * Splits console text into words in one pass and reads numbers strictly. Beside each word the
 * splitter keeps its offset in the raw text, which lets RestFrom return a tail with its quotes and
 * inner spaces intact. An empty result with an empty error means there is nothing to do; with a
 * message it means the line is malformed.
 */
#include "app/console_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::string ConsoleLine::RestFrom(size_t i) const {
    if (i >= starts.size()) return {};
    size_t end = text.size();
    while (end > starts[i] && IsSpace(text[end - 1])) --end;
    // For set a "x y" the starts are 0, 4 and 6, so RestFrom(2) gives "x y" with its quotes still
    // on.
    return text.substr(starts[i], end - starts[i]);
}

std::optional<ConsoleLine> SplitConsoleLine(const std::string& text, std::string& error) {
    error.clear();
    ConsoleLine line;
    line.text = text;
    size_t i = 0;
    while (true) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size()) break;
        // Only a # that opens the first word makes a comment; later ones are ordinary text.
        if (line.words.empty() && text[i] == '#') return std::nullopt;
        line.starts.push_back(i);
        std::string word;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Other backslashes stay as typed: \n inside quotes remains two characters.
                if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) c = text[i++];
                word += c;
            }
            if (!closed) {
                error = "a quote is not closed";
                return std::nullopt;
            }
        } else {
            while (i < text.size() && !IsSpace(text[i])) word += text[i++];
        }
        // An empty pair of quotes still counts as a word, an empty one.
        line.words.push_back(std::move(word));
    }
    if (line.words.empty()) return std::nullopt;
    return line;
}

std::optional<double> ParseNumber(const std::string& text) {
    // strtod would skip leading space by itself, so it is refused here.
    if (text.empty() || IsSpace(text[0])) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan"; isfinite turns those away.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(const std::string& text) {
    if (text.empty() || IsSpace(text[0])) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    // Base 10 is fixed: "010" is 10, and "0x10" stops at the x and is refused.
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace app
