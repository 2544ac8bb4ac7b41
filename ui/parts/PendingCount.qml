import QtQuick

// A count a delete question waits for, so that it opens with the words it keeps: begin() as the
// count is asked, arrived() with each count that comes; ready() once the awaited count has come, or
// with -2 after `wait_ms` without it (with `brief`), when the question opens saying that all go.
//
//   PendingCount { id: pending; onReady: (subject, count) => popups.open_with(...) }
QtObject {
    id: pending

    readonly property int wait_ms: 400
    // The key of the subject whose count is awaited; null when none is.
    property var key: null
    property var subject: null

    signal ready(subject: var, count: int)

    // `brief`: the question opens after the wait without the count; otherwise it waits for it.
    function begin(counted_key: var, counted_subject: var, brief: bool) {
        key = counted_key
        subject = counted_subject
        if (brief) timer.restart()
        else timer.stop()
    }
    function arrived(counted_key: var, count: int) {
        if (key === null || counted_key !== key) return
        finish(count)
    }
    function finish(count: int) {
        const awaited = subject
        timer.stop()
        key = null
        subject = null
        ready(awaited, count)
    }

    property Timer timer: Timer {
        interval: pending.wait_ms
        onTriggered: pending.finish(-2)
    }
}
