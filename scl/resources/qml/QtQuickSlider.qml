import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML track bar; no tool tip is shown for it.
Slider {
    id: control

    property string toolTip: ""

    live: true
    snapMode: Slider.SnapAlways
    locale: Qt.locale("en")

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }

    handle: Image {
        fillMode: Image.Stretch
        cache: false
        x: control.orientation === Qt.Vertical
           ? Math.round(control.leftPadding + (control.availableWidth - width) / 2)
           : Math.round(control.leftPadding + control.visualPosition * (control.availableWidth - width))
        y: control.orientation === Qt.Vertical
           ? Math.round(control.topPadding + control.visualPosition * (control.availableHeight - height))
           : Math.round(control.topPadding + (control.availableHeight - height) / 2)
    }

    onMoved: sclControl.onMoved()
}
