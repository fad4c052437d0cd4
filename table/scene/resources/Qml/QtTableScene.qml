import QtQuick 2.12
import QtQuick.Controls 2.12
import "QtTableSceneScript.js" as SceneScript

// The table scene: the parent of every item the scene draws. The functions forward to the
// script; the scene object calls them by name.
Item {
    id: scene
    objectName: "scene"
    antialiasing: true
    clip: true

    function createParallelAnimationGroup() { return SceneScript.createParallelAnimationGroup(scene) }
    function createSequentialAnimationGroup() { return SceneScript.createSequentialAnimationGroup(scene) }
    function createNestedParallelAnimationGroup() { return SceneScript.createNestedParallelAnimationGroup(scene) }
    function createNestedSequentialAnimationGroup() {
        return SceneScript.createNestedSequentialAnimationGroup(scene)
    }
    function createXAnimator() { return SceneScript.createXAnimator(scene) }
    function createYAnimator() { return SceneScript.createYAnimator(scene) }
    function createPauseAnimation() { return SceneScript.createPauseAnimation(scene) }
    function createNumberAnimation() { return SceneScript.createNumberAnimation(scene) }
    function createOpacityAnimator() { return SceneScript.createOpacityAnimator(scene) }
    function createRotationAnimator() { return SceneScript.createRotationAnimator(scene) }
    function createItemRotationAnimation(item, axis, origin, initialAngle) {
        return SceneScript.createItemRotationAnimation(scene, item, axis, origin, initialAngle)
    }
    function createRotation() { return SceneScript.createRotation(scene) }
    function createScale() { return SceneScript.createScale(scene) }
    function createTranslate() { return SceneScript.createTranslate(scene) }
    function itemTransform(item) { return SceneScript.itemTransform(item) }
    function addItemTransform(item, tr) { SceneScript.addItemTransform(item, tr) }
    function setItemTransform(item, list) { SceneScript.setItemTransform(item, list) }
    function resetItemScalingTransform(item) { SceneScript.resetItemScalingTransform(item) }

    Component.onCompleted: console.log("Table Scene has been just created!")
}
