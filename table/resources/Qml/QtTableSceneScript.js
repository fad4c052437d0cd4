// The transforms of the table scene's items. Not a shared library: every scene has its own copy
// of the script's variables.
// .pragma library

function createTransformObject(parent, element, name) {
    var text = "import QtQuick 2.12\nimport QtQuick.Controls 2.12\n" + element + " { id: " + name + " }";
    var object = null;
    try {
        object = Qt.createQmlObject(text, parent, name);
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
