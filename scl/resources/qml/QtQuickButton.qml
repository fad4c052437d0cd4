import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML button; its driver is the context property "sclControl".
Button {
    id: control

    property string toolTip: ""
    property bool capitalize: false
    // The tip's bindings are made with the first tip the button gets: most buttons never get one.
    property bool toolTipBound: false

    onCapitalizeChanged: font.capitalization = capitalize ? Font.AllUppercase : Font.MixedCase
    onToolTipChanged: {
        if (toolTipBound || toolTip === "")
            return
        toolTipBound = true
        ToolTip.delay = Qt.binding(function() { return Qt.styleHints.mousePressAndHoldInterval * 2 })
        ToolTip.timeout = 5000
        ToolTip.text = Qt.binding(function() { return control.toolTip })
        ToolTip.visible = Qt.binding(function() { return control.toolTip !== "" && mouseArea.containsMouse })
    }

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

    // The window system reports a press that follows a click within the double-click interval as
    // a double click as well, and the control then clicks no more on its release: a second click
    // (the next turn's action at the same place, an option ticked and unticked again) counts as a
    // click all the same.
    property bool secondClick: false
    onDoubleClicked: secondClick = true
    onClicked: sclControl.onClicked()
    onPressed: {
        secondClick = false
        sclControl.onPressed()
    }
    onReleased: {
        sclControl.onReleased()
        if (secondClick) {
            secondClick = false
            sclControl.onClicked()
        }
    }
    onCanceled: {
        secondClick = false
        sclControl.onCanceled()
    }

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
