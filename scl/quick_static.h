#pragma once

#include <cstdint>

#include "scl/quick_control.h"
#include "scl/static_impl.h"

namespace Poker::scl
{

class QtQuickLabel;

// The label of the Qt Quick back end, over a QML Label item driven by a QtQuickLabel. Texts
// are plain (Text.PlainText) unless the owner asked for rich text.
class CQuickStatic : public CStaticImpl<CQuickControl>
{
public:
    explicit CQuickStatic(const CPictureFont* pictureFont);
    ~CQuickStatic() override;

    using IStatic::create;
    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id) override;
    bool textFormat() const override;
    void setImage(std::int32_t column, std::int32_t row) override;
    // A label asked to wrap wraps every text it is given; otherwise a text wraps at its own line
    // feeds, and a single line is elided.
    bool wordWrap() const override;
    void setWordWrap(bool wrap) override;
    // The elision follows the new width.
    void setWindowRect(const CPosition& position) override;
    // The item outlives the label's binding.
    void detach() override;
    void applyText() override;
    // Colour, paddings, alignment from the anchors, capitals.
    void applyTextColor() override;

    QtQuickLabel* quickLabel() const;

private:
    bool m_wordWrap = false;
};

}  // namespace Poker::scl
