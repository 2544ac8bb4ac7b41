#pragma once

// The real database worker on a file, posting its results to the window; each posted closure's time on
// the UI thread is handed to `timed`. Shut down and joined, with what it posted last run, when it goes.
#include "db/db_worker.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

namespace quorv::bench {

class WindowDbWorker {
public:
    WindowDbWorker(AppWindow& window, const std::filesystem::path& documents, std::function<void(qint64 ns)> timed) {
        PostToUi post = [inner = ui_poster(window), timed = std::move(timed)](UiClosure closure) {
            return inner([closure = std::move(closure), timed](AppWindow& w) {
                QElapsedTimer timer;
                timer.start();
                closure(w);
                timed(timer.nsecsElapsed());
            });
        };
        auto worker = db::spawn_db_worker(std::make_shared<UiDbSink>(std::move(post)), documents);
        sender_ = worker.sender;
        thread_ = worker.thread;
    }
    ~WindowDbWorker() {
        static_cast<void>(sender_.send(db::cmd::Shutdown{}));
        thread_->wait();
        QCoreApplication::sendPostedEvents();
    }
    WindowDbWorker(const WindowDbWorker&) = delete;
    WindowDbWorker& operator=(const WindowDbWorker&) = delete;

    const db::DbSender& sender() const { return sender_; }

private:
    db::DbSender sender_;
    QThread* thread_ = nullptr;
};

}  // namespace quorv::bench
