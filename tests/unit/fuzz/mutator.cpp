#include "mutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace quorv::fuzz {
namespace {

const std::vector<std::string> kNumbers{"-1", "256", "65536", "4294967296", "-2147483649", "9223372036854775808",
                                        "18446744073709551616", "1.5", "1e3", "1e400", "-0", "0.0", "007",
                                        "99999999999999999999999999"};
const std::vector<std::string> kJsonValues{"null", "true", "[]", "{}", "\"\"", "\"12\"", "0", "[1,2]", "{\"a\":1}"};
const std::vector<std::string> kBadUtf8{"\xFF", "\xC3", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                        "\xF8\x88\x80\x80\x80", std::string("\0", 1)};

}  // namespace

std::string Mutator::mutate(std::string_view sample) {
    std::string text(sample);
    const std::size_t changes = 1 + below(3);
    for (std::size_t i = 0; i < changes; ++i) change_once(text);
    return text;
}

void Mutator::change_once(std::string& text) {
    const std::size_t at = below(text.size() + 1);
    switch (below(10)) {
    case 0:  // bit flips
        if (!text.empty())
            for (std::size_t n = 1 + below(4); n > 0; --n) text[below(text.size())] ^= static_cast<char>(1u << below(8));
        break;
    case 1:  // a byte set to any value
        if (!text.empty()) text[below(text.size())] = static_cast<char>(below(256));
        break;
    case 2:  // cut short
        text.resize(at);
        break;
    case 3:  // a slice dropped
        text.erase(at, 1 + below(16));
        break;
    case 4: {  // a slice repeated
        const std::string slice = text.substr(at, 1 + below(32));
        text.insert(at, slice.empty() ? text : slice);
        break;
    }
    case 5:
        duplicate_member(text);
        break;
    case 6:
        replace_number(text);
        break;
    case 7: {  // a value of another type where a token was
        const std::string& value = kJsonValues[below(kJsonValues.size())];
        text.insert(at, value);
        text.erase(at + value.size(), below(6));
        break;
    }
    case 8:  // invalid UTF-8
        text.insert(at, kBadUtf8[below(kBadUtf8.size())]);
        break;
    default:  // a line or field repeated or swapped for a separator
        text.insert(at, std::string(1, ",\n\"\\:;{}[]\r"[below(12)]));
        break;
    }
}

// `"key":value` after a comma or brace, inserted again right after itself.
void Mutator::duplicate_member(std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if ((text[i] == ',' || text[i] == '{') && text[i + 1] == '"') starts.push_back(i + 1);
    if (starts.empty()) return;
    const std::size_t start = starts[below(starts.size())];
    std::size_t end = text.find_first_of(",}", text.find(':', start));
    if (end == std::string::npos) end = text.size();
    std::string member(1, ',');
    member.append(text, start, end - start);
    text.insert(end, member);
}

// A run of digits (with its sign) replaced by an out-of-range or fractional number.
void Mutator::replace_number(std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t start = (i > 0 && text[i - 1] == '-') ? i - 1 : i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        runs.emplace_back(start, i - start);
    }
    if (runs.empty()) return;
    const auto [start, length] = runs[below(runs.size())];
    text.replace(start, length, kNumbers[below(kNumbers.size())]);
}

MutationReport run_mutation_cases(std::string_view reader, std::size_t samples, std::uint32_t seed,
                                  const std::function<Outcome(std::size_t sample, Mutator* mutator)>& read) {
    using Clock = std::chrono::steady_clock;
    // Which run is going and since when, for the hang report; the runs are reproducible from it.
    std::atomic<std::int64_t> started{0};
    std::atomic<std::size_t> sample{0};
    std::atomic<int> mutation{0};
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        const auto bound = std::chrono::duration_cast<Clock::duration>(kTimeBoundPerInput).count();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const auto since = started.load();
            if (since == 0 || Clock::now().time_since_epoch().count() - since < bound) continue;
            std::fprintf(stderr, "%.*s: sample %zu, mutation %d took longer than %llds\n",
                         static_cast<int>(reader.size()), reader.data(), sample.load(), mutation.load(),
                         static_cast<long long>(kTimeBoundPerInput.count()));
            std::abort();
        }
    });

    MutationReport report;
    for (std::size_t s = 0; s < samples; ++s) {
        Mutator mutator(seed + static_cast<std::uint32_t>(s));
        for (int n = -1; n < kMutationsPerSample; ++n) {
            sample = s;
            mutation = n;
            const auto begin = Clock::now();
            started = begin.time_since_epoch().count();
            const Outcome outcome = read(s, n < 0 ? nullptr : &mutator);
            const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin);
            started = 0;
            report.slowest = std::max(report.slowest, took);
            ++report.inputs;
            if (n < 0) {
                EXPECT_TRUE(outcome.value) << reader << ": sample " << s << " itself: " << outcome.error;
            }
            if (outcome.value) {
                ++report.values;
            } else {
                ++report.errors;
                EXPECT_FALSE(outcome.error.empty()) << reader << ": sample " << s << ", mutation " << n;
            }
        }
    }
    done = true;
    watchdog.join();
    std::printf("[mutations] %.*s: %zu inputs, %zu values, %zu errors, slowest %lld us\n",
                static_cast<int>(reader.size()), reader.data(), report.inputs, report.values, report.errors,
                static_cast<long long>(report.slowest.count()));
    return report;
}

MutationReport run_mutations(std::string_view reader, const std::vector<std::string>& samples, std::uint32_t seed,
                             const std::function<Outcome(const std::string& input)>& read) {
    return run_mutation_cases(reader, samples.size(), seed, [&](std::size_t s, Mutator* mutator) {
        return read(mutator ? mutator->mutate(samples[s]) : samples[s]);
    });
}

}  // namespace quorv::fuzz
