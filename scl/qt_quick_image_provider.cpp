#include "scl/qt_quick_image_provider.h"

#include <typeinfo>

#include <QPixmap>
#include <QQmlEngine>

#include "scl/window.h"

namespace Poker::scl
{

QtQuickImageProvider::QtQuickImageProvider(const IWindow* owner, QQmlEngine* engine)
    : QQuickImageProvider(QQmlImageProviderBase::Pixmap), m_engine(engine), m_name(nameFor(owner))
{
}

QString QtQuickImageProvider::nameFor(const IWindow* owner)
{
    // The type name text differs between compilers: only its letters and digits are kept, which
    // is all a host name of an "image://" address may hold besides "-".
    QString base;
    if (owner != nullptr)
    {
        for (const char c : QByteArray(typeid(*owner).name()))
        {
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                base.append(QLatin1Char(c));
        }
    }
    const QString address = QString::number(reinterpret_cast<quintptr>(owner), 16).toUpper();
    // A host name's label holds at most 63 characters, else the address is invalid and QML finds
    // no provider: a long type name (a template's) keeps its end, the address keeps it unique.
    constexpr int kLongestLabel = 63;
    const int room = kLongestLabel - 1 - address.size();
    if (base.size() > room)
        base = base.right(room);
    return QStringLiteral("%1-%2").arg(base, address);
}

QtQuickImageProvider* QtQuickImageProvider::get(const IWindow* owner, QQmlEngine* engine)
{
    if (engine == nullptr)
        return nullptr;
    auto* provider = new QtQuickImageProvider(owner, engine);
    if (auto* existing = dynamic_cast<QtQuickImageProvider*>(engine->imageProvider(provider->name())))
    {
        delete provider;
        return existing;
    }
    engine->addImageProvider(provider->name(), provider);
    return provider;
}

void QtQuickImageProvider::release(QtQuickImageProvider*& provider)
{
    if (provider == nullptr)
        return;
    QtQuickImageProvider* gone = provider;
    provider = nullptr;
    if (gone->m_engine != nullptr)
        gone->m_engine->removeImageProvider(gone->m_name);
}

void QtQuickImageProvider::setImage(const QString& id, const CImage& image)
{
    if (image.isNull())
    {
        m_images.remove(id);
        return;
    }
    m_images.insert(id, image);
}

QPixmap QtQuickImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    (void)requestedSize;
    const auto it = m_images.find(id);
    if (it == m_images.end())
        return QPixmap();
    const QPixmap pixmap = it->pixmap();
    m_images.erase(it);
    if (size != nullptr && !pixmap.isNull())
        *size = pixmap.size();
    return pixmap;
}

}  // namespace Poker::scl
