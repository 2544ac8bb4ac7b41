/*
 * Notes an input event's time before the window gets the event and clears it through a queued call
 * afterwards, so the time is there just while handlers run.
 */
#include "contract/input_times.h"

#include <QEvent>
#include <QInputEvent>
#include <QMetaObject>

namespace quorv {
namespace {

bool is_press_or_release(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool InputTimes::eventFilter(QObject* watched, QEvent* event) {
    if (is_press_or_release(event->type())) {
        // The cast is valid because the types accepted above all belong to QInputEvent classes; a
        // type added there must too.
        const auto* input = static_cast<const QInputEvent*>(event);
        // A zero timestamp counts as no time, and also replaces an earlier event's time not yet
        // cleared.
        delivering_ = input->timestamp() != 0 ? std::optional(InputTime{input->timestamp(), input->device()})
                                              : std::nullopt;
        // Forgotten once the window has delivered it: the queued call runs after that.
        QMetaObject::invokeMethod(this, [this] { delivering_.reset(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorv
