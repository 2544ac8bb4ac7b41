#pragma once

// The rig of the handler tests: the database worker's channel held by the test, and a real main
// window with the handler context that the handlers under test are given.
#include "contract/app_window.h"
#include "controller/handler_context.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quorv::test {

// The commands the handlers sent to the database worker, in order.
class DbChannel {
public:
    std::pair<db::DbSender, Receiver<db::DbCommand>> channel = make_channel<db::DbCommand>();

    // How many commands have come since the last `sent`; they stay for it.
    std::size_t pending() {
        while (auto command = channel.second.try_recv()) received_.push_back(std::move(*command));
        return received_.size();
    }
    // The commands that have come since the last call.
    std::vector<db::DbCommand> sent() {
        pending();
        return std::exchange(received_, {});
    }

private:
    std::vector<db::DbCommand> received_;
};

// A real main window, opened with the rig, and a context on it whose database sender is the
// channel's; the test sets the other senders it reads and registers its handlers on `context`.
class HandlerWindow : public DbChannel {
public:
    std::string window_error;  // why the window did not open
    std::unique_ptr<AppWindow> window = AppWindow::create(window_error);
    controller::HandlerContext context = context_of(window.get(), channel.first);

private:
    static controller::HandlerContext context_of(AppWindow* window, const db::DbSender& db) {
        controller::HandlerContext context;
        context.db = db;
        context.window = window;
        return context;
    }
};

}  // namespace quorv::test
