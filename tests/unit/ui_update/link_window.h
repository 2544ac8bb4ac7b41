#pragma once

// A real main window for the recorder links' results, recording what the tests read of it.
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/recorder_rows.h"
#include "ui_update/window_poster.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <string>
#include <vector>

namespace quorv::test {

inline UiDeviceRow recorder_row(std::string mac, int model, int connection, std::string alias = {}) {
    UiDeviceRow row;
    row.mac = std::move(mac);
    row.model_number = model;
    row.connection = connection;
    row.alias = std::move(alias);
    return row;
}

struct LinkWindow : ::testing::Test {
    struct Inserted {
        std::string mac;
        int model = 0;
        int connection = 0;
        bool operator==(const Inserted&) const = default;
    };

    void SetUp() override {
        std::string error;
        window = AppWindow::create(error);
        ASSERT_TRUE(window) << error;
        devices().on_insert_mac([this](const QString& mac, int model, int connection) {
            inserted.push_back({mac.toStdString(), model, connection});
        });
        window->on_register_events([this](const QString& mac) { registered.push_back(mac.toStdString()); });
        QObject::connect(window.get(), &AppWindow::popup_open_requested,
                         [this](const QString& name) { popups.push_back(name.toStdString()); });
    }

    UiDevices& devices() { return window->global<UiDevices>(); }
    // The recorder's row; the test stops without one.
    const UiDeviceRow& row(const std::string& mac) {
        const UiDeviceRow* found = find_row(devices(), mac);
        if (!found) throw std::runtime_error("no row for " + mac);
        return *found;
    }
    std::string label(const std::string& mac) { return device_label(devices(), mac); }

    // Runs each closure at once on this (the UI) thread and counts them.
    PostToUi poster() {
        return [this](UiClosure closure) {
            ++posts;
            closure(*window);
            return true;
        };
    }

    std::unique_ptr<AppWindow> window;
    std::vector<Inserted> inserted;
    std::vector<std::string> registered;  // register_events, as the downloads move on
    std::vector<std::string> popups;      // in the order they were asked for
    int posts = 0;
};

}  // namespace quorv::test
