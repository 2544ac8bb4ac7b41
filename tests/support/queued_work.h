#pragma once

// Proof that the UI thread has run what was queued on it: a check that something did not happen
// (no popup opened, nothing sent) follows this, never a sleep.
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTest>

namespace quorv::test {

// Runs the UI thread's event loop until everything posted to it before the call has run (queued
// calls, Qt.callLater, closures the worker threads posted so far, deferred deletes), and what that
// posted in turn, `depth` levels deep (a deferred change watch that opens a popup whose opening
// is deferred again). False when the loop does not get there in 10 s.
inline bool queued_work_done(int depth = 3) {
    for (int level = 0; level < depth; ++level) {
        // Posted to an object of its own: the posts to the application object are the workers' closures.
        QObject marker;
        bool reached = false;
        QMetaObject::invokeMethod(&marker, [&reached] { reached = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return reached; }, 10000)) return false;
    }
    return true;
}

}  // namespace quorv::test
