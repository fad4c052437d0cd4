#pragma once

#include <cstdint>
#include <vector>

#include "scl/rich_edit_impl.h"
#include "scl/widget_control.h"

class QTextBrowser;
class QTextCharFormat;
class QTextCursor;

namespace Poker::scl
{

class QtCustomRichEdit;

// The rich edit of the Qt Widgets back end, over a QtCustomRichEdit (a text browser). Operations
// that change the text or its formatting run with the widget's signals blocked, so that only the
// user's changes are reported; the few that say so (row shading, the cut at the maximum length)
// are not blocked.
class CWidgetRichEdit : public CRichEditImpl<CWidgetControl>
{
public:
    explicit CWidgetRichEdit(IRichEditEvents* events);
    ~CWidgetRichEdit() override;

    void getText(zad::base::CStringUtf8& out, std::int32_t start, std::int32_t end) const override;
    void getHtml(zad::base::CStringUtf8& out) const override;
    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id) override;
    void addIcon(const zad::base::CStringUtf8& name, const CImage& image) override;
    void applyLineBackground() override;
    std::uint32_t textColor() const override;
    void setTextColor(std::uint32_t colour) override;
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
    void setCustomContextMenu(bool custom) override;
    void toggleBusyStatus(bool busy) override;
    std::int32_t length() const override;
    void plainText(zad::base::CStringUtf8& out) const override;
    void insertText(std::int32_t position, const zad::base::CStringUtf8& text) override;
    void appendText(const zad::base::CStringUtf8& text) override;
    void appendHtml(const zad::base::CStringUtf8& html) override;
    void clear() override;
    void clearDocument() override;
    void insertImage(std::int32_t position, const zad::base::CStringUtf8& name) override;
    void appendImage(const zad::base::CStringUtf8& name) override;
    bool hasSelection() const override;
    void selection(std::int32_t& start, std::int32_t& length) const override;
    void selectAll() override;
    // Ends the widget's selection (the cursor stays where it is).
    void deselect() override;
    void select(std::int32_t start, std::int32_t end) override;
    void replaceSelection(const zad::base::CStringUtf8& text) override;
    bool isScrolledToBottom() const override;
    void saveScrollPosition() override;
    void restoreScrollPosition() override;
    void scrollToTop() override;
    void scrollToBottom() override;
    std::int32_t tableRowAt(const CPoint& point) const override;
    // Also cuts a text longer than maxLength (a second, reported change).
    void onTextChanged() override;
    void checkTextColor() override;
    void appendTextWithImages(const zad::base::CStringUtf8& text, const std::vector<CImageSpan>& spans) override;

    // The plain text.
    void getText(zad::base::CStringUtf8& out) const override;
    // Replaces the document with the plain text.
    void setText(const zad::base::CStringUtf8& text) override;
    void detach() override;
    // The window's selector with the background, no border and the text margins; the text
    // colour belongs to the text itself.
    zad::base::CStringUtf8 buildStyleSheet() const override;

    QTextBrowser* browser() const;

private:
    QtCustomRichEdit* customRichEdit() const;
    // A valid document position: clamped to 0 .. the plain length.
    std::int32_t clampPosition(std::int32_t position) const;
    // The format appended text takes: the cursor's, with the widget's font (in points) and the
    // current text colour.
    QTextCharFormat appendFormat(const QTextCursor& cursor) const;
    // Adds the stored icon to the document (its signals blocked); false when it is not stored.
    bool registerIcon(const zad::base::CStringUtf8& name);
    // Inserts the stored icon at the cursor; false when it is not stored.
    bool insertIconAt(QTextCursor& cursor, const zad::base::CStringUtf8& name);

    bool m_cutting = false;
};

}  // namespace Poker::scl
