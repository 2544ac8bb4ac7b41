// The desktop's time of a key or button event is known while its window delivers it, and only then.
#include "contract/input_times.h"
#include "support/queued_work.h"

#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace quorv {

// gtest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// InputTime; inside the unnamed namespace below it would not be found. It gives failed comparisons
// a readable text.
void PrintTo(const InputTime& time, std::ostream* out) { *out << time.ms << " ms of " << time.device; }

namespace {

// A window that notes what its InputTimes said as each event reached it.
class ProbeWindow : public QWindow {
public:
    // Qt passes an event to the installed filters before the object's own event(), so times has
    // noted the event by the time the override below asks for it.
    ProbeWindow() { installEventFilter(&times); }
    InputTimes times;
    std::optional<InputTime> seen;

protected:
    bool event(QEvent* event) override {
        // Each event overwrites the last note, so seen has to be read right after the event under
        // test, before another one reaches the window.
        seen = times.delivering();
        return QWindow::event(event);
    }
};

// Takes the event and hands it back, so that a table row can build and stamp it in one expression.
std::unique_ptr<QInputEvent> stamped(std::unique_ptr<QInputEvent> event, ulong ms) {
    event->setTimestamp(ms);
    return event;
}

TEST(InputTimes, AKeyOrButtonsTimeIsKnownWhileItIsDeliveredOnly) {
    // The events below are built without naming a device, and Qt then fills in the primary
    // keyboard or pointing device; the expected times therefore name these two.
    const auto* keyboard = QInputDevice::primaryKeyboard();
    const auto* mouse = QPointingDevice::primaryPointingDevice();
    const auto key = [](QEvent::Type type) { return std::make_unique<QKeyEvent>(type, Qt::Key_Space, Qt::NoModifier); };
    const auto button = [](QEvent::Type type) {
        // The second button argument is the state after the event: the left button is down after a
        // press and no button is down after a release.
        return std::make_unique<QMouseEvent>(type, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                             type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                             Qt::NoModifier);
    };
    // The rows hold functions, so that an event is built when its row runs. A timestamp of 0
    // counts as no time. The pointer's move carries 5500 and still gives nothing, so the kind of
    // event decides as well as the stamp.
    const struct {
        const char* what;
        std::function<std::unique_ptr<QInputEvent>()> event;
        std::optional<InputTime> seen;
    } cases[] = {
        {"a key's release", [&] { return stamped(key(QEvent::KeyRelease), 5300); }, InputTime{5300, keyboard}},
        {"a button's press", [&] { return stamped(button(QEvent::MouseButtonPress), 5400); }, InputTime{5400, mouse}},
        {"a key without a time", [&] { return stamped(key(QEvent::KeyPress), 0); }, std::nullopt},
        {"a move of the pointer",
         [&] {
             return stamped(std::make_unique<QMouseEvent>(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6),
                                                          QPointF(6, 6), Qt::NoButton, Qt::NoButton, Qt::NoModifier),
                            5500);
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeWindow window;
        const auto event = c.event();
        // sendEvent delivers before it returns and leaves ownership here, so seen is already
        // filled on the next line.
        QCoreApplication::sendEvent(&window, event.get());
        EXPECT_EQ(window.seen, c.seen);
        // The time may outlast sendEvent until the queued work has run, so the queue is emptied
        // before checking that it is gone.
        ASSERT_TRUE(test::queued_work_done());
        EXPECT_EQ(window.times.delivering(), std::nullopt) << "once delivered";
    }
}

}  // namespace
}  // namespace quorv
