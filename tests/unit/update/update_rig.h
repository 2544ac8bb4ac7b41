/*
 * Runs the update worker on its own thread against a local HTTPS server, while a test drives it
 * through the window's UiUpdate object or with raw commands. Commands travel through one channel
 * and are handled in order; results come back as work posted to the window, so a test sees them
 * only while wait_for keeps the Qt event loop running. The upload links and the launcher are
 * replaced by recorders called from the worker, and a mutex guards what they store. SetUp prepares
 * the environment and the window, the test then calls start, and TearDown drops the senders so
 * that the thread can end.
 */
#pragma once

// The real update thread against the update server simulator, posting to a real main window.
#include "common/channel.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "controller/handler_context.h"
#include "controller/update_handlers.h"
#include "sim/update/update_server_sim.h"
#include "support/log_capture.h"
#include "support/queued_work.h"
#include "support/temp_dir.h"
#include "ui_update/window_poster.h"
#include "ui_update/window_update_results.h"
#include "update/update_worker.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace quorv::test {

struct UpdateRig : ::testing::Test {
    using File = sim::UpdateServerSim::File;

    struct UsbUpload {
        std::string mac;
        std::vector<std::uint8_t> image;
        std::uint32_t version;
    };
    // Filled with braces in member order: image, address and mac are three strings in a row, so a
    // swapped order would still compile.
    struct WifiUpload {
        std::string image, address, mac;
        std::uint32_t version;
    };
    struct Started {
        std::filesystem::path program;
        std::vector<std::string> args;
    };

    void SetUp() override {
        std::filesystem::create_directories(dir / "certs");
        std::filesystem::create_directories(dir / "tmp");
        // The certificate folder has to exist before the server is built on it, and the server
        // before its address and CA path go into the environment.
        server = std::make_unique<sim::UpdateServerSim>(dir / "certs");
        ::setenv("QUORV_UPDATE_URL", server->base_url().c_str(), 1);
        ::setenv("QUORV_CA_FILE", server->certificates().ca.c_str(), 1);
        ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
        std::string error;
        window = AppWindow::create(error);
        ASSERT_TRUE(window) << error;
        // Counts only the change to false, so the start of a check adds nothing and one check adds
        // one.
        QObject::connect(&ui(), &UiUpdate::check_running_changed, [this] {
            if (!ui().get_check_running()) ++results;
        });
        QObject::connect(&ui(), &UiUpdate::download_percent_changed,
                         [this] { percents.push_back(ui().get_download_percent()); });
        QObject::connect(window.get(), &AppWindow::popup_open_requested,
                         [this](const QString& name) { popups.push_back(name.toStdString()); });
    }

    void TearDown() override {
        server->release();
        window.reset();  // its handlers hold senders too
        // The pointer is copied first because the next line empties the worker, and the thread
        // still has to be waited for.
        QThread* thread = worker.thread;
        // Drops the rig's own sender. With the window's copies gone too, the channel closes and
        // the thread can leave its loop.
        worker = {};
        EXPECT_TRUE(QTest::qWaitFor([&] { return !thread || thread->isFinished(); }, 10000));
        ::setenv("QUORV_UPDATE_URL", "https://127.0.0.1:9", 1);
        ::unsetenv("QUORV_CA_FILE");
        ::unsetenv("TMPDIR");
    }

    // Starts the thread; `configure` may change the settings the tests shrink or record.
    void start(bool auto_update = false, std::function<void(update::UpdateWorkerConfig&)> configure = {}) {
        update::UpdateWorkerConfig config;
        // All three limits are well below the 10 s of wait_for, so a server that stays silent
        // produces a result before the test gives up.
        config.timings = {std::chrono::milliseconds(1500), std::chrono::milliseconds(1500), std::chrono::milliseconds(2000)};
        config.links.usb_upload = [this](const std::string& mac, std::vector<std::uint8_t> image, std::uint32_t v) {
            std::lock_guard lock(mutex);
            usb_uploads.push_back({mac, std::move(image), v});
            return true;
        };
        config.links.wifi_upload = [this](std::string image, const std::string& address, const std::string& mac,
                                          std::uint32_t v) {
            std::lock_guard lock(mutex);
            wifi_uploads.push_back({std::move(image), address, mac, v});
            return true;
        };
        config.links.resume_discovery = [this] {
            std::lock_guard lock(mutex);
            ++resumed;
            return true;
        };
        config.launcher.executable = [this] { return std::optional(dir / "install" / "quorv"); };
        // An attempt is recorded even when it is made to fail, so a failure followed by a retry
        // leaves two entries. An empty start_error reports success.
        config.launcher.start = [this](const std::filesystem::path& program, const std::vector<std::string>& args) {
            std::lock_guard lock(mutex);
            started.push_back({program, args});
            return start_error;
        };
        // Only counts, so the test process goes on after an install.
        config.launcher.exit_process = [this] {
            std::lock_guard lock(mutex);
            ++exits;
        };
        // Runs after the defaults are in place, so it can replace any of them, and before the
        // spawn, which takes the config away.
        if (configure) configure(config);
        auto [sender, receiver] = make_channel<update::UpdateCommand>();
        worker = update::spawn_update_worker(window_update_results(ui_poster(*window)), auto_update, std::move(sender),
                                             std::move(receiver), std::move(config));
        controller::HandlerContext handlers;
        handlers.update = worker.sender;
        // The flag is shared with the thread, so a cancel reaches a download that is still running
        // while the commands behind it wait.
        handlers.update_cancel = worker.cancel_flag;
        handlers.window = window.get();
        controller::register_update_handlers(handlers);
    }

    // A failed ASSERT leaves only this helper; the calling test goes on.
    void send(update::UpdateCommand command) { ASSERT_TRUE(worker.sender.send(std::move(command))); }
    static bool wait_for(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, ms); }

    // Proof that the thread has handled every command sent before the call and the window has run
    // what it posted: a firmware check of a recorder no test lists, which the thread logs as it takes
    // it up. Once a check has kept the manifest, so that it reaches no server.
    bool update_caught_up() {
        static int round = 0;
        // The number differs on each call in the process, and the search below ends in a space, so
        // "caught-up-1 " is not found in a line for caught-up-10.
        const std::string key = "caught-up-" + std::to_string(++round);
        if (!worker.sender.send(update::command::CheckFirmware{key, 513, 0})) return false;
        return wait_for([&] { return log.contains("aktualizacji firmware dla " + key + " "); }) && queued_work_done();
    }

    // Serves `manifest` and runs one check to its end.
    void check_with(const std::string& manifest) {
        server->set_file("/manifest.json", File::serve(manifest, "application/json"));
        // Read before the check is started, so that only a check ending after this point satisfies
        // the wait.
        const int before = results;
        ui().invoke_check_updates();
        ASSERT_TRUE(wait_for([&] { return results > before; })) << "no check result";
    }

    UiUpdate& ui() { return window->global<UiUpdate>(); }

    std::string file_url(const std::string& path) const { return server->base_url() + path; }

    // Reads what the update thread recorded.
    template <class F>
    auto recorded(F read) {
        // The plain auto return type gives the caller a copy, which stays valid after the lock is
        // released. Tests also use this to change start_error under the lock.
        std::lock_guard lock(mutex);
        return read();
    }

    // Declared first, so it is destroyed last, after the server and the window.
    TempDir dir;
    std::mutex mutex;  // guards what the update thread records below
    LogCapture log;
    std::unique_ptr<sim::UpdateServerSim> server;
    std::unique_ptr<AppWindow> window;
    update::UpdateWorker worker;
    std::vector<UsbUpload> usb_uploads;
    std::vector<WifiUpload> wifi_uploads;
    int resumed = 0;
    std::vector<Started> started;
    std::optional<std::string> start_error;
    int exits = 0;
    // From here on the members change in window signals while the test waits, not on the update
    // thread, so tests read them without the mutex.
    int results = 0;  // checks that ended
    std::vector<int> percents;  // every change of UiUpdate.download_percent
    std::vector<std::string> popups;
};

}  // namespace quorv::test
