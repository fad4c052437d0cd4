/*
 * Wraps either a check box or a radio button in one control. create settles the kind from the
 * style and makes the matching Qt widget; later calls go through the common QAbstractButton base,
 * except where a QCheckBox keeps a check state of its own. paintCheckControl draws picture and
 * caption from the look it is given and the owner's images and fonts. The widget is handed a
 * pointer to the control, which detach and the destructor cut.
 */
#include "scl/widget_check_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QString>

#include <string>

#include "config/qt_text.h"
#include "scl/control_text.h"
#include "scl/control_text_painter.h"
#include "scl/image.h"
#include "scl/qt_custom_check_box.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

}  // namespace

CWidgetCheckBox::CWidgetCheckBox(ICheckBoxEvents* events) : CCheckBoxImpl<CWidgetControl>(events) {}

CWidgetCheckBox::~CWidgetCheckBox()
{
    detachWidget();
}

// Each widget class has its own detachOwner, so both are tried; without a widget both casts give
// null and nothing happens.
void CWidgetCheckBox::detachWidget()
{
    if (auto* box = qobject_cast<QtCustomCheckBox*>(widget()))
        box->detachOwner();
    else if (auto* radioButton = qobject_cast<QtCustomRadioButton*>(widget()))
        radioButton->detachOwner();
}

void CWidgetCheckBox::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                             const CFontDescription& font, std::uint32_t style, std::int32_t id,
                             const CFontDescription* altFont)
{
    setImageless(images().isEmpty());
    decideKind(style);
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    if (parentForm != nullptr)
        parentWidget = qobject_cast<QWidget*>(parentForm->object());
    QAbstractButton* created = nullptr;
    if (m_radio)
        created = new QtCustomRadioButton(this, parentWidget, (style & StyleRadioGroupStart) != 0);
    else
        created = new QtCustomCheckBox(this, parentWidget);
    attachControl(created, id, state);
    if (!isValid())
        return;
    created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    finishCreate(position, text, font, altFont);
}

bool CWidgetCheckBox::isDown() const
{
    const QAbstractButton* b = button();
    return b != nullptr && b->isDown();
}

bool CWidgetCheckBox::isChecked() const
{
    // A QCheckBox's isChecked() is also true when partially checked; comparing the state counts
    // only the full check.
    if (const auto* box = qobject_cast<const QCheckBox*>(widget()))
        return box->checkState() == Qt::Checked;
    const QAbstractButton* b = button();
    return b != nullptr && b->isChecked();
}

void CWidgetCheckBox::click()
{
    QAbstractButton* b = button();
    if (b != nullptr && isEnabled())
        b->click();
}

void CWidgetCheckBox::setCheckedSilently(bool checked)
{
    QAbstractButton* b = button();
    if (b == nullptr)
        return;
    // Keeps this button's own signals, such as toggled, from reaching their slots until the
    // function returns.
    const QSignalBlocker blocker(b);
    if (auto* box = qobject_cast<QCheckBox*>(b))
        box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    else
        b->setChecked(checked);
}

void CWidgetCheckBox::repaintCheck()
{
    if (isValid())
        invalidate();
}

void CWidgetCheckBox::detach()
{
    detachWidget();
    CWidgetControl::detach();
}

void CWidgetCheckBox::getText(CStringUtf8& out) const
{
    const QAbstractButton* b = button();
    out = b != nullptr ? Poker::common::fromQString(b->text()) : m_caption;
}

void CWidgetCheckBox::applyText()
{
    if (QAbstractButton* b = button())
        b->setText(toQString(m_caption));
}

CStringUtf8 CWidgetCheckBox::buildStyleSheet() const
{
    const CStringUtf8 base = CWidgetControl::buildStyleSheet();
    // The closing brace is added here, so the base sheet has to leave its rule open.
    const std::string sheet = std::string(base.c_str(), base.size()) + " background-color: transparent; }";
    return CStringUtf8(sheet.data(), sheet.size());
}

QAbstractButton* CWidgetCheckBox::button() const
{
    return qobject_cast<QAbstractButton*>(widget());
}

void paintCheckControl(QWidget* widget, CWidgetCheckBox* owner, const QString& caption, const CCheckLook& look)
{
    const CImageList& list = owner->images();
    // The clamped row also picks the caption's font further down: zero or less takes the normal
    // font, a higher row the alternate one.
    const std::int32_t row = clampRow(look.row, list.rows());
    QPainter painter(widget);
    // Multiplied so that an opacity already on the painter stays in force; the caption is drawn
    // with the same painter and fades too.
    painter.setOpacity(painter.opacity() * look.opacity);
    CImage cell = list.at(0, row);
    std::int32_t w = cell.width();
    std::int32_t h = cell.height();
    if (owner->isInScrollableForm())
    {
        const CResizer resizer = owner->createResizer();
        w = resizer.scaleWidth(w);
        h = resizer.scaleHeight(h);
    }
    // Centres the cell vertically: 16 high in a widget of 30 starts at 7. A taller cell starts
    // above the widget, 20 in 16 at -2, and is cut at both edges.
    cell.draw(painter, CPosition(0, (widget->height() - h) / 2, w, h));
    if (caption.isEmpty())
        return;
    QRect textRect = widget->rect();
    const CPoint offset = owner->textOffset();
    // Only the left and top edges move, so the text area shrinks: an offset of 20, 2 in a widget
    // of 100 by 24 leaves 80 by 22.
    textRect.setLeft(offset.x);
    textRect.setTop(offset.y);
    const CFontDescription& font = row <= 0 ? owner->font() : owner->altFont();
    // Captions are often outside texts: markup in them is shown as it stands.
    const QString shown = CControlText::isRichText(caption)
                              ? QStringLiteral("<span>") + caption.toHtmlEscaped() + QStringLiteral("</span>")
                              : caption;
    drawControlText(shown, font, textRect, 0, 1, owner, &painter, owner->isAdjustFont());
}

}  // namespace Poker::scl
