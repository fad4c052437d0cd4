#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"
#include "scl/point.h"
#include "scl/position.h"

namespace Poker::scl
{

class CFontDescription;
class CImage;
class CPictureFont;
class IStatic;
class IWindow;

// What a label reports to its owner (forms and panels); every slot has a default.
class IStaticEvents
{
public:
    virtual ~IStaticEvents();
    virtual void onClick(IStatic* label);
    // True when handled; otherwise the link goes to the desktop's browser.
    virtual bool onLinkClicked(IStatic* label, const zad::base::CStringUtf8& link);
    // Before an info label shows its tool tip; the text may be changed. True shows it (the
    // default: when the text is not empty).
    virtual bool toolTip(IStatic* label, const CPoint& globalPos, zad::base::CStringUtf8& text);
};

// The label control: a text (plain, or rich on request, wrapped or elided), one cell of its
// picture list (columns alternatives, rows states), an animation, or a text drawn with a
// picture font. Back-end neutral; the Widgets kind is CWidgetStatic.
//
// Label texts are often a player's or the server's (names, chat, messages): they are plain
// text unless the owner asks for rich text with setRichText, so that markup in them never
// turns into links or pictures.
class IStatic : public CControlBitmap
{
public:
    // Kind 0 makes a Widgets label, kind 1 a Qt Quick one; any other kind gives null. The
    // caller owns the control and calls create next. The picture font is borrowed.
    static IStatic* createInstance(std::int32_t kind, const CPictureFont* pictureFont);

    explicit IStatic(const CPictureFont* pictureFont) : m_pictureFont(pictureFont) {}
    ~IStatic() override;

    // Builds (or re-creates, keeping enabled, hidden, text and word wrap) the backing object
    // under the form.
    virtual void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                        const CFontDescription& font, std::uint32_t style, std::int32_t id) = 0;
    // The same with a picture loaded first as the only cell (a null picture loads nothing).
    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, const CImage& image, std::uint32_t style, std::int32_t id);

    // True when the label shows rich text.
    virtual bool textFormat() const { return m_richText; }
    // Selects the shown cell; without cells the text is set again.
    virtual void setImage(std::int32_t column, std::int32_t row) = 0;
    // After the owner reloaded the pictures.
    void updateImage() { setImage(m_imageColumn, m_imageRow); }
    virtual bool wordWrap() const = 0;
    virtual void setWordWrap(bool wrap) = 0;

    // Rich text (links, markup) only for the system's own texts; the next setText applies it.
    void setRichText(bool rich) { m_richText = rich; }
    bool isRichTextRequested() const { return m_richText; }
    // Text from outside (names players choose, server texts) is drawn as it stands, even where it
    // looks like markup.
    void setPlainTextOnly(bool plain) { m_plainTextOnly = plain; }
    bool isPlainTextOnly() const { return m_plainTextOnly; }

    void setKeepAspectFit(bool keep);
    bool keepAspectFit() const { return m_keepAspectFit; }
    void setKeepAspectFill(bool fill) { m_keepAspectFill = fill; }
    bool keepAspectFill() const { return m_keepAspectFill; }
    void setToolTipToggle(bool toggle) { m_toolTipToggle = toggle; }
    bool toolTipToggle() const { return m_toolTipToggle; }
    void setLabelOpacity(double opacity) { m_labelOpacity = opacity; }
    double labelOpacity() const { return m_labelOpacity; }
    void setEvents(IStaticEvents* events) { m_events = events; }
    IStaticEvents* events() const { return m_events; }
    const CPictureFont* pictureFont() const { return m_pictureFont; }
    std::int32_t imageColumn() const { return m_imageColumn; }
    std::int32_t imageRow() const { return m_imageRow; }
    // The text as shown (upper-cased when the window says so).
    const zad::base::CStringUtf8& shownText() const { return m_text; }

    // The cell to paint for (column, row): a row past the list falls back to row 1, then row 0
    // (skins may give fewer rows than their style word says), a column past it to column 0;
    // null without cells.
    const CImage* cellFor(std::int32_t column, std::int32_t row) const;
    // The window side, or null.
    virtual IWindow* staticWindow() = 0;

protected:
    virtual void invalidateLabel() = 0;

    const CPictureFont* m_pictureFont = nullptr;
    IStaticEvents* m_events = nullptr;
    zad::base::CStringUtf8 m_text;
    std::int32_t m_imageColumn = 0;
    std::int32_t m_imageRow = 0;
    bool m_keepAspectFit = false;
    bool m_keepAspectFill = false;
    bool m_toolTipToggle = false;
    bool m_richText = false;
    bool m_plainTextOnly = false;
    double m_labelOpacity = -1.0;
};

// Doubles every "&" that stands alone, so that Qt shows it instead of taking it as a mnemonic;
// an existing "&&" stays.
zad::base::CStringUtf8 escapeMnemonics(const zad::base::CStringUtf8& text);
// The text without its first "&".
zad::base::CStringUtf8 removeFirstAmpersand(const zad::base::CStringUtf8& text);

}  // namespace Poker::scl
