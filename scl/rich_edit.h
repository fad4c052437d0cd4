#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"
#include "scl/image.h"
#include "scl/point.h"
#include "scl/position.h"

class QString;
class QTextCursor;

namespace Poker::scl
{

class CFontDescription;
class IControl;
class IRichEdit;
class IWindow;

// What a rich edit reports to its owner (forms and panels); every slot has a default.
class IRichEditEvents
{
public:
    virtual ~IRichEditEvents();
    // True when the owner handled the link; otherwise it goes to the desktop's browser.
    virtual bool onLinkClicked(IRichEdit* edit, const zad::base::CStringUtf8& link);
    // After the text changed.
    virtual void onChange(IRichEdit* edit);
    // Only while the owner asked for custom context menus.
    virtual void onContextMenu(IRichEdit* edit, const CPoint& globalPos, const CPoint& localPos);
};

// One picture in a text given to appendTextWithImages: the characters from `start` (code points
// of the text) over `length` are shown as the icon `name`.
struct CImageSpan
{
    std::int32_t start = 0;
    std::int32_t length = 0;
    zad::base::CStringUtf8 name;
};

// The multi-line rich text control: chat logs of the lobby and the tables (rows of formatted
// text with small inline icons, alternately shaded), information texts and multi-line input
// boxes. It appends text and icons at the end, keeps the scroll position, reports links,
// changes and context-menu requests to IRichEditEvents, and copies its content as plain text in
// which every icon is its name. Back-end neutral; the Widgets kind is CWidgetRichEdit.
//
// Texts of other players go through appendText (plain text); callers of appendHtml and setHtml
// escape any outside text first. The document shows only the icons registered with addIcon:
// other picture names in HTML show nothing and never load a file.
class IRichEdit : public CControlBitmap
{
public:
    // Kind 0 makes a Widgets rich edit, kind 1 a Qt Quick one; any other kind gives null. The
    // caller owns it and calls create next; the events receiver is borrowed.
    static IRichEdit* createInstance(std::int32_t kind, IRichEditEvents* events);

    explicit IRichEdit(IRichEditEvents* events) : m_events(events) {}
    ~IRichEdit() override;
    IRichEdit(const IRichEdit&) = delete;
    IRichEdit& operator=(const IRichEdit&) = delete;

    // The plain text between two positions (document characters; clamped to the document).
    virtual void getText(zad::base::CStringUtf8& out, std::int32_t start, std::int32_t end) const = 0;
    virtual void getHtml(zad::base::CStringUtf8& out) const = 0;
    // Builds (or re-creates, keeping enabled, hidden, the text and, for an editable edit, its
    // HTML, styles, cursor and scroll position) the backing object under the form.
    virtual void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                        const CFontDescription& font, std::uint32_t style, std::int32_t id) = 0;
    // Stores (or replaces) the icon under its name; back ends also give it to their document.
    virtual void addIcon(const zad::base::CStringUtf8& name, const CImage& image);
    // Gives the block at the cursor the odd or the even row colour and flips the parity.
    virtual void applyLineBackground();
    // Colour words (red in the low byte, alpha in the high byte).
    virtual std::uint32_t textColor() const = 0;
    virtual void setTextColor(std::uint32_t colour) = 0;
    virtual bool isBold() const = 0;
    virtual void setBold(bool bold) = 0;
    virtual bool isItalic() const = 0;
    virtual void setItalic(bool italic) = 0;
    virtual bool isUnderline() const = 0;
    virtual void setUnderline(bool underline) = 0;
    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    // Whether the back end follows activated links itself (off after creation).
    virtual bool openLinks() const = 0;
    virtual void setOpenLinks(bool open) = 0;
    virtual std::int32_t cursorPosition() const = 0;
    virtual void setCursorPosition(std::int32_t position) = 0;
    virtual void setHtml(const zad::base::CStringUtf8& html) = 0;
    // A log of table rows (the chat): the rows of `tableHtml` (a table in the HTML setHtml takes)
    // become the whole content, each row a table of its own, so that adding and dropping rows
    // later lays out only what changes. False, and nothing changed, when the HTML has no table.
    virtual bool setTableRows(const zad::base::CStringUtf8& tableHtml) = 0;
    // Appends the rows of `tableHtml` to the log and removes its first `dropFirst` rows, in one
    // change (only the new rows are laid out), without reading the document again. False, and
    // nothing changed, when the document has no table, another number of columns, or no more
    // than `dropFirst` rows after the append.
    virtual bool appendTableRows(const zad::base::CStringUtf8& tableHtml, std::int32_t dropFirst) = 0;
    virtual void setSelectableByMouse(bool selectable) = 0;
    // Accepted and ignored.
    virtual void setAutoUrl(bool autoUrl) = 0;
    virtual void showVerticalScrollBar(bool show) = 0;
    virtual void showHorizontalScrollBar(bool show) = 0;
    // setTextColor with the palette entry; nothing for an index outside the palette.
    virtual void selectTextColor(std::uint32_t index) = 0;
    // Nothing for a size of 0 or less. The size of text typed or inserted from now on; without
    // `newTextOnly` also of the existing text.
    virtual void setFontPointSize(double size, bool newTextOnly) = 0;
    // Gives every stored icon to the document again (after a re-creation).
    virtual void reloadIcons() = 0;
    virtual void setDocumentMargin(double margin) = 0;
    // True: context-menu requests go to onContextMenuRequested instead of the back end's menu.
    virtual void setCustomContextMenu(bool custom) = 0;
    // Widgets: enables or disables the text view.
    virtual void toggleBusyStatus(bool busy) = 0;
    // Characters of the plain content.
    virtual std::int32_t length() const = 0;
    // toPlainText of the selection, or of everything when nothing is selected.
    virtual void plainText(zad::base::CStringUtf8& out) const = 0;
    virtual void insertText(std::int32_t position, const zad::base::CStringUtf8& text) = 0;
    // Plain text at the end in the control's font and text colour.
    virtual void appendText(const zad::base::CStringUtf8& text) = 0;
    virtual void appendHtml(const zad::base::CStringUtf8& html) = 0;
    virtual void clear() = 0;
    virtual void clearDocument() = 0;
    // An icon that is not stored inserts nothing.
    virtual void insertImage(std::int32_t position, const zad::base::CStringUtf8& name) = 0;
    virtual void appendImage(const zad::base::CStringUtf8& name) = 0;
    virtual bool hasSelection() const = 0;
    virtual void selection(std::int32_t& start, std::int32_t& length) const = 0;
    virtual void selectAll() = 0;
    virtual void deselect() = 0;
    // Anchor at `start`, cursor at `end`.
    virtual void select(std::int32_t start, std::int32_t end) = 0;
    virtual void replaceSelection(const zad::base::CStringUtf8& text) = 0;
    virtual bool isScrolledToBottom() const = 0;
    virtual void saveScrollPosition() = 0;
    virtual void restoreScrollPosition() = 0;
    virtual void scrollToTop() = 0;
    virtual void scrollToBottom() = 0;
    // The row of the table cell under the point (control coordinates), counted over the rows of
    // the tables directly in the document (the log's rows); -1 outside tables.
    virtual std::int32_t tableRowAt(const CPoint& point) const = 0;
    // After every change of the text: onChange, then checkTextColor.
    virtual void onTextChanged();
    virtual void onContextMenuRequested(const CPoint& globalPos, const CPoint& localPos);
    // Typed text would be invisible when its colour equals its background (as after clearing):
    // the text colour becomes the font's colour, or palette entry 0.
    virtual void checkTextColor() = 0;
    // The text with the spans' characters replaced by their icons. Spans that start before the
    // end of the previous one, have a negative length or start past the end are skipped; one
    // that runs past the end is cut there.
    virtual void appendTextWithImages(const zad::base::CStringUtf8& text, const std::vector<CImageSpan>& spans) = 0;

    void addTextColor(std::uint32_t colour) { m_palette.push_back(colour); }
    // 0 for an index outside the palette.
    std::uint32_t textColorAt(std::size_t index) const { return index < m_palette.size() ? m_palette[index] : 0; }
    const std::vector<std::uint32_t>& palette() const { return m_palette; }
    void setOddLineColor(std::uint32_t colour) { m_oddLineColor = colour; }
    void setEvenLineColor(std::uint32_t colour) { m_evenLineColor = colour; }
    std::uint32_t oddLineColor() const { return m_oddLineColor; }
    std::uint32_t evenLineColor() const { return m_evenLineColor; }
    // The style sheet's background (alpha 0: transparent); restyles a valid window.
    void setBackgroundColor(std::uint32_t colour);
    std::uint32_t backgroundColor() const { return m_backgroundColor; }
    bool acceptsReturn() const { return m_acceptsReturn; }
    void setAcceptsReturn(bool accept) { m_acceptsReturn = accept; }
    bool hasText() const { return length() != 0; }
    IRichEditEvents* events() const { return m_events; }
    void setEvents(IRichEditEvents* events) { m_events = events; }
    const std::map<zad::base::CStringUtf8, CImage>& icons() const { return m_icons; }
    // The stored icon of that name, or null.
    const CImage* icon(const zad::base::CStringUtf8& name) const;

    // A link the user activated: the owner first, else the desktop's browser (which opens only
    // http and https addresses).
    void onLinkActivated(const zad::base::CStringUtf8& url);

    // The plain text of the cursor's selection (of the whole document without one) as copies
    // give it: tags removed, each icon as its name, the usual entities decoded.
    static void toPlainText(zad::base::CStringUtf8& out, const QTextCursor& cursor);
    // The same conversion from the document's HTML.
    static QString plainTextFromHtml(const QString& html);

    // 0 or less: no limit; typed and pasted text beyond it is cut.
    std::int32_t maxLength = -1;
    // The skin's shared icon set, read by the skin loader.
    zad::base::CStringUtf8 iconSetName;
    // Parity of the next shaded row.
    bool nextLineOdd = true;
    std::int32_t savedScrollX = 0;
    std::int32_t savedScrollY = 0;

    // The window and control sides.
    virtual IWindow* richEditWindow() = 0;
    virtual IControl* richEditControl() = 0;

protected:
    std::uint32_t m_backgroundColor = 0;
    std::vector<std::uint32_t> m_palette;
    std::uint32_t m_oddLineColor = 0;
    std::uint32_t m_evenLineColor = 0;
    IRichEditEvents* m_events = nullptr;
    bool m_acceptsReturn = false;
    std::map<zad::base::CStringUtf8, CImage> m_icons;
};

}  // namespace Poker::scl
