import QtQuick
import QtQuick.Window
import Quorv

Window {
    id: root
    width: 1280
    height: 900
    minimumWidth: 1280
    minimumHeight: 900
    visible: false
    title: "Brannomark ShiftBook (System Ewidencji Czasu Pracy) -v 4.1.16"
}
