// The presses that act: around a correction's delete that brought its recorder event back, only the
// second press of a double press on that event is dropped; of a button that changes one row, only
// the second press of a double press on the same row. Two presses are a double press by the
// desktop's times of their input events, which a busy window handles late.
#include "controller/double_press.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorv::controller {
namespace {

using namespace std::chrono_literals;

// A press without the desktop's time, handled `at` after `start`.
PressTime handled(PressClock::time_point start, std::chrono::milliseconds at) { return {std::nullopt, start + at}; }

TEST(PressTimes, TwoPressesAreComparedByTheDesktopsTimesWhereOneDeviceGaveBoth) {
    const int keyboard = 1, mouse = 2;  // two devices, told apart by address
    const struct {
        const char* what;
        std::optional<InputTime> first, second;  // the desktop's times
        std::chrono::milliseconds handled_apart;
        bool within;
    } cases[] = {
        {"given 0.3 s apart, the second handled late", InputTime{5000, &keyboard}, InputTime{5300, &keyboard}, 700ms,
         true},
        {"given 0.6 s apart, handled at once after each other", InputTime{5000, &keyboard}, InputTime{5600, &keyboard},
         100ms, false},
        {"given just at the interval", InputTime{5000, &mouse}, InputTime{5400, &mouse}, 100ms, false},
        {"the second without a time", InputTime{5000, &keyboard}, std::nullopt, 700ms, false},
        {"the first without a time", std::nullopt, InputTime{5300, &keyboard}, 100ms, true},
        {"by two devices", InputTime{5000, &keyboard}, InputTime{5300, &mouse}, 700ms, false},
        {"the second's time before the first's", InputTime{5000, &keyboard}, InputTime{10, &keyboard}, 100ms, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = PressClock::now();
        EXPECT_EQ(within({c.first, start}, {c.second, start + c.handled_apart}, 400ms), c.within);
    }
}

struct Press {
    const char* id;
    std::chrono::milliseconds at;  // after the first press
    bool brought_back;             // whether the answer brought event 4 back by the removal of 10 before it
};

TEST(DeletePresses, OnlyTheSecondPressOfADoublePressOnTheEventACorrectionBroughtBackIsDropped) {
    const struct {
        const char* what;
        std::vector<Press> presses;
        std::vector<bool> acting;
    } cases[] = {
        {"a double press after the answer", {{"10", 0ms, false}, {"4", 150ms, true}}, {true, false}},
        {"a triple press", {{"10", 0ms, false}, {"4", 150ms, true}, {"4", 300ms, true}}, {true, false, false}},
        {"the second before the answer, the third after it",
         {{"10", 0ms, false}, {"10", 100ms, false}, {"4", 250ms, true}}, {true, true, false}},
        {"a later press", {{"10", 0ms, false}, {"4", 1500ms, true}}, {true, true}},
        {"a press on another row", {{"10", 0ms, false}, {"5", 150ms, true}}, {true, true}},
        {"a recorder event deleted and restored", {{"4", 0ms, false}, {"4", 150ms, false}}, {true, true}},
        {"a press on the event brought back earlier, after another one",
         {{"10", 0ms, false}, {"4", 2000ms, true}, {"6", 2100ms, true}, {"4", 2200ms, true}}, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeletePresses presses;
        const auto start = PressClock::now();
        std::vector<bool> acting;
        for (const Press& press : c.presses) {
            const auto brought_back = press.brought_back ? std::optional(BroughtBackEvent{"4", "10"}) : std::nullopt;
            acting.push_back(presses.acts(press.id, handled(start, press.at), 400ms, brought_back));
        }
        EXPECT_EQ(acting, c.acting);
    }
}

TEST(RowPresses, OnlyASecondPressOnTheSameRowWithinTheIntervalIsDropped) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, std::chrono::milliseconds>> presses;
        std::vector<bool> acting;
    } cases[] = {
        {"a double press", {{"A1", 0ms}, {"A1", 150ms}}, {true, false}},
        {"a triple press", {{"A1", 0ms}, {"A1", 150ms}, {"A1", 300ms}}, {true, false, false}},
        {"a later press", {{"A1", 0ms}, {"A1", 1500ms}}, {true, true}},
        {"another row", {{"A1", 0ms}, {"B2", 150ms}, {"A1", 300ms}}, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowPresses presses;
        const auto start = PressClock::now();
        std::vector<bool> acting;
        for (const auto& [row, at] : c.presses) acting.push_back(presses.acts(row, handled(start, at), 400ms));
        EXPECT_EQ(acting, c.acting);
    }
}

}  // namespace
}  // namespace quorv::controller
