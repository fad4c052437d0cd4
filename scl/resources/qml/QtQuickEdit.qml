import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML single-line edit; its driver is the context property "sclControl". Only
// the user's edits are reported: text set by the program does not notify.
TextField {
    id: textField

    property string toolTip: ""
    // The skin's background colour, laid over the background picture as the Widgets edit lays
    // its style sheet's colour over it: a translucent colour tints the picture.
    property color backgroundColor: "transparent"

    hoverEnabled: true

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: textField.backgroundColor
        }
    }

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" ? hovered : false

    onTextEdited: sclControl.onTextChanged()
    onActiveFocusChanged: sclControl.onFocusChanged(textField.activeFocus)
    Keys.onPressed: event.accepted = sclControl.onKeyPressed(event)
}
