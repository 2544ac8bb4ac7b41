/*
 * Fixes the exact text that to_text gives for workers and events, and checks that a copied worker
 * is independent of its source. Whole strings are compared, so a change of field order, spacing or
 * quoting fails here. Text values must be escaped so that a record stays on one line whatever its
 * fields contain.
 */
#include "records/records.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(Records, WorkerTextForm) {
    Worker worker{7, "X", "Y", "", "", {"123"}};
    EXPECT_EQ(to_text(worker),
              R"(Worker { id: 7, firstName: "X", lastName: "Y", position: "", department: "", temp_tags: ["123"] })");
    // An empty list must still print its brackets, with nothing between them.
    worker.temp_tags.clear();
    EXPECT_TRUE(to_text(worker).ends_with("temp_tags: [] }"));
}

TEST(Records, EventTextFormShowsOptionalsAndNegativeNumbers) {
    Event event;
    event.id = 3;
    event.eventType = "PowerON";
    EXPECT_EQ(to_text(event),
              R"(Event { tagID: None, id: 3, workerID: None, temp_workerName: "", temp_tag: "", temp_device_model: -1, )"
              R"(temp_device_connection: 0, temp_device_alias: "", eventType: "PowerON", eventMarker: "", dateTime: "", )"
              R"(eventSource: "" })");
    // A set optional is wrapped in Some( ), while an unset one prints None, so a missing tag
    // cannot be mistaken for a number.
    event.tagID = 12;
    EXPECT_NE(to_text(event).find("tagID: Some(12), id: 3, workerID: None,"), std::string::npos);
}

TEST(Records, TextsAreEscapedOntoOneLine) {
    struct Case {
        std::string value;
        std::string shown;
    };
    // Quotes, backslashes and control characters are escaped, and so is the invisible soft hyphen,
    // but Polish letters stay readable. The z\0y value needs its explicit length 3, since
    // construction from a plain C string would stop at the null. The byte FF is not valid UTF-8
    // and comes out as the replacement character, EF BF BD.
    const Case cases[] = {
        {"a\"b\\c", R"("a\"b\\c")"},
        {"line\nbreak\r\ttab", R"("line\nbreak\r\ttab")"},
        {std::string("z\0y", 3), R"("z\0y")"},
        {"Zażółć gęślą jaźń", "\"Zażółć gęślą jaźń\""},
        {"bell\x07", R"("bell\u{7}")"},
        {"soft\u00ADhyphen", R"("soft\u{ad}hyphen")"},
        {"bad\xFFutf8", "\"bad\xEF\xBF\xBDutf8\""},
    };
    for (const auto& c : cases) {
        Worker worker;
        worker.firstName = c.value;
        const std::string text = to_text(worker);
        // The field name before the value and the comma after it make the match cover the whole
        // quoted value, not just a part of it.
        EXPECT_NE(text.find("firstName: " + c.shown + ","), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos);
    }
}

TEST(Records, CopiesShareNothing) {
    Worker original{1, "A", "B", "C", "D", {"1", "2"}};
    Worker copy = original;
    // Both a list and a plain string are changed in the copy, so sharing of either would show in
    // the original.
    copy.temp_tags.push_back("3");
    copy.firstName += "x";
    EXPECT_EQ(original.temp_tags.size(), 2u);
    EXPECT_EQ(original.firstName, "A");
}

}  // namespace
}  // namespace quorv
