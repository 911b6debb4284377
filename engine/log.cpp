/*
 * Funnels every public call into Write, which consults one shared Routing to decide where the line
 * goes. A sink takes the line alone; otherwise it may go to the log file, standard error or both.
 * The setters change that same Routing, so they affect only later lines.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine::log {
namespace {

struct Routing {
    std::function<void(LogLevel, const std::string&)> sink;
    std::FILE* file = nullptr;
    bool verbose = false;
    ~Routing() {
        if (file) std::fclose(file);
    }
};

Routing& Route() {
    static Routing routing;
    return routing;
}

void Print(std::FILE* out, LogLevel level, const std::string& line) {
    const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    std::fprintf(out, "bearsim: %s%s\n", prefix, line.c_str());
    // Flushed after each line, so the text has left the stdio buffer even if the program dies
    // right afterwards.
    std::fflush(out);
}

void Write(LogLevel level, const std::string& line) {
    Routing& r = Route();
    if (r.sink) {
        r.sink(level, line);
        return;
    }
    if (r.file) Print(r.file, level, line);
    if (level != LogLevel::Info || r.verbose) Print(stderr, level, line);
}

}  // namespace

void Info(const std::string& line) { Write(LogLevel::Info, line); }
void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Error(const std::string& line) { Write(LogLevel::Error, line); }

void SetSink(std::function<void(LogLevel, const std::string&)> sink) { Route().sink = std::move(sink); }

void SetVerbose(bool verbose) { Route().verbose = verbose; }

bool SetFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    // The old file is closed only once the new one is open.
    if (Route().file) std::fclose(Route().file);
    Route().file = f;
    return true;
}

}  // namespace engine::log
