#include "scl/qt_quick_control.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHash>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <cstring>

#include "config/qt_text.h"
#include "scl/control_text.h"
#include "scl/font_description.h"
#include "scl/qt_quick_image_provider.h"
#include "scl/quick_control.h"
#include "scl/scene_graph.h"
#include "scl/widget_window.h"

namespace Poker::scl
{

namespace
{

using Poker::common::fromQString;

using Poker::common::toQString;

// The answer to a refused request: failed from the start, and made without the network stack
// (whose first request sets up TLS, which a loader thread must not do while the process ends).
class CRefusedReply : public QNetworkReply
{
public:
    CRefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, QObject* parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setError(QNetworkReply::ContentAccessDenied, QStringLiteral("refused"));
        setFinished(true);
        // Told from the event loop, as any reply's end is: its reader connects after this returns.
        QMetaObject::invokeMethod(
            this,
            [this]
            {
                emit errorOccurred(QNetworkReply::ContentAccessDenied);
                emit finished();
            },
            Qt::QueuedConnection);
    }
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

// Every request of the engine that would leave the machine is refused: the reply fails at once
// and nothing is sent.
class CLocalOnlyAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        const QString scheme = request.url().scheme().toLower();
        if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc") || scheme == QLatin1String("data"))
            return QNetworkAccessManager::createRequest(op, request, data);
        qWarning() << "QML network request refused:" << request.url().host();
        return new CRefusedReply(op, request, this);
    }
};

class CLocalOnlyFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager* create(QObject* parent) override { return new CLocalOnlyAccessManager(parent); }
};

struct CQuickProcessState
{
    QQmlEngine* engine = nullptr;
    CLocalOnlyFactory factory;
    QStringList registered;
    QHash<QString, QQmlComponent*> components;
};

// Lives until the process ends: items of every form belong to the engine.
CQuickProcessState& processState()
{
    static auto* state = new CQuickProcessState();
    return *state;
}

const char* const kQmlFolder = "qrc:///private/Quick/Qml/";

}  // namespace

QtQuickControl::QtQuickControl(CQuickControl* owner) : m_owner(owner), m_providerOwner(owner) {}

QtQuickControl::QtQuickControl(CQuickControl* owner, const IWindow* providerOwner)
    : m_owner(owner), m_providerOwner(providerOwner)
{
}

QtQuickControl::~QtQuickControl()
{
    QtQuickImageProvider::release(m_provider);
    // The control may be going from one of its item's own handlers (a click that closes the
    // form): the item and its context leave the scene now and are deleted from the event loop.
    if (QQuickItem* item = m_item.data())
    {
        m_item.clear();
        item->setVisible(false);
        item->setParentItem(nullptr);
        item->deleteLater();
    }
    if (m_context != nullptr)
    {
        m_context->deleteLater();
        m_context = nullptr;
    }
}

QQmlEngine* QtQuickControl::engine()
{
    CQuickProcessState& state = processState();
    if (state.engine == nullptr)
    {
        registerControlLibraryResources();
        chooseSceneGraphBackend();
        // Qt's network bearer management starts with the process's first network manager, on the
        // thread that makes it, and opens the system bus from there. The engine's picture reader
        // makes its own manager in its own thread, which ends before the process does: a bus
        // connection opened from it crashed the process's end. Started here, on the main thread,
        // the management is shared by every manager made later.
        {
            const QNetworkAccessManager bearerFromTheMainThread;
        }
        state.engine = new QQmlEngine();
        state.engine->setNetworkAccessManagerFactory(&state.factory);
    }
    return state.engine;
}

QStringList QtQuickControl::registeredTypeNames()
{
    return processState().registered;
}

QString QtQuickControl::typeName() const
{
    const QString full = QString::fromLatin1(metaObject()->className());
    return full.mid(full.lastIndexOf(QLatin1Char(':')) + 1);
}

bool QtQuickControl::createItem(QObject* parent)
{
    (void)parent;
    if (QQuickItem* old = m_item.data())
    {
        m_item.clear();
        delete old;
    }
    QQmlEngine* qmlEngine = engine();
    if (m_provider == nullptr)
        m_provider = QtQuickImageProvider::get(m_providerOwner, qmlEngine);
    CQuickProcessState& state = processState();
    const QString name = typeName();
    if (!state.registered.contains(name))
    {
        const QUrl url(QString::fromLatin1(kQmlFolder) + name + QStringLiteral(".qml"));
        if (qmlRegisterType(url, "SCL", 1, 0, name.toLatin1().constData()) < 0)
            qDebug() << "Error registering Quick Control" << name;
        else
            state.registered.append(name);
    }
    auto* context = new QQmlContext(qmlEngine->rootContext());
    delete m_context;
    m_context = context;
    m_context->setContextProperty(QStringLiteral("sclControl"), this);
    return true;
}

bool QtQuickControl::createFromComponent(QObject* parent)
{
    if (!QtQuickControl::createItem(parent))
        return false;
    CQuickProcessState& state = processState();
    const QString name = typeName();
    QQmlComponent* component = state.components.value(name, nullptr);
    if (component == nullptr)
    {
        component = new QQmlComponent(engine());
        component->setData(QByteArray("import SCL 1.0\n") + name.toLatin1() + " {}", QUrl());
        if (component->status() != QQmlComponent::Ready)
        {
            qDebug().noquote() << name + QStringLiteral("::createItem failed: ") + component->errorString();
            component->deleteLater();
            return false;
        }
        state.components.insert(name, component);
    }
    QObject* created = component->create(m_context);
    auto* item = qobject_cast<QQuickItem*>(created);
    if (item == nullptr)
    {
        delete created;
        return false;
    }
    m_item = item;
    item->setClip(true);
    if (auto* parentItem = qobject_cast<QQuickItem*>(parent))
        item->setParentItem(parentItem);
    else if (auto* window = qobject_cast<QQuickWindow*>(parent))
        item->setParentItem(window->contentItem());
    return true;
}

QQuickItem* QtQuickControl::background(QQuickItem* item) const
{
    QQuickItem* target = item != nullptr ? item : m_item.data();
    if (target == nullptr)
        return nullptr;
    return qobject_cast<QQuickItem*>(objectProperty(target, "background"));
}

QObject* QtQuickControl::objectProperty(const QObject* object, const char* name)
{
    if (object == nullptr || name == nullptr)
        return nullptr;
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    const QMetaProperty property = index >= 0 ? meta->property(index) : QMetaProperty();
    const char* type = property.isValid() && property.isReadable() ? property.typeName() : nullptr;
    const std::size_t length = type != nullptr ? std::strlen(type) : 0;
    if (length < 2 || type[length - 1] != '*')
        return qvariant_cast<QObject*>(object->property(name));
    // The arguments QMetaProperty::read passes: the value's place, then a variant and a status.
    QObject* value = nullptr;
    int status = -1;
    void* arguments[] = {&value, nullptr, &status};
    QMetaObject::metacall(const_cast<QObject*>(object), QMetaObject::ReadProperty, index, arguments);
    return value;
}

int QtQuickControl::intProperty(const QObject* object, const char* name)
{
    if (object == nullptr || name == nullptr)
        return 0;
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    const QMetaProperty property = index >= 0 ? meta->property(index) : QMetaProperty();
    // An enumeration that is no flag is read as an int, as QMetaProperty::read does for one
    // whose type is not registered.
    // (userType resolves an enumeration's type by name too: it is asked only of the others.)
    const bool enumeration = property.isValid() && property.isEnumType();
    const bool direct = property.isValid() && property.isReadable() &&
                        (enumeration ? !property.isFlagType() : property.userType() == QMetaType::Int);
    if (!direct)
        return object->property(name).toInt();
    int value = 0;
    int status = -1;
    void* arguments[] = {&value, nullptr, &status};
    QMetaObject::metacall(const_cast<QObject*>(object), QMetaObject::ReadProperty, index, arguments);
    return value;
}

CImage QtQuickControl::scaledImage(const CImage& image) const
{
    CImage copy(image);
    if (m_owner == nullptr || !m_owner->isValid())
        return copy;
    const CPosition client = m_owner->clientRect();
    const CPosition& current = m_owner->currentPosition;
    const bool placed = current.x != 0 || current.y != 0 || current.width != 0 || current.height != 0;
    if (client.width <= 0 || client.height <= 0 || !placed || image.isNull() ||
        (image.width() == client.width && image.height() == client.height))
        return copy;
    CImage scaled;
    image.scaled(client.width, client.height, scaled);
    return scaled;
}

void QtQuickControl::setImageSource(QQuickItem* imageItem, const CImage& image, const QString& id)
{
    if (imageItem == nullptr)
        return;
    if (image.isNull())
    {
        imageItem->setProperty("source", QUrl());
        return;
    }
    const qint64 key = image.pixmap().cacheKey();
    bool ok = false;
    qint64 old = imageItem->property("pixmapKey").toLongLong(&ok);
    if (!ok)
        old = 0;
    if (key == old || m_provider == nullptr)
        return;
    imageItem->setProperty("pixmapKey", key);
    imageItem->setProperty("source", QUrl());
    m_provider->setImage(id, image);
    imageItem->setProperty("source", QUrl(QStringLiteral("image://%1/%2").arg(m_provider->name(), id)));
}

void QtQuickControl::setLabelText(QQuickItem* textItem, const QString& text, const CFontDescription* font,
                                  bool wordWrap)
{
    if (textItem == nullptr)
        return;
    QString s = text;
    s.replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (!s.isEmpty())
    {
        const bool multi = s.contains(QLatin1Char('\n'));
        if (s.endsWith(QLatin1Char('\n')))
            s.chop(1);
        if (multi && CControlText::isRichText(s))
            s.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        setEnumProperty(textItem, "wrapMode", "WrapMode", multi ? "Wrap" : wordWrap ? "WordWrap" : "NoWrap");
        if (!multi && !wordWrap && font != nullptr)
        {
            zad::base::CStringUtf8 elided;
            CControlText::elidedText(elided, fromQString(s), *font, static_cast<std::int32_t>(textItem->width()),
                                     Qt::TextShowMnemonic);
            s = toQString(elided);
        }
    }
    textItem->setProperty("text", s);
}

bool QtQuickControl::setEnumProperty(QObject* item, const char* property, const char* enumName, const char* key)
{
    if (item == nullptr)
        return false;
    const QMetaObject* meta = item->metaObject();
    const int index = meta->indexOfEnumerator(enumName);
    if (index < 0)
        return false;
    bool ok = false;
    const int value = meta->enumerator(index).keyToValue(key, &ok);
    if (!ok)
        return false;
    return item->setProperty(property, value);
}

}  // namespace Poker::scl
