/*
 * Damages sound samples in a repeatable way and feeds them to a reader, counting accepted and
 * refused inputs. The runner first tries each sample unchanged on the calling thread, then shares
 * the mutated slices among worker threads. Each slice has its own Mutator and its own read, so its
 * inputs do not depend on which thread takes it. A watchdog thread looks at the shared Progress
 * entries and ends the process when one run takes too long. Each worker counts for itself and adds
 * its numbers to the report under a lock when no slice is left.
 */
#include "mutator.h"

#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace quorv::fuzz {
namespace {

// Many of these lie just past a limit: 256 and 65536 for one and two bytes, -2147483649 below the
// 32-bit minimum, 9223372036854775808 above the signed 64-bit maximum. 1e400 is too large for a
// double, and 007 is not allowed in JSON.
const std::vector<std::string> kNumbers{"-1", "256", "65536", "4294967296", "-2147483649", "9223372036854775808",
                                        "18446744073709551616", "1.5", "1e3", "1e400", "-0", "0.0", "007",
                                        "99999999999999999999999999"};
const std::vector<std::string> kJsonValues{"null", "true", "[]", "{}", "\"\"", "\"12\"", "0", "[1,2]", "{\"a\":1}"};
// Covers the usual faults: a stray byte, a cut-off sequence, the overlong \xC0\xAF, an encoded
// surrogate, a value above U+10FFFF and a five-byte form. The zero byte needs the constructor with
// a length, as a plain literal would give an empty string.
const std::vector<std::string> kBadUtf8{"\xFF", "\xC3", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                        "\xF8\x88\x80\x80\x80", std::string("\0", 1)};

}  // namespace

// The random stream depends only on these three numbers, not on the thread or the time, so a
// reported slice can be replayed by itself.
Mutator::Mutator(std::uint32_t seed, std::size_t sample, int slice) {
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(sample), static_cast<std::uint32_t>(slice)};
    random_.seed(sequence);
}

// Makes one to three changes on a copy. Each works on the result of the one before, so damage can
// pile up in one place or, rarely, leave the text as it was.
std::string Mutator::mutate(std::string_view sample) {
    std::string text(sample);
    const std::size_t changes = 1 + below(3);
    for (std::size_t i = 0; i < changes; ++i) change_once(text);
    return text;
}

void Mutator::change_once(std::string& text) {
    // The position may equal the length, so insertions can also land at the very end. The added
    // one also keeps the range from being empty when the text is.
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
        // The new length is never above the old one, so this only shortens; at the full length
        // nothing changes.
        text.resize(at);
        break;
    case 3:  // a slice dropped
        // A count that runs past the end is cut to what is left, and erasing at the end itself is
        // a valid step that removes nothing.
        text.erase(at, 1 + below(16));
        break;
    case 4: {  // a slice repeated
        // At the end of the text the slice is empty, and then the whole text is inserted instead:
        // "abc" at position 3 becomes "abcabc".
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
        // Removes up to five characters after the inserted value, so an old token may be replaced
        // in full or only in part. Inserting first guarantees that the erase position lies within
        // the text.
        text.erase(at + value.size(), below(6));
        break;
    }
    case 8:  // invalid UTF-8
        text.insert(at, kBadUtf8[below(kBadUtf8.size())]);
        break;
    default:  // a line or field repeated or swapped for a separator
        // The literal holds eleven characters, and index 11 is its closing zero byte, so a zero
        // byte can be inserted as well.
        text.insert(at, std::string(1, ",\n\"\\:;{}[]\r"[below(12)]));
        break;
    }
}

// `"key":value` after a comma or brace, inserted again right after itself.
void Mutator::duplicate_member(std::string& text) {
    // In {"a":1,"b":2} the members start at 1 and 7. Choosing the first finds its end at the comma
    // at 6 and gives {"a":1,"a":1,"b":2}.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if ((text[i] == ',' || text[i] == '{') && text[i + 1] == '"') starts.push_back(i + 1);
    if (starts.empty()) return;
    const std::size_t start = starts[below(starts.size())];
    // The end is the first comma or closing brace after the colon, even inside a string or array,
    // so "m":[1,2] is copied only as far as "m":[1. When no colon follows, the copy runs to the
    // end of the text.
    std::size_t end = text.find_first_of(",}", text.find(':', start));
    if (end == std::string::npos) end = text.size();
    std::string member(1, ',');
    member.append(text, start, end - start);
    text.insert(end, member);
}

// A run of digits (with its sign) replaced by an out-of-range or fractional number.
void Mutator::replace_number(std::string& text) {
    // Collects start and length of each run of digits, inside strings too. For -40 the start moves
    // back over the sign and the length is 3, while 1.5 counts as two runs.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < text.size();) {
        // The cast matters because isdigit must not be given a negative value, which bytes of
        // Polish letters can be where char is signed.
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

namespace {

using Clock = std::chrono::steady_clock;

// Which run a thread is at and since when (0: none), for the hang report; the runs are reproducible
// from it.
struct Progress {
    // Atomic because the run's thread writes these fields while the watchdog reads them without a
    // lock.
    std::atomic<std::int64_t> started{0};
    std::atomic<std::size_t> sample{0};
    std::atomic<int> slice{0};
    std::atomic<int> mutation{0};
};

// Stops the process when a run of any thread takes longer than the time bound.
class Watchdog {
public:
    Watchdog(std::string_view reader, std::vector<Progress>& progress)
        : thread_([this, reader, &progress] {
              // The bound is converted to the clock's own ticks, the unit in which the start times
              // are stored.
              const auto bound = std::chrono::duration_cast<Clock::duration>(kTimeBoundPerInput).count();
              while (!done_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  for (const Progress& run : progress) {
                      const auto since = run.started.load();
                      // The start is loaded once, so the test for 0 and the time taken use the
                      // same value even if the run ends in between.
                      if (since == 0 || Clock::now().time_since_epoch().count() - since < bound) continue;
                      std::fprintf(stderr, "%.*s: sample %zu, slice %d, mutation %d took longer than %llds\n",
                                   static_cast<int>(reader.size()), reader.data(), run.sample.load(), run.slice.load(),
                                   run.mutation.load(), static_cast<long long>(kTimeBoundPerInput.count()));
                      // A hanging reader cannot be made to return, and waiting for its thread
                      // would never end, so the whole process is stopped after the run has been
                      // named.
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        // The flag must be set before the join, or the loop would never end; the join then waits
        // for at most about one sleep of 50 ms.
        done_ = true;
        thread_.join();
    }

private:
    // Must stay declared before the thread: members are set up in this order, and the thread reads
    // the flag as soon as it starts.
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// One run timed under the watchdog and counted; a run without a value must say why.
void run_once(std::string_view reader, const MutationRead& read, Progress& progress, std::size_t sample, int slice,
              int mutation, Mutator* mutator, MutationReport& report) {
    progress.sample = sample;
    progress.slice = slice;
    progress.mutation = mutation;
    const auto begin = Clock::now();
    // Set after the sample, slice and mutation numbers, so that a run is seen as started only when
    // they describe it. Going back to 0 after the read takes the thread out of the watchdog's
    // view.
    progress.started = begin.time_since_epoch().count();
    const Outcome outcome = read(sample, mutator);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin);
    progress.started = 0;
    report.slowest = std::max(report.slowest, took);
    ++report.inputs;
    // A null mutator means the unchanged sample, which the reader has to accept; otherwise the
    // mutations would only test refusals.
    if (!mutator) {
        EXPECT_TRUE(outcome.value) << reader << ": sample " << sample << " itself: " << outcome.error;
    }
    if (outcome.value) {
        ++report.values;
    } else {
        ++report.errors;
        EXPECT_FALSE(outcome.error.empty()) << reader << ": sample " << sample << ", slice " << slice << ", mutation "
                                            << mutation;
    }
}

}  // namespace

MutationReport run_mutation_cases(std::string_view reader, std::size_t samples, std::uint32_t seed,
                                  const std::function<MutationRead()>& make_read) {
    const std::size_t slices = samples * kSlicesPerSample;
    // Qt's serial port needs a QThread; each thread takes the next slice until none is left.
    const std::size_t thread_count = std::clamp<std::size_t>(QThread::idealThreadCount(), 1, slices);
    // Sized once and declared before the watchdog, so the entries do not move while it reads them
    // and are still there when it is joined.
    std::vector<Progress> progress(thread_count);
    Watchdog watchdog(reader, progress);

    MutationReport report;
    // The sound inputs first, alone: on a busy machine the slices would slow them.
    {
        // Uses a read of its own and writes straight into the report without a lock, as no worker
        // has started yet. Mutation -1 marks these runs in a message.
        const MutationRead read = make_read();
        for (std::size_t s = 0; s < samples; ++s) run_once(reader, read, progress[0], s, 0, -1, nullptr, report);
    }

    std::mutex report_mutex;
    std::atomic<std::size_t> next_slice{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (std::size_t t = 0; t < thread_count; ++t) {
        // The index is captured by copy, since the loop changes it while earlier threads are
        // already running; it picks the thread's own progress entry.
        threads.emplace_back(QThread::create([&, t] {
            MutationReport counted;
            // The atomic increment hands each slice to exactly one thread. Slices are numbered
            // across all samples: with 4 slices for each sample, item 9 would be sample 2, slice
            // 1.
            for (std::size_t item = next_slice++; item < slices; item = next_slice++) {
                const std::size_t sample = item / kSlicesPerSample;
                const int slice = static_cast<int>(item % kSlicesPerSample);
                Mutator mutator(seed, sample, slice);
                const MutationRead read = make_read();
                for (int n = 0; n < kMutationsPerSample / kSlicesPerSample; ++n)
                    run_once(reader, read, progress[t], sample, slice, n, &mutator, counted);
            }
            // Each thread merges once, after its last slice, so the lock does not slow the timed
            // runs.
            std::lock_guard lock(report_mutex);
            report.inputs += counted.inputs;
            report.values += counted.values;
            report.errors += counted.errors;
            report.slowest = std::max(report.slowest, counted.slowest);
        }));
        threads.back()->start();
    }
    // All threads must have finished before the report is read without the lock and before their
    // QThread objects are destroyed.
    for (const auto& thread : threads) thread->wait();

    std::printf("[mutations] %.*s: %zu inputs, %zu values, %zu errors, slowest %lld us\n",
                static_cast<int>(reader.size()), reader.data(), report.inputs, report.values, report.errors,
                static_cast<long long>(report.slowest.count()));
    return report;
}

MutationReport run_mutations(std::string_view reader, const std::vector<std::string>& samples, std::uint32_t seed,
                             const std::function<Outcome(const std::string& input)>& read) {
    // Suits readers that need no state of their own between inputs. Capturing by reference is
    // enough because run_mutation_cases returns only after its threads have ended. The read itself
    // is shared by all threads, so it must allow calls at the same time.
    return run_mutation_cases(reader, samples.size(), seed, [&] {
        return [&](std::size_t s, Mutator* mutator) { return read(mutator ? mutator->mutate(samples[s]) : samples[s]); };
    });
}

}  // namespace quorv::fuzz
