// The reader configuration popup on the real window, driven by keys and clicks: its answers,
// the cancel caption changed while it is open, its height in a low window.
#include "reader_rig.h"

#include "contract/shared_globals.h"

namespace quorv::test {
namespace {

// Asks the popup's question as the program does, by raising a tick, and collects the answers from
// its callback. The tests then press keys, click or resize the window and compare the whole list,
// so a missing, doubled or wrong answer shows up. Items are looked up again in the popup shown at
// that moment, because a new request can replace it.
struct KeyboardReaderPopup : ReaderRig {
    std::vector<bool> answers;

    void ask() {
        auto& reader = app->global<UiKeyboardReader>();
        // Set again by each ask(). The new handler must take the place of the old one, or one
        // popup would add several answers.
        reader.on_reader_consent([this](bool accepted) { answers.push_back(accepted); });
        // The popup opens on a change of the tick, so it is raised by one and not set to a fixed
        // value.
        reader.set_config_open_tick(reader.get_config_open_tick() + 1);
        ASSERT_TRUE(wait_for([&] { return popup_open("KeyboardReaderConfigPopup"); }));
    }
    QObject* shown() const { return popup("KeyboardReaderConfigPopup"); }
    // Null both without a popup and when every item of that name is hidden, which is how the tests
    // see that a button is gone.
    QQuickItem* named(const char* name) const {
        QObject* p = shown();
        if (!p) return nullptr;
        for (auto* item : p->findChildren<QQuickItem*>(name))
            if (item->isVisible()) return item;
        return nullptr;
    }
    QString text_of(const char* name) const {
        QQuickItem* item = named(name);
        // The placeholder names the missing item in a failed comparison.
        return item ? item->property("text").toString() : QString("<no %1>").arg(name);
    }
    bool closed() { return wait_for([&] { return !popup_open("KeyboardReaderConfigPopup"); }); }
};

TEST_F(KeyboardReaderPopup, ReturnAcceptsEscapeDeclinesOtherKeysDoNothing) {
    open_window();
    ask();
    EXPECT_EQ(text_of("reader_config_msg_1"), "Czytnik RFID ma niewłaściwy format danych.");
    EXPECT_EQ(text_of("reader_config_msg_2"), "Czy zmienić format zgodnie z wymaganiami Brannomark ShiftBook?");
    EXPECT_EQ(text_of("reader_config_msg_3"), "(może niewłaściwie działać z innymi programami)");
    EXPECT_TRUE(named("reader_key_area") && named("reader_key_area")->hasActiveFocus()) << "the keys work without a click";
    // Key_Enter is the key on the number pad, and unlike Key_Return it must not accept.
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_A, Qt::Key_Space, Qt::Key_Enter}) QTest::keyClick(window, key);
    // Lets queued work finish first, so that a late answer would be seen by the check below.
    ASSERT_TRUE(queued_work_done());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(popup_open("KeyboardReaderConfigPopup"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(queued_work_done());
    EXPECT_TRUE(popup_open("KeyboardReaderConfigPopup")) << "a click outside leaves it open";

    QTest::keyClick(window, Qt::Key_Return);
    // Sent without waiting for the popup to close, so it may arrive while the first answer is
    // being handled.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(closed());
    EXPECT_EQ(answers, std::vector<bool>{true}) << "one answer per popup";

    ask();
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(closed());
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    ask();
    // Tab moves the focus off the key area, so Escape is now pressed on a button.
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(closed()) << "Escape declines from a button too";
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));

    ask();
    click(named("cancel_button"));
    EXPECT_TRUE(closed());
    ask();
    click(named("adjust_button"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(KeyboardReaderPopup, CancelCaptionFollowsTheTextWhileOpenAndEscapeNeverConsents) {
    open_window();
    ask();
    QQuickItem* adjust = named("adjust_button");
    ASSERT_NE(adjust, nullptr);
    // Measured from the popup's content item, so the place of the popup in the window does not
    // matter.
    auto popup_x = [&](QQuickItem* item) {
        return item->mapToItem(qvariant_cast<QQuickItem*>(shown()->property("contentItem")), QPointF(0, 0)).x();
    };
    EXPECT_EQ(adjust->width(), 191);
    EXPECT_EQ(adjust->height(), 30);
    EXPECT_EQ(popup_x(adjust), 14);
    ASSERT_NE(named("cancel_button"), nullptr);
    EXPECT_EQ(popup_x(named("cancel_button")), 14 + 191 + 10);

    auto& texts = app->global<UiTexts>();
    texts.set_btn_cancel("");
    QCoreApplication::processEvents();
    EXPECT_EQ(named("cancel_button"), nullptr);
    // Positions are read only after a layout pass, since hiding the button moves its neighbour.
    lay_out();
    // (420 - 191) / 2 is 114.5, so the tolerance accepts a position rounded to 114 or 115.
    EXPECT_NEAR(popup_x(adjust), (420 - 191) / 2.0, 0.5) << "Adjust alone stands in the middle";
    texts.set_btn_cancel("Anuluj");
    QCoreApplication::processEvents();
    ASSERT_NE(named("cancel_button"), nullptr);
    lay_out();
    EXPECT_EQ(popup_x(named("cancel_button")), 14 + 191 + 10);
    EXPECT_EQ(popup_x(adjust), 14);

    texts.set_btn_cancel("");
    QCoreApplication::processEvents();
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(closed());
    EXPECT_EQ(answers, std::vector<bool>{false}) << "Escape declines also without a cancel button";
}

TEST_F(KeyboardReaderPopup, ALowWindowCapsTheHeightAndANewRequestReplacesThePopup) {
    open_window();
    ask();
    const double content = shown()->property("height").toDouble();
    EXPECT_GT(content, 168);
    EXPECT_LT(content, 300);
    window->resize(1280, 220);
    // The height is capped at 40 less than the window: 220 gives 180.
    EXPECT_TRUE(wait_for([&] { return shown()->property("height").toDouble() == 180; }));
    window->resize(1280, 900);
    EXPECT_TRUE(wait_for([&] { return shown()->property("height").toDouble() == content; }));

    // QPointer becomes null when the popup is destroyed; a plain pointer would dangle and could
    // even equal the address of the new popup.
    QPointer<QObject> first = shown();
    ask();
    // ask() may already be satisfied by the old popup, so the replacement is awaited separately.
    EXPECT_TRUE(wait_for([&] { return !first || first != shown(); }));
    EXPECT_TRUE(answers.empty()) << "the replaced popup reports nothing";
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(closed());
    EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace quorv::test
