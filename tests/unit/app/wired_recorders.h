#pragma once

#include "app/startup_wiring.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "db/sqlite.h"
#include "sim/usb/pty_recorder.h"
#include "sim/wifi/recorder_sim.h"
#include "support/child_items.h"
#include "support/quick_driver.h"
#include "support/user_folders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace quorv::test {

// The real program in this process (start-up wiring, window, threads) over a temporary user, with
// simulated recorders: CDC ones behind pseudo-terminals (QUORV_SERIAL_PORTS) and a network one
// (QUORV_CONNECT_TO). Start the program after adding the recorders; a CDC recorder added once it
// runs is plugged in then.
class WiredRecorders : public UserFolders {
protected:
    static constexpr const char* kWifiMac = "A1:B2:C3:D4:E5:F6";

    void SetUp() override {
        UserFolders::SetUp();
        const char* source = std::getenv("QUORV_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        std::filesystem::copy_file(std::filesystem::path(source) / "lang" / "pl.json", lang_folder() / "pl.json");
    }

    void TearDown() override {
        stop();
        ::unsetenv("QUORV_SERIAL_PORTS");
        ::unsetenv("QUORV_CONNECT_TO");
        UserFolders::TearDown();
    }

    // A CDC K513 with the MAC's last byte and `events` stored events.
    sim::RecorderCore& add_cdc(std::uint8_t last_mac_byte, std::size_t events, const std::string& alias = "") {
        auto core = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Cdc);
        core->set_model_byte(4);
        core->set_firmware_byte(7);
        core->set_mac({0x24, 0x0A, 0xC4, 0x12, 0x34, last_mac_byte});
        if (!alias.empty()) core->set_nvs_text(0, alias);
        // Records 1..n: the simulator's record 0 carries no tag, which the database keeps out.
        for (std::uint32_t i = 1; i <= events; ++i) core->add_event(sim::rfid_record(i));
        cdc_.push_back(std::make_unique<sim::PtyRecorder>(core));
        list_serial_ports();
        return *core;
    }

    // The network recorder kWifiMac with `events` stored events, each one the database stores.
    sim::RecorderSim& add_wifi(std::uint32_t events) {
        wifi_ = std::make_unique<sim::RecorderSim>("a1b2c3d4e5f6");
        wifi_->set_event_count(events);
        std::string page = "[";
        // Event types 1 to 4 (Start, Stop, Remote, Break): a K513's "NA" events are not stored.
        for (std::uint32_t n = 0, i = 1; n < events; ++n, i += i % 6 == 4 ? 3 : 1) page += sim::RecorderSim::event_json(i) + ",";
        page += R"({"_total":)" + std::to_string(events) + R"(,"_start":0,"_sent":)" + std::to_string(events) + "}]";
        stored_page_ = page;
        wifi_->set_reply("/api/allevents", {200, page});
        return *wifi_;
    }
    // The network recorder answers its event pages with status 500 (true) or its events again.
    void fail_wifi_events(bool fail) { wifi_->set_reply("/api/allevents", fail ? sim::RecorderSim::Reply{500, "busy"} : sim::RecorderSim::Reply{200, stored_page_}); }

    void start() {
        list_serial_ports();
        if (wifi_) ::setenv("QUORV_CONNECT_TO", wifi_->connect_to("a1b2c3d4e5f6.local").c_str(), 1);
        std::string error;
        window = AppWindow::create(error);
        ASSERT_TRUE(window) << error;
        wiring = app::wire_startup(*window);
        window->window()->show();
        driver.set_window(window->window());
        // The network recorder is a stored one: discovery looks for the stored recorders.
        if (wifi_) window->global<UiDevices>().invoke_insert_mac(kWifiMac, 513, 3);
    }

    // The CDC recorder's cable comes out: its line closes and the port is no longer listed.
    void unplug(std::size_t i) {
        cdc_.at(i)->unplug();
        unplugged_.push_back(i);
        list_serial_ports();
    }

    // Closing the channels ends the threads; none may outlive the test. The keyboard reader
    // listener has no channel: it runs until the process ends.
    void stop() {
        if (!wiring) return;
        const std::vector<QThread*> threads{wiring->db.thread, wiring->wifi.thread, wiring->hid.thread,
                                            wiring->cdc.thread, wiring->update.thread};
        wiring->hid.thread->requestInterruption();
        wiring.reset();
        window.reset();
        for (QThread* thread : threads) EXPECT_TRUE(thread->wait(10000));
    }

    static bool wait_for(const std::function<bool()>& done, int ms = 15000) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    UiDevices& devices() { return window->global<UiDevices>(); }

    // Waits until every simulated recorder has its row, attached or reachable.
    bool recorders_listed() {
        const std::size_t expected = cdc_.size() + (wifi_ ? 1 : 0);
        return wait_for([&] {
            std::size_t ready = 0;
            for (const UiDeviceRow& row : devices().get_connected_devices().rows())
                if ((row.usb_attached && !row.aux_flag_a) || row.wifi_reachable) ++ready;
            return ready == expected;
        }, 30000);
    }

    // The first column of a query over the program's database, as text, one entry a row.
    std::vector<std::string> stored_column(const char* sql) const {
        auto db = db::Database::open(app_folder() / "quorv.db");
        if (!db) return {"no database"};
        auto statement = db->prepare(sql);
        std::vector<std::string> out;
        while (statement) {
            const auto row = statement->step();
            if (!row || !*row) break;
            out.push_back(statement->text(0));
        }
        return out;
    }

    // The stored events per recorder MAC, "mac:count" in MAC order.
    std::vector<std::string> stored_events() const {
        return stored_column("SELECT d.mac || ':' || COUNT(e.id) FROM devices d JOIN events e ON e.device_id = d.id "
                             "GROUP BY d.mac ORDER BY d.mac");
    }

    // The stored alias of the recorder, or "<no row>".
    std::string stored_alias(const std::string& mac) const {
        auto db = db::Database::open(app_folder() / "quorv.db");
        if (!db) return "<no database>";
        auto statement = db->prepare("SELECT alias FROM devices WHERE mac = ?1");
        if (!statement || !statement->bind_all(mac)) return "<no row>";
        const auto row = statement->step();
        if (!row || !*row) return "<no row>";
        return statement->optional_text(0).value_or("");
    }

    // The recorder's card in the known recorders' list, found afresh: a list reset rebuilds cards.
    QObject* card_of(const QString& mac) const {
        QObject* found = nullptr;
        for (QObject* card : driver.of_type("DeviceCard"))
            if (card->property("mac").toString() == mac && !card->property("connecting").toBool()) found = card;
        return found;
    }
    QQuickItem* part(const QString& mac, const char* name) const { return visible_child(card_of(mac), name); }
    // Clicks the card's button once it is enabled.
    void click_in(const QString& mac, const char* name) {
        wait_for([&] { return part(mac, name) && part(mac, name)->isEnabled(); });
        driver.click(part(mac, name));
    }

    QQuickItem* focused() const { return window->window()->activeFocusItem(); }
    std::string focused_name() const { return focused() ? focused()->objectName().toStdString() : "<none>"; }
    bool popup_open() const {
        return !driver.all([](QObject* o) { return o->inherits("QQuickPopup") && o->property("opened").toBool(); })
                    .empty();
    }
    // The open popup of a QML type, or null.
    QObject* open_popup(const char* type) const { return driver.open_popup(type); }

    // The tag of the tags table's selected row, empty for none.
    std::string selected_tag() const {
        const auto& tags = window->global<UiTags>();
        const auto& rows = tags.get_visible_tags().rows();
        const int i = tags.get_selected_tag_index();
        return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].tag : "";
    }

    QString text_named(const char* name) const {
        QQuickItem* item = driver.named(name);
        return item ? item->property("text").toString() : QString();
    }

    sim::PtyRecorder& cdc(std::size_t i) { return *cdc_.at(i); }

    std::unique_ptr<AppWindow> window;
    std::unique_ptr<app::StartupWiring> wiring;
    QuickDriver driver;

private:
    // The scan reads the list at each pass (the program's only other reader of it, briefly).
    void list_serial_ports() {
        std::string ports;
        for (std::size_t i = 0; i < cdc_.size(); ++i)
            if (std::find(unplugged_.begin(), unplugged_.end(), i) == unplugged_.end())
                ports += (ports.empty() ? "" : ":") + cdc_[i]->slave_path();
        ::setenv("QUORV_SERIAL_PORTS", ports.c_str(), 1);
    }

    std::vector<std::unique_ptr<sim::PtyRecorder>> cdc_;
    std::vector<std::size_t> unplugged_;
    std::unique_ptr<sim::RecorderSim> wifi_;
    std::string stored_page_;
};

}  // namespace quorv::test
