// Navigation entries: screen order, page switching, the page_changed callback and the badges.
#include "shell_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorv::test {
namespace {

using NavigationTest = ShellTest;

TEST_F(NavigationTest, EntriesStandInScreenOrderAndSelectTheirPages) {
    struct Entry {
        const char* name;
        Page page;
    };
    // The rows stand in screen order, which is not the order of the page numbers: nav_devices is
    // fifth here, yet its page is number 3.
    const std::vector<Entry> entries = {{"nav_workers", Page::Workers}, {"nav_tags", Page::Tags},
                                        {"nav_events", Page::Events},   {"nav_reports", Page::Reports},
                                        {"nav_devices", Page::Devices}, {"nav_settings", Page::Settings},
                                        {"nav_about", Page::About}};
    std::vector<Page> raised;
    app().on_page_changed([&](Page page) { raised.push_back(page); });

    EXPECT_EQ(app().get_current_page(), 0);
    EXPECT_TRUE(item("page_0")->isVisible());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        SCOPED_TRACE(entries[k].name);
        QQuickItem* entry = item(entries[k].name);
        ASSERT_TRUE(entry);
        const QPointF at = entry->mapToScene({0, 0});
        // An entry is 40 high with a gap of 10, so the tops are 50 apart: the first is at 20 and
        // nav_about, with k = 6, at 320.
        EXPECT_EQ(at, QPointF(20, 20 + 50.0 * k));
        EXPECT_EQ(entry->size(), QSizeF(190, 40));

        // The signal is raised by name, without a mouse event, so the test covers what a click
        // leads to and not whether the pointer hits the entry.
        QMetaObject::invokeMethod(entry, "clicked");
        const int page = static_cast<int>(entries[k].page);
        EXPECT_EQ(app().get_current_page(), page);
        // Every page is looked at, so that one left visible behind the chosen page is noticed.
        for (int other = 0; other <= 6; ++other) {
            EXPECT_EQ(item("page_" + QString::number(other))->isVisible(), other == page) << other;
        }
        EXPECT_TRUE(entry->property("active").toBool());
    }
    std::vector<Page> expected;
    for (const auto& e : entries) expected.push_back(e.page);
    EXPECT_EQ(raised, expected);

    // Clicking the active entry raises the callback again.
    QMetaObject::invokeMethod(item("nav_about"), "clicked");
    // The callback reports the click and not a change of page, so a handler has to cope with the
    // page it already shows.
    EXPECT_EQ(raised.size(), entries.size() + 1);
}

TEST_F(NavigationTest, BadgeShowsUntilTheViewIsOpenedAndReturnsOnTheNextRise) {
    struct Case {
        const char* entry;
        int page;
        // The two flags live in different globals, so each case brings its own setter.
        std::function<void(AppWindow&, bool)> set_flag;
    };
    const std::vector<Case> cases = {
        {"nav_devices", 3, [](AppWindow& a, bool on) { a.global<UiFirmware>().set_any_update_available(on); }},
        {"nav_settings", 5, [](AppWindow& a, bool on) { a.global<UiUpdate>().set_update_available(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QQuickItem* entry = item(c.entry);
        EXPECT_FALSE(entry->property("badge").toBool());

        // settle() gives the change of the flag time to reach the entry before the badge is read.
        c.set_flag(app(), true);
        settle();
        EXPECT_TRUE(entry->property("badge").toBool());

        app().navigate(c.page);
        EXPECT_FALSE(entry->property("badge").toBool());
        app().navigate(0);
        // The flag is still on and another page is open, yet the badge stays away: opening the
        // page marked this rise as seen.
        EXPECT_FALSE(entry->property("badge").toBool()) << "seen while the flag stays on";

        // Settling between the two writes keeps the fall and the rise apart; written together they
        // would leave the flag as it was, and there would be no new rise to show.
        c.set_flag(app(), false);
        settle();
        c.set_flag(app(), true);
        settle();
        EXPECT_TRUE(entry->property("badge").toBool()) << "a new rise shows it again";

        // An active entry keeps the accent look; the badge shows once another entry is chosen.
        app().navigate(c.page);
        // A rise while the page is open still sets the badge. Opening the page clears what was
        // raised before it, not what comes later.
        c.set_flag(app(), false);
        settle();
        c.set_flag(app(), true);
        settle();
        EXPECT_TRUE(entry->property("badge").toBool());
        EXPECT_TRUE(entry->property("active").toBool());
        // The cases share one window, so the flag and the page go back to where they started
        // before the next case runs.
        c.set_flag(app(), false);
        settle();
        app().navigate(0);
    }
}

TEST_F(NavigationTest, CaptionInsetFollowsTheWidestOfSixCaptions) {
    auto& texts = global<UiTexts>();
    const auto inset_of = [&](const char* entry) { return item(entry)->property("content_inset").toReal(); };
    // The window publishes the widest caption it measured, and the insets are checked against that
    // number, so the test does not depend on the font.
    const auto widest = [&] { return app().window()->property("nav_caption_width").toReal(); };

    struct Case {
        const char* label;
        QString workers;
        QString about;
    };
    const std::vector<Case> cases = {
        {"short captions", "P", "O"},
        {"default captions", "Pracownicy", "O programie"},
        {"one long caption", "Bardzo długi podpis pozycji nawigacji", "O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        texts.set_nav_workers(c.workers);
        texts.set_nav_about(c.about);
        settle();
        const double w = widest();
        EXPECT_EQ(w, std::ceil(w)) << "measured widths are whole pixels";
        // 154 is the width shared by the caption and the room on both sides of it. A widest
        // caption of 54 leaves (154 - 54) * 0.5 = 50; from 142 upwards the result would be 6 or
        // less, so 6 is the least inset.
        const double expected = std::max(6.0, (154.0 - w) * 0.5);
        // nav_about takes the common inset too, although its own caption has no part in the
        // measuring.
        for (const char* entry : {"nav_workers", "nav_tags", "nav_about"}) {
            EXPECT_DOUBLE_EQ(inset_of(entry), expected) << entry;
        }
        // The icon is the first thing in the entry's content, so its x shows that the inset is
        // really applied and not just computed.
        QQuickItem* icon = item("nav_workers")->findChild<QQuickItem*>("icon");
        EXPECT_DOUBLE_EQ(icon->x(), std::max(6.0, expected));
    }
    // With a short workers caption, the long about caption set below would be the widest if it
    // were measured, and the width would then change.
    texts.set_nav_workers("P");
    texts.set_nav_about("O");
    settle();
    const double without_about = widest();
    texts.set_nav_about("Bardzo długi podpis pozycji O programie i jeszcze dłuższy");
    settle();
    EXPECT_EQ(widest(), without_about) << "the about caption is not measured";

    texts.set_nav_workers("Bardzo długi podpis pozycji nawigacji");
    settle();
    // The long caption belongs to nav_workers, but nav_devices falls to the least inset with it,
    // which keeps the icons in one column.
    EXPECT_DOUBLE_EQ(inset_of("nav_devices"), 6.0);
}

}  // namespace
}  // namespace quorv::test
