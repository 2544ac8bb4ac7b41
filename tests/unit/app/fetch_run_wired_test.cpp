// "Pobierz zdarzenia" in the real program: two CDC recorders and one on the network are read one
// after another, their events stored under each recorder, and the popups say how it ended.
#include "support/held_database.h"
#include "support/log_capture.h"
#include "support/told_not_stored.h"
#include "wired_recorders.h"

#include <QSignalSpy>

namespace quorv::test {
namespace {

class FetchRunWired : public WiredRecorders {
protected:
    // Clicks the shell's fetch button and waits for the run to end in one of the two popups.
    QString fetch_all() {
        driver.click(driver.named("fetch_button"));
        QString ended;
        wait_for([&] {
            if (driver.named("summary_line")) ended = "summary";
            else if (driver.named("failed_line")) ended = "failed";
            return !ended.isEmpty();
        }, 30000);
        return ended;
    }
    QString popup_title() const {
        for (QObject* o : driver.of_type("FetchEventsPopup")) return o->property("title").toString();
        for (QObject* o : driver.of_type("FetchFailedPopup")) return o->property("title").toString();
        return {};
    }
    void close_popup() {
        driver.click(driver.named("close_button"));
        wait_for([&] { return !driver.named("close_button"); });
    }
};

TEST_F(FetchRunWired, EveryRecorderIsReadOnceAndItsRowsStoredUnderIt) {
    add_cdc(0x56, 3, "Hala A");
    add_cdc(0x57, 0);
    add_wifi(5);
    start();
    ASSERT_TRUE(recorders_listed());

    LogCapture log;
    ASSERT_EQ(fetch_all(), "summary");
    EXPECT_EQ(popup_title(), "Wiele rejestratorów");
    EXPECT_EQ(text_named("summary_line"), "Pobrano 8 zdarzeń z 3 rejestratorów.");
    EXPECT_EQ(stored_events(), (std::vector<std::string>{"24:0A:C4:12:34:56:3", "A1:B2:C3:D4:E5:F6:5"}));
    std::vector<std::string> reads;
    for (const auto& entry : log.entries())
        if (entry.find("ReadEvents") != std::string::npos && entry.rfind("[INFO] ", 0) == 0) reads.push_back(entry);
    ASSERT_GE(reads.size(), 3u);
    EXPECT_EQ(reads.front().rfind("[INFO] ReadEvents (CDC): 24:0A:C4:12:34:5", 0), 0u);
    EXPECT_EQ(reads.back(), "[INFO] WIFI: RX ReadEvents A1:B2:C3:D4:E5:F6");
    EXPECT_EQ(log.count("[INFO] ReadEvents (CDC): "), 2u);
    EXPECT_EQ(log.count("[INFO] WIFI: TX ReadEvents A1:B2:C3:D4:E5:F6"), 1u);
    close_popup();

    ASSERT_EQ(fetch_all(), "summary");
    EXPECT_EQ(text_named("summary_line"), "Pobrano 8 zdarzeń z 3 rejestratorów.");
    EXPECT_EQ(stored_events(), (std::vector<std::string>{"24:0A:C4:12:34:56:3", "A1:B2:C3:D4:E5:F6:5"}))
        << "a second run adds no rows";
}

TEST_F(FetchRunWired, AFailingLastRecorderEndsInTheFailurePopupAFailingFirstOneDoesNot) {
    sim::RecorderCore& first = add_cdc(0x56, 3, "Hala A");
    add_wifi(5);
    start();
    ASSERT_TRUE(recorders_listed());

    fail_wifi_events(true);
    ASSERT_EQ(fetch_all(), "failed");
    EXPECT_EQ(popup_title(), "Wiele rejestratorów");
    EXPECT_EQ(text_named("failed_line"), "Pobranie zdarzeń nie powiodło się");
    close_popup();

    fail_wifi_events(false);
    first.set_fault(0xFC, {.after = 0, .times = -1, .refuse = true});
    ASSERT_EQ(fetch_all(), "summary");
    EXPECT_EQ(text_named("summary_line"), "Pobrano 5 zdarzeń z 2 rejestratorów.");
    close_popup();

    // A one-recorder run names the recorder.
    first.clear_faults();
    fail_wifi_events(true);
    devices().invoke_fetch_device_events(kWifiMac);
    ASSERT_TRUE(wait_for([&] { return driver.named("failed_line") != nullptr; }));
    EXPECT_EQ(popup_title(), "Rejestrator K513WiFi (MAC:A1:B2:C3:D4:E5:F6)");
}

// Another program holds the database file past the wait while a download is stored: the window
// tells that the database did not store the recorder's events, not that its link was lost; the
// recorder keeps them, and the next "Pobierz zdarzenia" with the file free stores them.
TEST_F(FetchRunWired, ADownloadTheDatabaseCannotStoreIsToldAsTheDatabasesAndTheRecorderKeepsItsEvents) {
    add_cdc(0x56, 3, "Hala A");
    start();
    ASSERT_TRUE(recorders_listed());
    ASSERT_TRUE(wait_for([&] { return stored_alias("24:0A:C4:12:34:56") == "Hala A"; }));
    QSignalSpy opened(window.get(), &MainWindowInterface::popup_open_requested);
    HeldDatabase holder(app_folder() / "quorv.db");
    ASSERT_NO_FATAL_FAILURE(holder.hold());

    driver.click(driver.named("fetch_button"));
    const bool told = wait_for([&] { return open_popup("ChangeNotStoredPopup") != nullptr; }, 30000);
    const QString recorder = window->get_fetch_device_text();
    holder.release();
    ASSERT_TRUE(told);
    EXPECT_EQ(told_not_stored(open_popup("ChangeNotStoredPopup")),
              QStringList{"Zdarzenia pobrane z rejestratora " + recorder +
                          " — pozostały w jego pamięci|Baza danych jest używana przez inny program. Spróbuj ponownie."});
    QStringList names;
    for (const auto& args : opened) names << args.at(0).toString();
    EXPECT_EQ(names, (QStringList{"FetchEventsPopup", "ChangeNotStoredPopup"})) << "no popup blames the link";
    EXPECT_EQ(open_popup("FetchEventsPopup"), nullptr);
    EXPECT_TRUE(stored_events().empty());
    driver.key(Qt::Key_Escape);
    ASSERT_TRUE(wait_for([&] { return open_popup("ChangeNotStoredPopup") == nullptr; }));

    ASSERT_EQ(fetch_all(), "summary");
    EXPECT_EQ(text_named("summary_line"), "Pobrano 3 zdarzeń z 1 rejestratorów.");
    EXPECT_EQ(stored_events(), std::vector<std::string>{"24:0A:C4:12:34:56:3"});
    close_popup();
}

// The file is held past the wait while the USB recorder's download is stored, and free again for
// the network recorder's: the green summary counts only the network recorder's events and names
// the USB recorder whose events were not stored and stayed in its memory; no popup follows it.
TEST_F(FetchRunWired, TheSummaryCountsOnlyWhatWasStoredAndNamesTheRecorderWhoseEventsWereNot) {
    add_cdc(0x56, 3, "Hala A");
    add_wifi(5);
    start();
    ASSERT_TRUE(recorders_listed());
    ASSERT_TRUE(wait_for([&] { return stored_alias("24:0A:C4:12:34:56") == "Hala A"; }));
    QSignalSpy opened(window.get(), &MainWindowInterface::popup_open_requested);
    HeldDatabase holder(app_folder() / "quorv.db");
    ASSERT_NO_FATAL_FAILURE(holder.hold());

    driver.click(driver.named("fetch_button"));
    // Held until the USB recorder's download is refused: the network recorder's finds the file free.
    const bool refused = wait_for([&] { return !window->get_fetch_not_stored_changes().isEmpty(); }, 30000);
    holder.release();
    ASSERT_TRUE(refused);
    ASSERT_TRUE(wait_for([&] { return driver.named("summary_line") != nullptr; }, 30000));
    EXPECT_EQ(text_named("summary_line"), "Pobrano 5 zdarzeń z 1 rejestratorów.");
    EXPECT_EQ(text_named("summary_not_stored_title"), "Nie zapisano w bazie danych");
    EXPECT_EQ(told_not_stored(open_popup("FetchEventsPopup"), "summary_not_stored_"),
              QStringList{"Zdarzenia pobrane z rejestratora K513W (Hala A) — pozostały w jego pamięci|"
                          "Baza danych jest używana przez inny program. Spróbuj ponownie."});
    EXPECT_EQ(stored_events(), std::vector<std::string>{"A1:B2:C3:D4:E5:F6:5"});
    close_popup();
    QStringList names;
    for (const auto& args : opened) names << args.at(0).toString();
    EXPECT_EQ(names, QStringList{"FetchEventsPopup"}) << "the summary told it all";

    ASSERT_EQ(fetch_all(), "summary");
    EXPECT_EQ(text_named("summary_line"), "Pobrano 8 zdarzeń z 2 rejestratorów.");
    EXPECT_EQ(driver.named("summary_not_stored_0"), nullptr) << "all stored: the summary alone";
    EXPECT_EQ(stored_events(), (std::vector<std::string>{"24:0A:C4:12:34:56:3", "A1:B2:C3:D4:E5:F6:5"}));
    close_popup();
}

}  // namespace
}  // namespace quorv::test
