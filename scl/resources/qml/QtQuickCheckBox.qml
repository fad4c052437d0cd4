import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML check box; its driver is the context property "sclControl".
CheckBox {
    id: control

    property string toolTip: ""

    hoverEnabled: true

    indicator: Image {
        fillMode: Image.Stretch
        cache: false
        y: (control.height - height) / 2
    }

    contentItem: Label {
        font: control.font
        verticalAlignment: Text.AlignVCenter
    }

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" ? hovered : false

    onClicked: sclControl.onClicked()
    onCanceled: sclControl.onCanceled()

    // Up and Down move between the form's controls, not within a group.
    Keys.onPressed: {
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up)
            event.accepted = true
    }
}
