#pragma once

#include <algorithm>
#include <cstdint>

#include <QChar>
#include <QLocale>
#include <QString>
#include <QValidator>

#include "config/qt_text.h"
#include "scl/control_impl.h"
#include "scl/edit.h"

namespace Poker::scl
{

// The edit part common to both back ends, over the control base `T` (CWidgetControl or
// CQuickControl): the programmatic text (with the locale's decimal point in decimal fields),
// the content size, the background picture following the size, and the selection and maximum
// length carried across a re-creation.
template <typename T>
class CEditImpl : public IEdit, public T
{
public:
    CEditImpl(IEditEvents* events, bool passwordMode) : IEdit(events, passwordMode) {}
    ~CEditImpl() override { m_events = nullptr; }

    IWindow* editWindow() override { return this; }
    IControl* editControl() override { return this; }

    // Neither validated nor upper-cased, and not reported as a change. A decimal field takes the
    // last "." or "," as its locale's decimal point, so that amounts the program writes with a
    // point read right in every language.
    void setText(const zad::base::CStringUtf8& text) override
    {
        m_text = text;
        if (m_inputMode == ModeDecimal && m_validator != nullptr)
        {
            QString value = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
            const int point = std::max(value.lastIndexOf(QLatin1Char('.')), value.lastIndexOf(QLatin1Char(',')));
            if (point >= 0)
            {
                value.replace(point, 1, m_validator->locale().decimalPoint());
                m_text = Poker::common::fromQString(value);
            }
        }
        this->applyText();
        this->invalidate();
        this->updatePosition();
    }

    void updatePosition() override
    {
        T::updatePosition();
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

    // The list starts with the selection length, the selection start and the maximum length.
    CStateList saveState(std::uint32_t style) override
    {
        const bool valid = this->isValid();
        const std::int32_t limit = valid ? maxLength() : kDefaultMaxLength;
        const std::int32_t start = valid ? selectionStart() : -1;
        const std::int32_t length = valid ? selectionLength() : 0;
        CStateList state = T::saveState(style);
        if (!state.empty())
        {
            state.template pushFront<std::int32_t>(limit);
            state.template pushFront<std::int32_t>(start);
            state.template pushFront<std::int32_t>(length);
        }
        return state;
    }

    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        std::int32_t length = 0;
        std::int32_t start = -1;
        std::int32_t limit = kDefaultMaxLength;
        if (!state.empty())
        {
            length = state.template takeFront<std::int32_t>().value_or(0);
            start = state.template takeFront<std::int32_t>().value_or(-1);
            limit = state.template takeFront<std::int32_t>().value_or(kDefaultMaxLength);
        }
        T::attachControl(object, id, state);
        if (!this->isValid())
            return;
        if (m_validator != nullptr)
            applyValidator();
        // The limit first: setting it sets the text again, which ends a selection.
        if (limit != maxLength())
            setMaxLength(limit);
        if (start >= 0 && (start != selectionStart() || length != selectionLength()))
            setSelection(start, length);
        this->setTextMargins(this->textMargins());
    }

protected:
    // The text last set by the program, which applyText pushes to the line.
    zad::base::CStringUtf8 m_text;
};

}  // namespace Poker::scl
