/*
 * Keeps log lines in memory and echoes those of sufficient level to standard error. The four level
 * functions lead to write(), which stores the line before it looks at the echo settings, so
 * lines() and contains() also find what was not echoed. The state is shared and has no lock, so
 * calls belong on one thread.
 */
#include "engine/platform/base/log.h"

#include <cstdio>

namespace bw {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};

// Created on first use, so logging already works while other static objects are being built.
LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug: ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::debug(std::string_view text) {
    write(LogLevel::Debug, text);
}
void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    // Makes room before adding, so the list never passes kMaxKeptLines.
    if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin());
    s.lines.push_back({level, std::string(text)});
    // The length is passed along because a string_view need not end in a null character.
    if (s.echo && level >= s.echoLevel)
        std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
}

const std::vector<LogLine>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    state().lines.clear();
}
void Log::setEcho(bool echo) {
    state().echo = echo;
}
void Log::setEchoLevel(LogLevel level) {
    state().echoLevel = level;
}

std::optional<LogLevel> Log::levelNamed(std::string_view name) {
    if (name == "debug") return LogLevel::Debug;
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    return std::nullopt;
}

bool Log::contains(std::string_view fragment) {
    for (const auto& line : state().lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace bw
