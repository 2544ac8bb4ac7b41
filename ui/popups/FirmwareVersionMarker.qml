import QtQuick

// A bold part of the firmware progress heading (a version or the arrow between two), present only
// while its condition holds.
Text {
    property bool present

    visible: present
    font.weight: 700
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
