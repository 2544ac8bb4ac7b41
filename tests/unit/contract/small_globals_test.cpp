/*
 * Checks the small objects shared between C++ and QML, along with two static helpers for dates and
 * web addresses. SharedGlobals creates one instance per type, whose setters signal real changes
 * and whose callbacks pass on to a handler. The window tests then confirm that C++ and the QML
 * engine see the same instances, without which a value set on one side would not reach the other.
 */
#include "contract/app_window.h"
#include "contract/shared_globals.h"

#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QtQml/qqml.h>
#include <gtest/gtest.h>

namespace quorv {
namespace {

// Format 1 puts the year first, 2 the month first, and 0 as well as unknown formats the day first.
// A day or month below 10 gets a leading zero without a range check, so -5 becomes "0-5". The year
// is not padded, as 999 shows.
TEST(UiFormatDateText, OrdersAndPadsByFormat) {
    struct Case {
        Date date;
        int format;
        const char* expected;
    };
    const Case cases[] = {
        {{7, 3, 2024}, 0, "07-03-2024"},  {{7, 3, 2024}, 1, "2024-03-07"}, {{7, 3, 2024}, 2, "03-07-2024"},
        {{7, 3, 2024}, 3, "07-03-2024"},  {{7, 3, 2024}, -1, "07-03-2024"}, {{10, 12, 2024}, 0, "10-12-2024"},
        {{1, 1, 999}, 1, "999-01-01"},    {{31, 12, 2099}, 2, "12-31-2099"}, {{-5, 9, 2024}, 0, "0-5-09-2024"},
        {{0, 0, 0}, 0, "00-00-0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UiFormat::date_text(c.date, c.format).toStdString(), c.expected)
            << c.date.day << "." << c.date.month << "." << c.date.year << " format " << c.format;
}

TEST(CompanyContact, OnlyHttpAndHttpsAreWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/kontakt", true}, {"http://example.com", true}, {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},        {"javascript:alert(1)", false}, {"example.com", false},
        {"", false},                          {"ftp://example.com", false},   {"https://", false},
    };
    for (const auto& [url, web] : cases) EXPECT_EQ(CompanyContact::is_web_address(url), web) << url;
}

TEST(SharedGlobals, OneInstancePerGlobalAndEqualWritesAreSilent) {
    SharedGlobals globals;
    auto& first = globals.get<UiKeyboardReader>();
    auto& second = globals.get<UiKeyboardReader>();
    EXPECT_EQ(&first, &second);

    QSignalSpy spy(&second, &UiKeyboardReader::config_open_tick_changed);
    first.set_config_open_tick(first.get_config_open_tick() + 1);
    // The tick went from 0 to 1 above, so this writes the value it already has, and the spy still
    // counts one signal.
    first.set_config_open_tick(1);
    EXPECT_EQ(second.get_config_open_tick(), 1);
    EXPECT_EQ(spy.count(), 1);
}

// The plain method called from QML and the invoke_ form used by C++ reach the same handler, in
// call order. The first call comes before a handler is set and leaves no answer behind.
TEST(SharedGlobals, CallbacksRunTheirOneHandler) {
    SharedGlobals globals;
    auto& reader = globals.get<UiKeyboardReader>();
    reader.invoke_reader_consent(true);  // no handler: nothing happens
    std::vector<bool> answers;
    reader.on_reader_consent([&](bool accepted) { answers.push_back(accepted); });
    reader.reader_consent(false);  // the QML form
    reader.invoke_reader_consent(true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST(AppWindow, GlobalReturnsTheWindowsOneInstance) {
    std::string error;
    auto window = AppWindow::create(error);
    ASSERT_TRUE(window) << error;
    auto& state = window->global<UiReadState>();
    state.set_new_tag_token("00AB12CD34");
    EXPECT_EQ(window->global<UiReadState>().get_new_tag_token(), "00AB12CD34");
    // Compares addresses: equal content could also come from a copy, and QML bound to a copy would
    // miss later changes.
    EXPECT_EQ(&window->global<UiReadState>().get_downloaded_events(), &state.get_downloaded_events());

    // The QML singletons of the window's engine are these same objects, never a second copy.
    const int texts_type = qmlTypeId("Quorv", 1, 0, "UiTexts");
    // qmlTypeId returns -1 for a type that is not registered, so this stops the test before the
    // lookup.
    ASSERT_GE(texts_type, 0);
    EXPECT_EQ(window->engine().singletonInstance<UiTexts*>(texts_type), &window->global<UiTexts>());
    const int events_type = qmlTypeId("Quorv", 1, 0, "UiEvents");
    EXPECT_EQ(window->engine().singletonInstance<UiEvents*>(events_type), &window->global<UiEvents>());
}

}  // namespace
}  // namespace quorv
