#pragma once

#include <cstdint>
#include <optional>

#include <QColor>

#include "scl/control_impl.h"
#include "scl/font_description.h"
#include "scl/rich_edit.h"

namespace Poker::scl
{

// The rich edit part common to both back ends, over the control base `B` (CWidgetControl or
// CQuickControl): a font change that keeps the user's selection, the content size, the
// background picture following the size, and the rich state (HTML of an editable edit, styles,
// links, read-only, cursor and scroll position) carried across a re-creation.
template <typename B>
class CRichEditImpl : public IRichEdit, public B
{
public:
    explicit CRichEditImpl(IRichEditEvents* events) : IRichEdit(events) {}
    ~CRichEditImpl() override { m_events = nullptr; }

    using B::getText;
    using IRichEdit::getText;

    IWindow* richEditWindow() override { return this; }
    IControl* richEditControl() override { return this; }

    void setFont(const CFontDescription& font) override
    {
        if (!this->isValid())
        {
            B::setFont(font);
            return;
        }
        std::int32_t start = 0;
        std::int32_t count = 0;
        selection(start, count);
        selectAll();
        B::setFont(font);
        select(start, start + count);
    }

    void updatePosition() override
    {
        B::updatePosition();
        fitImagesToSize(this->currentPosition);
    }

    bool contentSize(CSize& size) override
    {
        if (images().isEmpty())
        {
            size = CSize(this->currentPosition.width, this->currentPosition.height);
            return true;
        }
        size = CSize(images().cellWidth(), images().cellHeight());
        if (this->isInScrollableForm())
        {
            const CResizer resizer = this->createResizer();
            size.width = resizer.scaleWidth(size.width);
            size.height = resizer.scaleHeight(size.height);
        }
        return true;
    }

    // The list starts with the HTML (none for a read-only edit, whose plain text the base
    // keeps), then the cursor, read-only, open links, underline, italic and bold.
    CStateList saveState(std::uint32_t style) override
    {
        CRichState rich;
        const bool valid = this->isValid();
        if (valid)
        {
            rich.bold = isBold();
            rich.italic = isItalic();
            rich.underline = isUnderline();
            rich.openLinks = openLinks();
            rich.readOnly = isReadOnly();
            rich.cursor = cursorPosition();
            saveScrollPosition();
            if (!rich.readOnly)
            {
                zad::base::CStringUtf8 html;
                getHtml(html);
                rich.html = std::move(html);
            }
        }
        CStateList state = B::saveState(style);
        if (!state.empty())
        {
            state.template pushFront<bool>(rich.bold);
            state.template pushFront<bool>(rich.italic);
            state.template pushFront<bool>(rich.underline);
            state.template pushFront<bool>(rich.openLinks);
            state.template pushFront<bool>(rich.readOnly);
            state.template pushFront<std::int32_t>(rich.cursor);
            state.template pushFront<std::optional<zad::base::CStringUtf8>>(std::move(rich.html));
        }
        return state;
    }

    // Takes the rich state off the list; the back end's create restores it once its own
    // settings (the skin font, link following off) are in place.
    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        m_pendingRich.reset();
        if (!state.empty())
        {
            CRichState rich;
            rich.html = state.template takeFront<std::optional<zad::base::CStringUtf8>>().value_or(std::nullopt);
            rich.cursor = state.template takeFront<std::int32_t>().value_or(0);
            rich.readOnly = state.template takeFront<bool>().value_or(false);
            rich.openLinks = state.template takeFront<bool>().value_or(false);
            rich.underline = state.template takeFront<bool>().value_or(false);
            rich.italic = state.template takeFront<bool>().value_or(false);
            rich.bold = state.template takeFront<bool>().value_or(false);
            m_pendingRich = std::move(rich);
        }
        B::attachControl(object, id, state);
    }

protected:
    // The common part of creation: font, the font's colour as text colour, position.
    void createCommon(const CPosition& position, const CFontDescription& font)
    {
        if (!this->isValid())
            return;
        this->setFont(font);
        setTextColor(colourWord(font.color()));
        this->setPosition(position);
    }

    // The rich state taken off by attachControl, each value only where it differs.
    void restoreRichState()
    {
        if (!m_pendingRich || !this->isValid())
        {
            m_pendingRich.reset();
            return;
        }
        const CRichState rich = std::move(*m_pendingRich);
        m_pendingRich.reset();
        if (rich.readOnly != isReadOnly())
            setReadOnly(rich.readOnly);
        if (rich.openLinks != openLinks())
            setOpenLinks(rich.openLinks);
        if (rich.html && !rich.html->empty())
        {
            setHtml(*rich.html);
            selectAll();
        }
        if (rich.cursor != cursorPosition())
            setCursorPosition(rich.cursor);
        if (rich.underline != isUnderline())
            setUnderline(rich.underline);
        if (rich.italic != isItalic())
            setItalic(rich.italic);
        if (rich.bold != isBold())
            setBold(rich.bold);
        restoreScrollPosition();
    }

    static std::uint32_t colourWord(const QColor& colour)
    {
        return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
               (static_cast<std::uint32_t>(colour.blue()) << 16) |
               (static_cast<std::uint32_t>(colour.alpha()) << 24);
    }

private:
    struct CRichState
    {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool openLinks = false;
        bool readOnly = false;
        std::int32_t cursor = 0;
        std::optional<zad::base::CStringUtf8> html;
    };

    std::optional<CRichState> m_pendingRich;
};

}  // namespace Poker::scl
