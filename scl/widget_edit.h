#pragma once

#include <cstdint>

#include "scl/edit_impl.h"
#include "scl/widget_control.h"

class QLineEdit;

namespace Poker::scl
{

class QtCustomLineEdit;

// The edit of the Qt Widgets back end, over a frameless QtCustomLineEdit that paints the
// background picture under the text and captures key names in hot-key mode.
class CWidgetEdit : public CEditImpl<CWidgetControl>
{
public:
    CWidgetEdit(IEditEvents* events, bool passwordMode);
    ~CWidgetEdit() override;

    using IEdit::create;
    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& textKey,
                const CFontDescription& font, std::uint32_t style, std::int32_t id) override;
    void setPasswordMode(bool on) override;
    zad::base::CStringUtf8 placeholderText() const override;
    void setPlaceholderText(const zad::base::CStringUtf8& text) override;
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly) override;
    void setInputMask(const zad::base::CStringUtf8& mask) override;
    std::int32_t maxLength() const override;
    void setMaxLength(std::int32_t length) override;
    void appendText(const zad::base::CStringUtf8& text) override;
    void clear() override;
    std::int32_t selectionStart() const override;
    std::int32_t selectionLength() const override;
    void setSelection(std::int32_t start, std::int32_t length) override;
    void selectAll() override;
    void deselect() override;
    void applyValidator() override;

    using CWidgetControl::setTextMargins;
    // Also the line's own text margins.
    void setTextMargins(const CMargins& margins) override;
    void getText(zad::base::CStringUtf8& out) const override;
    void applyText() override;
    void detach() override;
    // The window's rule with the background (the colour, else transparent over a picture or
    // inside a combo box) and the dimmed text colour of the disabled line.
    zad::base::CStringUtf8 buildStyleSheet() const override;

    QLineEdit* lineEdit() const;

private:
    QtCustomLineEdit* customLineEdit() const;
};

}  // namespace Poker::scl
