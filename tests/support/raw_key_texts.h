#pragma once

// Texts on screen that have the form of a string key ("dlg.table.stat.caption",
// "dlg.app-crashed.btn-send-dump"): a look-up that found nothing shows its key, and so does code
// that hands a key where a text belongs. The gallery and the default-skin walks fail on them.

#include <QObject>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace zad::test
{

// Words of letters, digits, "_" and "-" joined by dots, the first lower-case: at least two dots,
// or one dot with a "-" in the text ("common-string.caption"). Numbers ("1.5", "v7.9.2"), names
// ("Table.Name") and web host names ("vantorpoker.com") are not keys.
inline bool looksLikeStringKey(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^[a-z][a-z0-9_-]*(\\.[A-Za-z0-9_-]+)+$"));
    static const QRegularExpression number(QStringLiteral("\\.[0-9]+(\\.|$)"));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch() || number.match(trimmed).hasMatch())
        return false;
    const int dots = trimmed.count(QLatin1Char('.'));
    if (dots < 2 && !trimmed.contains(QLatin1Char('-')))
        return false;
    static const char* const kHostEndings[] = {".com", ".net", ".org", ".de", ".eu"};
    for (const char* ending : kHostEndings)
        if (trimmed.endsWith(QLatin1String(ending)) && !trimmed.contains(QLatin1Char('-')))
            return false;
    return true;
}

namespace rawkeys
{

// The properties that carry a text a player reads, on widgets and Qt Quick items alike.
constexpr const char* kTextProperties[] = {"text", "title", "windowTitle", "placeholderText"};

inline void collect(const QObject* object, QStringList& found, int depth)
{
    if (object == nullptr || depth > 64)
        return;
    // What is hidden is not read.
    if (const auto* widget = qobject_cast<const QWidget*>(object); widget != nullptr && !widget->isVisible())
        return;
    if (const auto* item = qobject_cast<const QQuickItem*>(object); item != nullptr && !item->isVisible())
        return;
    for (const char* name : kTextProperties)
    {
        const QVariant value = object->property(name);
        if (!value.isValid() || !value.canConvert<QString>())
            continue;
        // A rich text's words stand between its tags.
        QString text = value.toString();
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        text = text.trimmed();
        if (!text.isEmpty() && !found.contains(text))
            found.push_back(text);
    }
    for (const QObject* child : object->children())
        collect(child, found, depth + 1);
    if (const auto* item = qobject_cast<const QQuickItem*>(object))
    {
        for (const QQuickItem* child : item->childItems())
            if (child->parent() != object)
                collect(child, found, depth + 1);
    }
    if (const auto* window = qobject_cast<const QQuickWindow*>(object))
        collect(window->contentItem(), found, depth + 1);
    if (const auto* widget = qobject_cast<const QQuickWidget*>(object))
        collect(widget->rootObject(), found, depth + 1);
}

}  // namespace rawkeys

// Every text shown under `root` (widgets, Qt Quick windows and widgets and their items), trimmed,
// each once.
inline QStringList shownTexts(const QObject* root)
{
    QStringList found;
    rawkeys::collect(root, found, 0);
    return found;
}

// The shown texts that have the form of a string key.
inline QStringList rawKeyTexts(const QObject* root)
{
    QStringList keys;
    for (const QString& text : shownTexts(root))
        if (looksLikeStringKey(text))
            keys.push_back(text);
    return keys;
}

}  // namespace zad::test
