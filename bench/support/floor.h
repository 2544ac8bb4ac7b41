#pragma once

// What a benchmark is measured against: the floor (a bare SELECT, a bare INSERT loop, the
// computation alone), measured in the same run and printed beside the benchmark's own figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>

namespace quorv::bench {

// The fastest of `runs` runs of `floor`, in seconds.
inline double fastest_seconds(const std::function<void()>& floor, int runs = 3) {
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        floor();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Adds up the seconds of the iterations, for the ratio to the floor.
class IterationClock {
public:
    void start() { started_ = std::chrono::steady_clock::now(); }
    void stop() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count(); }
    void add(double seconds) { total_ += seconds; }
    double total() const { return total_; }

private:
    std::chrono::steady_clock::time_point started_{};
    double total_ = 0;
};

// Prints the floor beside the benchmark: floor_ms and x_floor, the mean iteration over the floor.
inline void report_floor(benchmark::State& state, double total_seconds, double floor_seconds) {
    state.counters["floor_ms"] = floor_seconds * 1e3;
    state.counters["x_floor"] = benchmark::Counter(total_seconds / floor_seconds, benchmark::Counter::kAvgIterations);
}

}  // namespace quorv::bench
