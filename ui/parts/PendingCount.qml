import QtQuick

// A count a delete question waits for, so that it opens with the words it keeps: begin() as the
// count is asked, arrived() with each count that comes; ready() once the awaited count has come, or
// with -2 after `wait_ms` without it (with `brief`), when the question opens saying that all go.
// A count begun or still awaited while its page is not shown (`shown` false) is dropped: dropped()
// instead of ready(), so that no question opens over another page.
//
//   PendingCount { id: pending; shown: page.visible; onReady: (subject, count) => popups.open_with(...) }
QtObject {
    id: pending

    readonly property int wait_ms: 400
    property bool shown: true
    // The key of the subject whose count is awaited; null when none is.
    property var key: null
    property var subject: null

    signal ready(subject: var, count: int)
    signal dropped(subject: var)

    // `brief`: the question opens after the wait without the count; otherwise it waits for it.
    function begin(counted_key: var, counted_subject: var, brief: bool) {
        if (!shown) {
            dropped(counted_subject)
            return
        }
        key = counted_key
        subject = counted_subject
        if (brief) timer.restart()
        else timer.stop()
    }
    function arrived(counted_key: var, count: int) {
        if (key === null || counted_key !== key) return
        ready(end(), count)
    }
    // The subject awaited, which is awaited no more.
    function end(): var {
        const awaited = subject
        timer.stop()
        key = null
        subject = null
        return awaited
    }

    onShownChanged: if (!shown && key !== null) dropped(end())

    property Timer timer: Timer {
        interval: pending.wait_ms
        onTriggered: pending.ready(pending.end(), -2)
    }
}
