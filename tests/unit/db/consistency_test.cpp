/*
 * Checks the rules that tell a consistent event from a contradictory one, from the single decision
 * up to the filter over events. The first test pins the class given for a recorder model, event
 * type, marker and tag; the second pins which tags count as blank, an input to that class; the
 * third runs whole events through the filter, which answers keep or reject and gathers the
 * rejected ids in a list the caller owns.
 */
#include "db/consistency.h"

#include <gtest/gtest.h>

namespace quorv::db {
namespace {

TEST(Consistency, ClassifyEventTable) {
    struct Case {
        std::int32_t model;
        const char* type;
        const char* marker;
        const char* token;
        EventClass expected;
    };
    // Rows where two rules could apply fix their order: 513 with neither marker nor tag is
    // no_marker, not blank_tag, and 512 with Start and a lower-case "poweron" is still
    // work_marker_from_512, since only the exact spelling "PowerON" is exempt.
    const Case cases[] = {
        {512, "PowerON", "", "", EventClass::consistent},
        {513, "Date", "Start", "0000", EventClass::consistent},
        {512, "RFID", "Start", "123", EventClass::work_marker_from_512},
        {512, "RFID", "Stop", "123", EventClass::work_marker_from_512},
        {512, "RFID", "Break", "123", EventClass::work_marker_from_512},
        {512, "RFID", "Remote", "123", EventClass::work_marker_from_512},
        {512, "RFID", "NA", "123", EventClass::consistent},
        {513, "RFID", "NA", "123", EventClass::na_from_513},
        {513, "RFID", "Start", "123", EventClass::consistent},
        {512, "RFID", "", "123", EventClass::no_marker},  // the marker is tested before the model
        {513, "RFID", "", "", EventClass::no_marker},
        {512, "RFID", "NA", "0000000000", EventClass::blank_tag},
        {513, "RFID", "Start", "   ", EventClass::blank_tag},
        {0, "RFID", "Start", "123", EventClass::consistent},
        {0, "RFID", "NA", "123", EventClass::consistent},
        {514, "RFID", "Start", "123", EventClass::consistent},
        {0, "RFID", "NA", " 00 ", EventClass::blank_tag},
        {512, "rfid", "start", "123", EventClass::consistent},  // case matters
        {512, "poweron", "Start", "123", EventClass::work_marker_from_512},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classify_event(c.model, c.type, c.marker, c.token), c.expected)
            << c.model << " " << c.type << " '" << c.marker << "' '" << c.token << "'";
}

TEST(Consistency, BlankTokens) {
    // The last literal is split because a hex escape takes every hex digit after it: unsplit,
    // "\xA000" would be one escape too large for a char.
    for (const char* blank : {"", "   ", "0", "0000000000", " 00 ", "\t0\n", "\xC2\xA0" "00"}) EXPECT_TRUE(is_blank_token(blank)) << blank;
    // Spaces count only at the ends, so "0 0" is usable, and "O" is the letter.
    for (const char* usable : {"000000000A", "0 0", "1", "0001", "O"}) EXPECT_FALSE(is_blank_token(usable)) << usable;
}

TEST(Consistency, KeepConsistentEventCollectsRejectedIds) {
    auto event = [](std::int64_t id, const char* type, const char* marker, std::int32_t model, const char* tag) {
        Event e;
        e.id = id;
        e.eventType = type;
        e.eventMarker = marker;
        e.temp_device_model = model;
        e.temp_tag = tag;
        return e;
    };
    struct Case {
        Event event;
        bool kept;
    };
    // Event 10 is kept although the same values classify as no_marker above.
    const Case cases[] = {
        {event(1, "PowerON", "Start", 512, ""), true},
        {event(2, "Date", "NA", 513, ""), true},
        {event(3, "RFID", "Start", 512, "123"), false},
        {event(4, "RFID", "NA", 513, "123"), false},
        {event(5, "RFID", "NA", 512, "123"), true},
        {event(6, "RFID", "Remote", 513, "123"), true},
        {event(7, "RFID", "Start", -1, "123"), true},  // no recorder row
        {event(8, "RFID", "NA", -1, "123"), true},
        {event(9, "RFID", "NA", 512, ""), false},  // no tag
        {event(10, "RFID", "", 512, "123"), true},  // empty markers are the loader's job
    };
    // One list serves every call, so each rejection must append and leave earlier ids: 3, 4, 9 at
    // the end.
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(keep_consistent_event(ids, c.event), c.kept) << c.event.id;
        if (!c.kept) expected.push_back(c.event.id);
    }
    EXPECT_EQ(ids, expected);
}

}  // namespace
}  // namespace quorv::db
