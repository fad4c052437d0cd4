#pragma once

#include <cstdint>

#include "scl/static_impl.h"
#include "scl/widget_control.h"

class QLabel;

namespace Poker::scl
{

class QtCustomLabel;

// The label of the Qt Widgets back end, over a QtCustomLabel that paints the picture and the
// text itself. The QLabel keeps the shown (elided) text for its size hints and link hit-tests,
// in Qt::PlainText format unless the owner asked for rich text.
class CWidgetStatic : public CStaticImpl<CWidgetControl>
{
public:
    explicit CWidgetStatic(const CPictureFont* pictureFont);
    ~CWidgetStatic() override;

    using IStatic::create;
    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id) override;
    bool textFormat() const override;
    void setImage(std::int32_t column, std::int32_t row) override;
    bool wordWrap() const override;
    void setWordWrap(bool wrap) override;
    void detach() override;
    void applyText() override;
    zad::base::CStringUtf8 buildStyleSheet() const override;

    // The label's text as drawn: elided at the right to `width` when it neither wraps, nor is
    // rich, nor is fitted by adjust-font; empty with a picture font.
    QString paintedText(std::int32_t width) const;
    QLabel* label() const;

private:
    QtCustomLabel* customLabel() const;
    void updateMovie();
};

}  // namespace Poker::scl
