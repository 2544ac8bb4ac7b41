// The reader's status tile on the real window: its five looks, the settings button's size,
// colours and pointer input.
#include "reader_rig.h"

#include "contract/shared_globals.h"

#include "contract/color_scheme.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>

#include <cmath>

namespace quorv::test {
namespace {

using KeyboardReaderTile = ReaderRig;

// Looks at direct children only and compares the start of the class name, because QML may append a
// suffix to it. Without a rectangle it returns an invalid colour, which equals none of the
// expected ones.
QColor face_of(QQuickItem* button) {
    for (auto* child : button->childItems())
        if (QString(child->metaObject()->className()).startsWith("QQuickRectangle"))
            return child->property("color").value<QColor>();
    return {};
}

TEST_F(KeyboardReaderTile, ShowsOneLookPerReaderState) {
    open_window();
    auto& devices = app->global<UiDevices>();
    EXPECT_EQ(tile_count(), 0) << "no rows, no tile";
    struct Look {
        UiReaderRow row;
        QString title, status;
        bool button;
    };
    // The flags in each row are correct, failed, checking and inactive. The last two rows combine
    // them: correct wins over inactive, so the button stays disabled, while checking together with
    // failed gives the checking title and the failure status at once.
    const std::vector<Look> looks = {
        {{"7", "Czytnik RFID K620", false, false, true, false}, "Czytnik RFID K620 — nawiązywanie połączenia", "", false},
        {{"7", "Czytnik RFID K620", false, true, false, false}, "Czytnik RFID K620", "Nawiązywanie połączenia nie powiodło się", false},
        {{"7", "Czytnik RFID K620", true, false, false, false}, "Czytnik RFID K620", "Format danych poprawny", false},
        {{"7", "Czytnik RFID K620", false, false, false, false}, "Czytnik RFID K620", "Format danych niepoprawny", true},
        {{"7", "Czytnik RFID K620", false, false, false, true}, "Czytnik RFID K620", "Format nieprawidłowy - czytnik nieaktywny", true},
        {{"7", "Czytnik RFID K620", true, false, false, true}, "Czytnik RFID K620", "Format danych poprawny", false},
        {{"7", "Czytnik RFID K620", false, true, true, false}, "Czytnik RFID K620 — nawiązywanie połączenia",
         "Nawiązywanie połączenia nie powiodło się", false},
    };
    for (const Look& look : looks) {
        devices.set_keyboard_reader_rows({look.row});
        QCoreApplication::processEvents();
        ASSERT_EQ(tile_count(), 1);
        EXPECT_EQ(tile_title(), look.title) << look.title.toStdString();
        EXPECT_EQ(tile_status(), look.status) << look.title.toStdString();
        EXPECT_EQ(settings_button()->isEnabled(), look.button) << look.status.toStdString();
        EXPECT_DOUBLE_EQ(settings_button()->opacity(), look.button ? 1.0 : 0.45) << look.status.toStdString();
        // A look without a status may have no status item at all, hence the null guard; the colour
        // is compared only when a status text is expected.
        const QColor status_colour = in_tiles("reader_status") ? in_tiles("reader_status")->property("color").value<QColor>()
                                                               : QColor();
        if (!look.status.isEmpty()) {
            EXPECT_EQ(status_colour, QColor(look.status == "Format danych poprawny" ? "#4CAF50" : "#FF5722"));
        }
    }
    // Clearing the rows must take the tile away again, not just leave its last look standing.
    devices.set_keyboard_reader_rows({});
    QCoreApplication::processEvents();
    EXPECT_EQ(tile_count(), 0);
}

TEST_F(KeyboardReaderTile, SettingsButtonSizeFollowsItsCaptionAndClicksOnlyWhileEnabled) {
    open_window();
    auto& devices = app->global<UiDevices>();
    std::vector<QString> keys;
    // Every call is recorded with its key, so the final comparison with a single "42" also rules
    // out a late call from the disabled click or a double one.
    devices.on_keyboard_reader_settings([&](const QString& key) { keys.push_back(key); });
    devices.set_keyboard_reader_rows({{"42", "Czytnik RFID K620", true, false, false, false}});
    QCoreApplication::processEvents();
    QQuickItem* button = settings_button();
    ASSERT_NE(button, nullptr);
    QFont caption_font;
    caption_font.setPixelSize(13);
    // The tolerance of 1 allows for rounding of the fractional text width.
    EXPECT_NEAR(button->width(), QFontMetricsF(caption_font).horizontalAdvance("Ustawienia") + 24, 1)
        << "the caption and 12 on each side";
    EXPECT_EQ(button->height(), 30);
    const QPointF right = button->mapToScene(QPointF(button->width(), 0));
    EXPECT_EQ(right.x(), 600 - 12) << "right-aligned inside the padding";
    click(button);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keys.empty()) << "the disabled button invokes nothing";

    devices.set_keyboard_reader_rows({{"42", "Czytnik RFID K620", false, false, false, true}});
    QCoreApplication::processEvents();
    // The rows were replaced, so the button is looked up again and the test does not depend on the
    // earlier item having survived.
    button = settings_button();
    const QColor rest = face_of(button);
    EXPECT_EQ(rest, QColor(dark_color_scheme_now() ? "#6E2B22" : "#F1B9B0"));
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, 15)).toPoint();
    // The pointer is first parked away from the button, so that the next move really enters it and
    // starts the hover.
    QTest::mouseMove(window, QPoint(700, 500));
    QTest::mouseMove(window, centre);
    // The colour is polled, as it need not change at once. For #F1B9B0 the value is 241/255, about
    // 0.945, so hover gives about 0.875 and pressed about 0.788. Even for the darker #6E2B22 the
    // steps, 0.431, 0.399 and 0.359, lie further apart than the 0.01 tolerance.
    const auto darkened = [&](double by) {
        return wait_for([&] { return std::abs(face_of(button).valueF() - rest.valueF() / by) <= 0.01; });
    };
    EXPECT_TRUE(darkened(1.08)) << "hover darkens by 0.08: " << face_of(button).valueF();
    // Press and release are sent separately, since a single click would leave no moment in which
    // the pressed colour can be seen.
    QTest::mousePress(window, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(darkened(1.2)) << "pressed darkens by 0.2: " << face_of(button).valueF();
    QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
    QCoreApplication::processEvents();
    EXPECT_EQ(keys, std::vector<QString>{"42"});

    auto& texts = app->global<UiTexts>();
    texts.set_btn_keyboard_reader_settings("OK");
    QCoreApplication::processEvents();
    // The caption "OK" plus 24 of padding would be far narrower than 80, so this checks the
    // minimum width and not the caption formula.
    EXPECT_EQ(settings_button()->width(), 80) << "a short caption still gives 80";
    texts.set_btn_keyboard_reader_settings("Ustawienia czytnika kart RFID");
    QCoreApplication::processEvents();
    EXPECT_GT(settings_button()->width(), 160) << "a long caption widens the button";
    // The wider button must grow to the left: its right edge stays at 588, the same place as with
    // the first caption.
    EXPECT_EQ(settings_button()->mapToScene(QPointF(settings_button()->width(), 0)).x(), 600 - 12);
}

}  // namespace
}  // namespace quorv::test
