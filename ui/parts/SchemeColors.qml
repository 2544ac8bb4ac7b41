pragma Singleton
import QtQuick
import Quorv

// The colours that differ between the dark and the light scheme, as named pairs (dark / light),
// and the few fixed colours more than one view draws.
QtObject {
    // Bar and table-header background, title rule, separator, row hover: #292828 / #7C7B71.
    readonly property color bar: UiStyleMetrics.dark_scheme ? "#292828" : "#7C7B71"
    // Label, caption and cell text: #E8E8E8 / #000000.
    readonly property color text: UiStyleMetrics.dark_scheme ? "#E8E8E8" : "#000000"
    // Neutral border and secondary text: #9E9E9E / #000000.
    readonly property color neutral: UiStyleMetrics.dark_scheme ? "#9E9E9E" : "#000000"
    // The main window's background: #333333 / #CCCBC9.
    readonly property color window: UiStyleMetrics.dark_scheme ? "#333333" : "#CCCBC9"
    // A popup's card: #252525 / #F0ECD9.
    readonly property color card: UiStyleMetrics.dark_scheme ? "#252525" : "#F0ECD9"
    // Warning fill (a badge, a destructive button): #6E2B22 / #F1B9B0.
    readonly property color warning_fill: UiStyleMetrics.dark_scheme ? "#6E2B22" : "#F1B9B0"
    // A destructive button's border: #B5483A / #C0392B.
    readonly property color warning_border: UiStyleMetrics.dark_scheme ? "#B5483A" : "#C0392B"

    // The error colour (an error outline or message, a destructive button's caption), in both schemes.
    readonly property color error: "#FF5722"
    // The success colour (a success message), in both schemes.
    readonly property color success: "#4CAF50"
    // A card's drop shadow: the dense band 4 px down and the soft rim around it.
    readonly property color shadow: "#55000000"
    readonly property color shadow_rim: "#22000000"
}
