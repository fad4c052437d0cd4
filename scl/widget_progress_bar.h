/*
 * Declares a progress bar that adds no state to its base and reaches the Qt widget through bar().
 */
#pragma once

#include <cstdint>

#include "scl/progress_bar_impl.h"
#include "scl/widget_control.h"

class QProgressBar;

namespace Poker::scl
{

// The progress bar of the Qt Widgets back end, over a QtCustomProgressBar.
class CWidgetProgressBar : public CProgressBarImpl<CWidgetControl>
{
public:
    explicit CWidgetProgressBar(std::int32_t orientation);
    ~CWidgetProgressBar() override;

    void setOrientation(std::int32_t orientation) override;
    void setTextFormat(const zad::base::CStringUtf8& format) override;
    // Call this before setting range, value or text visibility, since those setters drop their
    // argument while there is no widget.
    void create(IWindow* parentForm, const CPosition& position, const CFontDescription& font, std::uint32_t style,
                std::int32_t id) override;
    std::int32_t minimum() const override;
    void setMinimum(std::int32_t minimum) override;
    std::int32_t maximum() const override;
    void setMaximum(std::int32_t maximum) override;
    std::int32_t value() const override;
    void setValue(std::int32_t value) override;
    bool isTextVisible() const override;
    void setTextVisible(bool visible) override;
    void detach() override;

    // Null when there is no Qt progress bar, so callers must check the result.
    QProgressBar* bar() const;
};

}  // namespace Poker::scl
