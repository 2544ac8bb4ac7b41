/*
 * Looks a signal up by name at run time through Qt's meta-object system and connects it to a relay
 * object's slot.
 */
#include "app/window_signal_relay.h"

#include "contract/app_window.h"

#include <QMetaMethod>
#include <QQuickWindow>

namespace quorv {

bool WindowSignalRelay::connect_to(AppWindow& window, const std::string& signal, std::function<void()> handler) {
    QQuickWindow* root = window.window();
    if (!root) return false;
    const int index = root->metaObject()->indexOfSignal((signal + "()").c_str());
    if (index < 0) return false;
    // The root becomes the relay's QObject parent and deletes it with itself, so the handler must
    // stay callable until then.
    auto* relay = new WindowSignalRelay(root, std::move(handler));
    const QMetaMethod slot = relay->metaObject()->method(relay->metaObject()->indexOfSlot("fire()"));
    return static_cast<bool>(QObject::connect(root, root->metaObject()->method(index), relay, slot));
}

}  // namespace quorv
