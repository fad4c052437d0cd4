#pragma once

#include <cstdint>

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "scl/image.h"

class QQmlContext;
class QQmlEngine;

namespace Poker::scl
{

class CFontDescription;
class CQuickControl;
class IWindow;
class QtQuickImageProvider;

// The driver object of one QML control: makes the control's item from its kind's QML type,
// is the item's way back into the library (the item calls its invokable methods through the
// context property "sclControl"), and gives the kinds their picture and text services. Each
// kind derives from it (QtQuickButton, QtQuickLabel ...); its class name after the last ":" is
// the QML type name, registered from "qrc:///private/Quick/Qml/<name>.qml" under "SCL" 1.0.
//
// The helper owns the item, the context it was made in and the control's image provider.
class QtQuickControl : public QObject
{
    Q_OBJECT

public:
    explicit QtQuickControl(CQuickControl* owner);
    // A driver hosted outside a Qt Quick control (a QQuickWidget of a Widgets control): its image
    // provider is named after `providerOwner`.
    QtQuickControl(CQuickControl* owner, const IWindow* providerOwner);
    // Releases the provider, then deletes the item (unless it is gone or was let go) and the
    // context.
    ~QtQuickControl() override;

    // The one engine of every QML control of the library, made on first use. It loads qrc:,
    // image: and local files only: label texts come from the server, and a text with an image
    // tag must not make the client fetch anything.
    static QQmlEngine* engine();
    // The QML type names registered so far (for tests and diagnostics).
    static QStringList registeredTypeNames();

    // Makes the item under the parent (a QQuickItem, or the content item of a QQuickWindow);
    // false when the kind's component or the item could not be built.
    virtual bool createItem(QObject* parent);

    CQuickControl* owner() const noexcept { return m_owner; }
    QQuickItem* item() const { return m_item.data(); }
    // Lets go of the item without deleting it (a label whose item outlives it).
    void releaseItem() { m_item.clear(); }
    QQmlContext* context() const noexcept { return m_context; }
    QtQuickImageProvider* imageProvider() const noexcept { return m_provider; }

    // The item's "background" as an item; null when there is none.
    QQuickItem* background(QQuickItem* item = nullptr) const;
    // The picture scaled to the control's client size when the control is placed and the sizes
    // differ; otherwise the picture as it is.
    CImage scaledImage(const CImage& image) const;
    // Shows the picture in an Image item through the provider, once per pixmap: the same pixmap
    // again changes nothing, another one passes through an empty source first, a null one
    // clears the source.
    void setImageSource(QQuickItem* imageItem, const CImage& image, const QString& id);
    // A caption for a QML Text: "&&" shows as "&", a line feed wraps (a final one is dropped;
    // rich text gets "<br>"), a single line is elided to the item's width with the font given,
    // or, with `wordWrap`, wrapped at its words to the item's width.
    static void setLabelText(QQuickItem* textItem, const QString& text, const CFontDescription* font,
                             bool wordWrap = false);
    // Writes an enumeration property by its key name; false (and nothing written) when the
    // enumeration or the key is unknown.
    static bool setEnumProperty(QObject* item, const char* property, const char* enumName, const char* key);
    // A property holding a QObject pointer ("background", "anchors"), read straight through the
    // object's meta-object: QObject::property resolves a pointer type by its name, a search of
    // every registered type, on every read. Null when the object has no such property; a
    // dynamic property or one of another type is read as QObject::property reads it.
    static QObject* objectProperty(const QObject* object, const char* name);
    // The same for an int or enumeration property ("textFormat"), whose read resolves the
    // enumeration's type by name: QObject::property(name).toInt(), 0 when there is none.
    static int intProperty(const QObject* object, const char* name);

public slots:
    // Re-applies opacity and pictures of the item.
    virtual void applyBackground() = 0;

protected:
    // The creation pattern of every kind: the base part, the kind's component (made once per
    // process, made again after a failure), the item in this helper's context, clipped and put
    // under the parent. False, with the failure logged, when any step fails.
    bool createFromComponent(QObject* parent);
    // The QML type name of this helper's class.
    QString typeName() const;

private:
    CQuickControl* m_owner;
    const IWindow* m_providerOwner;
    QQmlContext* m_context = nullptr;
    QPointer<QQuickItem> m_item;
    QtQuickImageProvider* m_provider = nullptr;
};

}  // namespace Poker::scl
