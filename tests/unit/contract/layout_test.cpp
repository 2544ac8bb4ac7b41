// The shell's geometry at the minimum size and at a larger one.
#include "shell_fixture.h"

namespace quorv::test {
namespace {

using LayoutTest = ShellTest;

// Turns the item's own origin into window coordinates, so items with different parents can be
// compared. The size is taken unmapped, which fits as long as no parent scales the item.
QRectF scene_rect(QQuickItem* item) { return QRectF(item->mapToScene({0, 0}), item->size()); }

TEST_F(LayoutTest, ShellGeometryFollowsTheWindowSize) {
    // The flag makes the countdown line visible, as the next test shows by switching it off.
    global<UiDevices>().set_startup_flag_a(true);
    for (const QSize size : {QSize(1280, 900), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        app().window()->resize(size);
        settle();
        const double w = size.width();
        const double h = size.height();
        // Text heights depend on the font, so they are measured and put into the formulas below
        // instead of being fixed numbers.
        const double l1 = item("connected_devices_text")->height();
        const double l2 = item("scan_countdown_text")->height();
        EXPECT_GT(l1, 0);
        // Whole-pixel text heights keep the positions worked out from them whole too.
        EXPECT_EQ(l1, std::ceil(l1));

        EXPECT_EQ(scene_rect(item("nav_column")), QRectF(10, 20, 200, h - 20));
        EXPECT_EQ(scene_rect(item("nav_about")), QRectF(20, 320, 190, 40));
        // The spacer takes up the height that is left. At h = 900 it ends at 812 - l1 - l2, the
        // connected line starts 10 lower at 822 - l1 - l2, the countdown starts at 832 - l2 and
        // ends at 832, and the button runs from 842 to 882. A change to one of these heights or
        // gaps moves the 458 as well.
        EXPECT_EQ(scene_rect(item("nav_spacer")), QRectF(20, 370, 190, h - 458 - l1 - l2));
        EXPECT_EQ(scene_rect(item("connected_devices_text")), QRectF(20, h - 78 - l1 - l2, 190, l1));
        EXPECT_EQ(scene_rect(item("scan_countdown_text")), QRectF(20, h - 68 - l2, 190, l2));
        EXPECT_EQ(scene_rect(item("fetch_button")), QRectF(20, h - 58, 190, 40));
        EXPECT_EQ(scene_rect(item("separator_box")), QRectF(210, 20, 25, h - 20));
        // The line sits 10 in from the left, top and bottom of its box, which itself fills the 25
        // between the navigation and the pages.
        EXPECT_EQ(scene_rect(item("separator")), QRectF(220, 30, 5, h - 40));
        EXPECT_EQ(scene_rect(item("page_area")), QRectF(235, 20, w - 235, h - 20));
        for (int page = 0; page <= 6; ++page) {
            // value(0) gives null instead of failing when the page has no child, which the ASSERT
            // then catches. The view inside the page is measured, not the page item itself.
            QQuickItem* view = item("page_" + QString::number(page))->childItems().value(0);
            ASSERT_TRUE(view);
            EXPECT_EQ(scene_rect(view), QRectF(235, 20, w - 235, h - 20)) << page;
            // Pages 5 and 6 are checked for their rectangle alone; the first five also have to be
            // told the size of the whole window, not of their own area.
            if (page <= 4) {
                EXPECT_EQ(view->property("window_width").toDouble(), w) << page;
                EXPECT_EQ(view->property("window_height").toDouble(), h) << page;
            }
        }
    }
}

TEST_F(LayoutTest, HidingTheCountdownMovesNothing) {
    global<UiDevices>().set_startup_flag_a(true);
    settle();
    const QRectF connected = scene_rect(item("connected_devices_text"));
    EXPECT_TRUE(item("scan_countdown_text")->isVisible());
    // The hidden line has to keep its room, or the connected line above it would drop each time
    // the countdown goes away.
    global<UiDevices>().set_startup_flag_a(false);
    settle();
    EXPECT_FALSE(item("scan_countdown_text")->isVisible());
    EXPECT_EQ(scene_rect(item("connected_devices_text")), connected);
}

TEST_F(LayoutTest, StatusLinesShowTheirTextsAndTheButtonNeedsARecorder) {
    auto& texts = global<UiTexts>();
    global<UiDevices>().set_startup_flag_a(true);
    EXPECT_EQ(item("connected_devices_text")->property("text").toString(), "Podłączone urządzenia: 0");
    EXPECT_EQ(item("scan_countdown_text")->property("text").toString(), "Skanowanie za 5 s");
    EXPECT_FALSE(item("fetch_button")->isEnabled());

    // The button is disabled at a count of 0 and enabled at 12. The properties are read without
    // settle(), so the texts have to follow at once.
    app().set_connected_count(12);
    // The suffix brings its own leading space: "Skanowanie za 5" and " sek." are joined with
    // nothing between them.
    texts.set_lbl_scan_in_suffix(" sek.");
    EXPECT_EQ(item("connected_devices_text")->property("text").toString(), "Podłączone urządzenia: 12");
    EXPECT_EQ(item("scan_countdown_text")->property("text").toString(), "Skanowanie za 5 sek.");
    EXPECT_TRUE(item("fetch_button")->isEnabled());
    EXPECT_EQ(item("fetch_button")->property("text").toString(), "Pobierz zdarzenia");
}

}  // namespace
}  // namespace quorv::test
