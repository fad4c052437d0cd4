/*
 * Holds the back-end neutral half of the label control: default answers to its events, the choice
 * of back end, the picture-loading form of create and the lookup of the cell to paint. Building
 * and repainting are left to the derived class through pure virtual calls. Two free functions
 * prepare texts that contain ampersands.
 */
#include "scl/static.h"

#include <string>

#include "scl/image.h"
#include "scl/quick_static.h"
#include "scl/widget_static.h"
#include "scl/window_kind.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

IStaticEvents::~IStaticEvents() = default;

void IStaticEvents::onClick(IStatic* label)
{
    (void)label;
}

bool IStaticEvents::onLinkClicked(IStatic* label, const CStringUtf8& link)
{
    (void)label;
    (void)link;
    return false;
}

bool IStaticEvents::toolTip(IStatic* label, const CPoint& globalPos, CStringUtf8& text)
{
    (void)label;
    (void)globalPos;
    return !text.empty();
}

IStatic* IStatic::createInstance(std::int32_t kind, const CPictureFont* pictureFont)
{
    return createControlInstance<IStatic, CWidgetStatic, CQuickStatic>(kind, pictureFont);
}

IStatic::~IStatic() = default;

void IStatic::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                     const CFontDescription& font, const CImage& image, std::uint32_t style, std::int32_t id)
{
    // The load comes before the virtual create, which so runs with the cell already in the list. A
    // null picture leaves earlier cells in place.
    if (!image.isNull())
        images().load(image, 1, 1);
    create(parentForm, position, text, font, style, id);
}

void IStatic::setKeepAspectFit(bool keep)
{
    m_keepAspectFit = keep;
    // Turning fit on drops fill; turning it off leaves fill as it was.
    if (keep)
        m_keepAspectFill = false;
    invalidateLabel();
}

const CImage* IStatic::cellFor(std::int32_t column, std::int32_t row) const
{
    const CImageList& list = images();
    if (!list.isValid())
        return nullptr;
    if (column < 0 || column >= list.columns())
        column = 0;
    // A negative row takes the same fallback: row 4 or -1 of a two-row list gives row 1, of a
    // one-row list row 0.
    if (row < 0 || row >= list.rows())
        row = list.rows() > 1 ? 1 : 0;
    return &list.at(column, row);
}

CStringUtf8 escapeMnemonics(const CStringUtf8& text)
{
    std::string out;
    const char* begin = text.c_str();
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i)
    {
        out.push_back(begin[i]);
        if (begin[i] != '&')
            continue;
        // Neighbours are read from the input, not from the output, so an added ampersand never
        // counts: "a&b" becomes "a&&b", while "a&&b" and "a&&&b" pass unchanged.
        const bool before = i > 0 && begin[i - 1] == '&';
        const bool after = i + 1 < size && begin[i + 1] == '&';
        if (!before && !after)
            out.push_back('&');
    }
    return CStringUtf8(out.data(), out.size());
}

CStringUtf8 removeFirstAmpersand(const CStringUtf8& text)
{
    std::string out(text.c_str(), text.size());
    const std::size_t at = out.find('&');
    if (at != std::string::npos)
        out.erase(at, 1);
    return CStringUtf8(out.data(), out.size());
}

}  // namespace Poker::scl
