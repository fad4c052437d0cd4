// The transforms of the table scene's items. Not a shared library: every scene has its own copy
// of the script's variables.
// .pragma library

function createTransformObject(parent, element, name) {
    var object = null;
    try {
        object = createFromCachedText(parent, element, name);
    } catch (error) {
        object = null;
    }
    if (object === null) {
        console.log(name + "() failed: cannot create the object!");
        return null;
    }
    object.objectName = name;
    return object;
}

function createRotation(parent) {
    return createTransformObject(parent, "Rotation", "rotation");
}

function createScale(parent) {
    return createTransformObject(parent, "Scale", "scale");
}

function createTranslate(parent) {
    return createTransformObject(parent, "Translate", "translate");
}

function itemTransform(item) {
    var list = [];
    if (!item)
        return list;
    for (var i = 0; i < item.transform.length; ++i)
        list.push(item.transform[i]);
    return list;
}

// An item holds at most one transform of each objectName.
function addItemTransform(item, tr) {
    if (!item || !tr)
        return;
    var list = [];
    for (var i = 0; i < item.transform.length; ++i) {
        if (item.transform[i].objectName !== tr.objectName)
            list.push(item.transform[i]);
    }
    list.push(tr);
    item.transform = list;
}

function setItemTransform(item, list) {
    if (!item)
        return;
    console.log("setItemTransform: " + item.transform.length + " transforms before");
    item.transform = list;
    console.log("setItemTransform: " + item.transform.length + " transforms after");
}

function resetItemScalingTransform(item) {
    if (!item)
        return;
    var list = [];
    for (var i = 0; i < item.transform.length; ++i) {
        var name = item.transform[i].objectName;
        if (name !== "scale" && name !== "translate")
            list.push(item.transform[i]);
    }
    item.transform = list;
}

// The animation factories. The group files are compiled once per scene and kept.
var parallelGroupComponent = null;
var sequentialGroupComponent = null;

function createGroup(component, file, parent, name) {
    if (component === null)
        component = Qt.createComponent(file);
    if (component.status !== Component.Ready) {
        console.log(name + "() failed: " + component.errorString());
        return { component: null, object: null };
    }
    var object = component.createObject(parent);
    if (!object) {
        console.log(name + "() failed: cannot create the object!");
        return { component: component, object: null };
    }
    return { component: component, object: object };
}

function createParallelAnimationGroup(parent) {
    var made = createGroup(parallelGroupComponent, "QtTableSceneParallelAnimation.qml", parent,
                           "createParallelAnimationGroup");
    parallelGroupComponent = made.component;
    return made.object;
}

function createSequentialAnimationGroup(parent) {
    var made = createGroup(sequentialGroupComponent, "QtTableSceneSequentialAnimation.qml", parent,
                           "createSequentialAnimationGroup");
    sequentialGroupComponent = made.component;
    return made.object;
}

// Compiling an element's text takes most of a step's building: each kind of animator and
// transform is compiled once per scene into a component, and every object is made from it.
var elementComponents = {};

function createFromCachedText(parent, element, name) {
    var component = elementComponents[element];
    if (!component) {
        var text = "import QtQuick 2.12\nimport QtQuick.Controls 2.12\nComponent { " + element + " { id: " + name + " } }";
        component = Qt.createQmlObject(text, parent, name);
        if (!component)
            return null;
        elementComponents[element] = component;
    }
    return component.createObject(parent);
}

function createAnimationObject(parent, element, name, factory) {
    var object = null;
    try {
        object = createFromCachedText(parent, element, name);
    } catch (error) {
        object = null;
    }
    if (!object) {
        console.log(factory + "() failed: cannot create the object!");
        return null;
    }
    object.objectName = name;
    return object;
}

function createXAnimator(parent) {
    return createAnimationObject(parent, "XAnimator", "xAnimator", "createXAnimator");
}

function createYAnimator(parent) {
    return createAnimationObject(parent, "YAnimator", "yAnimator", "createYAnimator");
}

function createPauseAnimation(parent) {
    return createAnimationObject(parent, "PauseAnimation", "pauseAnimation", "createPauseAnimation");
}

function createNumberAnimation(parent) {
    return createAnimationObject(parent, "NumberAnimation", "numberAnimation", "createNumberAnimation");
}

function createOpacityAnimator(parent) {
    return createAnimationObject(parent, "OpacityAnimator", "opacityAnimator", "createOpacityAnimator");
}

function createRotationAnimator(parent) {
    return createAnimationObject(parent, "RotationAnimator", "rotationAnimator", "createRotationAnimator");
}

// Groups inside another group report nothing and are filled from C++: the bare elements, without
// the top-level files' functions and handlers, which every instance would set up again.
function createNestedParallelAnimationGroup(parent) {
    return createAnimationObject(parent, "ParallelAnimation", "parallelAnimation",
                                 "createNestedParallelAnimationGroup");
}

function createNestedSequentialAnimationGroup(parent) {
    return createAnimationObject(parent, "SequentialAnimation", "sequentialAnimation",
                                 "createNestedSequentialAnimationGroup");
}

// A rotation of the item about the axis through origin, and the number animation of its angle.
function createItemRotationAnimation(parent, item, axis, origin, initialAngle) {
    var rotation = createRotation(parent);
    if (!rotation)
        return null;
    rotation.axis = axis;
    rotation.origin = origin;
    rotation.angle = initialAngle;
    addItemTransform(item, rotation);
    var animation = createNumberAnimation(parent);
    if (!animation)
        return null;
    animation.target = rotation;
    animation.property = "angle";
    return animation;
}
