import QtQuick 2.12
import QtQuick.Controls 2.12

// The item of a touch list on the QML back end. It holds no data: every count comes from the
// driver "sclControl", and every cell lays itself out by calling back into it.
Image {
    id: root
    fillMode: Image.Stretch
    cache: false

    ListView {
        id: listView
        objectName: "listView"
        anchors.fill: parent
        model: sclControl.model()
        delegate: listDelegate
        focus: true
        clip: true

        property real sclVelocityFactor: 1.75
        property string toolTip: ""
        property bool usePullToRefresh: false
        property int pullToRefreshBoundOffset: height / 4
        property bool isPullingToRefreshInProgress: false
        property bool shouldRefreshOnDragFinish: false
        property Item pullToRefreshIndicator: null

        ScrollBar.vertical: ScrollBar { id: vScrollBar }
        ScrollBar.horizontal: ScrollBar { id: hScrollBar }

        onMovementStarted: sclControl.onScrollingStarted()
        onMovementEnded: sclControl.onScrollingEnded()

        function createHeader() {
            header = listHeaderComponent
            headerPositioning = ListView.OverlayHeader
            if (headerItem)
                headerItem.z = 0xFFFFFFF0
        }

        function updateHeader() {
            if (headerItem)
                headerItem.refresh()
        }

        function updateScrollBarsInteractivity(interactive) {
            vScrollBar.interactive = interactive
            hScrollBar.interactive = vScrollBar.interactive
        }

        function updateScrollBarsPolicy(vAlwaysOn, hAlwaysOn) {
            if (vScrollBar.interactive)
                vScrollBar.policy = vAlwaysOn ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            if (hScrollBar.interactive)
                hScrollBar.policy = hAlwaysOn ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        onVerticalOvershootChanged: {
            if (!usePullToRefresh)
                return
            if (!isPullingToRefreshInProgress && dragging && verticalOvershoot < 0) {
                isPullingToRefreshInProgress = true
                if (pullToRefreshIndicator === null)
                    pullToRefreshIndicator = pullToRefreshIndicatorComponent.createObject(listView)
            }
            if (isPullingToRefreshInProgress) {
                var pull = -verticalOvershoot
                var bound = Math.max(1, pullToRefreshBoundOffset)
                shouldRefreshOnDragFinish = pull > bound
                if (pullToRefreshIndicator !== null) {
                    pullToRefreshIndicator.y = Math.min(pull - pullToRefreshIndicator.optimalSize, bound)
                    var image = pullToRefreshIndicator.indicatorImage()
                    image.opacity = shouldRefreshOnDragFinish ? 1.0 : 0.5 * pull / bound
                    image.rotation = 360 * pull / bound
                }
            }
        }

        onDraggingChanged: {
            if (!isPullingToRefreshInProgress || dragging)
                return
            isPullingToRefreshInProgress = false
            var indicator = pullToRefreshIndicator
            if (shouldRefreshOnDragFinish) {
                shouldRefreshOnDragFinish = false
                if (indicator !== null)
                    indicator.startIndicatorRotation()
                sclControl.generateRefreshEvent()
            } else if (indicator !== null) {
                var slide = null
                try {
                    slide = Qt.createQmlObject("import QtQuick 2.12\nimport QtQuick.Controls 2.12\n YAnimator { onRunningChanged: if (!running && target) target.destroy() }",
                                               indicator, "yAnimator")
                } catch (e) {
                    slide = null
                }
                if (slide === null) {
                    indicator.destroy()
                    return
                }
                slide.target = indicator
                slide.from = indicator.y
                slide.to = -indicator.optimalSize
                slide.duration = 250
                slide.running = true
            }
        }

        Component {
            id: listDelegate

            Row {
                id: row
                objectName: "row"
                property int modelIndex: index

                Repeater {
                    objectName: "colRepeater"
                    model: sclControl.rowSubCellsCount(row.modelIndex)

                    Column {
                        id: column
                        objectName: "column"
                        property int colIndex: index

                        Repeater {
                            objectName: "rowRepeater"
                            model: sclControl.colSubCellsCount(row.modelIndex)

                            Item {
                                id: cell
                                objectName: "cell"
                                clip: true
                                property int rowIndex: index
                                property int sub: Math.max(column.colIndex, rowIndex)

                                function cellItemAt(i) {
                                    if (i >= 0 && i < cellItemsRepeater.count)
                                        return cellItemsRepeater.itemAt(i)
                                    return null
                                }

                                Text {
                                    text: sclControl.prepareCell(cell, row.modelIndex, cell.sub)
                                }
                                Rectangle {
                                    objectName: "bg-fill"
                                    anchors.fill: parent
                                    color: "transparent"
                                }
                                Image {
                                    id: bg
                                    objectName: "bg"
                                    fillMode: Image.Stretch
                                    cache: false
                                    clip: true
                                }
                                Image {
                                    id: bgSel
                                    objectName: "bg-sel"
                                    fillMode: Image.Stretch
                                    cache: false
                                    clip: true
                                }
                                Repeater {
                                    id: cellItemsRepeater
                                    objectName: "cellItemsRepeater"
                                    model: sclControl.cellDataItemsCount(row.modelIndex, cell.sub)
                                    // The cell's first layout may come before its items exist:
                                    // once the last one is there, it lays itself out again.
                                    onItemAdded: {
                                        if (index === count - 1 || index === model - 1)
                                            sclControl.prepareCell(cell, row.modelIndex, cell.sub)
                                    }

                                    Item {
                                        clip: true
                                        Image {
                                            objectName: "image"
                                            fillMode: Image.Stretch
                                            cache: false
                                            clip: true
                                        }
                                        Text {
                                            objectName: "text"
                                            clip: true
                                            elide: Text.ElideRight
                                        }
                                    }
                                }
                                MouseArea {
                                    objectName: "mouse-area"
                                    anchors.fill: parent
                                    acceptedButtons: Qt.LeftButton
                                    scrollGestureEnabled: false
                                    onPressed: sclControl.onCellPressed(cell, mouse.x, mouse.y, row.modelIndex, cell.sub)
                                    onClicked: sclControl.onCellClicked(cell, mouse.x, mouse.y, row.modelIndex, cell.sub)
                                    onPressAndHold: {
                                        if (mouse.button === Qt.LeftButton && mouse.buttons === Qt.LeftButton)
                                            mouse.accepted = sclControl.onCellTapAndHold(cell, mouse.x, mouse.y, row.modelIndex, cell.sub)
                                        else
                                            mouse.accepted = false
                                    }
                                    onPositionChanged: {
                                        mouse.accepted = false
                                        sclControl.onScrollingStarted()
                                    }
                                }
                                NumberAnimation {
                                    id: opacityAnimator
                                    objectName: "opacityAnimator"
                                    property int sclPostAniSelectedIndex: -1
                                    target: bgSel
                                    property: "opacity"
                                    from: 1.0
                                    to: 0.0
                                    duration: 180
                                    easing.type: Easing.OutCubic
                                    running: false
                                    onStopped: {
                                        bgSel.opacity = 1.0
                                        sclControl.setSelectedIndex(sclPostAniSelectedIndex)
                                        sclPostAniSelectedIndex = -1
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Component {
            id: listHeaderComponent

            Row {
                id: headerRow
                objectName: "headerRow"

                function colRepeaterModel() {
                    return listView.orientation === ListView.Vertical ? sclControl.headerCellsCount() : 1
                }
                function rowRepeaterModel() {
                    return listView.orientation === ListView.Horizontal ? sclControl.headerCellsCount() : 1
                }
                function refresh() {
                    if (headerColRepeater.model !== colRepeaterModel())
                        headerColRepeater.model = colRepeaterModel()
                    for (var c = 0; c < headerColRepeater.count; ++c) {
                        var col = headerColRepeater.itemAt(c)
                        if (col)
                            col.refreshRows()
                    }
                }

                Repeater {
                    id: headerColRepeater
                    objectName: "headerColRepeater"
                    model: headerRow.colRepeaterModel()

                    Column {
                        id: headerColumn
                        objectName: "headerColumn"
                        property int colIndex: index

                        function refreshRows() {
                            if (headerRowRepeater.model !== headerRow.rowRepeaterModel())
                                headerRowRepeater.model = headerRow.rowRepeaterModel()
                            for (var r = 0; r < headerRowRepeater.count; ++r) {
                                var headerCellItem = headerRowRepeater.itemAt(r)
                                if (headerCellItem)
                                    headerCellItem.refreshDataItems()
                            }
                        }

                        Repeater {
                            id: headerRowRepeater
                            objectName: "headerRowRepeater"
                            model: headerRow.rowRepeaterModel()

                            Item {
                                id: headerCell
                                objectName: "headerCell"
                                clip: true
                                property int rowIndex: index
                                property int headerIndex: Math.max(headerColumn.colIndex, rowIndex)

                                function cellItemAt(i) {
                                    if (i >= 0 && i < headerDataItems.count)
                                        return headerDataItems.itemAt(i)
                                    return null
                                }
                                function refreshDataItems() {
                                    var wanted = sclControl.headerCellDataItemsCount(headerIndex)
                                    if (headerDataItems.model !== wanted)
                                        headerDataItems.model = wanted
                                    sclControl.prepareHeaderCell(headerCell, headerIndex, headerButton.pressed)
                                }

                                Text {
                                    text: sclControl.prepareHeaderCell(headerCell, headerCell.headerIndex, headerButton.pressed)
                                }
                                Rectangle {
                                    objectName: "bg-fill"
                                    anchors.fill: parent
                                    color: "transparent"
                                }
                                Image {
                                    objectName: "bg"
                                    fillMode: Image.Stretch
                                    cache: false
                                }
                                Image {
                                    objectName: "bg-sel"
                                    fillMode: Image.Stretch
                                    cache: false
                                }
                                Repeater {
                                    id: headerDataItems
                                    objectName: "headerCellDataItemRepeater"
                                    model: sclControl.headerCellDataItemsCount(headerCell.headerIndex)

                                    Item {
                                        clip: true
                                        Image {
                                            objectName: "image"
                                            fillMode: Image.Stretch
                                            cache: false
                                            clip: true
                                        }
                                        Text {
                                            objectName: "text"
                                            clip: true
                                            elide: Text.ElideRight
                                        }
                                    }
                                }
                                Button {
                                    id: headerButton
                                    anchors.fill: parent
                                    z: 1000
                                    background: Item {}
                                    onClicked: sclControl.onHeaderCellClicked(headerCell, headerCell.headerIndex)
                                    onPressed: sclControl.prepareHeaderCell(headerCell, headerCell.headerIndex, true)
                                    onReleased: sclControl.prepareHeaderCell(headerCell, headerCell.headerIndex, false)
                                    onCanceled: sclControl.prepareHeaderCell(headerCell, headerCell.headerIndex, false)
                                }
                            }
                        }
                    }
                }
            }
        }

        Component {
            id: pullToRefreshIndicatorComponent

            Item {
                id: indicator
                parent: listView.contentItem.parent
                anchors.horizontalCenter: parent.horizontalCenter
                z: 0xFFFFFFFF
                property int optimalSize: Math.min(parent.width, parent.height) / 8
                width: optimalSize
                height: optimalSize

                Component.onDestruction: {
                    if (listView.pullToRefreshIndicator === indicator)
                        listView.pullToRefreshIndicator = null
                }

                function indicatorImage() {
                    return arrowImage
                }

                function startIndicatorRotation() {
                    var turn = null
                    try {
                        turn = Qt.createQmlObject("import QtQuick 2.12\nimport QtQuick.Controls 2.12\n RotationAnimator {}",
                                                  indicator, "rotationAnimator")
                    } catch (e) {
                        turn = null
                    }
                    if (turn !== null) {
                        turn.target = arrowImage
                        turn.from = arrowImage.rotation
                        turn.to = arrowImage.rotation + 360
                        turn.duration = 1000
                        turn.loops = Animation.Infinite
                        turn.running = true
                    }
                    var fade = null
                    try {
                        fade = Qt.createQmlObject("import QtQuick 2.12\nimport QtQuick.Controls 2.12\n OpacityAnimator { onRunningChanged: if (!running && target) target.destroy() }",
                                                  indicator, "opacityAnimator")
                    } catch (e) {
                        fade = null
                    }
                    if (fade === null) {
                        indicator.destroy()
                        return
                    }
                    fade.target = indicator
                    fade.from = indicator.opacity
                    fade.to = 0
                    fade.duration = 1000
                    fade.running = true
                }

                Rectangle {
                    anchors.fill: parent
                    color: "white"
                    border.color: "black"
                    radius: indicator.optimalSize / 2
                }
                Image {
                    id: arrowImage
                    anchors.fill: parent
                    anchors.margins: indicator.optimalSize / 10
                    fillMode: Image.Stretch
                    cache: false
                    clip: true
                    source: "qrc:/private/images/circle-arrow.svg"
                }
            }
        }
    }
}
