import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a QML rich edit: a text area in a flickable view; its driver is the context
// property "sclControl". The driver works on the text area's document directly.
Flickable {
    id: control

    clip: true
    pressDelay: 0

    // A bar as needed is there only while its content does not fit: one lying unseen over a short
    // field took the presses meant for the text (a click on the lower half of a chat line left
    // the keyboard focus where it was).
    ScrollBar.vertical: ScrollBar {
        id: vScrollBar
        policy: ScrollBar.AsNeeded
        visible: policy === ScrollBar.AlwaysOn || (policy === ScrollBar.AsNeeded && size < 1.0)
    }
    ScrollBar.horizontal: ScrollBar {
        id: hScrollBar
        policy: ScrollBar.AsNeeded
        visible: policy === ScrollBar.AlwaysOn || (policy === ScrollBar.AsNeeded && size < 1.0)
    }

    function ensureVisible(r) {
        if (contentX >= r.x)
            contentX = r.x
        else if (contentX + width <= r.x + r.width)
            contentX = r.x + r.width - width
        if (contentY >= r.y)
            contentY = r.y
        else if (contentY + height <= r.y + r.height)
            contentY = r.y + r.height - height
    }

    function showScrollBar(isVertical, show) {
        var bar = isVertical ? vScrollBar : hScrollBar
        bar.policy = show ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    function updateContentSize() {
        textArea.width = Math.max(textArea.contentWidth + textArea.leftPadding + textArea.rightPadding, control.width)
        textArea.height = Math.max(textArea.contentHeight + textArea.topPadding + textArea.bottomPadding,
                                   control.height)
        control.contentWidth = textArea.width
        control.contentHeight = textArea.height
    }

    function toggleBusyStatus(toggle) {
        busyIndicator.running = toggle
        overlappingRectangle.visible = toggle
    }

    TextArea.flickable: TextArea {
        id: textArea
        objectName: "textArea"

        property string toolTip: ""

        hoverEnabled: true
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        clip: true
        focus: true
        renderType: Text.NativeRendering

        background: Image {
            fillMode: Image.Stretch
            cache: false
            anchors.fill: parent
        }

        ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
        ToolTip.timeout: 5000
        ToolTip.text: toolTip
        ToolTip.visible: toolTip !== "" ? hovered : false

        function setFontBold(isBold) { font.weight = isBold ? Font.Bold : Font.Normal }
        function setFontItalic(isItalic) { font.italic = isItalic }
        function setFontUnderline(isUnderline) { font.underline = isUnderline }
        // The control's fonts are sized in pixels (96 per inch); a point size set beside a pixel
        // size would be dropped with a warning, so such a font takes the size in pixels.
        function setFontPointSize(size) {
            if (font.pixelSize > 0)
                font.pixelSize = Math.max(1, Math.floor(size * 96 / 72))
            else
                font.pointSize = size
        }

        onCursorRectangleChanged: control.ensureVisible(textArea.cursorRectangle)
        onTextChanged: sclControl.onTextChanged()
        onLinkActivated: sclControl.onLinkActivated(link)
        Keys.onPressed: {
            if (!sclControl.onKeyPressed(event))
                event.accepted = true
        }
    }

    Rectangle {
        id: overlappingRectangle
        objectName: "overlappingRectangle"

        property real optimalSize: Math.min(control.width - 10, control.height - 10,
                                            busyIndicator.optimalSize * 5 / 4)

        parent: control
        anchors.centerIn: parent
        anchors.margins: border.width * 2
        width: optimalSize
        height: optimalSize
        color: "#AFFFFFFF"
        border.color: "black"
        radius: 5
        visible: false
        z: 100
    }

    BusyIndicator {
        id: busyIndicator
        objectName: "busyIndicator"

        property real optimalSize: Math.min(control.width - 10, control.height - 10, 40)

        parent: control
        anchors.centerIn: parent
        width: optimalSize
        height: optimalSize
        running: false
        z: 101
    }
}
