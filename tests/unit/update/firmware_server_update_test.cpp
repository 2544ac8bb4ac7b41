// A recorder firmware update from the update server, started as the card's update button starts it:
// the handler opens the progress popup of the real window and hands the job to the real update
// thread, which downloads from the update server simulator and hands the image to the link.
#include "unit/update/update_rig.h"

#include "controller/firmware_handlers.h"
#include "support/quick_driver.h"
#include "update/sha256.h"

#include <QQuickItem>

namespace quorv::test {
namespace {

constexpr const char* kMac = "24:0A:C4:12:34:56";

struct ServerFirmwareUpdate : UpdateRig, QuickDriver {
    controller::HandlerContext context;
    std::vector<std::string> order;   // the UiFirmware values as they were written
    std::vector<int> download_bar;    // every value the popup's download bar was given

    void SetUp() override {
        UpdateRig::SetUp();
        window->show();
        set_window(window->window());
    }
    void start_with_handlers() {
        start();
        context.update = worker.sender;
        context.window = window.get();
        controller::register_firmware_handlers(context);
        auto& f = window->global<UiFirmware>();
        const auto note = [&](auto signal, const char* name) {
            QObject::connect(&f, signal, [this, name] { order.push_back(name); });
        };
        note(&UiFirmware::firmware_device_key_changed, "key");
        note(&UiFirmware::firmware_device_changed, "device");
        note(&UiFirmware::has_download_stage_changed, "has_download");
        note(&UiFirmware::previous_version_changed, "previous");
        note(&UiFirmware::firmware_version_changed, "version");
        note(&UiFirmware::firmware_open_tick_changed, "tick");
        QObject::connect(&f, &UiFirmware::firmware_percent_changed, [this, &f] { download_bar.push_back(f.get_firmware_percent()); });
    }
    // A listed K513 offering 1.0.8, with the stages of an earlier update left on its row.
    void list_recorder(bool over_usb) {
        UiDeviceRow row;
        row.mac = kMac;
        row.model_number = 513;
        row.connection = over_usb ? 2 : 3;
        row.usb_attached = over_usb;
        row.wifi_reachable = !over_usb;
        row.firmware_text = "1.0.7";
        row.available_firmware = "1.0.8";
        row.update_available = true;
        row.downloading = true;
        row.download_percent = 30;
        row.update_done = true;
        row.status_text = "Pobieranie firmware nie powiodlo sie: x";
        window->global<UiDevices>().set_connected_devices({row});
        context.wifi_state.discovered_recorders->replace({{kMac, "k513.local"}});
    }
    // The manifest offers 1.0.9 for the K513, which the update thread caches.
    void offer(const std::string& image) {
        server->set_file("/fw", File::serve(image));
        const std::string entry = R"({"version":9,"download_url":")" + file_url("/fw") + R"(","checksum_sha256":")" +
                                  update::sha256_hex(image) + R"(","file_size_bytes":)" + std::to_string(image.size()) +
                                  R"(,"release_notes":""})";
        check_with(sim::manifest_json("4.1.16", file_url("/app"), "00", 1, R"(,"firmware":{"k513w":)" + entry + "}"));
    }
    const UiDeviceRow& row() { return window->global<UiDevices>().get_connected_devices().at(0); }
    UiFirmware& firmware() { return window->global<UiFirmware>(); }
    bool ota_pending() { return context.wifi_state.ota_pending->load(); }
    std::vector<std::string> opened_popups() {
        std::vector<std::string> out;
        for (QObject* o : all([](QObject* o) { return o->inherits("QQuickPopup") && o->property("opened").toBool(); })) {
            const std::string name = o->metaObject()->className();
            out.push_back(name.substr(0, name.find("_QML")));
        }
        return out;
    }
};

TEST_F(ServerFirmwareUpdate, AUsbRecordersImageIsDownloadedUnderTheProgressPopupAndHandedToItsLink) {
    start_with_handlers();
    list_recorder(true);
    const std::string image(50000, 'F');
    offer(image);
    firmware().set_has_download_stage(false);  // as a file upload left it
    order.clear();
    popups.clear();

    window->global<UiFirmware>().invoke_update_firmware(kMac);

    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + std::min<std::size_t>(order.size(), 6)),
              (std::vector<std::string>{"key", "device", "has_download", "previous", "version", "tick"}));
    EXPECT_TRUE(firmware().get_has_download_stage());
    EXPECT_EQ(firmware().get_previous_version(), "1.0.7");
    EXPECT_FALSE(ota_pending()) << "a USB recorder's update leaves discovery alone";
    EXPECT_FALSE(row().downloading);
    EXPECT_EQ(row().download_percent, 0);
    EXPECT_FALSE(row().update_done);
    EXPECT_EQ(row().status_text, "");
    ASSERT_TRUE(wait_for([&] { return opened_popups() == std::vector<std::string>{"FirmwareProgressPopup"}; }));
    ASSERT_NE(named("download_row"), nullptr);

    ASSERT_TRUE(wait_for([&] { return recorded([&] { return usb_uploads.size(); }) == 1; }));
    EXPECT_EQ(recorded([&] { return usb_uploads[0].mac; }), kMac);
    EXPECT_EQ(recorded([&] { return usb_uploads[0].version; }), 9u);
    EXPECT_EQ(recorded([&] { return wifi_uploads.size(); }), 0u);
    ASSERT_TRUE(wait_for([&] { return firmware().get_firmware_percent() == 100; }));
    EXPECT_EQ(firmware().get_firmware_version(), "1.0.9") << "the downloaded image's version replaces the offer";
    EXPECT_EQ(item("target_marker")->property("text").toString(), "1.0.9");
    EXPECT_DOUBLE_EQ(item("download_row")->property("fraction").toDouble(), 1.0);
    EXPECT_TRUE(std::is_sorted(download_bar.begin(), download_bar.end()));
    EXPECT_GT(download_bar.size(), 2u) << "the download bar follows the row in steps";
}

TEST_F(ServerFirmwareUpdate, ANetworkRecorderGetsItsAddressAndDiscoveryHoldsOff) {
    start_with_handlers();
    list_recorder(false);
    const std::string image(3000, 'W');
    offer(image);

    window->global<UiFirmware>().invoke_update_firmware(kMac);

    EXPECT_TRUE(ota_pending()) << "set before anything is downloaded";
    ASSERT_TRUE(wait_for([&] { return recorded([&] { return wifi_uploads.size(); }) == 1; }));
    EXPECT_EQ(recorded([&] { return wifi_uploads[0].address; }), "k513.local");
    EXPECT_EQ(recorded([&] { return wifi_uploads[0].mac; }), kMac);
    EXPECT_EQ(recorded([&] { return wifi_uploads[0].image; }), image);
}

TEST_F(ServerFirmwareUpdate, WithoutAManifestTheUpdateEndsInTheFailedPopup) {
    start_with_handlers();
    for (const bool over_usb : {false, true}) {
        SCOPED_TRACE(over_usb ? "USB" : "network");
        list_recorder(over_usb);
        popups.clear();
        window->global<UiFirmware>().invoke_update_firmware(kMac);
        ASSERT_TRUE(wait_for([&] { return popups.size() == 2; }));
        EXPECT_EQ(popups, (std::vector<std::string>{"FirmwareProgressPopup", "FirmwareFailedPopup"}));
        ASSERT_TRUE(wait_for([&] { return opened_popups() == std::vector<std::string>{"FirmwareFailedPopup"}; }));
        EXPECT_EQ(item("second_line")->property("text").toString(), "Nie udało się pobrać oprogramowania z serwera aktualizacji");
        EXPECT_EQ(recorded([&] { return resumed; }), 1) << "only a network recorder's discovery is resumed";
    }
    EXPECT_EQ(recorded([&] { return usb_uploads.size() + wifi_uploads.size(); }), 0u);
}

TEST_F(ServerFirmwareUpdate, AStartTheUpdateThreadCannotTakeEndsInTheFailedPopup) {
    start();
    context.update = make_channel<update::UpdateCommand>().first;  // the update thread has ended
    context.window = window.get();
    controller::register_firmware_handlers(context);
    for (const bool over_usb : {true, false}) {
        SCOPED_TRACE(over_usb ? "USB" : "network");
        list_recorder(over_usb);
        popups.clear();
        log.clear();
        window->global<UiFirmware>().invoke_update_firmware(kMac);
        ASSERT_TRUE(wait_for([&] { return opened_popups() == std::vector<std::string>{"FirmwareFailedPopup"}; }));
        EXPECT_EQ(popups, (std::vector<std::string>{"FirmwareProgressPopup", "FirmwareFailedPopup"}));
        EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania UpdateFirmware: kanał zamknięty"));
        EXPECT_EQ(row().status_text, "Blad podczas aktualizacji: kanał zamknięty");
        EXPECT_FALSE(ota_pending()) << "discovery goes on";
        click(named("close_button"));
        ASSERT_TRUE(wait_for([&] { return opened_popups().empty(); }));
    }
}

TEST_F(ServerFirmwareUpdate, AnImageTheLinkCannotTakeEndsInTheFailedPopup) {
    // The link threads have ended: the downloaded image has nowhere to go.
    start(false, [](update::UpdateWorkerConfig& config) {
        config.links.usb_upload = [](const std::string&, std::vector<std::uint8_t>, std::uint32_t) { return false; };
        config.links.wifi_upload = [](std::string, const std::string&, const std::string&, std::uint32_t) { return false; };
    });
    context.update = worker.sender;
    context.window = window.get();
    controller::register_firmware_handlers(context);
    offer(std::string(3000, 'F'));
    for (const bool over_usb : {true, false}) {
        SCOPED_TRACE(over_usb ? "USB" : "network");
        list_recorder(over_usb);
        popups.clear();
        window->global<UiFirmware>().invoke_update_firmware(kMac);
        ASSERT_TRUE(wait_for([&] { return opened_popups() == std::vector<std::string>{"FirmwareFailedPopup"}; }));
        EXPECT_EQ(popups, (std::vector<std::string>{"FirmwareProgressPopup", "FirmwareFailedPopup"}));
        EXPECT_EQ(row().status_text, "Blad podczas aktualizacji: kanał zamknięty");
        EXPECT_EQ(item("second_line")->property("text").toString(), "Połączenie z urządzeniem zostało zerwane")
            << "the server gave the image";
        EXPECT_FALSE(row().downloading);
        click(named("close_button"));
        ASSERT_TRUE(wait_for([&] { return opened_popups().empty(); }));
    }
    EXPECT_EQ(recorded([&] { return resumed; }), 1) << "the network recorder's discovery is resumed";
}

}  // namespace
}  // namespace quorv::test
