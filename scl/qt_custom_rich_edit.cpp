/*
 * Shows rich text whose pictures come only from the owner's icons, and keeps the clipboard to
 * plain text in both directions. Signals from Qt are forwarded to the owner through the slots,
 * while the overridden events handle the background, Return and the cursor keys before or after
 * the browser's own work. After the owner detaches, the slots do nothing and loadResource answers
 * with empty resources.
 */
#include "scl/qt_custom_rich_edit.h"

#include <memory>

#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>

#include "base/logging/call_guarded.h"
#include "config/qt_text.h"
#include "scl/image.h"
#include "scl/widget_rich_edit.h"

namespace Poker::scl
{

namespace
{

// A disabled edit draws its picture dimmed.
constexpr double kQtCustomRichEditDisabledOpacity = 144.0 / 255.0;

// What an unknown resource reads as. It must not be null: the document would then read the
// name as a local file or a data address itself.
QVariant emptyResource(int type)
{
    if (type == QTextDocument::ImageResource)
    {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QString(QLatin1String(""));
}

}  // namespace

QtCustomRichEdit::QtCustomRichEdit(CWidgetRichEdit* owner, QWidget* parent) : QTextBrowser(parent), m_owner(owner)
{
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(this, &QTextEdit::textChanged, this, &QtCustomRichEdit::onTextChanged);
    connect(this, &QTextBrowser::anchorClicked, this, &QtCustomRichEdit::onAnchorClicked);
    connect(this, &QWidget::customContextMenuRequested, this, &QtCustomRichEdit::onCustomContextMenuRequested);
}

QtCustomRichEdit::~QtCustomRichEdit()
{
    m_owner = nullptr;
    // Cuts the connections made in the constructor, so a signal sent while the base classes are
    // torn down no longer arrives here.
    disconnect(this, nullptr, this, nullptr);
}

QVariant QtCustomRichEdit::loadResource(int type, const QUrl& name)
{
    QVariant resource;
    zad::base::callGuarded("QtCustomRichEdit::loadResource", [&] {
        if (m_owner == nullptr || type != QTextDocument::ImageResource)
            return;
        // The icon's key goes through QUrl as well, so that both sides are compared in the same
        // parsed form. The first match ends the search.
        for (const auto& entry : m_owner->icons())
        {
            const zad::base::CStringUtf8& key = entry.first;
            if (QUrl(QString::fromUtf8(key.c_str(), static_cast<int>(key.size()))) == name)
            {
                resource = entry.second.pixmap();
                return;
            }
        }
    });
    // The variant is still invalid for an unknown name, for a type other than an image and without
    // an owner; all of these get the empty resource.
    if (resource.isNull())
        resource = emptyResource(type);
    return resource;
}

void QtCustomRichEdit::onTextChanged()
{
    zad::base::callGuarded("QtCustomRichEdit::onTextChanged", [&] {
        if (m_owner != nullptr)
            m_owner->onTextChanged();
    });
}

void QtCustomRichEdit::onAnchorClicked(const QUrl& link)
{
    zad::base::callGuarded("QtCustomRichEdit::onAnchorClicked", [&] {
        if (m_owner != nullptr)
            m_owner->onLinkActivated(Poker::common::fromQString(link.url()));
    });
}

void QtCustomRichEdit::onCustomContextMenuRequested(const QPoint& pos)
{
    zad::base::callGuarded("QtCustomRichEdit::onCustomContextMenuRequested", [&] {
        if (m_owner == nullptr)
            return;
        // For a scroll area Qt reports the position in viewport coordinates, so the viewport does
        // the mapping, not the widget. The owner gets the screen position first, then the local
        // one.
        const QPoint global = viewport()->mapToGlobal(pos);
        m_owner->onContextMenuRequested(CPoint(global.x(), global.y()), CPoint(pos.x(), pos.y()));
    });
}

bool QtCustomRichEdit::event(QEvent* event)
{
    // In a scroll area, paintEvent receives the viewport's paint events. The widget's own come
    // only through here, and only during them may a painter open on the widget itself. The
    // viewport is a child and is painted later, so the picture ends up beneath the text.
    if (event->type() == QEvent::Paint)
    {
        zad::base::callGuarded("QtCustomRichEdit::event", [&] {
            if (m_owner == nullptr || m_owner->isImageless() || m_owner->images().isEmpty())
                return;
            QPainter painter(this);
            if ((m_owner->stateFlags() & IControl::StateDisabled) != 0)
                painter.setOpacity(painter.opacity() * kQtCustomRichEditDisabledOpacity);
            const QRect r = rect();
            m_owner->images().cells().front().draw(painter, CPosition(r.x(), r.y(), r.width(), r.height()));
        });
    }
    return QTextBrowser::event(event);
}

void QtCustomRichEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Key_Enter is the key on the keypad. Ignoring the event lets Qt offer it to the parent
    // widget; without an owner that happens too.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (m_owner == nullptr || !m_owner->acceptsReturn()))
    {
        // The dialog's default button takes it.
        event->ignore();
        return;
    }
    QTextBrowser::keyPressEvent(event);
    // The check comes after the browser has handled the key, so the owner sees the cursor at its
    // new place.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)
    {
        zad::base::callGuarded("QtCustomRichEdit::keyPressEvent", [&] {
            if (m_owner != nullptr)
                m_owner->checkTextColor();
        });
    }
}

QMimeData* QtCustomRichEdit::createMimeDataFromSelection() const
{
    // The browser's data would also offer HTML and rich formats: a fresh one carries the plain
    // text alone, with each icon as its name.
    const std::unique_ptr<QMimeData> rich(QTextBrowser::createMimeDataFromSelection());
    // The browser's data is only tested for null and then freed by the unique_ptr. The new object
    // passes to the caller, who owns it.
    if (!rich)
        return nullptr;
    auto* data = new QMimeData;
    zad::base::callGuarded("QtCustomRichEdit::createMimeDataFromSelection", [&] {
        zad::base::CStringUtf8 text;
        IRichEdit::toPlainText(text, textCursor());
        data->setText(QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
    });
    return data;
}

void QtCustomRichEdit::insertFromMimeData(const QMimeData* source)
{
    // A source that offers only HTML or a picture pastes nothing. Markup inside plain text is
    // inserted as literal characters.
    if (source == nullptr || !source->formats().contains(QStringLiteral("text/plain")))
        return;
    insertPlainText(source->text());
}

}  // namespace Poker::scl
