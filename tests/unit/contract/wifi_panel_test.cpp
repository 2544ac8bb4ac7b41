// The WiFi panel in the real window, opened as the devices page opens it, with the callbacks
// recorded: which view it shows, when it asks first, how it closes, its rescan timer, its numbers
// and colours.
#include "wifi_panel_rig.h"

#include <QAccessible>
#include <QColor>
#include <QTest>

namespace quorv::test {
namespace {

TEST_F(WifiPanelTest, LoadingThenAFreshFormWhichKeepsTheTypedValues) {
    open_panel(true, 1);
    ASSERT_TRUE(view("wifi_loading_view"));
    EXPECT_FALSE(view("wifi_config_view"));
    // The loading view takes the full height of the panel's body, which is also 491.4.
    EXPECT_EQ(view("wifi_loading_view")->height(), 491.4);
    QQuickItem* cancel = view("wifi_loading_cancel");
    const QPointF at = cancel->mapToItem(view("wifi_loading_view"), {0, 0});
    EXPECT_DOUBLE_EQ(at.x(), 130);
    // Leaves 44 between the top of the button and the bottom edge, as 491.4 - 447.4 = 44.
    EXPECT_DOUBLE_EQ(at.y(), 447.4);
    EXPECT_DOUBLE_EQ(view("wifi_busy")->mapToItem(view("wifi_loading_view"), {0, 0}).x(), 186);
    EXPECT_EQ(driver.item("title")->property("text").toString(), "Rejestrator K513WiFi (Hala)");
    // Without a device text the title falls back to the general one, and it does so while the
    // panel is open.
    devices().set_wifi_device_text("");
    EXPECT_EQ(driver.item("title")->property("text").toString(), "Konfiguracja Wi-Fi");

    devices().set_wifi_loading(false);
    settle();
    ASSERT_TRUE(view("wifi_config_view"));
    EXPECT_FALSE(view("wifi_loading_view"));
    driver.click(view("wifi_ssid_field"));
    driver.type("Biuro");
    EXPECT_EQ(devices().get_wifi_form_ssid(), "Biuro");
    // A new reading replaces the form with a fresh one that shows the values kept in UiDevices.
    devices().set_wifi_loading(true);
    settle();
    devices().set_wifi_loading(false);
    settle();
    EXPECT_EQ(view("wifi_ssid_field")->property("text").toString(), "Biuro");
    EXPECT_TRUE(view("wifi_ssid_field")->hasActiveFocus()) << "the fresh form's first field takes the keys";
    // Return must not save and Escape must not close. The list of calls has been empty since
    // open_panel(), so either one would show up in it.
    driver.key(Qt::Key_Return);
    driver.key(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(panel());
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();
}

// Each row gives the source, the two entered values and whether the question is expected. Source 2
// asks as soon as either field has text. With both empty it saves at once, and sources 1 and 0
// save at once even with both filled.
TEST_F(WifiPanelTest, ConnectAsksFirstOnlyForANetworkRecorderWithSomethingEntered) {
    struct Case {
        int source;
        QString ssid, password;
        bool asks;
    };
    const std::vector<Case> cases{
        {2, "Dom", "", true},   {2, "", "haslo123", true}, {2, "", "", false},
        {1, "Dom", "x", false}, {0, "Dom", "x", false},
    };
    for (const Case& c : cases) {
        // The values are set after opening, because an opening empties the form.
        open_panel(false, c.source);
        devices().set_wifi_form_ssid(c.ssid);
        devices().set_wifi_form_password(c.password);
        driver.click(view("wifi_connect_button"));
        settle();
        EXPECT_EQ(view("wifi_confirm_view") != nullptr, c.asks) << c.source << c.ssid.toStdString();
        // While the question is up no save has been made. Otherwise the call holds both values
        // even when they are empty, which leaves "save", the key and two spaces.
        EXPECT_EQ(calls, c.asks ? QStringList{} : QStringList{"save A1:B2:C3:D4:E5:F6 " + c.ssid + " " + c.password});
    }
}

TEST_F(WifiPanelTest, TheQuestionTakesEveryPointerAndItsButtonsAnswerByClickOrTabAndSpace) {
    open_panel(false, 2);
    devices().set_wifi_form_ssid("Dom");
    driver.click(view("wifi_connect_button"));
    settle();
    QQuickItem* card = view("wifi_confirm_card");
    ASSERT_TRUE(card);
    // The popup's background item is the panel's visible body, so positions are measured from its
    // corner.
    auto* body = panel()->property("background").value<QQuickItem*>();
    // The card is centred vertically: (491.4 - 200) / 2 = 145.7.
    EXPECT_EQ(card->mapToItem(body, {0, 0}), QPointF(30, 145.7));
    EXPECT_EQ(card->height(), 200);
    EXPECT_EQ(view("wifi_confirm_button")->mapToItem(card, {0, 0}), QPointF(105, 140.88));
    EXPECT_EQ(view("wifi_confirm_cancel")->mapToItem(card, {0, 0}).x(), 185);

    // The form's close button under the overlay and the keys do nothing.
    driver.click(view("wifi_close_button"));
    // Ten units up and left of the card's corner lies outside the card but still on the overlay.
    driver.click_at(card->mapToScene({-10, -10}));
    driver.key(Qt::Key_Escape);
    driver.key(Qt::Key_Return);
    settle();
    EXPECT_TRUE(panel());
    EXPECT_TRUE(view("wifi_confirm_view"));
    EXPECT_TRUE(calls.isEmpty());

    // Tab goes round the question's two buttons only; Space presses the focused one.
    for (const char* button : {"wifi_confirm_button", "wifi_confirm_cancel", "wifi_confirm_button", "wifi_confirm_cancel"}) {
        driver.key(Qt::Key_Tab);
        EXPECT_TRUE(view(button)->hasActiveFocus()) << button;
    }
    driver.key(Qt::Key_Space);
    settle();
    EXPECT_FALSE(view("wifi_confirm_view"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(view("wifi_ssid_field")->hasActiveFocus()) << "the form has the keys again";
    // The name "Dom" is still in the form after the cancelled question, so only the password is
    // added before the second try.
    devices().set_wifi_form_password("haslo123");
    driver.click(view("wifi_connect_button"));
    settle();
    driver.click(view("wifi_confirm_button"));
    settle();
    EXPECT_FALSE(view("wifi_confirm_view"));
    // One save in the whole test: the cancelled question added none.
    EXPECT_EQ(calls, QStringList{"save A1:B2:C3:D4:E5:F6 Dom haslo123"});
}

TEST_F(WifiPanelTest, CancelClosesThePanelAndStopsTheRescanTimer) {
    open_panel(true, 1);
    QObject* shown = panel();
    ASSERT_TRUE(shown);
    auto* body = shown->property("background").value<QQuickItem*>();
    // Follows from a window of 1280 by 900: (1280 - 420) / 2 = 430 and (900 - 491.4) / 2 = 204.3.
    EXPECT_EQ(body->mapToScene({0, 0}), QPointF(430, 204.3)) << "centred on the window, not on the page";
    EXPECT_EQ(body->width(), 420);
    EXPECT_EQ(body->height(), 491.4);
    QObject* timer = shown->findChild<QObject*>("rescan_timer");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->property("interval").toInt(), 10000);
    EXPECT_TRUE(timer->property("running").toBool());
    // Emits the timer's signal by name, so its handler runs now and the test does not wait out the
    // 10000 interval.
    QMetaObject::invokeMethod(timer, "triggered");
    EXPECT_EQ(calls, QStringList{"scan A1:B2:C3:D4:E5:F6"});
    // Drops the scan so that the list compared after closing holds only what closing caused.
    calls.clear();

    driver.click(view("wifi_loading_cancel"));
    settle();
    EXPECT_FALSE(panel());
    EXPECT_FALSE(devices().get_wifi_panel_open());
    EXPECT_TRUE(devices().get_wifi_loading()) << "cancel leaves the loading flag";
    EXPECT_EQ(calls, QStringList{"panel closed"});

    // From the form "Zamknij" does the same; the next opening starts empty.
    open_panel(false, 1);
    devices().set_wifi_form_ssid("Dom");
    driver.click(view("wifi_close_button"));
    settle();
    EXPECT_FALSE(panel());
    EXPECT_EQ(calls, QStringList{"panel closed"});
    // Closing leaves the typed name in UiDevices. It is the next opening, made by the tick below,
    // that drops it.
    EXPECT_EQ(devices().get_wifi_form_ssid(), "Dom");
    // Only the tick is raised here, since the key, source and loading flag still stand from the
    // opening above.
    devices().set_wifi_open_tick(devices().get_wifi_open_tick() + 1);
    settle();
    EXPECT_EQ(view("wifi_ssid_field")->property("text").toString(), "");
}

// Every text the window's accessibility tree gives, one per node.
void accessible_texts(QAccessibleInterface* node, QStringList& out, int depth = 0) {
    // Ends a branch at a missing node, and below depth 60 so that a very deep or circular tree
    // cannot recurse without end.
    if (!node || depth > 60) return;
    // Adds three entries for each node, empty ones included, before going down to the children.
    for (auto kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        out << node->text(kind);
    // A marker in the same list, so the caller can count the password fields that the walk
    // reached.
    if (node->state().passwordEdit) out << "<password field>";
    for (int i = 0; i < node->childCount(); ++i) accessible_texts(node->child(i), out, depth + 1);
}

TEST_F(WifiPanelTest, ThePasswordIsShownAndExposedOnlyAsItsMask) {
    // Switched on before the panel opens and off again at the end, as the setting belongs to the
    // whole process and not to this window.
    QAccessible::setActive(true);
    open_panel(false, 1);
    driver.click(view("wifi_password_field"));
    driver.type("tajne-haslo");
    EXPECT_EQ(devices().get_wifi_form_password(), "tajne-haslo");
    EXPECT_FALSE(view("wifi_password_field")->property("displayText").toString().contains("tajne"));
    QStringList texts;
    accessible_texts(QAccessible::queryAccessibleInterface(app().window()), texts);
    // Guards the loop below, which would also pass on a tree that never reached the form.
    EXPECT_EQ(texts.count("<password field>"), 1) << "the tree reaches the form";
    for (const QString& text : texts) EXPECT_FALSE(text.contains("tajne")) << text.toStdString();
    // The accessible node is an item of its own, apart from the field that takes the typing, so
    // its role and state are checked separately.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(view("wifi_password_accessible"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_TRUE(field->state().passwordEdit);
    QAccessible::setActive(false);
}

TEST_F(WifiPanelTest, TheNameStopsAtThirtyTwoTypedCharactersCountedAsTheUserSeesThem) {
    open_panel(false, 1);
    driver.click(view("wifi_ssid_field"));
    // "e" with a combining acute is one character: 31 of them and one more fill the name.
    QString accented;
    // Makes 31 visible characters out of 62 code units. A limit counted in code units would
    // already be passed here and would refuse the "x" below.
    for (int i = 0; i < 31; ++i) accented += QString("e") + QChar(0x0301);
    devices().set_wifi_form_ssid(accented);
    // Sends the letter as the event's text with no key code of its own, so the field has to take
    // it from the text.
    QTest::sendKeyEvent(QTest::Click, app().window(), Qt::Key_unknown, QString("x"), Qt::NoModifier);
    EXPECT_EQ(devices().get_wifi_form_ssid(), accented + "x");
    driver.type("yz");
    EXPECT_EQ(devices().get_wifi_form_ssid(), accented + "x") << "typing stops at 32";
    // Removes just the "x", which leaves the 31 accented letters whole.
    driver.key(Qt::Key_Backspace);
    EXPECT_EQ(devices().get_wifi_form_ssid(), accented);
}

// The window made under QUORV_COLOR_SCHEME dark (true) or light.
class WifiPanelScheme : public WifiPanelTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which makes the window.
        qputenv("QUORV_COLOR_SCHEME", GetParam() ? "dark" : "light");
        WifiPanelTest::SetUp();
    }
    void TearDown() override { qunsetenv("QUORV_COLOR_SCHEME"); }
};

TEST_P(WifiPanelScheme, ColoursAndSizes) {
    const bool dark = GetParam();
    open_panel(false, 1);
    devices().set_wifi_ssid("Biuro");
    devices().set_wifi_net_connected(true);
    auto* body = panel()->property("background").value<QQuickItem*>();
    // Reads an item's QML colour as a QColor, so it can be compared with one built from a hex
    // string.
    const auto colour = [](QQuickItem* item) { return item->property("color").value<QColor>(); };
    EXPECT_EQ(colour(body->findChild<QQuickItem*>("card_body")), QColor(dark ? "#252525" : "#F0ECD9"));
    EXPECT_EQ(colour(view("wifi_section_heading")), QColor(dark ? "#E8E8E8" : "#000000"));
    EXPECT_EQ(view("wifi_status_text")->property("text").toString(), "połączony z siecią Biuro");
    // The two status colours are the same in both schemes; only the card and the heading depend on
    // dark.
    EXPECT_EQ(colour(view("wifi_status_text")), QColor("#4CAF50"));
    // The network name stays "Biuro", so the change of text below comes from this flag alone.
    devices().set_wifi_net_connected(false);
    EXPECT_EQ(view("wifi_status_text")->property("text").toString(), "nie połączony z żadną siecią");
    EXPECT_EQ(colour(view("wifi_status_text")), QColor("#FF5722"));
    QQuickItem* field = view("wifi_ssid_field");
    // The row is two levels above the field, and the field's x is measured from it. Its right edge
    // falls at 122 + 268 = 390.
    QQuickItem* row = field->parentItem()->parentItem();
    EXPECT_EQ(field->mapToItem(row, {0, 0}).x(), 122);
    EXPECT_EQ(field->width(), 268);
    EXPECT_EQ(row->height(), 34);
    EXPECT_EQ(view("wifi_connect_button")->width(), 70);
    EXPECT_EQ(view("wifi_close_button")->width(), 160);
    EXPECT_EQ(view("wifi_close_button")->height(), 36);
    // With a height of 36 the button ends at 67.8 + 36 = 103.8 within its area.
    EXPECT_DOUBLE_EQ(view("wifi_close_button")->mapToItem(view("wifi_button_area"), {0, 0}).y(), 67.8);
    EXPECT_DOUBLE_EQ(view("wifi_network_section")->mapToItem(view("wifi_config_view"), {0, 0}).y(), 54);
}

// Bool() gives false and then true, so the test runs once in light and once in dark.
INSTANTIATE_TEST_SUITE_P(Schemes, WifiPanelScheme, ::testing::Bool());

}  // namespace
}  // namespace quorv::test
