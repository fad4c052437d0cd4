#pragma once

#include <cstdint>

#include "scl/control_impl.h"
#include "scl/widget_window.h"

class QWidget;

namespace Poker::scl
{

// The control base of the Qt Widgets back end: a control over a QWidget with its tool tip.
class CWidgetControl : public CControlImpl<CWidgetWindow>
{
public:
    CWidgetControl() = default;
    CWidgetControl(QWidget* widget, std::int32_t id);
    ~CWidgetControl() override;

    // The QWidget's tool tip as stored: the text in a font element of the tool tip palette's
    // text colour.
    zad::base::CStringUtf8 toolTip() const override;
    // A text that is no markup is escaped first: Qt shows tool tips as rich text, and a
    // player's name must read as itself.
    void setToolTip(const zad::base::CStringUtf8& text) override;
};

}  // namespace Poker::scl
