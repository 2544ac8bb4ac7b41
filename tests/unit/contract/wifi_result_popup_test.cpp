// The WiFi result popup: the message and colour of each status code, its title, size and closing.
#include "shell_fixture.h"
#include "support/quick_driver.h"

#include <QColor>
#include <QTest>

namespace quorv::test {
namespace {

// Each test sends a status code through the app's own call, runs settle(), and then reads the
// popup's live items, which the driver finds by object name. Codes and texts go in as strings,
// while message, colour and geometry come back as Qt properties, so the tests depend on those
// names and on nothing else inside the popup. The fixture ties the driver to the shell's window
// before a test body runs. The two colours are the popup's whole range here: green for the two
// successes, orange for the rest.
const QColor kGreen("#4CAF50");
const QColor kOrange("#FF5722");

class WifiResultPopupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The window comes from the app, so the base SetUp has to run first.
        driver.set_window(app().window());
    }
    // Looked up anew at each call, so a test does not hold on to the message of a popup that a
    // later result has replaced.
    QQuickItem* message() const { return driver.named("wifi_result_message"); }
    QuickDriver driver;
};

TEST_F(WifiResultPopupTest, EachCodeHasItsMessageAndColourAndANewResultReplacesTheLast) {
    struct Case {
        QString code;
        QString message;
        QColor colour;
    };
    // The last three rows match no known code. Matching is exact, so lower case or one trailing
    // space is enough to miss, and the popup then shows the code itself in orange; an empty code
    // gives an empty message.
    const std::vector<Case> cases{
        {"ERR_NO_RESPONSE", "Brak poprawnej odpowiedzi rejestratora — spróbuj ponownie.", kOrange},
        {"OK_WIFI_DATA_SAVED", "Dane sieci WiFi zostały zapisane.", kGreen},
        {"ERR_WIFI_DATA_SAVE", "Nie udało się zapisać danych sieci WiFi.", kOrange},
        {"MUST_CONN_SAVE", "Rejestrator musi być podłączony, żeby zapisać dane WiFi.", kOrange},
        {"INVALID_WIFI", "Niepoprawne dane sieci WiFi (sprawdź nazwę i hasło).", kOrange},
        {"MUST_UPDATE_FIRMWARE",
         "Konfiguracja Wi-Fi wymaga firmware w wersji 1.0.5 lub nowszej. Zaktualizuj firmware rejestratora.", kOrange},
        {"OK_WIFI_RESET", "Przywrócono fabryczną konfigurację Wi-Fi.", kGreen},
        {"ERR_WIFI_RESET", "Nie udało się przywrócić ustawień fabrycznych (NVS).", kOrange},
        {"ok_wifi_reset", "ok_wifi_reset", kOrange},
        {"OK_WIFI_RESET ", "OK_WIFI_RESET ", kOrange},
        {"", "", kOrange},
    };
    for (const Case& c : cases) {
        app().invoke_show_wifi_result(c.code);
        settle();
        // The popup of the previous code is not closed in between, so one name in the list also
        // shows that results do not pile up.
        EXPECT_EQ(open_popups(), QStringList{"WifiResultPopup"}) << c.code.toStdString();
        ASSERT_TRUE(message()) << c.code.toStdString();
        EXPECT_EQ(message()->property("text").toString(), c.message) << c.code.toStdString();
        EXPECT_EQ(message()->property("color").value<QColor>(), c.colour) << c.code.toStdString();
    }
}

TEST_F(WifiResultPopupTest, TitleNamesTheRecorderAndTheResetTextsStayPolish) {
    app().invoke_show_wifi_result("OK_WIFI_DATA_SAVED");
    settle();
    QQuickItem* title = driver.named("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), "Konfiguracja Wi-Fi");
    // Set while the popup is open and read without settle(): the title follows the global at once.
    global<UiDevices>().set_wifi_device_text("K513 Hala");
    EXPECT_EQ(title->property("text").toString(), "Rejestrator K513 Hala");

    global<UiTexts>().set_wifi_res_data_saved("Saved.");
    EXPECT_EQ(message()->property("text").toString(), "Saved.");
    app().invoke_show_wifi_result("OK_WIFI_RESET");
    settle();
    EXPECT_EQ(message()->property("text").toString(), "Przywrócono fabryczną konfigurację Wi-Fi.");
}

TEST_F(WifiResultPopupTest, SizedByItsMessageCentredAndClosedOnlyByItsButton) {
    app().invoke_show_wifi_result("MUST_UPDATE_FIRMWARE");
    settle();
    QObject* card = popup("WifiResultPopup");
    ASSERT_TRUE(card);
    const double height = card->property("height").toDouble();
    EXPECT_DOUBLE_EQ(card->property("width").toDouble(), 420);
    EXPECT_DOUBLE_EQ(height, 128 + message()->height());
    EXPECT_GT(message()->height(), 20) << "the long message wraps";
    // With width 420, x 430 puts the centre at 430 + 210 = 640; y depends on the measured height,
    // which keeps the centre at 450.
    EXPECT_DOUBLE_EQ(card->property("x").toDouble(), 430);
    EXPECT_DOUBLE_EQ(card->property("y").toDouble(), 450 - height / 2);
    QQuickItem* close = driver.named("close_button");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->width(), 160);
    EXPECT_EQ(close->height(), 30);

    // Neither Escape nor a press at (50, 50), which is left of the card's edge at 430, may close
    // it.
    driver.key(Qt::Key_Escape);
    driver.click_at({50, 50});
    settle();
    EXPECT_EQ(open_popups(), QStringList{"WifiResultPopup"});
    driver.click(close);
    settle();
    EXPECT_TRUE(open_popups().isEmpty());
    // Closing leaves the code in place, so it cannot be used to tell whether the popup is open.
    EXPECT_EQ(app().get_wifi_result_code(), "MUST_UPDATE_FIRMWARE");
}

}  // namespace
}  // namespace quorv::test
