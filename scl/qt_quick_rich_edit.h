#pragma once

#include <QPointer>
#include <QTextCursor>
#include <QVariant>

#include "scl/qt_quick_control.h"

class QQuickItem;
class QTextDocument;

namespace Poker::scl
{

class CQuickRichEdit;

// The driver of a QML rich edit item ("QtQuickRichEdit.qml": a TextArea in a Flickable): gives
// the control the text area's document and a cursor on it, filters keys (Tab moves the focus,
// no cut from the keyboard, Return only when accepted), reports the user's changes and links,
// and repairs the clipboard after a copy so that icons arrive as their names.
class QtQuickRichEdit : public QtQuickControl
{
    Q_OBJECT

public:
    explicit QtQuickRichEdit(CQuickRichEdit* owner);
    ~QtQuickRichEdit() override;

    // Also finds the text area and follows the clipboard.
    bool createItem(QObject* parent) override;

    // The TextArea (the root item when it has none); null without an item.
    QQuickItem* textArea() const;
    QTextDocument* document() const;
    // A cursor on the document with the item's selection (anchor at its start) or at its cursor
    // position; null without a document.
    QTextCursor textCursor() const;
    void showScrollBar(bool vertical, bool show);
    void updateContentSize();

    bool openLinks() const noexcept { return m_openLinks; }
    void setOpenLinks(bool open) noexcept { m_openLinks = open; }

    Q_INVOKABLE void onTextChanged();
    // False when the key is swallowed (the TextArea does not see it).
    Q_INVOKABLE bool onKeyPressed(QVariant ev);
    Q_INVOKABLE void onLinkActivated(QVariant link);

public slots:
    void applyBackground() override;
    void checkTextColor();
    void onClipboardDataChanged();

private:
    bool filterKey(QObject* event);
    bool hasFocus() const;

    CQuickRichEdit* m_edit;
    bool m_openLinks = false;
    QPointer<QQuickItem> m_textArea;
};

}  // namespace Poker::scl
