/*
 * Drives the QML text area of a rich edit control and passes its events to the owner, m_edit.
 * createItem has to succeed first: until then textArea() is null, and the methods working on the
 * area do nothing or give back null, false or an empty cursor. Text changes, keys, links and
 * clipboard changes count only while the owner has the focus. The selection lives in the QML item,
 * so textCursor() rebuilds it as a QTextCursor on each call, and the clipboard handler uses that
 * cursor to work out what a copy should contain.
 */
#include "scl/qt_quick_rich_edit.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include "base/logging/call_guarded.h"
#include "config/qt_text.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/quick_rich_edit.h"

namespace Poker::scl
{

namespace
{

// About 0.565, set on the root item, so the text fades together with the picture.
constexpr double kQtQuickRichEditDisabledOpacity = 144.0 / 255.0;

}  // namespace

QtQuickRichEdit::QtQuickRichEdit(CQuickRichEdit* owner) : QtQuickControl(owner), m_edit(owner) {}

// Qt ends the clipboard connection with the helper.
QtQuickRichEdit::~QtQuickRichEdit() = default;

bool QtQuickRichEdit::createItem(QObject* parent)
{
    if (!createFromComponent(parent))
        return false;
    QQuickItem* root = item();
    auto* area = root->findChild<QQuickItem*>(QStringLiteral("textArea"));
    // A component without a child named "textArea" is taken to be the text area itself.
    m_textArea = area != nullptr ? area : root;
    // The clipboard exists only under a QGuiApplication; with a plain QCoreApplication the item is
    // still made, but copies are not watched.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            connect(clipboard, &QClipboard::dataChanged, this, &QtQuickRichEdit::onClipboardDataChanged);
    }
    return true;
}

QQuickItem* QtQuickRichEdit::textArea() const
{
    // Tied to the item, so callers need just this one null check before touching the area.
    return item() != nullptr ? m_textArea.data() : nullptr;
}

QTextDocument* QtQuickRichEdit::document() const
{
    QQuickItem* area = textArea();
    if (area == nullptr)
        return nullptr;
    // The property yields null when the area has no "textDocument", and the caller then gets null
    // as well.
    auto* quickDocument = area->property("textDocument").value<QQuickTextDocument*>();
    return quickDocument != nullptr ? quickDocument->textDocument() : nullptr;
}

QTextCursor QtQuickRichEdit::textCursor() const
{
    QTextDocument* doc = document();
    if (doc == nullptr)
        return QTextCursor();
    QTextCursor cursor(doc);
    // characterCount() includes the closing paragraph separator: "abc" counts 4, so the last valid
    // position is 3, and an empty document gives 0. The clamp keeps positions that do not fit the
    // document away from setPosition, which would refuse them.
    const int last = cursor.document()->characterCount() - 1;
    const auto clamp = [last](int position)
    { return position < 0 ? 0 : (position > last ? last : position); };
    QQuickItem* area = textArea();
    const int start = area->property("selectionStart").toInt();
    const int end = area->property("selectionEnd").toInt();
    if (start == end)
    {
        cursor.setPosition(clamp(area->property("cursorPosition").toInt()));
    }
    else
    {
        // The anchor goes to the start and the position to the end, whichever way the user
        // dragged. KeepAnchor is what makes the second call select instead of just moving the
        // cursor.
        cursor.setPosition(clamp(start));
        cursor.setPosition(clamp(end), QTextCursor::KeepAnchor);
    }
    return cursor;
}

void QtQuickRichEdit::showScrollBar(bool vertical, bool show)
{
    // Untyped parameters of a QML function are QVariants to the meta-object system, so the
    // arguments must be wrapped as such for the call to find it. The direct connection runs it
    // before this method returns.
    if (QQuickItem* root = item())
        QMetaObject::invokeMethod(root, "showScrollBar", Qt::DirectConnection, Q_ARG(QVariant, vertical),
                                  Q_ARG(QVariant, show));
}

void QtQuickRichEdit::updateContentSize()
{
    if (QQuickItem* root = item())
        QMetaObject::invokeMethod(root, "updateContentSize", Qt::DirectConnection);
}

bool QtQuickRichEdit::hasFocus() const
{
    return m_edit->hasFocus();
}

void QtQuickRichEdit::onTextChanged()
{
    zad::base::callGuarded("QtQuickRichEdit::onTextChanged",
                           [&]
                           {
                               // Lines appended to an unfocused log are no user's change.
                               if (textArea() != nullptr && hasFocus())
                                   m_edit->onTextChanged();
                           });
}

bool QtQuickRichEdit::onKeyPressed(QVariant ev)
{
    // Stays false, holding the key back, unless filterKey decides otherwise.
    bool passOn = false;
    zad::base::callGuarded("QtQuickRichEdit::onKeyPressed",
                           [&] { passOn = filterKey(ev.value<QObject*>()); });
    return passOn;
}

bool QtQuickRichEdit::filterKey(QObject* event)
{
    QQuickItem* root = item();
    if (root == nullptr || textArea() == nullptr || event == nullptr || !hasFocus())
        return false;
    const int key = event->property("key").toInt();
    const int modifiers = event->property("modifiers").toInt();
    if (key == Qt::Key_unknown)
        return false;
    switch (key)
    {
        case Qt::Key_Tab:
            // The focus moves on; the text area never gets a tab character. The window's content
            // item does not move the focus for a Tab handed to it, so the next item of the focus
            // chain takes it here.
            if (root->window() != nullptr)
            {
                const bool forward = (modifiers & Qt::ShiftModifier) == 0;
                QQuickItem* next = textArea()->nextItemInFocusChain(forward);
                if (next != nullptr && next != textArea())
                    next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            }
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return m_edit->acceptsReturn();
        case Qt::Key_X:
            // Ctrl+X is held back here and Shift+Delete below, the two usual shortcuts for
            // cutting; a plain x or Delete passes.
            return (modifiers & Qt::ControlModifier) == 0;
        case Qt::Key_Delete:
            return (modifiers & Qt::ShiftModifier) == 0;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        {
            // The caret has not moved yet while the key is being filtered, so the colour check
            // waits for the next turn of the event loop. The helper may be deleted by then, hence
            // the guarded pointer.
            QPointer<QtQuickRichEdit> self(this);
            QTimer::singleShot(0,
                               [self]
                               {
                                   if (!self.isNull())
                                       self->checkTextColor();
                               });
            return true;
        }
        default:
            return true;
    }
}

void QtQuickRichEdit::onLinkActivated(QVariant link)
{
    zad::base::callGuarded(
        "QtQuickRichEdit::onLinkActivated",
        [&]
        {
            // A link arriving as a string also passes, since QVariant converts it to QUrl.
            if (textArea() == nullptr || !hasFocus() || !m_openLinks || !link.canConvert<QUrl>())
                return;
            const QUrl url = link.toUrl();
            m_edit->onLinkActivated(Poker::common::fromQString(url.url()));
        });
}

void QtQuickRichEdit::checkTextColor()
{
    zad::base::callGuarded("QtQuickRichEdit::checkTextColor",
                           [&]
                           {
                               if (textArea() != nullptr)
                                   m_edit->checkTextColor();
                           });
}

// The text area copies an icon as one placeholder character: the clipboard gets the copy with
// each icon's name in its place. Only a clipboard text of the selection's own length is touched,
// so data another program put there stays.
void QtQuickRichEdit::onClipboardDataChanged()
{
    zad::base::callGuarded(
        "QtQuickRichEdit::onClipboardDataChanged",
        [&]
        {
            QQuickItem* area = textArea();
            if (area == nullptr || !hasFocus())
                return;
            IWindow* root = m_edit->rootWindow(false);
            // Under an IForm the form itself must be active; under any other root, or none, the
            // item's Qt Quick window must have the focus.
            if (auto* form = dynamic_cast<IForm*>(root))
            {
                if (!form->isActiveForm(false))
                    return;
            }
            else if (item()->window() == nullptr || item()->window() != QGuiApplication::focusWindow())
            {
                return;
            }
            const QTextCursor cursor = textCursor();
            // sender() is the clipboard only when its signal runs this slot; a direct call ends
            // here.
            auto* clipboard = qobject_cast<QClipboard*>(sender());
            if (!cursor.hasSelection() || clipboard == nullptr)
                return;
            const QMimeData* data = clipboard->mimeData();
            if (data == nullptr || !data->hasFormat(QStringLiteral("text/plain")))
                return;
            const QString copied = clipboard->text();
            if (copied.isEmpty())
                return;
            zad::base::CStringUtf8 expectedUtf8;
            IRichEdit::toPlainText(expectedUtf8, cursor);
            QString expected = QString::fromUtf8(expectedUtf8.c_str(), static_cast<int>(expectedUtf8.size()));
            // Appended plain text keeps its spaces as unbreakable ones; a copy gives plain spaces.
            expected.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
            // Lengths are compared in code points, not UTF-16 units: an emoji outside the basic
            // plane takes two units but is one code point, just like the placeholder it replaces.
            // The equality test also ends the recursion, because setMimeData below makes the
            // clipboard signal again, this time with the expected text.
            if (expected.isEmpty() || expected.toUcs4().size() != copied.toUcs4().size() ||
                expected == copied)
                return;
            qDebug().noquote() << QStringLiteral("QtQuickRichEdit: fixing of the Clipboard data with ") +
                                      expected;
            // The clipboard takes ownership of this object, so it is not deleted here.
            auto* repaired = new QMimeData;
            repaired->setText(expected);
            clipboard->setMimeData(repaired);
        });
}

void QtQuickRichEdit::applyBackground()
{
    QQuickItem* root = item();
    QQuickItem* area = textArea();
    if (root == nullptr || area == nullptr || m_edit->isImageless())
        return;
    // Set before the picture is looked up, so a disabled control fades even without one.
    root->setOpacity((m_edit->stateFlags() & IControl::StateDisabled) != 0 ? kQtQuickRichEditDisabledOpacity : 1.0);
    QQuickItem* picture = background(area);
    if (picture == nullptr)
        return;
    const CImageList& list = m_edit->images();
    if (list.isEmpty())
    {
        // An empty source removes a picture left from an earlier call.
        picture->setProperty("source", QUrl());
        return;
    }
    setImageSource(picture, scaledImage(list.at(0, 0)), QStringLiteral("bg"));
}

}  // namespace Poker::scl
