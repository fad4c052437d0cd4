#pragma once

#include <cstdint>
#include <memory>

#include <QTextCharFormat>

#include "scl/menu_events.h"
#include "scl/quick_context_menu.h"
#include "scl/quick_control.h"
#include "scl/rich_edit_impl.h"

class QQuickItem;
class QTextCursor;

namespace Poker::scl
{

class IMenu;
class QtQuickRichEdit;

// The rich edit of the Qt Quick back end, over a QML TextArea in a Flickable driven by a
// QtQuickRichEdit. Most operations work on the text area's document through a cursor that
// reproduces the item's selection. Appending keeps the user's selection and scroll position
// (restored on the next loop pass), else ends at the bottom. Plain texts are escaped before they
// go in as HTML; appendHtml and setHtml keep markup.
class CQuickRichEdit : public CRichEditImpl<CQuickControl>, public IMenuEvents, public IQuickContextMenu
{
public:
    explicit CQuickRichEdit(IRichEditEvents* events);
    ~CQuickRichEdit() override;

    using CRichEditImpl<CQuickControl>::getText;
    void getText(zad::base::CStringUtf8& out, std::int32_t start, std::int32_t end) const override;
    void getHtml(zad::base::CStringUtf8& out) const override;
    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id) override;
    void addIcon(const zad::base::CStringUtf8& name, const CImage& image) override;
    void applyLineBackground() override;
    std::uint32_t textColor() const override { return m_textColor; }
    void setTextColor(std::uint32_t colour) override { m_textColor = colour; }
    bool isBold() const override;
    void setBold(bool bold) override;
    bool isItalic() const override;
    void setItalic(bool italic) override;
    bool isUnderline() const override;
    void setUnderline(bool underline) override;
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly) override;
    bool openLinks() const override;
    void setOpenLinks(bool open) override;
    std::int32_t cursorPosition() const override;
    void setCursorPosition(std::int32_t position) override;
    // Markup stays markup (skin texts and the HTML of a re-creation).
    void setHtml(const zad::base::CStringUtf8& html) override;
    bool setTableRows(const zad::base::CStringUtf8& tableHtml) override;
    bool appendTableRows(const zad::base::CStringUtf8& tableHtml, std::int32_t dropFirst) override;
    void setSelectableByMouse(bool selectable) override;
    void setAutoUrl(bool autoUrl) override;
    void showVerticalScrollBar(bool show) override;
    void showHorizontalScrollBar(bool show) override;
    void selectTextColor(std::uint32_t index) override;
    void setFontPointSize(double size, bool newTextOnly) override;
    void reloadIcons() override;
    void setDocumentMargin(double margin) override;
    void setCustomContextMenu(bool custom) override { m_customContextMenu = custom; }
    void toggleBusyStatus(bool busy) override;
    std::int32_t length() const override;
    void plainText(zad::base::CStringUtf8& out) const override;
    void insertText(std::int32_t position, const zad::base::CStringUtf8& text) override;
    // Plain text, escaped, with spaces and line feeds kept, in the control's font and colour.
    void appendText(const zad::base::CStringUtf8& text) override;
    void appendHtml(const zad::base::CStringUtf8& html) override;
    void clear() override;
    void clearDocument() override;
    void insertImage(std::int32_t position, const zad::base::CStringUtf8& name) override;
    void appendImage(const zad::base::CStringUtf8& name) override;
    bool hasSelection() const override;
    void selection(std::int32_t& start, std::int32_t& length) const override;
    void selectAll() override;
    void deselect() override;
    void select(std::int32_t start, std::int32_t end) override;
    void replaceSelection(const zad::base::CStringUtf8& text) override;
    bool isScrolledToBottom() const override;
    void saveScrollPosition() override;
    void restoreScrollPosition() override;
    void scrollToTop() override;
    void scrollToBottom() override;
    std::int32_t tableRowAt(const CPoint& point) const override;
    void onTextChanged() override;
    void checkTextColor() override;
    void appendTextWithImages(const zad::base::CStringUtf8& text,
                              const std::vector<CImageSpan>& spans) override;

    void getText(zad::base::CStringUtf8& out) const override;
    void setText(const zad::base::CStringUtf8& text) override;
    void applyText() override {}
    bool hasFocus() const override;
    bool isTabStop() const override;
    void setTabStop(bool tabStop) override;
    void setFocus() override;
    void applyFont(const QFont& font) override;
    void applyTextColor() override;
    void refresh() override;
    // The menu goes, the selection is cleared, then the window.
    void destroyWindow() override;

    // The QML form's context-menu request (from the pointer, or from the keyboard while the
    // control has the focus); false when the control has no item.
    bool showContextMenu(const CPoint& globalPoint, const CPoint& localPoint) override;
    void onMenuCommand(IMenu* menu, IMenuItem* item, std::int32_t id) override;

    QtQuickRichEdit* quickHelper() const;
    IMenu* contextMenu() const { return m_menu.get(); }

private:
    QQuickItem* textArea() const;
    QObject* flickable() const;
    void callTextArea(const char* method);
    void updateContentSize();
    // The text area's paddings: the window's text margins, each one of 0 a default.
    void applyTextPaddings();
    bool registerIcon(const zad::base::CStringUtf8& name);
    QTextCharFormat appendFormat(const QTextCursor& cursor) const;
    // Step 1 of every append: the selection remembered and cleared, the cursor at the end.
    // With a selection, the view's offset is kept in `contentY` for endAppend.
    QTextCursor beginAppend(std::int32_t& selStart, std::int32_t& selLength, double& contentY);
    // Inserts the HTML at the cursor; what is not markup takes the format.
    void insertPiece(QTextCursor& cursor, const QString& html, bool markup, const QTextCharFormat& format);
    bool insertIconAt(QTextCursor& cursor, const zad::base::CStringUtf8& name);
    // Without a selection the view goes to the bottom; with one, the selection and the view's
    // offset come back on the next loop pass.
    void endAppend(std::int32_t selStart, std::int32_t selLength, double contentY);
    std::int32_t clampPosition(std::int32_t position) const;

    std::uint32_t m_textColor = 0;
    bool m_customContextMenu = false;
    bool m_cutting = false;
    std::unique_ptr<IMenu> m_menu;
};

}  // namespace Poker::scl
