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

    // The linter of Qt 6.4 takes Qt.callLater, a method of the Qt object, for a plain property and
    // reports a type warning; this is the one call of it.
    // qmllint disable type
    onValueChanged: Qt.callLater(check)
    // qmllint enable type
    Component.onCompleted: seen = value
}
