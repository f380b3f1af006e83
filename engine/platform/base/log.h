#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// In rising order: a line is echoed when its level is at least the echo level.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The developer log. Game texts go through unchanged; tests read the kept lines, whatever their
// level. Debug lines are developer chatter: kept, but echoed only when the echo level asks for
// them.
class Log {
public:
    static void debug(std::string_view text);
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Lines written since the last clear (bounded, oldest dropped first).
    static const std::vector<LogLine>& lines();
    static void clear();
    static bool contains(std::string_view fragment);

    // Echo to standard error (on by default; tests and headless runs may turn it off).
    static void setEcho(bool echo);
    // The lowest level echoed (Info by default, so debug lines stay quiet).
    static void setEchoLevel(LogLevel level);
    // "debug", "info", "warning" or "error"; nullopt for any other text.
    static std::optional<LogLevel> levelNamed(std::string_view name);

private:
    static constexpr size_t kMaxKeptLines = 4096;
};

}  // namespace bw
