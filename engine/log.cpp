#include "engine/log.h"

#include <cstdio>
#include <memory>

namespace engine::log {
namespace {

std::function<void(LogLevel, const std::string&)>& Sink() {
    static std::function<void(LogLevel, const std::string&)> sink;
    return sink;
}

std::FILE*& File() {
    static std::FILE* file = nullptr;
    return file;
}

void Write(LogLevel level, const std::string& line) {
    if (Sink()) {
        Sink()(level, line);
        return;
    }
    const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    std::FILE* out = File() ? File() : stderr;
    std::fprintf(out, "bearsim: %s%s\n", prefix, line.c_str());
    std::fflush(out);
}

}  // namespace

void Info(const std::string& line) { Write(LogLevel::Info, line); }
void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Error(const std::string& line) { Write(LogLevel::Error, line); }

void SetSink(std::function<void(LogLevel, const std::string&)> sink) { Sink() = std::move(sink); }

bool SetFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    if (File()) std::fclose(File());
    File() = f;
    return true;
}

}  // namespace engine::log
