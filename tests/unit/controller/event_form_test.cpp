/*
 * Runs the helpers behind the event form over tables of inputs, without a window or a database.
 * The first test reads a stored time into the form's fields, and the second compares an opened
 * event with what a save would write. The last covers the choices made from a marker, the parsing
 * of ids and the removal of the strike marks. The cases share no state, so their order does not
 * matter.
 */
#include "controller/event_form.h"

#include <gtest/gtest.h>

namespace quorv::controller {
namespace {

// The year counts from 2020 and the month from zero: "2025-03" gives 5 and 2, and "2019-12" gives
// -1 and 11. Hour and minute stay text, so "08" keeps its zero. A sign in a digit's place is
// refused.
TEST(EventForm, ReadsTheStoredTimeByPosition) {
    const struct {
        const char* occurred_at;
        std::optional<EventFormTime> expected;
    } cases[] = {
        {"2025-03-07T08:05:00Z", EventFormTime{5, 2, 7, "08", "05"}},
        {"2019-12-31T23:59", EventFormTime{-1, 11, 31, "23", "59"}},  // 16 bytes are enough; no clamping
        {"2036-01-01T00:00:00Z", EventFormTime{16, 0, 1, "00", "00"}},
        {"2025-03-07T08:0", std::nullopt},                           // 15 bytes
        {"2025-03-07T08:x5:00Z", std::nullopt},
        {"2025-03-07T-8:05:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(form_time_of(c.occurred_at), c.expected) << c.occurred_at;
}

// An edit saved as the form opened stores nothing, also for a recorder's event whose time has seconds.
TEST(EventForm, AnEditIsUnchangedWhileTheFormShowsTheEventAsItOpened) {
    // The form's times end in ":00", so seconds must not count: 15:11:37 saved as 15:11:00 is
    // unchanged, 15:12:00 is not. A stored time cut off after the hour always counts as changed.
    const struct {
        const char* stored_at;
        const char* stored_marker;
        const char* occurred_at;
        const char* marker;
        bool unchanged;
    } cases[] = {
        {"2025-03-07T15:11:00Z", "Stop", "2025-03-07T15:11:00Z", "Stop", true},
        {"2025-03-07T15:11:37Z", "Stop", "2025-03-07T15:11:00Z", "Stop", true},  // the recorder's seconds
        {"2025-03-07T15:11:37Z", "NA", "2025-03-07T15:11:00Z", "NA", true},
        {"2025-03-07T15:11:37Z", "Unknown", "2025-03-07T15:11:00Z", "NA", true},  // shown as its NA entry
        {"2025-03-07T15:11:37Z", "Stop", "2025-03-07T16:45:00Z", "Stop", false},
        {"2025-03-07T15:11:37Z", "Stop", "2025-03-07T15:12:00Z", "Stop", false},
        {"2025-03-07T15:11:37Z", "Stop", "2025-03-08T15:11:00Z", "Stop", false},
        {"2025-03-07T15:11:37Z", "Stop", "2025-04-07T15:11:00Z", "Stop", false},
        {"2025-03-07T15:11:37Z", "Stop", "2024-03-07T15:11:00Z", "Stop", false},
        {"2025-03-07T15:11:37Z", "Stop", "2025-03-07T15:11:00Z", "Break", false},
        {"2025-03-07T15", "Stop", "2025-03-07T15:00:00Z", "Stop", false},  // a time the form could not show
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit_form_unchanged(c.stored_at, c.stored_marker, c.occurred_at, c.marker), c.unchanged)
            << c.stored_at << " " << c.stored_marker << " saved as " << c.occurred_at << " " << c.marker;
}

// Markers match by case: "start" gets the same result as "NA", not that of a known marker.
TEST(EventForm, MarkersIdsAndStrokes) {
    EXPECT_EQ(add_form_kind("Break"), (AddFormKind{1, 0}));
    EXPECT_EQ(add_form_kind("Remote"), (AddFormKind{1, 3}));
    EXPECT_EQ(add_form_kind("NA"), (AddFormKind{0, 0}));
    EXPECT_EQ(add_form_kind("start"), (AddFormKind{0, 0}));
    EXPECT_EQ(edit_form_type_index("Stop"), 1);
    EXPECT_EQ(edit_form_type_index("NA"), 4);
    EXPECT_EQ(edit_form_type_index(""), 4);

    // The whole text must be a number, with no spaces and no plus sign. One above the largest
    // 64-bit value gives -1 and does not wrap round.
    const struct {
        const char* text;
        long long id;
    } ids[] = {{"42", 42},  {"-3", -3}, {"", -1}, {" 5", -1}, {"5 ", -1}, {"abc", -1}, {"+5", -1},
               {"9223372036854775807", 9223372036854775807LL}, {"9223372036854775808", -1}};
    for (const auto& c : ids) EXPECT_EQ(event_id_of(c.text), c.id) << c.text;

    // Only the combining U+0336 goes; "Ł" is a letter of its own and stays.
    EXPECT_EQ(without_strokes("Ł\u0336u\u0336k\u0336a\u0336s\u0336z\u0336"), "Łukasz");
    EXPECT_EQ(without_strokes("--"), "--");
}

}  // namespace
}  // namespace quorv::controller
