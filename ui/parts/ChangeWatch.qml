import QtQuick

// A deferred, coalesced change watch: it remembers the value it starts with and, at the next turn
// after a change, raises react() if the value differs from the one it saw last. Several changes in
// one turn give one check.
//
//   ChangeWatch { value: UiWorkers.add_worker_open_tick; onReact: popups.open("add", add_popup) }
QtObject {
    id: watch

    required property var value
    property var seen
    signal react()

    function check() {
        if (value === seen) return
        seen = value
        react()
    }

    onValueChanged: Qt.callLater(check)
    Component.onCompleted: seen = value
}
