#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The program's log: console and quorv.log, info level and above,
// lines "HH:MM:SS [INFO] message" in UTC.
namespace quorv::log {

// Creates (truncating) the log file and installs both sinks. On failure returns false
// and puts the system's error number (errno) into `error`; the console-only log stays in place.
bool install(const std::filesystem::path& file, int& error);

void debug(std::string_view message);
void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);

void flush();

// Whether debug lines are written (off by default). Callers that build costly
// debug texts check it first.
bool debug_enabled();
void set_debug_enabled(bool enabled);

// While quiet nothing is written (benchmarks run so); off by default.
void set_quiet(bool quiet);

// Receives every line as written ("HH:MM:SS [INFO] message", no line break).
// Tests use it to read the log; an empty function removes it.
using Observer = std::function<void(const std::string& line)>;
void set_observer(Observer observer);

}  // namespace quorv::log
