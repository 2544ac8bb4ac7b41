import QtQuick
import Quorv

// The system tab: language, updates, database, workers file, diagnostics and time sync.
SettingsTab {
    id: tab
}
