#pragma once

// Proof that the database worker has carried out what it was sent, and what its answers made the
// window send in turn (a count whose answer sends the delete), and that the window shows the last
// answers: a check of the file or the window after a chain of commands follows this, never a sleep.
#include "contract/app_window.h"
#include "contract/devices_global.h"
#include "db/db_worker.h"
#include "support/queued_work.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTest>

#include <cstdint>
#include <optional>

namespace quorv::test {

// The closures the worker threads have posted to the window (through the application object), counted
// as the UI thread takes them up, from the making of the counter to its end.
class TakenClosures : public QObject {
public:
    TakenClosures() { QCoreApplication::instance()->installEventFilter(this); }
    ~TakenClosures() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::uint64_t count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MetaCall && watched == QCoreApplication::instance()) ++count_;
        return false;
    }

private:
    std::uint64_t count_ = 0;
};

// Sends the worker, through `sender` (behind what the handlers sent there), one count after another of
// the events of a recorder no test stores, and runs what the window queued after each answer. The worker
// takes its commands in turn and posts each one's answers and then a snapshot, in order; so where the
// window takes nothing between two counts' answers but the first count's snapshot, nothing else was
// sent before the second count, or it was carried out and posted nothing to act on. Two such gaps in a
// row: the second also holds what the window sent on the first gap's snapshot (another program changed
// the file). False when an answer does not come in 10 s or no two quiet gaps come in 30 s.
inline bool db_caught_up(AppWindow& app, const db::DbSender& sender) {
    static int round = 0;
    TakenClosures taken;
    QString key;
    std::optional<std::uint64_t> answered_at;  // closures taken up to the latest count's answer
    QObject receiver;
    QObject::connect(&app.global<UiDevices>(), &UiDevices::device_events_counted, &receiver,
                     [&](const QString& mac, int) {
                         if (mac == key) answered_at = taken.count();
                     });
    const QDeadlineTimer deadline(30000);
    std::optional<std::uint64_t> previous;
    for (int quiet_gaps = 0; quiet_gaps < 2;) {
        if (deadline.hasExpired()) return false;
        key = QString("caught-up-%1").arg(++round);
        answered_at.reset();
        if (!sender.send(db::cmd::CountDeviceEvents{key.toStdString()})) return false;
        if (!QTest::qWaitFor([&] { return answered_at.has_value(); }, 10000) || !queued_work_done()) return false;
        // The answer itself and the previous count's snapshot.
        quiet_gaps = previous && *answered_at - *previous == 2 ? quiet_gaps + 1 : 0;
        previous = answered_at;
    }
    return true;
}

}  // namespace quorv::test
