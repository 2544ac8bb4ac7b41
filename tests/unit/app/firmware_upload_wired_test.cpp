// A firmware file uploaded through the real program in this process (start-up wiring, window,
// threads) to simulated recorders: a CDC one behind a pseudo-terminal and a network one on
// 127.0.0.1. The file dialog is scripted; the card's "Wgraj firmware z pliku" raises
// UiDevices.import_firmware, which the test raises the same way.
#include "app/startup_wiring.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "sim/usb/pty_recorder.h"
#include "sim/wifi/recorder_sim.h"
#include "support/quick_driver.h"
#include "support/scripted_dialogs.h"
#include "support/user_folders.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace quorv::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCdcMac = "24:0A:C4:12:34:56";
constexpr const char* kWifiMac = "A1:B2:C3:D4:E5:F6";

struct WiredFirmwareUpload : test::UserFolders, test::QuickDriver {
    test::ScriptedDialogs::Installed dialogs;
    std::unique_ptr<sim::PtyRecorder> cdc;
    std::unique_ptr<sim::RecorderSim> wifi;
    std::unique_ptr<AppWindow> app;
    std::unique_ptr<StartupWiring> wiring;
    std::vector<int> write_percents;
    std::vector<int> restart_percents;

    void SetUp() override {
        UserFolders::SetUp();
        const char* source = std::getenv("QUORV_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        fs::copy_file(fs::path(source) / "lang" / "pl.json", lang_folder() / "pl.json");
    }
    void TearDown() override {
        stop();
        ::unsetenv("QUORV_SERIAL_PORTS");
        ::unsetenv("QUORV_CONNECT_TO");
        UserFolders::TearDown();
    }

    // A CDC K513 with firmware 7.
    void add_cdc() {
        auto core = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Cdc);
        core->set_model_byte(4);
        core->set_firmware_byte(7);
        core->set_mac({0x24, 0x0A, 0xC4, 0x12, 0x34, 0x56});
        cdc = std::make_unique<sim::PtyRecorder>(core);
    }
    void add_wifi() { wifi = std::make_unique<sim::RecorderSim>("a1b2c3d4e5f6"); }

    void start() {
        ::setenv("QUORV_SERIAL_PORTS", cdc ? cdc->slave_path().c_str() : "", 1);
        if (wifi) ::setenv("QUORV_CONNECT_TO", wifi->connect_to("a1b2c3d4e5f6.local").c_str(), 1);
        std::string error;
        app = AppWindow::create(error);
        ASSERT_TRUE(app) << error;
        wiring = wire_startup(*app);
        app->window()->show();
        set_window(app->window());
        // A stored network recorder is what discovery looks for.
        if (wifi) app->global<UiDevices>().invoke_insert_mac(kWifiMac, 513, 3);
        auto& firmware = app->global<UiFirmware>();
        QObject::connect(&firmware, &UiFirmware::write_percent_changed,
                         [this, &firmware] { write_percents.push_back(firmware.get_write_percent()); });
        QObject::connect(&firmware, &UiFirmware::restart_percent_changed,
                         [this, &firmware] { restart_percents.push_back(firmware.get_restart_percent()); });
    }
    // Closing the channels ends the threads; none may outlive the test.
    void stop() {
        if (!wiring) return;
        const std::vector<QThread*> threads{wiring->db.thread, wiring->wifi.thread, wiring->hid.thread,
                                            wiring->cdc.thread, wiring->update.thread};
        wiring->hid.thread->requestInterruption();
        wiring.reset();
        app.reset();
        for (QThread* thread : threads) EXPECT_TRUE(thread->wait(10000));
    }

    static bool wait_until(const std::function<bool()>& done, int ms = 30000) { return QTest::qWaitFor(done, ms); }

    UiDevices& devices() { return app->global<UiDevices>(); }
    const UiDeviceRow* row_of(const std::string& mac) {
        for (const UiDeviceRow& row : devices().get_connected_devices().rows())
            if (row.mac == mac) return &row;
        return nullptr;
    }
    bool cdc_listed() {
        return wait_until([&] {
            const UiDeviceRow* row = row_of(kCdcMac);
            return row && row->usb_attached && !row->aux_flag_a;
        });
    }
    bool wifi_listed() {
        return wait_until([&] {
            const UiDeviceRow* row = row_of(kWifiMac);
            return row && row->wifi_reachable;
        });
    }
    fs::path firmware_file(const std::string& bytes) {
        const fs::path file = home() / "firmware.bin";
        write(file, bytes);
        return file;
    }
    // Picks the file for the recorder as its card's service action does.
    void upload(const std::string& mac, const std::string& bytes) {
        dialogs->answers = {firmware_file(bytes)};
        devices().invoke_import_firmware(QString::fromStdString(mac));
    }

    std::vector<std::string> open_popup_types() {
        std::vector<std::string> out;
        for (QObject* o : all([](QObject* o) { return o->inherits("QQuickPopup") && o->property("opened").toBool(); })) {
            const std::string name = o->metaObject()->className();
            out.push_back(name.substr(0, name.find("_QML")));
        }
        return out;
    }
    bool only_open(const char* type) {
        return wait_until([&] { return open_popup_types() == std::vector<std::string>{type}; });
    }
    QString text_of(const char* name) {
        QQuickItem* item = named(name);
        return item ? item->property("text").toString() : QString("<missing %1>").arg(name);
    }
    static std::string image(std::size_t size) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 7 + 3) & 0xFF);
        return bytes;
    }
};

TEST_F(WiredFirmwareUpload, AFileReachesTheUsbRecorderAndTheDonePopupFollowsTheProgress) {
    add_cdc();
    start();
    ASSERT_TRUE(cdc_listed());
    const std::string bytes = image(5000);
    upload(kCdcMac, bytes);

    ASSERT_TRUE(only_open("FirmwareProgressPopup"));
    EXPECT_EQ(dialogs->opens.size(), 1u);
    EXPECT_TRUE(text_of("title").startsWith("Rejestrator K513")) << text_of("title").toStdString();
    EXPECT_TRUE(text_of("title").contains(kCdcMac));
    // The version the row shows now, then the unknown version of a file.
    const QString shown = QString::fromStdString(row_of(kCdcMac)->firmware_text);
    if (shown.isEmpty()) {
        EXPECT_EQ(text_of("target_marker"), " nieznana");
    } else {
        EXPECT_EQ(text_of("previous_marker"), " " + shown);
        EXPECT_EQ(text_of("arrow_marker"), " -> ");
        EXPECT_EQ(text_of("target_marker"), "nieznana");
    }
    EXPECT_EQ(named("download_row"), nullptr);

    ASSERT_TRUE(only_open("FirmwareDonePopup"));
    const auto image_written = cdc->core().ota_image();
    EXPECT_EQ(std::string(image_written.begin(), image_written.end()), bytes);
    ASSERT_FALSE(write_percents.empty());
    EXPECT_GT(write_percents.size(), 2u) << "the write bar rises in steps";
    EXPECT_EQ(write_percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(write_percents.begin() + 1, write_percents.end()));
    ASSERT_FALSE(restart_percents.empty());
    EXPECT_EQ(restart_percents.back(), 100);
    EXPECT_EQ(text_of("second_line"), "Zainstalowana wersja: 1.0.7");
    click(named("close_button"));
    EXPECT_TRUE(wait_until([&] { return open_popup_types().empty(); }));
}

TEST_F(WiredFirmwareUpload, AFileReachesTheNetworkRecorderAndDiscoveryResumesAfterwards) {
    add_wifi();
    start();
    ASSERT_TRUE(wifi_listed());
    const std::string bytes = image(3000);
    upload(kWifiMac, bytes);
    ASSERT_TRUE(only_open("FirmwareProgressPopup"));
    ASSERT_TRUE(only_open("FirmwareDonePopup"));
    EXPECT_EQ(wifi->uploaded(), bytes);
    EXPECT_EQ(write_percents.back(), 100);
    EXPECT_FALSE(wiring->wifi.shared.ota_pending->load()) << "the upload's end lets discovery run again";

    // A recorder that acknowledges nothing: the upload stops with the failed popup.
    wifi->set_ota_ack([](std::size_t) { return 0u; });
    upload(kWifiMac, bytes);
    ASSERT_TRUE(only_open("FirmwareFailedPopup"));
    EXPECT_EQ(text_of("second_line"), "Połączenie z urządzeniem zostało zerwane");
    EXPECT_FALSE(wiring->wifi.shared.ota_pending->load());
    EXPECT_EQ(row_of(kWifiMac)->status_text.rfind("OTA data send error at 0 bytes: ", 0), 0u) << row_of(kWifiMac)->status_text;
}

TEST_F(WiredFirmwareUpload, AnEmptyFileFailsOnBothLinksWithoutReachingTheRecorder) {
    add_cdc();
    add_wifi();
    start();
    ASSERT_TRUE(cdc_listed());
    ASSERT_TRUE(wifi_listed());
    for (const char* mac : {kCdcMac, kWifiMac}) {
        SCOPED_TRACE(mac);
        upload(mac, "");
        ASSERT_TRUE(only_open("FirmwareFailedPopup"));
        click(named("close_button"));
        ASSERT_TRUE(wait_until([&] { return open_popup_types().empty(); }));
    }
    EXPECT_TRUE(cdc->core().ota_image().empty());
    EXPECT_EQ(cdc->core().ota_declared_length(), 0u);
    EXPECT_EQ(wifi->uploaded(), "");
    for (const std::string& target : wifi->targets()) EXPECT_EQ(target.find("/ota"), std::string::npos) << target;
}

TEST_F(WiredFirmwareUpload, ARecorderUnpluggedBeforeTheUploadEndsInTheFailedPopup) {
    add_cdc();
    start();
    ASSERT_TRUE(cdc_listed());
    cdc->unplug();
    upload(kCdcMac, image(2000));
    ASSERT_TRUE(only_open("FirmwareFailedPopup"));
    EXPECT_EQ(row_of(kCdcMac)->status_text.rfind("Blad podczas aktualizacji: ", 0), 0u);
    EXPECT_FALSE(row_of(kCdcMac)->uploading);
}

}  // namespace
}  // namespace quorv::app
