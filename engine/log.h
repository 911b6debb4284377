#pragma once
// Diagnostic log: lines for developers, never shown to the player unless
// asked for. Info lines are dropped by default; warnings and errors always
// reach standard error, since they tell a player that something is wrong.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace log {
void Info(const std::string& line);
void Warning(const std::string& line);
void Error(const std::string& line);
// Replaces where lines go (every level, nothing else written); an empty sink
// restores the default routing.
void SetSink(std::function<void(LogLevel, const std::string&)> sink);
// Info lines to standard error as well (--verbose).
void SetVerbose(bool verbose);
// Every line to this file too (appended); warnings and errors still reach
// standard error. False when it cannot be opened, and the previous file (or
// none) stays in use.
bool SetFile(const std::string& path);
}  // namespace log

}  // namespace engine
