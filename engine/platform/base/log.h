#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The developer log. Game texts go through unchanged; tests read the kept lines.
class Log {
public:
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

private:
    static constexpr size_t kMaxKeptLines = 4096;
};

}  // namespace bw
