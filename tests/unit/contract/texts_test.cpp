/*
 * Keeps three sources of the interface texts in step: the built-in table, the shipped lang/pl.json
 * and the properties of UiTexts. The table is included twice with different macro definitions,
 * once to build the expected language file and once to count its entries. The remaining tests
 * write to UiTexts, directly or through apply_texts, and read the properties back by name. Public
 * texts follow the language data, while private ones keep their built-in wording.
 */
#include "contract/apply_texts.h"
#include "contract/shared_globals.h"
#include "contract/texts_global.h"

#include <QMetaProperty>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

namespace quorv {
namespace {

using nlohmann::ordered_json;

// The shipped language data that the built-in table implies: every public text and list.
ordered_json table_as_language_file() {
    ordered_json data = ordered_json::object();
// Each macro turns one table line into one statement, with #key giving the name as a string. The
// macros are undefined after the include so that the counting test can define them differently.
#define QUORV_TEXT(key, text) data[#key] = text;
#define QUORV_LOGIC_TEXT(key, text) data[#key] = text;
// Expands to nothing, so private keys are absent from the expected file and must be absent from
// pl.json as well.
#define QUORV_PRIVATE_TEXT(key, text)
#define QUORV_TEXT_LIST(key, ...) data[#key] = std::vector<std::string>{__VA_ARGS__};
#include "contract/texts_table.inc"
#undef QUORV_TEXT
#undef QUORV_LOGIC_TEXT
#undef QUORV_PRIVATE_TEXT
#undef QUORV_TEXT_LIST
    return data;
}

// Without the variable the path is relative to the working directory. A missing file reads as
// empty input, which makes parse() throw and the test fail.
ordered_json shipped_pl_json() {
    const char* source = std::getenv("QUORV_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/lang/pl.json");
    return ordered_json::parse(file);
}

// Reads by property name. A name that UiTexts does not have gives an invalid QVariant and so an
// empty string, the same result as an emptied text.
std::string text(const UiTexts& texts, const char* key) { return texts.property(key).toString().toStdString(); }

QStringList list(const UiTexts& texts, const char* key) { return texts.property(key).toStringList(); }

constexpr const char* private_keys[] = {"btn_close", "btn_continue", "delete_device_confirm_msg2",
                                        "lbl_continue_question", "lbl_events_count_suffix", "lbl_sync_wifi"};

TEST(Texts, TableHoldsTheCountsOfEveryKind) {
    int public_texts = 0, logic_texts = 0, private_texts = 0, lists = 0;
#define QUORV_TEXT(key, text) ++public_texts;
// A logic text is also a public one, so the 84 logic texts are part of the 440.
#define QUORV_LOGIC_TEXT(key, text) ++public_texts, ++logic_texts;
#define QUORV_PRIVATE_TEXT(key, text) ++private_texts;
#define QUORV_TEXT_LIST(key, ...) ++lists;
#include "contract/texts_table.inc"
#undef QUORV_TEXT
#undef QUORV_LOGIC_TEXT
#undef QUORV_PRIVATE_TEXT
#undef QUORV_TEXT_LIST
    EXPECT_EQ(public_texts, 440);
    EXPECT_EQ(logic_texts, 84);
    EXPECT_EQ(private_texts, 6);
    EXPECT_EQ(lists, 5);

    SharedGlobals globals;
    const QMetaObject* meta = globals.get<UiTexts>().metaObject();
    int text_properties = 0, list_properties = 0, empty = 0;
    // Starting at propertyOffset() leaves out inherited properties such as objectName, which would
    // otherwise raise the text count by one.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(&globals.get<UiTexts>());
        // The comparison adds 1 to the empty count for an empty text and 0 otherwise.
        if (property.metaType() == QMetaType::fromType<QString>()) ++text_properties, empty += value.toString().isEmpty();
        if (property.metaType() == QMetaType::fromType<QStringList>()) ++list_properties, empty += value.toStringList().isEmpty();
    }
    // The 440 public and 6 private texts together; private ones are properties too.
    EXPECT_EQ(text_properties, 446);
    EXPECT_EQ(list_properties, 5);
    EXPECT_EQ(empty, 0) << "no built-in text is empty";
}

TEST(Texts, ShippedPlJsonEqualsTheBuiltInTable) {
    const ordered_json expected = table_as_language_file();
    const ordered_json shipped = shipped_pl_json();
    // 440 public texts plus 5 lists. Adding a text therefore means changing the table, pl.json and
    // these counts together.
    ASSERT_EQ(shipped.size(), 445u);
    // ordered_json keeps objects as a sequence, so the keys must also stand in the same order as
    // in the table.
    EXPECT_EQ(shipped, expected) << "lang/pl.json must be:\n" << expected.dump(2);
}

TEST(Texts, BuiltInTextsAreKeptExactly) {
    SharedGlobals globals;
    const auto& texts = globals.get<UiTexts>();
    EXPECT_EQ(text(texts, "btn_cancel"), "Anuluj");
    EXPECT_EQ(texts.property("btn_ok").toString(), "Ok");
    EXPECT_EQ(text(texts, "nav_connected_devices"), "Podłączone urządzenia: ");
    EXPECT_EQ(text(texts, "lbl_added_count_prefix"), "   Dodano ");
    // Three spaces, six letters and a closing space make 10. The blanks matter because a number is
    // put after this prefix.
    EXPECT_EQ(texts.property("lbl_added_count_prefix").toString().size(), 10);
    EXPECT_EQ(text(texts, "lbl_scan_in_suffix"), " s");
    EXPECT_EQ(text(texts, "popup_delete_tag_confirm"),
              "Czy na pewno usunąć ten znacznik?\nZostanie też odpięty od pracownika.");
    EXPECT_EQ(text(texts, "btn_later"), "Pozniej");
    EXPECT_EQ(text(texts, "lbl_continue_question"), text(texts, "lbl_alias_duplicate_confirm"));
    EXPECT_EQ(texts.get_lbl_event_na(), "Start/Stop");
    EXPECT_EQ(texts.get_lbl_event_break(), QString::fromUtf8("Początek przerwy"));
    EXPECT_EQ(texts.get_lbl_multi_workers(), "wielu");
    EXPECT_EQ(texts.get_lbl_firmware_unknown_version(), "nieznana");
    EXPECT_EQ(texts.get_lbl_report_type_remote(), "praca zdalna");
    EXPECT_EQ(list(texts, "day_short_names").join(','), QString::fromUtf8("Pn,Wt,Śr,Cz,Pt,So,Nd"));
    EXPECT_EQ(list(texts, "event_type_codes").join(','), "Break,Stop,Start,Remote,NA");
    EXPECT_EQ(list(texts, "month_names").size(), 12);
    EXPECT_EQ(list(texts, "event_filter_options").size(), 3);
}

// The four buttons start with the same wording but are stored separately, so a translation can
// change one without touching the others.
TEST(Texts, WritingOneSharedTextLeavesItsTwins) {
    SharedGlobals globals;
    auto& texts = globals.get<UiTexts>();
    texts.set_btn_add("Add");
    EXPECT_EQ(text(texts, "btn_add"), "Add");
    for (const char* twin : {"btn_add_event", "btn_add_tag", "btn_add_worker"}) EXPECT_EQ(text(texts, twin), "Dodaj");
}

// Damages a valid language file in one way per key and applies it once. Anything that is not a
// string empties its text and does not fall back to the built-in one.
TEST(ApplyTexts, EachKeyTakesItsStringOrBecomesEmpty) {
    ordered_json data = shipped_pl_json();
    data.erase("btn_cancel");
    data["btn_ok"] = 5;
    data["nav_workers"] = nullptr;
    data["nav_events"] = ordered_json::array({"Zdarzenia"});
    data["tab_system"] = "System B";
    // A wrong element is dropped without harming its list, so the twelve names remain. A string in
    // place of a list, as in the next line, empties the whole list.
    data["month_names"].push_back(13);
    data["day_short_names"] = "Pn Wt";
    data.erase("event_filter_options");
    data["event_type_codes"] = ordered_json::array({1, "Stop", true, "NA"});
    // Private keys in the data must be ignored, even though their values are valid strings.
    for (const char* key : private_keys) data[key] = "zmienione";

    SharedGlobals globals;
    auto& texts = globals.get<UiTexts>();
    apply_texts(texts, data);

    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"btn_cancel", ""},        // missing: empty, not the built-in text
        {"btn_ok", ""},            // a number
        {"nav_workers", ""},       // null
        {"nav_events", ""},        // an array
        {"tab_system", "System B"},
        {"btn_add", "Dodaj"},
        {"btn_close", "Zamknij"},  // private texts keep their built-in text
        {"btn_continue", "Kontynuuj"},
        {"lbl_continue_question", "Czy kontynuować?"},
        {"lbl_sync_wifi", "Synchronizacja urządzeń WIFI"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(texts, c.key), c.expected) << c.key;
    for (const char* key : private_keys) EXPECT_NE(text(texts, key), "zmienione") << key;

    EXPECT_EQ(list(texts, "month_names").size(), 12);  // the number is left out
    EXPECT_TRUE(list(texts, "day_short_names").isEmpty());
    EXPECT_TRUE(list(texts, "event_filter_options").isEmpty());
    // The number and the boolean are left out, and the two strings keep their order.
    EXPECT_EQ(list(texts, "event_type_codes"), (QStringList{"Stop", "NA"}));
}

TEST(ApplyTexts, DataThatIsNoObjectEmptiesEveryPublicMember) {
    // An array, a string and null, which is what a default-constructed value holds. The array
    // contains a key name as an element, which must not count as having that key.
    for (const ordered_json& data : {ordered_json::array({"btn_cancel"}), ordered_json("x"), ordered_json()}) {
        SharedGlobals globals;
        auto& texts = globals.get<UiTexts>();
        apply_texts(texts, data);
        EXPECT_EQ(text(texts, "btn_cancel"), "");
        EXPECT_TRUE(list(texts, "month_names").isEmpty());
        EXPECT_EQ(text(texts, "btn_close"), "Zamknij");
    }
}

// Shows how the two steps work together: the caller fills the gaps from pl.json first, because
// apply_texts would empty every public key that is missing.
TEST(ApplyTexts, ALanguageCompletedFromPlJsonKeepsItsOwnTextsAndTakesTheRest) {
    ordered_json german = {{"btn_cancel", "Abbrechen"}, {"month_names", {"Januar", "Februar"}}};
    const ordered_json pl = shipped_pl_json();
    // Only absent keys are copied, and a list counts as one value: the two German month names stay
    // two and are not filled up to twelve.
    for (const auto& [key, value] : pl.items())
        if (!german.contains(key)) german[key] = value;

    SharedGlobals globals;
    auto& texts = globals.get<UiTexts>();
    apply_texts(texts, german);

    EXPECT_EQ(text(texts, "btn_cancel"), "Abbrechen");
    EXPECT_EQ(list(texts, "month_names"), (QStringList{"Januar", "Februar"}));
    EXPECT_EQ(list(texts, "day_short_names").size(), 7);
    // Every other public text is the built-in one again: pl.json lacks none of them.
    SharedGlobals fresh;
    // Going through the keys of pl.json covers each public text and list, compared with an
    // instance to which no language was applied.
    for (const auto& [key, value] : pl.items()) {
        if (key == "btn_cancel" || key == "month_names") continue;
        EXPECT_EQ(texts.property(key.c_str()), fresh.get<UiTexts>().property(key.c_str())) << key;
    }
}

}  // namespace
}  // namespace quorv
