/*
 * Sends the program's messages through one shared spdlog logger to the console, an optional file
 * and an optional observer. The first use creates a console logger, and install() later puts one
 * with a file in its place. The debug and quiet switches are kept outside the logger, so a
 * replacement starts with the level they ask for. The observer's sink is shared by all loggers
 * made here and therefore survives the change too.
 */
#include "common/log.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>

namespace quorv::log {
namespace {

// `%*` is the custom level word defined below; `%^` and `%$` mark the part that is coloured.
constexpr const char* kPattern = "%H:%M:%S [%^%*%$] %v";

// Writes the level word the program uses: INFO, WARN or ERROR.
class LevelWordFlag : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
        std::string_view word;
        switch (msg.level) {
        case spdlog::level::warn: word = "WARN"; break;
        case spdlog::level::err:
        case spdlog::level::critical: word = "ERROR"; break;
        case spdlog::level::debug:
        case spdlog::level::trace: word = "DEBUG"; break;
        default: word = "INFO"; break;
        }
        dest.append(word.data(), word.data() + word.size());
    }
    // spdlog clones a formatter to give each sink its own, and the custom flags are cloned with
    // it.
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelWordFlag>(); }
};

std::unique_ptr<spdlog::formatter> make_formatter() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::utc);
    // The flag has to be added before the pattern is set, because set_pattern() compiles the
    // pattern with the flags known at that moment.
    formatter->add_flag<LevelWordFlag>('*').set_pattern(kPattern);
    return formatter;
}

// Errors to standard error, everything else to standard output; colour only on a terminal.
class ConsoleSink : public spdlog::sinks::sink {
public:
    void log(const spdlog::details::log_msg& msg) override {
        if (msg.level >= spdlog::level::err) err_.log(msg);
        else out_.log(msg);
    }
    void flush() override {
        out_.flush();
        err_.flush();
    }
    void set_pattern(const std::string& pattern) override {
        out_.set_pattern(pattern);
        err_.set_pattern(pattern);
    }
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override {
        // Each of the two sinks owns its formatter, so one gets a clone and the other the
        // original.
        out_.set_formatter(formatter->clone());
        err_.set_formatter(std::move(formatter));
    }

private:
    spdlog::sinks::stdout_color_sink_mt out_{spdlog::color_mode::automatic};
    spdlog::sinks::stderr_color_sink_mt err_{spdlog::color_mode::automatic};
};

// Hands each formatted line to the observer, if one is set.
class ObserverSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    void set(Observer observer) {
        // The same mutex that base_sink holds while it writes, so the observer is not swapped in
        // the middle of a call.
        std::lock_guard lock(mutex_);
        observer_ = std::move(observer);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!observer_) return;
        spdlog::memory_buf_t buffer;
        formatter_->format(msg, buffer);
        std::string line(buffer.data(), buffer.size());
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // Runs with the sink's mutex held: an observer that logs a message or calls set_observer()
        // would lock the same mutex again and deadlock.
        observer_(line);
    }
    void flush_() override {}

private:
    Observer observer_;
};

std::shared_ptr<ObserverSink> observer_sink() {
    static auto sink = std::make_shared<ObserverSink>();
    return sink;
}

std::atomic<bool> g_debug{false};
std::atomic<bool> g_quiet{false};

// Quiet wins over debug: with both set, nothing is logged.
spdlog::level::level_enum current_level() {
    if (g_quiet) return spdlog::level::off;
    return g_debug ? spdlog::level::debug : spdlog::level::info;
}

std::shared_ptr<spdlog::logger> make_logger(std::vector<spdlog::sink_ptr> sinks) {
    sinks.push_back(observer_sink());
    auto logger = std::make_shared<spdlog::logger>("quorv", sinks.begin(), sinks.end());
    logger->set_formatter(make_formatter());
    logger->set_level(current_level());
    // Lines from info upwards are written out at once; debug lines may stay in a buffer until the
    // next such line or a flush().
    logger->flush_on(spdlog::level::info);
    return logger;
}

// Guards the pointer below, not the logging itself. logger() returns a copy of the shared pointer,
// so a logger replaced by install() lives on until the calls still using it are done.
std::mutex g_mutex;
std::shared_ptr<spdlog::logger> g_logger;

std::shared_ptr<spdlog::logger> logger() {
    std::lock_guard lock(g_mutex);
    if (!g_logger) g_logger = make_logger({std::make_shared<ConsoleSink>()});
    return g_logger;
}

}  // namespace

// Opens the file once by hand to get a plain errno on failure, then lets the sink open it again.
// Either way the file's old content is lost. On failure the current logger stays in use and
// `error` holds the code.
bool install(const std::filesystem::path& file, int& error) {
    std::FILE* probe = std::fopen(file.c_str(), "w");
    if (!probe) {
        error = errno;
        return false;
    }
    std::fclose(probe);
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file_sink;
    // Cleared so that a value left over from earlier calls is not taken for the sink's error.
    errno = 0;
    try {
        file_sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true);
    } catch (const spdlog::spdlog_ex&) {
        error = errno != 0 ? errno : EIO;  // the sink's own fopen sets it
        return false;
    }
    auto installed = make_logger({std::make_shared<ConsoleSink>(), file_sink});
    std::lock_guard lock(g_mutex);
    g_logger = std::move(installed);
    return true;
}

void debug(std::string_view message) { logger()->debug(message); }
void info(std::string_view message) { logger()->info(message); }
void warn(std::string_view message) { logger()->warn(message); }
void error(std::string_view message) { logger()->error(message); }
void flush() { logger()->flush(); }
// Reports the debug switch alone, so it can be true while quiet mode silences everything.
bool debug_enabled() { return g_debug.load(std::memory_order_relaxed); }
void set_debug_enabled(bool enabled) {
    // Stored first, because current_level() reads the switch to work out the new level.
    g_debug = enabled;
    logger()->set_level(current_level());
}
void set_quiet(bool quiet) {
    g_quiet = quiet;
    logger()->set_level(current_level());
}
void set_observer(Observer observer) { observer_sink()->set(std::move(observer)); }

}  // namespace quorv::log
