#pragma once
// Diagnostic log: lines for developers, never shown to the player.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace log {
void Info(const std::string& line);
void Warning(const std::string& line);
void Error(const std::string& line);
// Replaces where lines go (standard error by default); an empty sink restores it.
void SetSink(std::function<void(LogLevel, const std::string&)> sink);
// Sends lines to a file instead of standard error; false when it cannot be opened.
bool SetFile(const std::string& path);
}  // namespace log

}  // namespace engine
