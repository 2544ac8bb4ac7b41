// The event download run on real channels, the test playing the links and the database: the
// order of the recorders, what is registered under whom, and every way a run ends.
#include "controller/fetch_handlers.h"
#include "recorder_link_rig.h"
#include "support/log_capture.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <map>
#include <string>

namespace quorv::test {
namespace {

class FetchHandlers : public RecorderLinkRig {
public:
    void SetUp() override {
        RecorderLinkRig::SetUp();
        controller::register_fetch_handlers(context);
    }

    // The link delivered `rows` rows of `mac` (its MAC or network address).
    void downloaded(const QString& mac, int rows) {
        std::vector<FetchedEvent> events(static_cast<std::size_t>(rows), FetchedEvent{"2026-12-01T07:00:00Z", "Start", "RFID", "1"});
        window->global<UiReadState>().set_downloaded_events(events);
        window->set_fetched_events_count(rows);
        window->invoke_events_downloaded(mac);
    }
    // The database stored the batch.
    void stored(int rows) {
        window->set_fetched_events_count(rows);
        window->invoke_events_registered();
    }
    void failed(int read_so_far) {
        window->set_fetched_events_count(read_so_far);
        window->invoke_show_fetch_failed();
    }
};

TEST_F(FetchHandlers, ReadsUsbRowsInOrderThenRecordersOnlyOnTheNetwork) {
    add_row("AA:00:00:00:00:01", 2, "Hala");
    add_row("AA:00:00:00:00:02", 0);
    add_row("K512", 1, "", 512);
    discover("AA:00:00:00:00:01", "hala.local");       // attached too: read once, over USB
    discover("aa:00:00:00:00:01", "inna.local");       // another form of the MAC: a recorder of its own
    LogCapture log;

    window->fetch_all_clicked();
    EXPECT_EQ(sent(), std::vector<std::string>{"cdc ReadEvents AA:00:00:00:00:01"});
    EXPECT_TRUE(window->get_fetch_several_devices());
    EXPECT_EQ(window->get_fetch_device_text(), "K513W (Hala)");
    EXPECT_FALSE(window->get_fetch_over_network());
    downloaded("AA:00:00:00:00:01", 3);
    EXPECT_EQ(sent(), std::vector<std::string>{"db RegisterEvents AA:00:00:00:00:01 513 3"});
    stored(3);
    EXPECT_EQ(sent(), std::vector<std::string>{"hid ReadEvents K512"});
    EXPECT_EQ(window->get_fetched_events_count(), 0);
    failed(2);  // a failed read that is not the last goes on and keeps its count
    EXPECT_EQ(sent(), std::vector<std::string>{"wifi ReadEvents inna.local"});
    EXPECT_TRUE(window->get_fetch_over_network());
    downloaded("inna.local", 5);  // the WiFi thread names a recorder discovery dropped by its address
    EXPECT_EQ(sent(), std::vector<std::string>{"db RegisterEvents aa:00:00:00:00:01 0 5"});
    stored(5);

    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(window->get_fetch_finished());
    EXPECT_EQ(window->get_fetched_events_count(), 10);
    EXPECT_EQ(window->get_fetched_devices_count(), 3);
    EXPECT_EQ(opened(), QStringList{"FetchEventsPopup"});
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"[INFO] ReadEvents (CDC): AA:00:00:00:00:01",
                                                       "[INFO] ReadEvents (HID): K512",
                                                       "[INFO] WIFI: TX ReadEvents aa:00:00:00:00:01"}));
}

// Recorders whose cards go during the run (another program deleted their rows) are registered as
// the run found them: the model their card had at its start, over their link's kind of connection;
// one only discovery knows has no model (0) and the network's connection.
TEST_F(FetchHandlers, ARecorderWithoutACardIsRegisteredAsTheRunFoundIt) {
    add_row("AA:00:00:00:00:01", 2, "Hala");
    add_row("K512", 1, "", 512);
    discover("BB:00:00:00:00:09", "rampa.local");
    window->fetch_all_clicked();
    devices().set_connected_devices({});
    std::map<std::string, LinkedRecorder> registered;
    const auto registering = [&](const QString& link, const std::string& mac) {
        downloaded(link, 1);
        for (const db::DbCommand& command : DbChannel::sent())
            if (const auto* c = std::get_if<db::cmd::RegisterEvents>(&command)) registered[c->device_name] = c->recorder;
        stored(1);
        return registered.count(mac) ? registered.at(mac) : LinkedRecorder{99, 99, "not registered"};
    };
    EXPECT_EQ(registering("AA:00:00:00:00:01", "AA:00:00:00:00:01"), (LinkedRecorder{513, 2}));
    EXPECT_EQ(registering("K512", "K512"), (LinkedRecorder{512, 1}));
    EXPECT_EQ(registering("rampa.local", "BB:00:00:00:00:09"), (LinkedRecorder{0, 3}));
    EXPECT_TRUE(window->get_fetch_finished());
}

TEST_F(FetchHandlers, LateRowsAndAStartDuringARunChangeNothing) {
    add_row("AA:00:00:00:00:01", 2);
    add_row("AA:00:00:00:00:02", 2);
    downloaded("AA:00:00:00:00:01", 4);
    EXPECT_TRUE(sent().empty()) << "rows with no run are not registered";

    devices().invoke_fetch_device_events("AA:00:00:00:00:01");
    EXPECT_EQ(sent(), std::vector<std::string>{"cdc ReadEvents AA:00:00:00:00:01"});
    EXPECT_FALSE(window->get_fetch_several_devices());
    opened();
    LogCapture log;
    devices().invoke_fetch_device_events("AA:00:00:00:00:02");
    window->invoke_fetch_devices_start();
    EXPECT_TRUE(sent().empty()) << "a start while a recorder is read is refused";
    EXPECT_TRUE(opened().isEmpty()) << "the card's start refuses before opening the popup";
    downloaded("AA:00:00:00:00:02", 4);
    EXPECT_TRUE(sent().empty()) << "another recorder's rows are not registered";
    EXPECT_TRUE(log.contains("[INFO] Zdarzenia spoza bieżącego pobierania pominięte: AA:00:00:00:00:02"));

    downloaded("AA:00:00:00:00:01", 2);
    EXPECT_EQ(sent(), std::vector<std::string>{"db RegisterEvents AA:00:00:00:00:01 513 2"});
    stored(2);
    EXPECT_TRUE(window->get_fetch_finished());
    EXPECT_EQ(window->get_fetched_events_count(), 2);
    EXPECT_EQ(window->get_fetched_devices_count(), 1);
}

TEST_F(FetchHandlers, RunsThatCannotAdvanceEndInTheFailurePopup) {
    struct Case {
        const char* name;
        std::function<void(FetchHandlers&)> start;
        QString title_text;  // fetch_device_text at the end
    };
    const std::vector<Case> cases{
        {"card start without a link",
         [](FetchHandlers& t) { t.devices().invoke_fetch_device_events("AA:00:00:00:00:01"); }, "K513W (Hala)"},
        {"all-recorders start finds none", [](FetchHandlers& t) { t.window->fetch_all_clicked(); }, ""},
        {"ReadEvents cannot be sent",
         [](FetchHandlers& t) {
             t.add_row("AA:00:00:00:00:01", 2, "Hala");
             end(t.cdc);
             t.window->fetch_all_clicked();
         },
         "K513W (Hala)"},
        {"RegisterEvents cannot be sent",
         [](FetchHandlers& t) {
             t.add_row("AA:00:00:00:00:01", 2, "Hala");
             t.window->fetch_all_clicked();
             end(t.channel);
             t.downloaded("AA:00:00:00:00:01", 3);
         },
         "K513W (Hala)"},
    };
    for (const Case& c : cases) {
        start_again();
        add_row("AA:00:00:00:00:01", 0, "Hala");
        devices().set_connected_devices({devices().get_connected_devices().at(0)});
        window->set_fetch_device_text("");
        c.start(*this);
        run_posted();
        sent();
        EXPECT_EQ(opened(), (QStringList{"FetchEventsPopup", "FetchFailedPopup"})) << c.name;
        EXPECT_FALSE(window->get_fetch_finished()) << c.name;
        EXPECT_TRUE(window->get_refresh_timer_running()) << c.name;
        EXPECT_EQ(window->get_fetch_device_text(), c.title_text) << c.name;

        // The run is over: a new one starts.
        add_row("K512", 1, "", 512);
        devices().invoke_fetch_device_events("K512");
        EXPECT_EQ(sent(), std::vector<std::string>{"hid ReadEvents K512"}) << c.name;
    }
}

TEST_F(FetchHandlers, ReadSendFailuresAreLoggedWithTheirLink) {
    add_row("K512", 1, "", 512);
    discover("AA:00:00:00:00:02", "b.local");
    end(hid);
    end(wifi);
    LogCapture log;
    window->fetch_all_clicked();
    run_posted();  // the first failure moves on to the WiFi recorder on a later turn
    run_posted();
    EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania ReadEvents (HID): "));
    EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania WiFi ReadEvents: "));
    EXPECT_EQ(opened(), (QStringList{"FetchEventsPopup", "FetchFailedPopup"}));
    EXPECT_EQ(window->get_fetched_devices_count(), 2);
}

TEST_F(FetchHandlers, AnUnstoredBatchCountsOnlyWhatWasStoredAndIsToldAsTheDatabasesFailure) {
    add_row("AA:00:00:00:00:01", 2);
    add_row("AA:00:00:00:00:02", 2, "Biuro");
    UiDbSink sink(ui_poster(*window));
    const QString first = "Zdarzenia pobrane z rejestratora K513W (MAC:AA:00:00:00:00:01) — pozostały w jego pamięci";
    const QString held = "Baza danych jest używana przez inny program. Spróbuj ponownie.";

    // The database stored none of the first recorder's batch, all of the second's: the summary
    // counts the second alone and names the first, the popup of the changes not stored waits for none.
    window->fetch_all_clicked();
    sent();
    downloaded("AA:00:00:00:00:01", 3);
    ASSERT_TRUE(sink.events_not_stored("AA:00:00:00:00:01", 0, 3, {true, "database is locked"}));
    run_posted();
    EXPECT_EQ(sent(), (std::vector<std::string>{"cdc ReadEvents AA:00:00:00:00:02", "db RegisterEvents AA:00:00:00:00:01 513 3"}));
    downloaded("AA:00:00:00:00:02", 4);
    stored(4);
    EXPECT_TRUE(window->get_fetch_finished());
    EXPECT_EQ(window->get_fetched_events_count(), 4);
    EXPECT_EQ(window->get_fetched_devices_count(), 1);
    EXPECT_EQ(window->get_fetch_not_stored_changes(), QStringList{first});
    EXPECT_EQ(window->get_fetch_not_stored_reasons(), QStringList{held});
    EXPECT_EQ(opened(), QStringList{"FetchEventsPopup"});

    // A batch stored in part: the summary counts the rows stored and says how many of all.
    devices().invoke_fetch_device_events("AA:00:00:00:00:02");
    sent();
    downloaded("AA:00:00:00:00:02", 5);
    ASSERT_TRUE(sink.events_not_stored("AA:00:00:00:00:02", 2, 5, {false, "disk I/O error"}));
    run_posted();
    EXPECT_TRUE(window->get_fetch_finished());
    EXPECT_EQ(window->get_fetched_events_count(), 2);
    EXPECT_EQ(window->get_fetched_devices_count(), 1);
    EXPECT_EQ(window->get_fetch_not_stored_changes(),
              QStringList{"Zdarzenia pobrane z rejestratora K513W (Biuro) — zapisano 2 z 5, wszystkie pozostały w jego pamięci"});
    EXPECT_EQ(window->get_fetch_not_stored_reasons(), QStringList{"Baza danych zgłosiła błąd: disk I/O error"});
    EXPECT_EQ(opened(), QStringList{"FetchEventsPopup"});
}

// Nothing of the run stored: it ends in the database's popup, not in the one that blames the link.
TEST_F(FetchHandlers, ARunThatStoredNothingEndsInTheDatabasesPopup) {
    add_row("AA:00:00:00:00:01", 2);
    UiDbSink sink(ui_poster(*window));
    devices().invoke_fetch_device_events("AA:00:00:00:00:01");
    sent();
    downloaded("AA:00:00:00:00:01", 3);
    ASSERT_TRUE(sink.events_not_stored("AA:00:00:00:00:01", 0, 3, {true, "database is locked"}));
    run_posted();
    EXPECT_EQ(opened(), (QStringList{"FetchEventsPopup", "ChangeNotStoredPopup"}));
    EXPECT_EQ(window->get_not_stored_changes(),
              QStringList{"Zdarzenia pobrane z rejestratora K513W (MAC:AA:00:00:00:00:01) — pozostały w jego pamięci"});
    EXPECT_EQ(window->get_not_stored_reasons(), QStringList{"Baza danych jest używana przez inny program. Spróbuj ponownie."});
    EXPECT_FALSE(window->get_fetch_finished());
    EXPECT_TRUE(window->get_refresh_timer_running());
    sent();
    devices().invoke_fetch_device_events("AA:00:00:00:00:01");
    EXPECT_EQ(sent(), std::vector<std::string>{"cdc ReadEvents AA:00:00:00:00:01"}) << "the run is over";
}

// A run whose last read fails after a batch the database refused tells both.
TEST_F(FetchHandlers, AFailedLastReadKeepsTheRefusedBatchTold) {
    add_row("AA:00:00:00:00:01", 2);
    add_row("AA:00:00:00:00:02", 2);
    UiDbSink sink(ui_poster(*window));
    window->fetch_all_clicked();
    sent();
    downloaded("AA:00:00:00:00:01", 3);
    ASSERT_TRUE(sink.events_not_stored("AA:00:00:00:00:01", 0, 3, {false, "disk I/O error"}));
    run_posted();
    EXPECT_EQ(opened(), QStringList{"FetchEventsPopup"});
    failed(0);
    EXPECT_EQ(opened(), (QStringList{"FetchFailedPopup", "ChangeNotStoredPopup"}));
    EXPECT_EQ(window->get_not_stored_changes(),
              QStringList{"Zdarzenia pobrane z rejestratora K513W (MAC:AA:00:00:00:00:01) — pozostały w jego pamięci"});
    EXPECT_EQ(window->get_not_stored_reasons(), QStringList{"Baza danych zgłosiła błąd: disk I/O error"});
}

}  // namespace
}  // namespace quorv::test
