// The real listener and format check threads against a simulated reader: the tile's looks,
// the listening modes, the reports sent, plugging and unplugging, and typed tags.
#include "reader_rig.h"

#include "contract/shared_globals.h"
#include "keyboard_rfid/reader_reports.h"

namespace quorv::test {
namespace {

using KeyboardReaderThreads = ReaderRig;

TEST_F(KeyboardReaderThreads, CorrectReaderShowsCheckingThenCorrectAndListensInTheBackground) {
    reader.set_status(0x07, 0x00);
    // The checking look asserted further down exists only until the check ends, so the 150ms given
    // here is what leaves room to observe it.
    reader.attach(*hid, "/dev/hidraw-k620-", 150ms);
    // The ordinary keyboard is listed first, under handle 1, so the single tile and its key "4"
    // show that a device is picked by what it is and not by its position.
    start(std::string("present 1 ") + keyboard_name + "\npresent 4 " + reader_name + "\n");

    ASSERT_TRUE(wait_log("[keyboard_rfid] Już podłączone przy starcie, pasujące do VID/PID (uchwyt HANDLE(0x4)): " +
                         std::string(reader_name)));
    // Only the tile's appearance is waited for. The title, empty status and disabled button are
    // then read at once, so they hold only while the check is still running.
    ASSERT_TRUE(wait_for([&] { return tile_count() == 1; }));
    EXPECT_EQ(tile_title(), "Czytnik RFID K620 — nawiązywanie połączenia");
    EXPECT_EQ(tile_status(), "") << "no status line while checking";
    EXPECT_FALSE(settings_button()->isEnabled());
    EXPECT_DOUBLE_EQ(settings_button()->opacity(), 0.45);
    EXPECT_TRUE(log.contains("[keyboard_rfid] Wykryto czytnik RFID (klawiatura) — sprawdzam format wyjścia w tle."));

    // This wait is the barrier for the second half: once the status text is there, the title, the
    // button and the row can be read without further waiting.
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format danych poprawny"; }));
    EXPECT_EQ(tile_title(), "Czytnik RFID K620");
    EXPECT_FALSE(settings_button()->isEnabled());
    EXPECT_TRUE(wait_log("[keyboard_rfid] Czytnik ma już poprawny format wyjścia."));
    EXPECT_FALSE(popup_open("KeyboardReaderConfigPopup"));
    const auto rows = app->global<UiDevices>().get_keyboard_reader_rows().rows();
    ASSERT_EQ(rows.size(), 1u);
    // After the key and the name come four flags: format correct, connection failed, still
    // checking, reader inactive. A finished good check leaves only the first one set.
    EXPECT_EQ(rows[0], (UiReaderRow{"4", "Czytnik RFID K620", true, false, false, false}));

    // One status query: the padded request, then a reply read through its own opening.
    const auto events = reader.events();
    // Four events mean exactly one query. The device is opened twice, once to send the request and
    // once to fetch the reply, so a retry or a second check would change the count.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].what, "open 1");
    EXPECT_EQ(events[1].what, "set");
    const auto request = keyboard_rfid::pad_report(keyboard_rfid::reader_status_request);
    EXPECT_EQ(events[1].bytes, std::vector<std::uint8_t>(request.begin(), request.end()));
    EXPECT_EQ(events[2].what, "open 1");
    EXPECT_EQ(events[3].what, "get 1");
    // Only a lower bound is checked, so a slow machine cannot fail it; the gap is measured from
    // the request being set to the reply being fetched.
    EXPECT_GE(events[3].at - events[1].at, 20ms) << "the pause inside the query";

    // Full mode: tags are taken while the program is not the active application.
    context.app_active->store(false);
    write(typed_tag(4, "00AB12CD34"));
    EXPECT_TRUE(wait_log("Czytnik RFID (klawiatura) odczytał kartę: 00AB12CD34"));
    // No tags were put into UiTags in this test, so the token is unknown and takes the new-tag
    // path. The device stays empty for a typed tag.
    EXPECT_TRUE(wait_for([&] { return popup_open("NewTagPopup"); }));
    EXPECT_EQ(app->global<UiReadState>().get_new_tag_token(), "00AB12CD34");
    EXPECT_EQ(app->global<UiReadState>().get_new_tag_device(), "");
}

TEST_F(KeyboardReaderThreads, NoConfigurationInterfaceFailsTheCheckButTagsAreTakenInLightModeWhileActive) {
    reader.attach(*hid, "/dev/hidraw-k620-", std::nullopt);
    start();
    // The reader arrives after the start here, instead of being present at it, which gives the
    // other log line; the handle shows up there in hexadecimal as 0x9.
    write(std::string("arrive 9 ") + reader_name + "\n");
    ASSERT_TRUE(wait_log("[keyboard_rfid] Podłączenie pasujące do VID/PID (uchwyt HANDLE(0x9)): " + std::string(reader_name)));
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Nawiązywanie połączenia nie powiodło się"; }));
    EXPECT_TRUE(log.contains("[WARN] [keyboard_rfid] Nie udało się nawiązać połączenia z interfejsem konfiguracyjnym "
                             "czytnika w 300ms."));
    EXPECT_EQ(tile_title(), "Czytnik RFID K620");
    EXPECT_FALSE(settings_button()->isEnabled());
    // With no interface to open, the check must give up without a single open, set or get reaching
    // the simulated reader.
    EXPECT_TRUE(reader.events().empty());

    // Light mode: an inactive program ignores the reader's tags, an active one takes them.
    context.app_active->store(false);
    write(typed_tag(9, "1111111111"));
    write("sleep 50\n");
    // The listener must have handled the first tag before the program is marked active again.
    // Without this wait the tag could be judged under the new flag and be taken, failing the test
    // at random.
    ASSERT_TRUE(listener_caught_up());
    context.app_active->store(true);
    write(typed_tag(9, "2222222222"));
    // Waiting for the second tag first gives the negative check below its meaning: the earlier tag
    // was already dealt with by then and left no line.
    ASSERT_TRUE(wait_log("odczytał kartę: 2222222222"));
    EXPECT_FALSE(log.contains("odczytał kartę: 1111111111"));
}

TEST_F(KeyboardReaderThreads, UnpluggingRemovesTheTileAndAReplugIsANewConnection) {
    reader.attach(*hid, "/dev/hidraw-k620-");
    start(std::string("present 4 ") + reader_name + "\n");
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format danych poprawny"; }));

    // An ordinary keyboard's removal changes nothing.
    write(std::string("arrive 5 ") + keyboard_name + "\nremove 5\n");
    // Nothing visible follows from a keyboard's removal, so there is no change to wait for. The
    // listener has to catch up first, or the checks below would pass before it had read the lines.
    ASSERT_TRUE(listener_caught_up());
    EXPECT_EQ(tile_count(), 1);
    EXPECT_FALSE(log.contains("odłączony"));

    write("remove 4\n");
    ASSERT_TRUE(wait_log("[keyboard_rfid] Czytnik RFID (klawiatura) odłączony — usuwam kafelek."));
    ASSERT_TRUE(wait_for([&] { return tile_count() == 0; }));

    write(std::string("arrive 6 ") + reader_name + "\n");
    ASSERT_TRUE(wait_for([&] { return tile_count() == 1; }));
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format danych poprawny"; }));
    const auto rows = app->global<UiDevices>().get_keyboard_reader_rows().rows();
    ASSERT_EQ(rows.size(), 1u);
    // The replugged reader comes under a new handle, and the row's key follows it: "6" and no
    // longer "4".
    EXPECT_EQ(rows[0].reader_key, "6");
    // One line per connection: the format is checked again after the replug and the earlier result
    // is not reused.
    EXPECT_EQ(log.count("[keyboard_rfid] Czytnik ma już poprawny format wyjścia."), 2u);
}

TEST_F(KeyboardReaderThreads, OnlyTheFirstReaderIsServed) {
    reader.attach(*hid, "/dev/hidraw-k620-");
    start(std::string("present 4 ") + reader_name + "\npresent 5 " + reader_name + "\n");
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format danych poprawny"; }));
    // The present second reader, then a duplicate arrival notice of the first.
    write(std::string("arrive 4 ") + reader_name + "\n");
    // The two lines come from different paths: one from handle 5, present at the start, the other
    // from the repeated arrival of handle 4, which is already served. Both must leave the tile as
    // it is.
    ASSERT_TRUE(wait_for([&] {
        return log.count("[keyboard_rfid] Wykryto kolejny czytnik RFID (klawiatura), ale obsługujemy tylko jeden naraz "
                         "— ignoruję.") == 2;
    }));
    EXPECT_EQ(tile_count(), 1);
    EXPECT_EQ(app->global<UiDevices>().get_keyboard_reader_rows().rows().at(0).reader_key, "4");

    // The second reader's keys are ignored; the served reader's are taken.
    write(typed_tag(5, "5555555555") + typed_tag(4, "4444444444"));
    ASSERT_TRUE(wait_log("odczytał kartę: 4444444444"));
    EXPECT_FALSE(log.contains("odczytał kartę: 5555555555"));
    // Once the served one goes, any reader's keys count again.
    write("remove 4\n" + typed_tag(5, "5555555555"));
    EXPECT_TRUE(wait_log("odczytał kartę: 5555555555"));
    // Handle 5 is still plugged in, yet it does not inherit the tile: its keys are taken, but no
    // row is made for it.
    EXPECT_TRUE(wait_for([&] { return tile_count() == 0; }));
}

TEST_F(KeyboardReaderThreads, AKnownTagSelectsTagAndWorkerWithoutAPopup) {
    reader.attach(*hid, "/dev/hidraw-k620-");
    start(std::string("present 4 ") + reader_name + "\n");
    auto& tags = app->global<UiTags>();
    auto& workers = app->global<UiWorkers>();
    // The known tag stands second in both lists and its last field, 2, equals the id of the worker
    // who is also second. Expecting index 1 for both therefore cannot be met by simply selecting
    // the first row.
    tags.set_all_tags({{"00000000AA", "", false}, {"00AB12CD34", "Nowak Anna", true, 2}});
    tags.set_visible_tags({{"00000000AA", "", false}, {"00AB12CD34", "Nowak Anna", true, 2}});
    UiWorkerRow kowalski, nowak;
    kowalski.id = 1;
    kowalski.full_name = "Kowalski Jan";
    nowak.id = 2;
    nowak.full_name = "Nowak Anna";
    workers.set_visible_workers({kowalski, nowak});
    ASSERT_TRUE(wait_for([&] { return tile_status() == "Format danych poprawny"; }));

    write(typed_tag(4, "00AB12CD34"));
    ASSERT_TRUE(wait_for([&] { return tags.get_selected_tag_index() == 1; }));
    EXPECT_EQ(workers.get_selected_worker_index(), 1);
    // A popup could still be waiting in the queue after the selection changes, so the queue is
    // drained before checking that none is open.
    ASSERT_TRUE(queued_work_done());
    EXPECT_TRUE(open_popups().isEmpty());

    // A token absent from the lists must still open the popup, which shows that the silence above
    // came from the match and not from a popup that never opens.
    write(typed_tag(4, "ABCDEF0123"));
    ASSERT_TRUE(wait_for([&] { return popup_open("NewTagPopup"); }));
    EXPECT_EQ(app->global<UiReadState>().get_new_tag_token(), "ABCDEF0123");
    EXPECT_EQ(app->global<UiReadState>().get_new_tag_device(), "");
}

}  // namespace
}  // namespace quorv::test
