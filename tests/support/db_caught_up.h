#pragma once

// Proof that the database worker has answered what it was sent: a check that a command did not
// change something (nothing stored, no popup from its answer) follows this, never a sleep.
#include "contract/app_window.h"
#include "contract/devices_global.h"
#include "db/db_worker.h"
#include "support/queued_work.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <memory>

namespace quorv::test {

// Sends the worker, through `sender` (behind what the handlers sent there), a count of the events
// of a recorder no test stores, waits for its answer and then for what the window queued: the
// worker takes its commands in turn and posts in order, so every command sent before has been
// carried out and its answer shown. False when the answer does not come in 10 s.
inline bool db_caught_up(AppWindow& app, const db::DbSender& sender) {
    static int round = 0;
    const QString key = QString("caught-up-%1").arg(++round);
    auto answered = std::make_shared<bool>(false);
    QObject receiver;
    QObject::connect(&app.global<UiDevices>(), &UiDevices::device_events_counted, &receiver,
                     [answered, key](const QString& mac, int) {
                         if (mac == key) *answered = true;
                     });
    if (!sender.send(db::cmd::CountDeviceEvents{key.toStdString()})) return false;
    return QTest::qWaitFor([&] { return *answered; }, 10000) && queued_work_done();
}

}  // namespace quorv::test
