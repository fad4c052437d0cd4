import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML combo box; its driver is the context property "sclControl", which also
// holds the list of items.
ComboBox {
    id: control

    property string toolTip: ""
    property color color: "black"

    // A popup colour the skin did not set comes as undefined: the style's own colour stays.
    function colourOr(colour, fallback) {
        return colour !== undefined ? colour : fallback
    }

    // The driver is taken away before a destroyed item goes, which is later.
    model: sclControl ? sclControl.dataModel() : null
    wheelEnabled: true

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }

    // Set by the control: the skin's field pictures, which carry the arrow, are shown.
    property bool skinned: false

    // The drop-down arrow of a field the skin draws no picture for, in the text colour.
    indicator: Canvas {
        id: arrow
        visible: !control.skinned
        width: 10
        height: 6
        x: control.width - width - 6
        y: Math.round((control.height - height) / 2)
        onPaint: {
            var context = getContext("2d")
            context.reset()
            context.moveTo(0, 0)
            context.lineTo(width, 0)
            context.lineTo(width / 2, height)
            context.closePath()
            context.fillStyle = control.color
            context.fill()
        }
    }
    onColorChanged: arrow.requestPaint()

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && mouseArea.containsMouse

    popup.topMargin: 30
    popup.bottomMargin: 30
    popup.background: Rectangle {
        color: control.colourOr(sclControl ? sclControl.popupListBgColor() : undefined, control.palette.window)
        border.color: control.colourOr(sclControl ? sclControl.popupListBorderColor() : undefined, control.palette.mid)
    }
    popup.enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 100 }
    }
    popup.exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 100 }
    }

    delegate: ItemDelegate {
        palette.text: control.colourOr(sclControl ? sclControl.popupListTextColor() : undefined, control.palette.text)
        palette.highlightedText: control.colourOr(sclControl ? sclControl.popupListSelectionTextColor() : undefined, control.palette.highlightedText)
        palette.highlight: control.colourOr(sclControl ? sclControl.popupListSelectionColor() : undefined, control.palette.highlight)
        palette.light: control.colourOr(sclControl ? sclControl.popupListSelectionColor() : undefined, control.palette.light)
        palette.mid: control.colourOr(sclControl ? sclControl.popupListPressedColor() : undefined, control.palette.mid)
        palette.midlight: control.colourOr(sclControl ? sclControl.popupListPressedColor() : undefined, control.palette.midlight)
        width: control.width
        text: control.textRole
              ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole])
              : modelData
        // The box's family and size; the current item in demi-bold.
        font: control.font.pixelSize > 0
              ? Qt.font({ family: control.font.family, pixelSize: control.font.pixelSize,
                          weight: control.currentIndex === index ? Font.DemiBold : Font.Normal })
              : Qt.font({ family: control.font.family, pointSize: control.font.pointSize,
                          weight: control.currentIndex === index ? Font.DemiBold : Font.Normal })
        highlighted: control.highlightedIndex === index || hovered
        hoverEnabled: control.hoverEnabled
    }

    onActivated: sclControl.onSelChanged(index)
    onAccepted: {
        if (find(editText) === -1)
            sclControl.onAccepted(editText)
    }

    Connections {
        target: control.popup
        function onAboutToShow() { sclControl.onPopupWillShow() }
        function onOpened() { sclControl.onPopupDidShow() }
        function onClosed() { sclControl.onPopupDidHide() }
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
