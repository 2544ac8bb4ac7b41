#pragma once

// The real database worker on a file, posting its results to a window through `post`; shut down and
// joined, with what it posted last run, when it goes.
#include "db/db_worker.h"
#include "ui_update/window_db_sink.h"
#include "ui_update/window_poster.h"

#include <QCoreApplication>
#include <QThread>

#include <filesystem>
#include <memory>
#include <utility>

namespace quorv::bench {

class WindowDbWorker {
public:
    WindowDbWorker(PostToUi post, const std::filesystem::path& documents) {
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
