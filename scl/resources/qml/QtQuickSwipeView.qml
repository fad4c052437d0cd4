import QtQuick 2.12
import QtQuick.Controls 2.12

// A paged view with a page indicator. No control makes it; it ships with the resources.
Label {
    id: root

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }

    Component {
        id: wrapperComponent
        Item {
            clip: true
        }
    }

    Component {
        id: customIndicatorDelegate
        Item {
            objectName: "indicatorItem"
            clip: true
            implicitWidth: Math.max(inactiveImage.width, activeImage.width)
            implicitHeight: Math.max(inactiveImage.height, activeImage.height)

            Image {
                id: inactiveImage
                objectName: "inactiveImage"
                fillMode: Image.Stretch
                cache: false
                opacity: index !== pageIndicator.currentIndex ? 0.95 : 0.0
                Behavior on opacity { OpacityAnimator { duration: 150 } }
            }
            Image {
                id: activeImage
                objectName: "activeImage"
                fillMode: Image.Stretch
                cache: false
                opacity: index === pageIndicator.currentIndex ? 0.95 : 0.0
                Behavior on opacity { OpacityAnimator { duration: 150 } }
            }
        }
    }

    SwipeView {
        id: view
        objectName: "view"
        anchors.fill: parent
        currentIndex: pageIndicator.currentIndex
    }

    PageIndicator {
        id: pageIndicator
        objectName: "pageIndicator"
        interactive: true
        count: view ? view.count : 0
        currentIndex: view ? view.currentIndex : 0
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
    }

    function addSwipeViewItem(item) {
        var wrapper = wrapperComponent.createObject(view)
        item.parent = wrapper
        view.addItem(wrapper)
        return wrapper
    }

    function insertSwipeViewItem(index, item) {
        var wrapper = wrapperComponent.createObject(view)
        item.parent = wrapper
        view.insertItem(index, wrapper)
        return wrapper
    }

    function enableCustomPageIndicator() {
        pageIndicator.delegate = customIndicatorDelegate
    }
}
