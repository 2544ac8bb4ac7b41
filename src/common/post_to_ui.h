#pragma once

#include <functional>
#include <memory>

namespace quorv {

class AppWindow;

// A closure that runs on the UI thread against the main window.
using UiClosure = std::function<void(AppWindow&)>;

// How a worker hands a closure to the UI thread; false when the UI can take no more closures.
// Workers hold one of these; tests pass a function that records the closures.
using PostToUi = std::function<bool(UiClosure)>;

// How a worker's results hand a closure to their port on the UI thread; false as for PostToUi.
template <class Port>
using PostToPort = std::function<bool(std::function<void(Port&)>)>;

// The port of the main window a closure runs against.
template <class Port>
using PortOfWindow = std::function<std::unique_ptr<Port>(AppWindow&)>;

// Posts each closure to the UI thread and runs it against the window's port there.
template <class Port>
PostToPort<Port> post_to_port(PostToUi post, PortOfWindow<Port> port_of) {
    return [post = std::move(post), port_of = std::move(port_of)](std::function<void(Port&)> closure) {
        return post([port_of, closure = std::move(closure)](AppWindow& window) {
            if (const auto port = port_of(window)) closure(*port);
        });
    };
}

}  // namespace quorv
