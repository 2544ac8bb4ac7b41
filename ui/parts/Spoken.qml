pragma Singleton
import QtQuick

// What screen readers say of the texts the views draw.
QtObject {
    // A choice named by its caption and the entry it shows: "Typ urządzenia: K512x".
    function choice(caption: string, value: string): string { return caption.replace(/:\s*$/, "") + ": " + value }
    // The text without the U+0336 strokes that cross it out.
    function plain(text: string): string { return text.replace(/\u0336/g, "") }
}
