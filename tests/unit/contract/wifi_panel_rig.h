#pragma once

// The WiFi panel in the real window, opened as the devices page opens it, from a host 220 px into
// the window; the callbacks are the test's.
#include "shell_fixture.h"
#include "support/quick_driver.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>

namespace quorv::test {

// What the devices page does on UiDevices.wifi_open_tick, from a host 220 px into the window.
const char* const kHost = R"(
import QtQuick
import Quorv
Item {
    id: page
    x: 220
    y: 40
    width: 1000
    height: 800
    PopupSlots { id: popups; owner: page; window_width: 1280; window_height: 900 }
    Component { id: panel; WifiPanel {} }
    ChangeWatch {
        value: UiDevices.wifi_open_tick
        onReact: {
            UiDevices.wifi_form_ssid = ""
            UiDevices.wifi_form_password = ""
            UiDevices.wifi_panel_open = true
            UiDevices.wifi_panel_action(true)
            popups.open("wifi", panel)
        }
    }
}
)";

class WifiPanelTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        driver.set_window(app().window());
        QQmlComponent component(&app().engine());
        component.setData(kHost, QUrl("qrc:/test/WifiHost.qml"));
        host_item.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(host_item) << component.errorString().toStdString();
        host_item->setParentItem(app().window()->contentItem());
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
    std::unique_ptr<QQuickItem> host_item;
    QStringList calls;
};

}  // namespace quorv::test
