// The CDC results applied to the real globals of a main window.
#include "contract/app_window.h"
#include "controller/handler_context.h"
#include "controller/recorder_list_handlers.h"
#include "ui_update/recorder_rows.h"
#include "ui_update/window_cdc_results.h"

#include <gmock/gmock.h>

namespace quorv::usb {
namespace {

using ::testing::ElementsAre;

const std::string kMac = "24:0A:C4:12:34:56";

// Only the key differs between rows; the remaining fields keep their defaults, which the tests
// rely on for empty texts and cleared flags.
UiDeviceRow stored_row(const std::string& mac) {
    UiDeviceRow row;
    row.mac = mac;
    row.model_number = 513;
    row.connection = 2;
    return row;
}

// The five card bytes occupy registers 11 to 15 and the others are zero, so an all-zero card gives
// the same registers as no card at all.
RecorderRegisters registers_with_card(std::array<std::uint8_t, 5> card) {
    RecorderRegisters r{};
    std::copy(card.begin(), card.end(), r.begin() + 11);
    return r;
}

// Holds a window with two known recorders, the channel ends and the results under test. Member
// order matters: results is initialised from db.first, so db has to be declared before it, and on
// destruction results goes before the channels and the window.
struct ResultsRig : ::testing::Test {
    // The window comes first because the handlers are registered on it and the rows live in its
    // globals. The context gets a plain pointer; the rig stays the owner.
    void SetUp() override {
        std::string error;
        window = AppWindow::create(error);
        ASSERT_TRUE(window) << error;
        controller::HandlerContext context;
        context.wifi = wifi.first;
        context.db = db.first;
        context.window = window.get();
        controller::register_recorder_list_handlers(context);
        // Row 0 is keyed by a MAC and row 1 by the text K513W. The tests use that second key as
        // the other recorder whose results must not reach a form opened for the first.
        devices().set_connected_devices({stored_row(kMac), stored_row("K513W")});
    }
    UiDevices& devices() { return window->global<UiDevices>(); }
    // at() throws for a missing row instead of reading past the end. Tests call this again after
    // each result to see the current list.
    const UiDeviceRow& row(std::size_t i) { return devices().get_connected_devices().at(i); }
    // Takes out what has been sent so far and ends at the first empty receive, so a second call
    // returns only commands sent after the first.
    std::vector<db::DbCommand> db_commands() {
        std::vector<db::DbCommand> out;
        while (auto c = db.second.try_recv()) out.push_back(std::move(*c));
        return out;
    }

    std::unique_ptr<AppWindow> window;
    std::pair<Sender<db::DbCommand>, Receiver<db::DbCommand>> db = make_channel<db::DbCommand>();
    std::pair<Sender<wifi::WifiCommand>, Receiver<wifi::WifiCommand>> wifi = make_channel<wifi::WifiCommand>();
    // Each closure runs at once on this (the UI) thread.
    std::shared_ptr<CdcResults> results = window_cdc_results(
        [this](UiClosure closure) {
            // The window is dereferenced when a closure runs, not when results is built, which is
            // why results can be created while window is still null. Running in place lets a test
            // check the globals right after the call.
            closure(*window);
            return true;
        },
        db.first);
};

TEST_F(ResultsRig, NewRecorderAndItsAliasReachTheDatabase) {
    results->new_recorder(kMac, 513, 2);
    // An empty alias sends nothing: three calls give two commands, the insert and then the alias
    // for Hala A.
    results->alias_read(kMac, "");
    results->alias_read(kMac, "Hala A");
    const auto commands = db_commands();
    ASSERT_EQ(commands.size(), 2u);
    const auto& insert = std::get<db::cmd::InsertMac>(commands[0]);
    EXPECT_EQ(insert.mac, kMac);
    EXPECT_EQ(insert.model_number, 513u);
    EXPECT_EQ(insert.connection, 2u);
    const auto& alias = std::get<db::cmd::UpdateAlias>(commands[1]);
    EXPECT_EQ(alias.mac + " " + alias.alias, kMac + " Hala A");
    EXPECT_EQ(alias.save, 0) << "an alias read from the recorder is no answer for the alias popup";
}

TEST_F(ResultsRig, PresenceMarksRowsOnceAndClearsLostOnes) {
    // The first list names recorders that are present, the second those that were lost. K512W-9
    // has no row here, so it marks none.
    results->presence({kMac, "K512W-9"}, {});
    const int first_order = row(0).connect_order;
    EXPECT_TRUE(row(0).usb_attached);
    results->presence({kMac}, {});
    // Being reported present again must not renumber the row, or its connect_order would change
    // with each report.
    EXPECT_EQ(row(0).connect_order, first_order);
    EXPECT_EQ(window->get_connected_count(), 1);

    results->presence({}, {kMac});
    EXPECT_FALSE(row(0).usb_attached);
    EXPECT_FALSE(row(1).usb_attached);
}

// The list is replaced, not extended: after pts/3 and pts/4, a call with pts/4 alone leaves one
// row, and an empty call clears it. The port path serves as the row's key.
TEST_F(ResultsRig, PlaceholderRowsReplaceTheSerialList) {
    results->placeholder_rows({"/dev/pts/3", "/dev/pts/4"});
    results->placeholder_rows({"/dev/pts/4"});
    const auto& rows = devices().get_wifi_devices().rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mac, "/dev/pts/4");
    EXPECT_EQ(rows[0].connection, 2);
    EXPECT_TRUE(rows[0].aux_flag_a);
    results->placeholder_rows({});
    EXPECT_TRUE(devices().get_wifi_devices().empty());
}

TEST_F(ResultsRig, VersionsAndFirmwareStagesWriteTheRow) {
    // Number -1 with an empty text leaves the shown text empty.
    results->version(kMac, -1, "");
    EXPECT_EQ(row(0).firmware_text, "");
    results->version(kMac, 4, "1.0.5");
    EXPECT_EQ(row(0).firmware_text, "1.0.5");
    EXPECT_EQ(row(0).firmware_number, 4);

    results->ota_started(kMac);
    EXPECT_TRUE(row(0).uploading);
    results->ota_percent(kMac, 42);
    EXPECT_EQ(row(0).upload_percent, 42);
    // Writing done is not the end of the update: the row moves from uploading to restarting, and
    // only reboot_done sets update_done.
    results->ota_written(kMac);
    EXPECT_FALSE(row(0).uploading);
    EXPECT_TRUE(row(0).restarting);
    results->reboot_percent(kMac, 60);
    EXPECT_EQ(row(0).restart_percent, 60);
    // The text is built from the number alone, 17 giving 1.0.17.
    results->reboot_done(kMac, 17);
    EXPECT_EQ(row(0).firmware_text, "1.0.17");
    EXPECT_EQ(row(0).firmware_number, 17);
    EXPECT_TRUE(row(0).update_done);
    EXPECT_FALSE(row(0).restarting);

    // From a file: the version text says it is not known, the number stays.
    window->global<UiTexts>().set_lbl_firmware_unknown_version("nieznana");
    results->reboot_done(kMac, std::nullopt);
    EXPECT_EQ(row(0).firmware_text, "nieznana");
    EXPECT_EQ(row(0).firmware_number, 17);

    // Found again while restarting: the version read from the recorder.
    results->restart_detected(kMac, "1.0.8", 8);
    // restart_detected takes the text before the number, the reverse of version, and replaces both
    // the unknown-version text and the old 17.
    EXPECT_EQ(row(0).firmware_text, "1.0.8");
    EXPECT_EQ(row(0).firmware_number, 8);

    // The message goes into status_text unchanged.
    results->ota_failed(kMac, "Blad podczas aktualizacji: Urzadzenie odrzucilo aktualizacje");
    EXPECT_EQ(row(0).status_text, "Blad podczas aktualizacji: Urzadzenie odrzucilo aktualizacje");
}

// Readings count only when their key equals wifi_device_key. The loading flag is raised first so
// each step shows whether it ends the wait.
TEST_F(ResultsRig, WifiReadingsOnlyForTheFormsRecorder) {
    devices().set_wifi_device_key(QString::fromStdString(kMac));
    devices().set_wifi_loading(true);
    results->wifi_status("K513W", usb::UsbWifiStatus{true, "Obcy"});
    EXPECT_TRUE(devices().get_wifi_loading());
    EXPECT_EQ(devices().get_wifi_ssid(), "");

    // A reading taken after a save fills in the network name but leaves loading on; the plain
    // status below ends it.
    results->wifi_status_after_save(kMac, usb::UsbWifiStatus{true, "Biuro"});
    EXPECT_EQ(devices().get_wifi_ssid(), "Biuro");
    EXPECT_EQ(devices().get_wifi_status_source(), 1);
    EXPECT_TRUE(devices().get_wifi_loading());

    // An empty reading ends the wait yet keeps what was last known, here Biuro and the connected
    // flag.
    results->wifi_status(kMac, std::nullopt);
    EXPECT_FALSE(devices().get_wifi_loading());
    EXPECT_EQ(devices().get_wifi_ssid(), "Biuro");
    EXPECT_TRUE(devices().get_wifi_net_connected());
}

TEST_F(ResultsRig, NetworkListOnlyForTheFormsRecorderAndARefusedValueShowsInvalidWifi) {
    devices().set_wifi_device_key(QString::fromStdString(kMac));
    devices().set_wifi_networks({"Skanowanie sieci…"});
    // The other recorder's list must not displace the scanning entry, which stays until the form's
    // own recorder answers.
    results->networks("K513W", {"Obcy"});
    EXPECT_EQ(devices().get_wifi_networks(), QStringList{"Skanowanie sieci…"});
    results->networks(kMac, {"Biuro", "Dom"});
    EXPECT_EQ(devices().get_wifi_networks(), (QStringList{"Biuro", "Dom"}));

    // This result carries no recorder key, so it is not filtered like the lists above.
    results->wifi_data_invalid();
    EXPECT_EQ(window->get_wifi_result_code(), "INVALID_WIFI");
}

// The recorder's answer to the save the popup waits for: a refusal shows at once; a taken alias goes
// on to the database with the save's number, whose answer ends the save. The answer to a save whose
// popup was left shows in no popup, and a refusal among them is told as not stored.
TEST_F(ResultsRig, AliasResultAnswersOnlyTheSaveThePopupWaitsFor) {
    // Collects each confirmation as "MAC alias #save", so the text shows which save it belongs to.
    std::vector<std::string> confirmed;
    devices().on_alias_confirmed([&](const QString& mac, const QString& alias, int save) {
        confirmed.push_back(mac.toStdString() + " " + alias.toStdString() + " #" + std::to_string(save));
    });
    devices().set_alias_awaited_save(2);
    // Save 2 is refused first: the popup gets ERR_ALIAS, its tick goes from 0 to 1, and nothing is
    // confirmed.
    results->alias_result(kMac, "Brama", false, 2);
    EXPECT_EQ(devices().get_alias_text(), "ERR_ALIAS");
    EXPECT_EQ(devices().get_alias_popup_tick(), 1);
    results->alias_result(kMac, "Brama", true, 2);
    EXPECT_EQ(devices().get_alias_popup_tick(), 1) << "the database's answer ends a taken alias's save";
    EXPECT_THAT(confirmed, ElementsAre(kMac + " Brama #2"));

    // Save 1 is no longer awaited, but its taken alias is still confirmed because the database has
    // to store it. The refused one goes into the not-stored list instead of the popup.
    results->alias_result(kMac, "Hala", true, 1);
    results->alias_result(kMac, "Rampa", false, 1);
    EXPECT_EQ(devices().get_alias_popup_tick(), 1) << "save 1's popup was left";
    EXPECT_THAT(confirmed, ElementsAre(kMac + " Brama #2", kMac + " Hala #1"));
    // The entry names the recorder by model and MAC; the refused alias Rampa is not in it.
    EXPECT_EQ(window->get_not_stored_changes(),
              QStringList{QString::fromStdString("Zmiana aliasu urządzenia K513W (MAC:" + kMac + ")")});
    EXPECT_EQ(window->get_not_stored_reasons(), QStringList{"Nie udało się zapisać aliasu urządzenia."});
}

TEST_F(ResultsRig, PresentedTagOpensTheNewTagDataOrSelectsAKnownTag) {
    auto& read_state = window->global<UiReadState>();
    // A card of five zero bytes means no tag was presented, so the token stays empty.
    results->last_registers(kMac, registers_with_card({0, 0, 0, 0, 0}));
    EXPECT_EQ(read_state.get_new_tag_token(), "");

    results->last_registers(kMac, registers_with_card({0x00, 0x12, 0xAB, 0x34, 0xCD}));
    // Each byte becomes two capital hex digits with leading zeros kept, so 00 12 AB 34 CD gives
    // ten characters.
    EXPECT_EQ(read_state.get_new_tag_token(), "0012AB34CD");
    EXPECT_EQ(read_state.get_new_tag_device().toStdString(), device_label(devices(), kMac));

    auto& tags = window->global<UiTags>();
    tags.set_all_tags({{"00AABBCC01", "", false}, {"00AABBCC02", "", false}});
    tags.set_visible_tags({{"00AABBCC01", "", false}, {"00AABBCC02", "", false}});
    // This card matches the second listed tag, so index 1 is selected and the new-tag token from
    // the step before stays as it was.
    results->last_registers(kMac, registers_with_card({0x00, 0xAA, 0xBB, 0xCC, 0x02}));
    EXPECT_EQ(tags.get_selected_tag_index(), 1);
    EXPECT_EQ(read_state.get_new_tag_token(), "0012AB34CD");
}

// Goes through the handler registered in SetUp, not through results. The key is passed on as it
// stands, even when it is not a MAC.
TEST_F(ResultsRig, DeleteHandlerSendsTheRecorderKey) {
    devices().invoke_delete_device("K513W");
    const auto commands = db_commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(std::get<db::cmd::DeleteDevice>(commands[0]).mac, "K513W");
}

}  // namespace
}  // namespace quorv::usb
