/*
 * Drives a QtImageButton for the Widgets back end. State calls go to the Qt widget; without one
 * the setters do nothing and the getters fall back to a default or the stored caption. The
 * caption's font state comes from currentLook alone, computed from the style word, the state flags
 * and a held press; invalidate compares it with m_styledFont and restyles the widget only on a
 * change. The widget is handed a pointer to this object, so detach and the destructor both cut
 * that link.
 */
#include "scl/widget_button.h"

#include <QByteArray>
#include <QPushButton>
#include <QSizePolicy>
#include <QString>

#include <string>

#include "config/qt_text.h"
#include "scl/qt_image_button.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

}  // namespace

CWidgetButton::CWidgetButton(IButtonEvents* events, bool earlyClick, bool adjustWidth)
    : CButtonImpl<CWidgetControl>(events, earlyClick, adjustWidth)
{
}

CWidgetButton::~CWidgetButton()
{
    if (QtImageButton* b = imageButton())
        b->detachOwner();
}

void CWidgetButton::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                           const CFontDescription& font, std::uint32_t style, std::int32_t id,
                           const CFontDescription* altFont, const CFontDescription* hoverFont)
{
    setImageless(images().isEmpty());
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    if (parentForm != nullptr)
        parentWidget = qobject_cast<QWidget*>(parentForm->object());
    displayText(m_caption, text);
    auto* created = new QtImageButton(this, toQString(m_caption), id, parentWidget);
    attachControl(created, id, state);
    if (!isValid())
        return;
    created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(font);
    setAltFont(altFont != nullptr ? *altFont : font);
    setHoverFont(hoverFont != nullptr ? *hoverFont : font);
    setPosition(position);
    // Fitted last, for the position set above carries a width too. Text passed in with a line
    // break keeps that width.
    if (m_adjustWidth && text.findChar('\n') == text.end())
        adjustWidthToText(m_caption);
}

bool CWidgetButton::isDown() const
{
    const QPushButton* b = button();
    return b != nullptr && b->isDown();
}

void CWidgetButton::setDown(bool down)
{
    if (QPushButton* b = button())
        b->setDown(down);
}

bool CWidgetButton::isCheckable() const
{
    const QPushButton* b = button();
    return b != nullptr && b->isCheckable();
}

void CWidgetButton::setCheckable(bool checkable)
{
    if (QPushButton* b = button())
        b->setCheckable(checkable);
}

bool CWidgetButton::isChecked() const
{
    const QPushButton* b = button();
    return b != nullptr && b->isChecked();
}

void CWidgetButton::setChecked(bool checked)
{
    if (QPushButton* b = button())
        b->setChecked(checked);
}

bool CWidgetButton::autoRepeat() const
{
    const QPushButton* b = button();
    return b != nullptr && b->autoRepeat();
}

void CWidgetButton::setAutoRepeat(bool repeat)
{
    if (QPushButton* b = button())
        b->setAutoRepeat(repeat);
}

void CWidgetButton::click()
{
    QPushButton* b = button();
    if (b != nullptr && isEnabled())
        b->click();
}

CButtonLook CWidgetButton::currentLook() const
{
    const QtImageButton* b = imageButton();
    if (b == nullptr)
        return CButtonLook();
    const std::int32_t rows = images().isEmpty() ? stateImageCount(styleWord()) : images().rows();
    // A held press counts only for an early-click button; for the others the argument is false
    // even while the mouse is down.
    return buttonLook(styleWord(), stateFlags(), earlyClick() && b->isPressHeld(), rows);
}

bool CWidgetButton::isAltState() const
{
    return currentLook().font == ButtonFont::Alt;
}

bool CWidgetButton::isHovered() const
{
    return currentLook().font == ButtonFont::Hover;
}

void CWidgetButton::invalidate()
{
    if (isValid())
    {
        const ButtonFont now = currentLook().font;
        if (now != m_styledFont)
        {
            // Stored first, so that if applying the font leads back here the states already match
            // and nothing is applied twice. When Normal becomes Hover, font and colour are set
            // once; the next call finds Hover on both sides and only repaints.
            m_styledFont = now;
            applyFont(stateFont().font());
            applyTextColor();
        }
    }
    CWidgetControl::invalidate();
}

void CWidgetButton::detach()
{
    // imageButton() goes through widget(), so the link is cut before the base detaches.
    if (QtImageButton* b = imageButton())
        b->detachOwner();
    CWidgetControl::detach();
}

void CWidgetButton::getText(CStringUtf8& out) const
{
    const QPushButton* b = button();
    out = b != nullptr ? fromQString(b->text()) : m_caption;
}

void CWidgetButton::applyText()
{
    QPushButton* b = button();
    if (b == nullptr)
        return;
    b->setText(toQString(m_caption));
    invalidate();
}

CStringUtf8 CWidgetButton::buildStyleSheet() const
{
    const CStringUtf8 base = CWidgetControl::buildStyleSheet();
    // The base sheet must end inside an open rule: the brace added here closes it.
    const std::string sheet = std::string(base.c_str(), base.size()) + " background-color: transparent; }";
    return CStringUtf8(sheet.data(), sheet.size());
}

QPushButton* CWidgetButton::button() const
{
    return qobject_cast<QPushButton*>(widget());
}

QtImageButton* CWidgetButton::imageButton() const
{
    return qobject_cast<QtImageButton*>(widget());
}

void CWidgetButton::restyle()
{
    if (!isValid())
        return;
    // invalidate() leaves the colour alone while the font state is unchanged, so a new colour has
    // to be applied here.
    applyTextColor();
    invalidate();
}

}  // namespace Poker::scl
