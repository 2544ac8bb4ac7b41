// The firmware file upload handler in the real window, with scripted file dialogs and the link
// channels held by the test: which link gets the image, what the progress popup is given and in
// which order, and the stops before it opens.
#include "controller/firmware_handlers.h"
#include "controller/handler_context.h"
#include "firmware_rig.h"
#include "support/log_capture.h"
#include "support/queued_work.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <atomic>

namespace quorv {
namespace {

namespace fs = std::filesystem;

// The row, the discovery entry and the import request all use this one spelling, and the messages
// and the popup key are checked to carry it unchanged.
constexpr const char* kMac = "24:0A:C4:12:34:56";

struct FirmwareFileHandler : test::FirmwareWindow {
    test::ScriptedDialogs::Installed dialogs;
    test::LogCapture log;
    controller::HandlerContext context;
    // No link thread runs here: a sent message stays in its channel until the test takes it.
    Receiver<usb::CdcCommand> cdc;
    Receiver<wifi::WifiCommand> wifi;

    void SetUp() override {
        FirmwareWindow::SetUp();
        open_window();
        // The receivers move into the fixture so that the channels stay open after SetUp. A
        // channel whose receiver is gone refuses sends, which
        // AnImageItsLinkCannotTakeEndsTheUpdateFailed brings about on purpose.
        auto [cdc_sender, cdc_receiver] = make_channel<usb::CdcCommand>();
        auto [wifi_sender, wifi_receiver] = make_channel<wifi::WifiCommand>();
        context.cdc = cdc_sender;
        context.wifi = wifi_sender;
        cdc = std::move(cdc_receiver);
        wifi = std::move(wifi_receiver);
        context.window = app.get();
        controller::register_firmware_handlers(context);
    }

    // A recorder row as the devices view lists it, with stale progress of an earlier update.
    void list_recorder(int connection, bool usb_attached) {
        UiDeviceRow row;
        row.mac = kMac;
        row.model_number = 513;
        row.connection = connection;
        row.usb_attached = usb_attached;
        // Just the opposite of usb_attached, whatever discovery knows. The HID recorder with an
        // address has false here and is still expected on WiFi, so the discovered address counts
        // and not this flag.
        row.wifi_reachable = !usb_attached;
        row.alias = "Biuro";
        row.firmware_text = "1.0.7";
        // Each stage has its own non-zero percentage, so a test can tell a reset stage (0) from
        // one left alone (55, 40 or 20).
        row.download_percent = 55;
        row.uploading = true;
        row.upload_percent = 40;
        row.restart_percent = 20;
        row.status_text = "Blad podczas aktualizacji: x";
        devices().set_connected_devices({row});
    }
    void discover(const std::string& address) { context.wifi_state.discovered_recorders->replace({{kMac, address}}); }
    fs::path firmware_file(const std::string& bytes) {
        const fs::path file = home() / "image.bin";
        write(file, bytes);
        return file;
    }
    bool ota_pending() const { return context.wifi_state.ota_pending->load(); }
};

TEST_F(FirmwareFileHandler, TheImageGoesToTheLinkTheRecorderIsReachedBy) {
    struct Case {
        const char* name;
        int connection;
        bool usb_attached;
        const char* address;  // "" when discovery did not find it
        const char* link;     // "cdc", "wifi" or "none"
    };
    // Connection 2 takes the cable even with an address known. Connections 1 and 3 need an
    // address, and without one there is no link, although the HID recorder is plugged in.
    const Case cases[] = {
        {"CDC recorder also on the network", 2, true, "k513.local", "cdc"},
        {"network recorder", 3, false, "k513.local", "wifi"},
        {"HID recorder also on the network", 1, true, "k513.local", "wifi"},
        {"HID recorder only", 1, true, "", "none"},
        {"unreachable recorder", 3, false, "", "none"},
    };
    // The length is given because the first byte is zero: built from the pointer alone, the string
    // would be empty. Four bytes and the five letters of "image" make 9.
    const std::string bytes("\x00\x01\xE9\xFFimage", 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_recorder(c.connection, c.usb_attached);
        discover(c.address);
        // discover("") has just stored an entry with an empty address; a recorder that was not
        // found has no entry at all.
        if (std::string(c.address).empty()) context.wifi_state.discovered_recorders->replace({});
        // A network case leaves this true, and a later case that expects false would then fail.
        context.wifi_state.ota_pending->store(false);
        dialogs->opens.clear();
        dialogs->answers = {firmware_file(bytes)};

        devices().invoke_import_firmware(kMac);

        // Both channels are emptied in each pass, before any branch, so no message is left over to
        // be taken for the next case's. Nothing here waits, so the handler has to have sent by the
        // time the call returns.
        const auto to_cdc = cdc.try_recv();
        const auto to_wifi = wifi.try_recv();
        if (std::string(c.link) == "none") {
            EXPECT_TRUE(dialogs->opens.empty()) << "no link: no dialog";
            EXPECT_FALSE(to_cdc || to_wifi);
            EXPECT_FALSE(ota_pending());
            continue;
        }
        ASSERT_EQ(dialogs->opens.size(), 1u);
        EXPECT_EQ(dialogs->opens[0].filters, (std::vector<platform::FileFilter>{{"Firmware", {"bin"}}}));
        if (std::string(c.link) == "cdc") {
            ASSERT_TRUE(to_cdc && !to_wifi);
            const auto& update = std::get<usb::cdc_command::FirmwareUpdate>(*to_cdc);
            EXPECT_EQ(update.mac, kMac);
            EXPECT_EQ(std::string(update.image.begin(), update.image.end()), bytes);
            // A picked file comes without a version: the USB message says so with nullopt, the
            // WiFi one with 0.
            EXPECT_EQ(update.version, std::nullopt);
            EXPECT_FALSE(ota_pending()) << "discovery goes on during a USB upload";
        } else {
            ASSERT_TRUE(to_wifi && !to_cdc);
            const auto& update = std::get<wifi::command::StartFirmwareUpdate>(*to_wifi);
            EXPECT_EQ(update.image, bytes);
            EXPECT_EQ(update.address, c.address);
            EXPECT_EQ(update.device, kMac);
            EXPECT_EQ(update.from_server, 0u);
            EXPECT_EQ(update.version, 0u);
            EXPECT_TRUE(ota_pending()) << "discovery holds off while the image goes over the network";
        }
    }
}

TEST_F(FirmwareFileHandler, ThePopupGetsItsValuesInOrderAndTheRowItsUploadStagesReset) {
    list_recorder(2, true);
    dialogs->answers = {firmware_file("abc")};
    std::vector<std::string> order;
    auto& f = firmware();
    // Adds the given name to the list at each change signal. The list is captured by reference,
    // but the name by value, as the parameter ends with this call.
    const auto note = [&](auto signal, const char* name) { QObject::connect(&f, signal, [&order, name] { order.push_back(name); }); };
    note(&UiFirmware::firmware_device_key_changed, "key");
    note(&UiFirmware::firmware_device_changed, "device");
    note(&UiFirmware::has_download_stage_changed, "has_download");
    note(&UiFirmware::previous_version_changed, "previous");
    note(&UiFirmware::firmware_version_changed, "version");
    note(&UiFirmware::firmware_percent_changed, "download");
    note(&UiFirmware::write_percent_changed, "write");
    note(&UiFirmware::restart_percent_changed, "restart");
    note(&UiFirmware::firmware_open_tick_changed, "tick");
    // Non-zero, so that the handler's resets to 0 are changes and raise their signals; the clear
    // then drops the entries these three calls made.
    f.set_firmware_percent(5);
    f.set_write_percent(6);
    f.set_restart_percent(7);
    order.clear();

    devices().invoke_import_firmware(kMac);

    // Then the row updater mirrors the row's percentages.
    order.resize(std::min<std::size_t>(order.size(), 9));
    // The tick has to come last: it opens the popup, and the eight values before it must be set by
    // then.
    EXPECT_EQ(order, (std::vector<std::string>{"key", "device", "has_download", "previous", "version", "download",
                                               "write", "restart", "tick"}));
    EXPECT_EQ(f.get_firmware_device_key(), kMac);
    EXPECT_EQ(f.get_firmware_device(), "K513W (Biuro)");
    EXPECT_FALSE(f.get_has_download_stage());
    EXPECT_EQ(f.get_previous_version(), "1.0.7");
    EXPECT_EQ(f.get_firmware_version(), "nieznana");
    EXPECT_EQ(f.get_firmware_open_tick(), 1);
    ASSERT_TRUE(wait_until([&] { return !open_popups("FirmwareProgressPopup").empty(); }));

    const UiDeviceRow& row = devices().get_connected_devices().at(0);
    EXPECT_FALSE(row.uploading);
    EXPECT_EQ(row.upload_percent, 0);
    EXPECT_FALSE(row.restarting);
    EXPECT_EQ(row.restart_percent, 0);
    EXPECT_FALSE(row.update_done);
    EXPECT_EQ(row.status_text, "");
    EXPECT_EQ(row.download_percent, 55) << "a file upload leaves the download stage alone";
    EXPECT_EQ(row.firmware_text, "1.0.7");
}

TEST_F(FirmwareFileHandler, CancelledDialogAndUnreadableFileStopBeforeThePopup) {
    list_recorder(2, true);
    // One answer for each call: a cancelled dialog, a file that does not exist, and a folder,
    // which can be named but not read as a file.
    dialogs->answers = {std::nullopt, home() / "missing.bin", home()};
    for (int i = 0; i < 3; ++i) devices().invoke_import_firmware(kMac);

    EXPECT_EQ(dialogs->opens.size(), 3u);
    EXPECT_EQ(firmware().get_firmware_open_tick(), 0);
    EXPECT_EQ(firmware().get_firmware_device_key(), "");
    EXPECT_FALSE(cdc.try_recv());
    EXPECT_EQ(devices().get_connected_devices().at(0).upload_percent, 40) << "the row is left as it was";
    std::vector<std::string> errors;
    // rfind from position 0 is a prefix test. Of the three runs only two log an error, as
    // cancelling is not one.
    for (const auto& entry : log.entries())
        if (entry.rfind("[ERROR]", 0) == 0) errors.push_back(entry);
    EXPECT_EQ(errors, (std::vector<std::string>{"[ERROR] Błąd odczytu pliku firmware: No such file or directory",
                                                "[ERROR] Błąd odczytu pliku firmware: Is a directory"}));
    // Lets the work queued by the three calls run first, so that a popup opening late would be
    // seen.
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_TRUE(open_popup_types().empty());
}

TEST_F(FirmwareFileHandler, AnImageItsLinkCannotTakeEndsTheUpdateFailed) {
    // Dropping a receiver closes its channel while the handler still has a sender, so the send
    // fails only after the file was picked and read.
    cdc = {};  // both link threads have ended
    wifi = {};
    struct Case {
        const char* name;
        int connection;
        bool usb_attached;
        const char* logged;
    };
    const Case cases[] = {
        {"CDC recorder", 2, true, "[ERROR] Błąd wysyłania FirmwareUpdate: kanał zamknięty"},
        {"network recorder", 3, false, "[ERROR] Błąd wysyłania StartFirmwareUpdate: kanał zamknięty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_recorder(c.connection, c.usb_attached);
        discover("k513.local");
        dialogs->answers = {firmware_file("abc")};
        log.clear();

        devices().invoke_import_firmware(kMac);

        // A failed send must leave the flag down: with no upload under way to end, discovery would
        // stay held off.
        EXPECT_FALSE(ota_pending()) << "discovery goes on";
        ASSERT_TRUE(wait_until([&] { return open_popup_types() == std::vector<std::string>{"FirmwareFailedPopup"}; }))
            << "the progress popup, which only a result closes, gives way to the failed one";
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(devices().get_connected_devices().at(0).status_text, "Blad podczas aktualizacji: kanał zamknięty");
        click(named("close_button"));
        ASSERT_TRUE(wait_until([&] { return open_popup_types().empty(); }));
    }
}

// An empty image is not a read error: it goes out over WiFi and the popup opens, unlike the
// unreadable files above, which stop earlier.
TEST_F(FirmwareFileHandler, AnEmptyFileIsSentAsItIs) {
    list_recorder(3, false);
    discover("k513.local");
    dialogs->answers = {firmware_file("")};
    devices().invoke_import_firmware(kMac);
    const auto to_wifi = wifi.try_recv();
    ASSERT_TRUE(to_wifi);
    EXPECT_EQ(std::get<wifi::command::StartFirmwareUpdate>(*to_wifi).image, "");
    EXPECT_EQ(firmware().get_firmware_open_tick(), 1);
}

}  // namespace
}  // namespace quorv
