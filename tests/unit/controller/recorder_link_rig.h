/*
 * Turns commands into one-line text and gives tests a window whose `context` sends into channels
 * the test itself reads. SetUp puts the sending ends into `context`, so a command a handler sends
 * waits in its channel until sent() drains it through the matching describe(). Rows and discovered
 * addresses are seeded before a handler is invoked, and opened() reports the popups it asked for.
 * Both sent() and opened() empty what they read, so each call covers only what came after the one
 * before.
 */
#pragma once

#include "contract/shared_globals.h"
#include "support/handler_rig.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace quorv::test {

inline std::string seconds(std::chrono::sys_seconds t) { return std::to_string(t.time_since_epoch().count()); }

inline std::string describe(const usb::HidCommand& command) {
    if (auto* c = std::get_if<usb::hid_command::ReadEvents>(&command)) return "ReadEvents " + c->mac;
    if (auto* c = std::get_if<usb::hid_command::SetDateTime>(&command)) return "SetDateTime " + c->mac + " " + seconds(c->time);
    // std::get throws std::bad_variant_access for any other alternative, so a new HID command
    // fails loudly here.
    return "EraseFlash " + std::get<usb::hid_command::EraseFlash>(command).mac;
}

inline std::string describe(const usb::CdcCommand& command) {
    using namespace usb::cdc_command;
    if (auto* c = std::get_if<ReadEvents>(&command)) return "ReadEvents " + c->mac;
    if (auto* c = std::get_if<SetDateTime>(&command)) return "SetDateTime " + c->mac + " " + seconds(c->time);
    if (auto* c = std::get_if<WifiStatus>(&command)) return "WifiStatus " + c->mac;
    if (auto* c = std::get_if<SetWifiNetwork>(&command)) return "SetWifiNetwork " + c->mac + " " + c->ssid + " " + c->password;
    if (auto* c = std::get_if<ScanWifiNetworks>(&command)) return "ScanWifiNetworks " + c->mac;
    if (auto* c = std::get_if<SaveAlias>(&command)) return "SaveAlias " + c->mac + " " + c->alias + " #" + std::to_string(c->save);
    if (auto* c = std::get_if<WifiReset>(&command)) return "WifiReset " + c->mac;
    if (auto* c = std::get_if<EraseFlash>(&command)) return "EraseFlash " + c->mac;
    // Every alternative not matched above ends here, so a new CDC command needs its own line or it
    // reads as a firmware update.
    return "FirmwareUpdate";
}

inline std::string describe(const wifi::WifiCommand& command) {
    using namespace wifi::command;
    if (auto* c = std::get_if<ReadEvents>(&command)) return "ReadEvents " + c->address;
    // The plus sign is literal: an offset count of 60 reads "+60" and one of -60 reads "+-60".
    if (auto* c = std::get_if<SetDateTime>(&command))
        return "SetDateTime " + c->address + " " + seconds(c->time.utc) + " +" + std::to_string(c->time.offset.count());
    // The address comes last here, while the CDC text of the same command starts with the mac.
    if (auto* c = std::get_if<SetWifiNetwork>(&command)) return "SetWifiNetwork " + c->ssid + " " + c->password + " " + c->address;
    if (auto* c = std::get_if<SetAlias>(&command))
        return "SetAlias " + c->alias + " " + c->address + " " + c->mac + " #" + std::to_string(c->save);
    if (auto* c = std::get_if<WifiStatus>(&command)) return "WifiStatus " + c->address;
    if (auto* c = std::get_if<ScanWifiNetworks>(&command)) return "ScanWifiNetworks " + c->address;
    return wifi::command_name(command);
}

inline std::string describe(const db::DbCommand& command) {
    // Only the number of events is told, so a test that cares about their contents must read the
    // command itself.
    if (auto* c = std::get_if<db::cmd::RegisterEvents>(&command))
        return "RegisterEvents " + c->device_name + " " + std::to_string(c->model_number) + " " +
               std::to_string(c->events.size());
    // A `save` of 0 is left out, unlike in the CDC SaveAlias line, which prints "#0". With save 7
    // and in_recorder set the line ends in "#7 in recorder".
    if (auto* c = std::get_if<db::cmd::UpdateAlias>(&command))
        return "UpdateAlias " + c->mac + " " + c->alias + (c->save ? " #" + std::to_string(c->save) : "") +
               (c->in_recorder ? " in recorder" : "");
    return "other";
}

// The handler rig with the link channels too: the handlers, given `context`, send into channels the
// test reads, and every command sent is one line ("cdc SaveAlias 24:0A:C4:12:34:56 Hala").
class RecorderLinkRig : public ::testing::Test, public HandlerWindow {
public:
    void SetUp() override {
        ASSERT_TRUE(window) << window_error;
        popups = std::make_unique<QSignalSpy>(window.get(), &MainWindowInterface::popup_open_requested);
        context.hid = hid.first;
        context.cdc = cdc.first;
        context.wifi = wifi.first;
    }
    // A new window and new channels, set up again: for a test that starts anew for each of its cases.
    void start_again() {
        // The spy is tied to the old window, so it goes before that window is replaced.
        popups.reset();
        // Only the base part is assigned; the members declared in this class keep their old values
        // and are renewed one by one below.
        static_cast<HandlerWindow&>(*this) = HandlerWindow();
        hid = make_channel<usb::HidCommand>();
        cdc = make_channel<usb::CdcCommand>();
        wifi = make_channel<wifi::WifiCommand>();
        // SetUp is virtual, so a derived fixture's override runs here too. A failed assertion in
        // it returns only from SetUp, not from the calling test.
        SetUp();
    }

    UiDevices& devices() { return window->global<UiDevices>(); }

    // One recorder row; `usb` 0 (not attached), 1 (HID) or 2 (CDC).
    void add_row(const std::string& mac, int usb, const std::string& alias = "", int model = 513) {
        UiDeviceRow row;
        row.mac = mac;
        row.alias = alias;
        row.model_number = model;
        // Values 0 and 2 both give connection 2; usb_attached alone tells them apart.
        row.connection = usb == 0 ? 2 : usb;
        row.usb_attached = usb != 0;
        // The rows are copied, extended and set as a whole. A mac already listed gets a second
        // row.
        auto rows = devices().get_connected_devices().rows();
        rows.push_back(row);
        devices().set_connected_devices(rows);
    }
    void discover(const std::string& mac, const std::string& address) {
        auto map = context.wifi_state.discovered_recorders->snapshot();
        map[mac] = address;
        context.wifi_state.discovered_recorders->replace(map);
    }

    // The commands sent since the last call, in the order hid, cdc, wifi, db.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        while (auto c = hid.second.try_recv()) out.push_back("hid " + describe(*c));
        while (auto c = cdc.second.try_recv()) out.push_back("cdc " + describe(*c));
        while (auto c = wifi.second.try_recv()) out.push_back("wifi " + describe(*c));
        // The qualified name reaches the base's database commands; a plain sent() would call this
        // method again.
        for (const db::DbCommand& c : HandlerWindow::sent()) out.push_back("db " + describe(c));
        return out;
    }

    // The thread behind the channel ends: sends to it fail from now on.
    template <class T>
    static void end(std::pair<Sender<T>, Receiver<T>>& channel) {
        { auto ended = std::move(channel.second); }
        // The old receiver died with the block above. This one belongs to a fresh channel nobody
        // sends to, so sent() can go on polling it.
        channel.second = make_channel<T>().second;
    }

    // The popups opened since the last call.
    QStringList opened() {
        QStringList names;
        for (const auto& args : *popups) names << args.at(0).toString();
        popups->clear();
        return names;
    }

    static void run_posted() {
        // A posted call may post another, hence several rounds. Nothing is waited for: work
        // another thread has not posted yet is missed.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    std::pair<Sender<usb::HidCommand>, Receiver<usb::HidCommand>> hid = make_channel<usb::HidCommand>();
    std::pair<Sender<usb::CdcCommand>, Receiver<usb::CdcCommand>> cdc = make_channel<usb::CdcCommand>();
    std::pair<Sender<wifi::WifiCommand>, Receiver<wifi::WifiCommand>> wifi = make_channel<wifi::WifiCommand>();
    // Declared in the derived class, so it is destroyed before the base that holds the window.
    std::unique_ptr<QSignalSpy> popups;
};

}  // namespace quorv::test
