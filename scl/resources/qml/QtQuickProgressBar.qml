import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML progress bar; no tool tip is shown for it.
ProgressBar {
    id: control

    property string toolTip: ""

    property var textItem: Label {
        parent: control
        // Above the bar picture, which would otherwise hide the part of the caption it reaches.
        z: 1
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

    // The bar picture comes cut to the value. The control lays its content item out over the
    // whole bar whenever the bar's geometry changes, so the picture keeps its own size at the
    // top left instead of being stretched over the rest.
    contentItem: Image {
        fillMode: Image.Pad
        horizontalAlignment: Image.AlignLeft
        verticalAlignment: Image.AlignTop
        cache: false
        x: 0
        y: 0
    }
}
