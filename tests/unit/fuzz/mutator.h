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
    explicit Mutator(std::uint32_t seed) : random_(seed) {}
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
// Longer than this for one input counts as a hang: the process is stopped with the input shown.
inline constexpr std::chrono::seconds kTimeBoundPerInput{3};

// Runs `read` for each of `samples` sound inputs: once as it is (no mutator; it must give a value),
// then `kMutationsPerSample` times with a mutator seeded from `seed` and the sample. Every run must
// end in a value or a non-empty error within the time bound; the counts are printed and returned.
MutationReport run_mutation_cases(std::string_view reader, std::size_t samples, std::uint32_t seed,
                                  const std::function<Outcome(std::size_t sample, Mutator* mutator)>& read);

// The same for a reader of one text: each run reads a mutation of the sample's text.
MutationReport run_mutations(std::string_view reader, const std::vector<std::string>& samples, std::uint32_t seed,
                             const std::function<Outcome(const std::string& input)>& read);

}  // namespace quorv::fuzz
