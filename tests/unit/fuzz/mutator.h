#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::fuzz {

// Seeded changes to a valid input, as damaged files and peers bring them: bits flipped, bytes
// set, the text cut, slices dropped or repeated, JSON members given twice, numbers out of range or
// with a fraction, values of another JSON type, invalid UTF-8. The same seed gives the same inputs.
class Mutator {
public:
    // The sequence of one slice of a sample's mutations.
    Mutator(std::uint32_t seed, std::size_t sample, int slice);
    std::string mutate(std::string_view sample);
    // A number in [0, bound), from the same seeded sequence.
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }

private:
    void change_once(std::string& text);
    void duplicate_member(std::string& text);
    void replace_number(std::string& text);

    std::mt19937 random_;
};

// What a reader made of one input: a value, or its error text (must not be empty).
struct Outcome {
    bool value = false;
    std::string error;
};

struct MutationReport {
    std::size_t inputs = 0;
    std::size_t values = 0;
    std::size_t errors = 0;
    std::chrono::microseconds slowest{0};
};

inline constexpr int kMutationsPerSample = 10'000;
// A sample's mutations run in this many slices side by side, each slice with a mutator seeded from the
// seed, the sample and the slice: the inputs are the same on every machine.
inline constexpr int kSlicesPerSample = 8;
static_assert(kMutationsPerSample % kSlicesPerSample == 0);
// Longer than this for one input counts as a hang: the process is stopped with the input shown. The
// slowest input takes well under a second under the sanitizers on a busy machine.
inline constexpr std::chrono::seconds kTimeBoundPerInput{10};

// One run of a reader: sample `sample` as it is (no mutator) or as the mutator damages it.
using MutationRead = std::function<Outcome(std::size_t sample, Mutator* mutator)>;

// Runs a reader over each of `samples` sound inputs: once as it is (no mutator; it must give a value),
// then `kMutationsPerSample` times with mutators seeded from `seed` and the sample, in slices on threads of
// their own. `make_read` gives each slice its own reader (its own files or link), the sound runs another
// one. Every run must end in a value or a non-empty error within the time bound; the counts are printed
// and returned.
MutationReport run_mutation_cases(std::string_view reader, std::size_t samples, std::uint32_t seed,
                                  const std::function<MutationRead()>& make_read);

// The same for a reader of one text, called from several threads at once: each run reads a mutation of
// the sample's text.
MutationReport run_mutations(std::string_view reader, const std::vector<std::string>& samples, std::uint32_t seed,
                             const std::function<Outcome(const std::string& input)>& read);

}  // namespace quorv::fuzz
