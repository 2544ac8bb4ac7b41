import QtQuick

// Counts user-perceived characters: a letter with its combining marks, or a joined emoji
// sequence, counts once.
QtObject {
    function graphemes(text: string): int {
        let count = 0
        let joined = false
        for (const c of text) {
            const mark = /[\u0300-\u036f\u1ab0-\u1aff\u20d0-\u20ff\ufe00-\ufe0f\u{1f3fb}-\u{1f3ff}]/u.test(c)
            if (c === "\u200d") { joined = true; continue }
            if (!mark && !joined) ++count
            joined = false
        }
        return count
    }
}
