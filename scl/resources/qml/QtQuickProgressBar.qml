import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML progress bar; no tool tip is shown for it.
ProgressBar {
    id: control

    property string toolTip: ""

    property var textItem: Label {
        parent: control
        font: control.font
        anchors.fill: parent
        clip: true
        visible: false
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    indeterminate: false

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }

    contentItem: Image {
        fillMode: Image.Stretch
        cache: false
        x: 0
        y: 0
    }
}
