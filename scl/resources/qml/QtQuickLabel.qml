import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML label (and of the info tip and the hyperlink); its driver is the context
// property "sclControl". A static that lets its item live on when it detaches (the item then goes
// hidden and is deleted later) leaves that property null: the item's handlers then reach nothing.
Label {
    id: label

    property string toolTip: ""
    property bool capitalize: false
    // Set while something drawn over the label (a panel of the window) covers it: the tip stays
    // hidden, whatever the mouse area still believes, until the pointer leaves or comes back.
    property bool toolTipCovered: false

    // The picture item of an SVG file and the coloured panel of an info tip, made by the driver
    // when a label first needs one (most labels need neither).
    property var animatedBackground: null
    property var coloredBackground: null
    property Component animatedBackgroundComponent: Component {
        AnimatedImage {
            objectName: "animatedImage"
            fillMode: Image.Stretch
            cache: false
            width: label.width
            height: label.height
            visible: false
        }
    }
    property Component coloredBackgroundComponent: Component {
        Rectangle {
            objectName: "coloredBackground"
            color: "transparent"
            border.color: "transparent"
            border.width: 1
            width: label.width
            height: label.height
            visible: false
        }
    }
    // The tip's bindings are made with the first tip the label gets: most labels never get one.
    property bool toolTipBound: false

    onCapitalizeChanged: font.capitalization = capitalize ? Font.AllUppercase : Font.MixedCase
    onToolTipChanged: {
        if (toolTipBound || toolTip === "")
            return
        toolTipBound = true
        ToolTip.delay = Qt.binding(function() { return Qt.styleHints.mousePressAndHoldInterval * 2 })
        ToolTip.timeout = 5000
        ToolTip.text = Qt.binding(function() { return label.toolTip })
        ToolTip.visible = Qt.binding(function() {
            return label.toolTip !== "" && mouseArea.containsMouse && !label.toolTipCovered
        })
    }

    background: Image {
        objectName: "staticImage"
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
        visible: false
    }

    onLinkActivated: if (sclControl) sclControl.onLinkClicked(link)

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        propagateComposedEvents: true
        onEntered: {
            label.toolTipCovered = false
            if (sclControl)
                sclControl.onMouseEnter()
        }
        onExited: {
            label.toolTipCovered = false
            if (sclControl)
                sclControl.onMouseLeave()
        }
        // Left unaccepted, so that links in the text still get the press.
        onPressed: {
            if (sclControl)
                sclControl.onMousePress()
            mouse.accepted = false
        }
    }
}
