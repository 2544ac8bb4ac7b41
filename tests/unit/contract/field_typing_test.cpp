// Whether the user is typing into a page's field, on a clock the test moves: keys count for three
// seconds each, the focus leaving ends the typing at once.
#include "contract/field_typing.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quorv {
namespace {

using Clock = FieldTyping::Clock;

enum class Step { FocusIn, FocusOut, Key };

// A step and its time. The time matters for keys alone, as a change of focus is passed on without
// one.
struct At {
    Step step;
    int ms;
};

// What is expected at a moment, asked after all the steps of the case were taken.
struct Check {
    int ms;
    bool typing;
};

// Counts from the epoch of the clock, so no test depends on the real time.
Clock::time_point at(int ms) { return Clock::time_point{} + std::chrono::milliseconds(ms); }

// The three seconds exclude their end: a key at 1000 still counts at 3999 and no longer at 4000. A
// key counts only while a field has the focus, and focus alone, taken or regained, starts nothing.
TEST(FieldTyping, KeysCountForThreeSecondsEachWhileAPagesFieldHoldsThem) {
    const struct {
        const char* what;
        std::vector<At> steps;
        std::vector<Check> checks;
        // The moment the typing runs out, or empty when nobody is typing. It equals the first
        // moment at which the checks expect false after a last key.
        std::optional<int> ends_ms;  // after the last step
    } cases[] = {
        {"the focus rests in a field nobody types into", {{Step::FocusIn, 0}}, {{0, false}, {60000, false}}, {}},
        {"one key: typing until three seconds after it",
         {{Step::FocusIn, 0}, {Step::Key, 1000}},
         {{1000, true}, {3999, true}, {4000, false}},
         4000},
        {"keys one by one: each restarts the three seconds",
         {{Step::FocusIn, 0}, {Step::Key, 0}, {Step::Key, 2000}, {Step::Key, 4000}},
         {{3000, true}, {6999, true}, {7000, false}},
         7000},
        {"a key just before the typing would end: it goes on",
         {{Step::FocusIn, 0}, {Step::Key, 0}, {Step::Key, 2999}},
         {{3000, true}, {5998, true}, {5999, false}},
         5999},
        {"the focus leaving ends the typing at once",
         {{Step::FocusIn, 0}, {Step::Key, 0}, {Step::FocusOut, 500}},
         {{500, false}, {1000, false}},
         {}},
        {"the focus coming back after typing brings no typing",
         {{Step::FocusIn, 0}, {Step::Key, 0}, {Step::FocusOut, 500}, {Step::FocusIn, 600}},
         {{600, false}, {2000, false}},
         {}},
        {"a key after the focus came back: typing again",
         {{Step::FocusIn, 0}, {Step::Key, 0}, {Step::FocusOut, 500}, {Step::FocusIn, 600}, {Step::Key, 700}},
         {{700, true}, {3699, true}, {3700, false}},
         3700},
        {"the focus taken again while typing: the typing goes on",
         {{Step::FocusIn, 0}, {Step::Key, 0}, {Step::FocusIn, 100}},
         {{100, true}, {2999, true}, {3000, false}},
         3000},
        {"keys with no page field holding them are no typing",
         {{Step::Key, 0}, {Step::FocusIn, 100}},
         {{100, false}, {1000, false}},
         {}},
        {"keys after the focus left are no typing",
         {{Step::FocusIn, 0}, {Step::FocusOut, 100}, {Step::Key, 200}},
         {{200, false}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is a plain value. Each function takes the old one and returns the new one, so
        // every case starts fresh and the result has to be assigned back.
        FieldTyping typing;
        for (const At& step : c.steps) {
            switch (step.step) {
                case Step::FocusIn: typing = field_typing_focused(typing, true); break;
                case Step::FocusOut: typing = field_typing_focused(typing, false); break;
                case Step::Key: typing = field_typing_key(typing, at(step.ms)); break;
            }
        }
        // A check may lie before the last key: with keys at 0, 2000 and 4000, the moment 3000 is
        // asked of the final state and still counts as typing, since that state ends at 7000.
        for (const Check& check : c.checks) EXPECT_EQ(field_typing_at(typing, at(check.ms)), check.typing) << check.ms;
        const auto ends = field_typing_ends(typing);
        // Both sides are optionals, so an end that is missing on one side alone fails as well.
        EXPECT_EQ(ends, c.ends_ms ? std::optional(at(*c.ends_ms)) : std::nullopt);
    }
}

}  // namespace
}  // namespace quorv
