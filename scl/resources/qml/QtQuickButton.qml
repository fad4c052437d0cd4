import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML button; its driver is the context property "sclControl".
Button {
    id: control

    property string toolTip: ""
    property bool capitalize: false

    onCapitalizeChanged: font.capitalization = capitalize ? Font.AllUppercase : Font.MixedCase

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }

    contentItem: Label {
        font: control.font
    }

    indicator: Image {
        fillMode: Image.Stretch
        cache: false
    }

    onClicked: sclControl.onClicked()
    onPressed: sclControl.onPressed()
    onReleased: sclControl.onReleased()
    onCanceled: sclControl.onCanceled()

    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && mouseArea.containsMouse
    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        propagateComposedEvents: true
        onEntered: sclControl.onMouseEnter()
        onExited: sclControl.onMouseLeave()
    }
}
