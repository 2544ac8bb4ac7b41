// A reader with the wrong format: the question in the popup, the reconfiguration with the exact
// reports, refusals (also by a question the user asked for in its place), a failed verification
// and a settings request while the check waits.
#include "reader_rig.h"

#include "contract/shared_globals.h"
#include "controller/close_handlers.h"
#include "controller/handler_context.h"
#include "keyboard_rfid/reader_reports.h"
#include "support/quick_driver.h"

namespace quorv::test {
namespace {

// Takes a simulated reader with a wrong status through the whole flow: the status check, the
// question in the popup, the write and its verification. Text lines stand for the listener's
// input, keys and clicks for the user. The results are read from the tile, the log and the reports
// that reached the reader. As the work runs beside the test, each step waits for a log line or a
// tile text before the next one, and an absence is checked only after such a wait.
struct KeyboardReaderConsent : ReaderRig {
    // A present reader whose status shows another format; returns once the question is shown.
    void start_wrong_reader() {
        // Set before the reader is attached and announced, as the check asks for the status right
        // away. The flags are 0x05 where 0x07 is expected; the second byte is already right.
        reader.set_status(0x05, 0x00);
        reader.attach(*hid, "/dev/hidraw-k620-");
        // 4 is the key of this connection; the typed tags and the settings requests below refer to
        // it.
        start(std::string("present 4 ") + reader_name + "\n");
        ASSERT_TRUE(wait_for([&] { return popup_open("KeyboardReaderConfigPopup"); }));
        EXPECT_EQ(tile_status(), "Format danych niepoprawny");
        EXPECT_TRUE(settings_button()->isEnabled());
        EXPECT_TRUE(log.contains("[INFO] [keyboard_rfid] Czytnik ma nieprawidłowy format wyjścia — pytam użytkownika o "
                                 "zgodę na rekonfigurację."));
    }
    // Counts the questions raised, including one that still waits to be shown.
    int ticks() { return app->global<UiKeyboardReader>().get_config_open_tick(); }
};

TEST_F(KeyboardReaderConsent, ReturnWritesTheConfigurationAndVerifiesIt) {
    start_wrong_reader();
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format danych poprawny"; }));
    EXPECT_TRUE(wait_log("[INFO] [keyboard_rfid] Czytnik przekonfigurowany — ma teraz prawidłowy format wyjścia."));
    EXPECT_FALSE(popup_open("KeyboardReaderConfigPopup"));

    std::vector<std::string> seen;
    for (const auto& e : reader.events()) seen.push_back(e.what);
    // Each status query opens the reader twice, once to send the request and once to fetch the
    // reply. The write sends its report and fetches the reply on the same opening.
    EXPECT_EQ(seen, (std::vector<std::string>{"open 1", "set", "open 1", "get 1",           // the check's query
                                              "open 0", "open 1", "set", "get 2",           // the write
                                              "open 1", "set", "open 1", "get 1"}));        // its verification
    EXPECT_EQ(report_names(), (std::vector<std::string>{"set status", "get 1", "set config", "get 2", "set status",
                                                        "get 1"}));
    // The positions used below follow from the list above: 5 is the opening for the write, 6 the
    // written report, 7 its reply and 9 the first report of the verification.
    const auto events = reader.events();
    // The report is compared in its padded form, as it goes to the device.
    const auto config = keyboard_rfid::pad_report(keyboard_rfid::reader_config_write);
    EXPECT_EQ(events[6].bytes, std::vector<std::uint8_t>(config.begin(), config.end()));
    EXPECT_GE(events[6].at - events[5].at, 30ms) << "the pause after opening for the write";
    EXPECT_GE(events[9].at - events[7].at, 50ms) << "the pause before the verification";

    // With the program marked as inactive, the tag must still be read and logged.
    context.app_active->store(false);
    write(typed_tag(4, "00AB12CD34"));
    EXPECT_TRUE(wait_log("odczytał kartę: 00AB12CD34")) << "the full mode after a reconfiguration";
}

TEST_F(KeyboardReaderConsent, EscapeLeavesTheReaderInactiveUntilTheSettingsButtonFixesIt) {
    start_wrong_reader();
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(wait_log("[INFO] [keyboard_rfid] Użytkownik NIE zgodził się — odczyty z tego podłączenia będą ignorowane."));
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format nieprawidłowy - czytnik nieaktywny"; }));
    EXPECT_TRUE(settings_button()->isEnabled());
    EXPECT_EQ(report_names(), (std::vector<std::string>{"set status", "get 1"})) << "nothing written";
    // Sent while the reader is declined. That it was ignored is checked at the end, once a later
    // tag has been logged, because by then this one would have been logged too.
    write(typed_tag(4, "1111111111"));

    // A key of another connection does nothing.
    app->global<UiDevices>().invoke_keyboard_reader_settings("99");
    click(settings_button());
    ASSERT_TRUE(wait_for([&] { return popup_open("KeyboardReaderConfigPopup"); }));
    // One question from the check and one from the button; a reaction to the key 99 would have
    // made it three.
    EXPECT_EQ(ticks(), 2);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(wait_log("[INFO] [keyboard_rfid] Czytnik przekonfigurowany (przycisk „Ustawienia”) — ma teraz prawidłowy "
                         "format wyjścia."));
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format danych poprawny"; }));
    // With the right format there is nothing left to set, so the button is off.
    EXPECT_FALSE(settings_button()->isEnabled());

    write(typed_tag(4, "2222222222"));
    ASSERT_TRUE(wait_log("odczytał kartę: 2222222222"));
    EXPECT_FALSE(log.contains("odczytał kartę: 1111111111")) << "tags of the declined reader are ignored";
}

// Closing the window while an update waits asks whether to install it, in place of the reader's
// question: that one is answered no, and nothing is written to the reader.
TEST_F(KeyboardReaderConsent, TheCloseWithUpdateQuestionInPlaceOfTheQuestionAnswersNoAndWritesNothing) {
    start_wrong_reader();
    // The setting, the version and the flag together make the close handler ask about the update
    // instead of closing.
    app->global<UiSettings>().set_auto_update(true);
    app->global<UiUpdate>().set_latest_version("4.1.17");
    app->global<UiUpdate>().set_update_available(true);
    controller::HandlerContext handlers;
    handlers.window = app.get();
    controller::register_close_handlers(handlers);

    // The close is held back by the update question, so the window is still visible below.
    window->close();
    ASSERT_TRUE(wait_log("[INFO] [keyboard_rfid] Użytkownik NIE zgodził się — odczyty z tego podłączenia będą ignorowane."));
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format nieprawidłowy - czytnik nieaktywny"; }));
    EXPECT_TRUE(window->isVisible());
    // Exactly one popup is open: the new question has replaced the reader's and does not stand on
    // top of it.
    EXPECT_EQ(open_popups(), QStringList{"CloseUpdatePopup"});
    EXPECT_TRUE(settings_button()->isEnabled());
    EXPECT_EQ(report_names(), (std::vector<std::string>{"set status", "get 1"})) << "nothing written";

    lay_out();
    click(popup("CloseUpdatePopup")->findChild<QQuickItem*>("close_without_install_button"));
    ASSERT_TRUE(wait_for([&] { return !window->isVisible(); }));
    // The listener finishes its work before the checks, so a question raised late would still be
    // caught.
    ASSERT_TRUE(listener_caught_up());
    EXPECT_TRUE(open_popups().isEmpty()) << "the reader's question does not come back";
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(report_names(), (std::vector<std::string>{"set status", "get 1"}));
}

TEST_F(KeyboardReaderConsent, AFailedVerificationLeavesTheReaderDeclined) {
    // The reader accepts the write but keeps its old format, so only the status query after it
    // shows that nothing changed.
    reader.set_faults({.keep_format_on_write = true});
    start_wrong_reader();
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(wait_log("[WARN] [keyboard_rfid] Po zapisie konfiguracji status wciąż niepoprawny: flags=0x05 "
                         "(oczekiwano 0x07), format=0x00 (oczekiwano 0x00)"));
    EXPECT_TRUE(wait_log("[ERROR] [keyboard_rfid] Zapis nowej konfiguracji nieudany albo nie potwierdzony."));
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format nieprawidłowy - czytnik nieaktywny"; }));
    EXPECT_TRUE(settings_button()->isEnabled());
    write(typed_tag(4, "1111111111") + "sleep 50\n");
    // A missing log line proves something only once the listener has got past the tag.
    ASSERT_TRUE(listener_caught_up());
    EXPECT_FALSE(log.contains("odczytał kartę"));
}

TEST_F(KeyboardReaderConsent, ASettingsRequestWhileTheCheckWaitsTakesTheAnswer) {
    start_wrong_reader();
    // The request is for the connection whose question is still open. That question ends as
    // refused and a second one is raised for the button.
    app->global<UiDevices>().invoke_keyboard_reader_settings("4");
    ASSERT_TRUE(wait_log("[keyboard_rfid] Użytkownik NIE zgodził się — odczyty z tego podłączenia będą ignorowane."))
        << "the check carries on as refused";
    // Both conditions are needed: an open popup alone could still be the first one, and the tick
    // alone does not show that the second is visible.
    ASSERT_TRUE(wait_for([&] { return ticks() == 2 && popup_open("KeyboardReaderConfigPopup"); }));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(wait_log("Czytnik przekonfigurowany (przycisk „Ustawienia”) — ma teraz prawidłowy format wyjścia."));
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format danych poprawny"; }));
    // The check's own success message must be missing, since the one write belongs to the settings
    // request.
    EXPECT_FALSE(log.contains("[keyboard_rfid] Czytnik przekonfigurowany — ma teraz"));
    EXPECT_EQ(app->global<UiDevices>().get_keyboard_reader_rows().rows().at(0),
              (UiReaderRow{"4", "Czytnik RFID K620", true, false, false, false}));
}

TEST_F(KeyboardReaderConsent, AResultMeanwhileWaitsUntilTheQuestionIsAnswered) {
    start_wrong_reader();
    app->invoke_show_time_sync("OK_TIME_SYNC", "K513W (Biuro)");  // a recorder's result meanwhile
    ASSERT_TRUE(queued_work_done());
    // A result from the program does not push the question aside, unlike the user's own request to
    // close the window.
    EXPECT_EQ(open_popups(), QStringList{"KeyboardReaderConfigPopup"}) << "the question stays";
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(wait_log("[INFO] [keyboard_rfid] Czytnik przekonfigurowany — ma teraz prawidłowy format wyjścia."));
    // The result was kept while the question was open and is shown after the answer, not lost.
    ASSERT_TRUE(wait_for([&] { return popup_open("TimeSyncPopup"); })) << "then the result is shown";
    EXPECT_FALSE(popup_open("KeyboardReaderConfigPopup"));
}

TEST_F(KeyboardReaderConsent, ATagReadWhileTheQuestionIsOpenIsAskedAboutOnceItIsAnswered) {
    start_wrong_reader();
    // The reader itself, read while the program is active, twice: once the second read is logged
    // the first one has been posted to the window.
    const std::string read = "odczytał kartę: 00AB12CD34";
    write(typed_tag(4, "00AB12CD34") + typed_tag(4, "00AB12CD34"));
    ASSERT_TRUE(wait_for([&] { return log.count(read) == 2; }));
    // Delivers the first read to the window now, so the checks below see what it does while the
    // question is open.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(open_popups(), QStringList{"KeyboardReaderConfigPopup"}) << "the question stays";
    // Had the tag's popup taken the place of the question, the reader would have been logged as
    // refused.
    EXPECT_FALSE(log.contains("Użytkownik NIE zgodził się"));

    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(wait_log("[INFO] [keyboard_rfid] Czytnik przekonfigurowany — ma teraz prawidłowy format wyjścia."));
    ASSERT_TRUE(wait_for([&] { return popup_open("NewTagPopup"); })) << "then the tag is asked about";
    EXPECT_EQ(app->global<UiReadState>().get_new_tag_token(), "00AB12CD34");
    QTest::keyClick(window, Qt::Key_Escape);
    // A second question queued for the same tag would appear after Escape, and the list would not
    // stay empty.
    ASSERT_TRUE(wait_for([&] { return open_popups().isEmpty(); })) << "once for the tag read twice";
}

TEST_F(KeyboardReaderConsent, TheQuestionRaisedWhileAFormIsTypedIntoWaitsForTheForm) {
    // Started without a reader, so that the form is open and has the focus before any question can
    // come.
    start();
    auto& workers = app->global<UiWorkers>();
    workers.set_add_worker_open_tick(workers.get_add_worker_open_tick() + 1);
    QQuickItem* row = nullptr;
    // The assignment inside the condition keeps the row found by the last try for use after the
    // wait.
    ASSERT_TRUE(wait_for([&] { return (row = window->findChild<QQuickItem*>("position_row")) != nullptr; }));
    auto* position = qvariant_cast<QQuickItem*>(row->property("edit"));
    click(position);
    const QuickDriver keys(window);
    keys.type("Kier");

    reader.set_status(0x05, 0x00);
    reader.attach(*hid, "/dev/hidraw-k620-");
    write(std::string("arrive 4 ") + reader_name + "\n");
    // The tick rises as soon as the check asks, even though the popup is held back; this tells a
    // waiting question from one that was never raised.
    ASSERT_TRUE(wait_for([&] { return ticks() == 1; })) << "the reader asks";
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(popup_open("KeyboardReaderConfigPopup")) << "the form keeps the keys";
    // Had the popup taken the focus, these letters would be missing and the field would still read
    // Kier.
    keys.type("ownik");
    EXPECT_EQ(position->property("text").toString().toStdString(), "Kierownik");

    // This Escape closes the form and is not taken as an answer: the question comes afterwards and
    // can still be accepted.
    QTest::keyClick(window, Qt::Key_Escape);  // the form is left
    ASSERT_TRUE(wait_for([&] { return popup_open("KeyboardReaderConfigPopup"); })) << "then the question comes";
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(wait_log("[INFO] [keyboard_rfid] Czytnik przekonfigurowany — ma teraz prawidłowy format wyjścia."));
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format danych poprawny"; }));
}

TEST_F(KeyboardReaderConsent, AReaderGoneBetweenRequestAndReplyFailsTheCheck) {
    // start_wrong_reader() is not used here, because it waits for a question that never comes in
    // this case.
    reader.set_faults({.gone_after_request = true});
    reader.attach(*hid, "/dev/hidraw-k620-");
    start(std::string("present 4 ") + reader_name + "\n");
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Nawiązywanie połączenia nie powiodło się"; }));
    // The query opens the reader again to fetch the reply, so a reader that has gone shows up as a
    // failed opening. The path is the prefix given to attach() with 1 added.
    EXPECT_TRUE(log.contains("[ERROR] [keyboard_rfid] CreateFileW nieudane dla /dev/hidraw-k620-1: No such device"));
    // Without a status the format is unknown, so the user is not asked to change it.
    EXPECT_FALSE(popup_open("KeyboardReaderConfigPopup"));
}

}  // namespace
}  // namespace quorv::test
