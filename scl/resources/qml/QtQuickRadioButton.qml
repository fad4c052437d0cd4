import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML radio button; its driver is the context property "sclControl".
RadioButton {
    id: control

    property string toolTip: ""

    hoverEnabled: true

    // Without a skin picture the indicator is a plain drawn circle, as the Widgets back end
    // shows the native one: the control never draws nothing to click.
    indicator: Image {
        readonly property bool drawn: status === Image.Null
        // Set from the program with the state (the item's own signals are blocked then).
        property bool marked: false
        fillMode: Image.Stretch
        cache: false
        width: drawn ? 14 : implicitWidth
        height: drawn ? 14 : implicitHeight
        y: (control.height - height) / 2
        Rectangle {
            visible: parent.drawn
            anchors.fill: parent
            radius: width / 2
            color: control.palette.base
            border.color: control.palette.text
            border.width: 1
        }
        // The mark of a checked button without a picture.
        Rectangle {
            visible: parent.drawn && parent.marked
            anchors.centerIn: parent
            width: parent.width / 2
            height: parent.height / 2
            radius: width / 2
            color: control.palette.text
        }
    }

    contentItem: Label {
        font: control.font
        verticalAlignment: Text.AlignVCenter
        leftPadding: control.indicator.drawn && control.leftPadding < control.indicator.width + 4
                     ? control.indicator.width + 4 - control.leftPadding : 0
    }

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" ? hovered : false

    // The window system reports a press that follows a click within the double-click interval as
    // a double click as well, and the control then clicks no more on its release: a second click
    // (the next turn's action at the same place, an option ticked and unticked again) counts as a
    // click all the same.
    property bool secondClick: false
    onDoubleClicked: secondClick = true
    onClicked: sclControl.onClicked()
    onPressed: secondClick = false
    onReleased: {
        if (secondClick) {
            secondClick = false
            sclControl.onClicked()
        }
    }
    onCanceled: {
        secondClick = false
        sclControl.onCanceled()
    }

    // Up and Down move between the form's controls, not within a group.
    Keys.onPressed: {
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up)
            event.accepted = true
    }

    function addToButtonGroup(group) {
        group.addButton(control)
    }
}
