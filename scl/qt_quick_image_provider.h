#pragma once

#include <QHash>
#include <QQuickImageProvider>
#include <QString>

#include "scl/image.h"

class QQmlEngine;

namespace Poker::scl
{

class IWindow;

// The pictures of one QML control, served to its items under "image://<name>/<id>". The owner
// stores a picture, points an Image item's "source" at it, and QML fetches it once: the entry is
// dropped as it is served, so the provider holds only pictures in flight. GUI thread only.
class QtQuickImageProvider : public QQuickImageProvider
{
public:
    // The provider of the owner, registered in the engine (which owns it); an existing
    // registration under the same name is reused.
    static QtQuickImageProvider* get(const IWindow* owner, QQmlEngine* engine);
    // Unregisters the provider (the engine deletes it with the pictures it still holds) and
    // clears the pointer.
    static void release(QtQuickImageProvider*& provider);

    // "<letters and digits of the owner's class>-<owner address in upper-case hex>": a host
    // name unique per control.
    const QString& name() const noexcept { return m_name; }
    // Stores a copy under the id; a null picture removes a stored one.
    void setImage(const QString& id, const CImage& image);
    bool hasImage(const QString& id) const { return m_images.contains(id); }

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The provider name for an owner.
    static QString nameFor(const IWindow* owner);

private:
    QtQuickImageProvider(const IWindow* owner, QQmlEngine* engine);

    QQmlEngine* m_engine;
    QString m_name;
    QHash<QString, CImage> m_images;
};

}  // namespace Poker::scl
