#pragma once

// The WiFi panel in the real window, opened by the devices page on its tick; the callbacks are the
// test's.
#include "shell_fixture.h"
#include "support/quick_driver.h"

namespace quorv::test {

class WifiPanelTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        driver.set_window(app().window());
        app().navigate(static_cast<int>(Page::Devices));
        settle();
        devices().on_save_wifi_data([this](const QString& key, const QString& ssid, const QString& password) {
            calls << "save " + key + " " + ssid + " " + password;
        });
        devices().on_scan_wifi_networks([this](const QString& key) { calls << "scan " + key; });
        devices().on_wifi_panel_action([this](bool open) { calls << QString("panel ") + (open ? "open" : "closed"); });
    }
    UiDevices& devices() { return global<UiDevices>(); }
    // What the card's WiFi button leaves behind, then its tick.
    void open_panel(bool loading, int source, const QString& key = "A1:B2:C3:D4:E5:F6") {
        devices().set_wifi_device_key(key);
        devices().set_wifi_device_text("K513WiFi (Hala)");
        devices().set_wifi_status_source(source);
        devices().set_wifi_loading(loading);
        devices().set_wifi_open_tick(devices().get_wifi_open_tick() + 1);
        settle();
        calls.clear();
    }
    QObject* panel() const {
        for (QObject* o : driver.of_type("WifiPanel"))
            if (o->property("opened").toBool()) return o;
        return nullptr;
    }
    QQuickItem* view(const char* name) const { return driver.named(name); }

    QuickDriver driver;
    QStringList calls;
};

}  // namespace quorv::test
