pragma Singleton
import QtQuick

// The keys that press a drawn button: Space, Return and Enter; a key held down presses it once.
QtObject {
    // Whether `event` presses the button; such a key is taken either way.
    function press(event: KeyEvent): bool {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) return false
        event.accepted = true
        return !event.isAutoRepeat
    }
}
