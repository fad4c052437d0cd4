/*
 * Drives a QComboBox, which itself holds the rows with their texts, data and icons; this class
 * keeps no copy of them. Accessors find the box by casting widget() and give a neutral value when
 * there is none. CBlocked silences the box around changes made by the program. setEditable builds
 * a CWidgetEdit inside the box and lends its QLineEdit to it while m_edit owns the control, so
 * dropLineEdit has to run before the box goes. buildStyleSheet joins the popup colours with either
 * the custom sheet or the default item rules.
 */
#include "scl/widget_combo_box.h"

#include <cmath>
#include <string>

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QSizePolicy>
#include <QString>
#include <QVariant>

#include "config/qt_text.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/qt_custom_combo_box.h"
#include "scl/widget_edit.h"
#include "utils/css_color.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

// Blocks the box's signals for one operation and restores the earlier blocking state.
class CBlocked
{
public:
    // blockSignals returns the earlier state, so a box that was already blocked stays blocked when
    // this object ends. Only signals sent by the box itself are held back; its model still
    // signals, so the box and its list follow the change.
    explicit CBlocked(QComboBox* box) : m_box(box), m_was(box->blockSignals(true)) {}
    ~CBlocked() { m_box->blockSignals(m_was); }
    CBlocked(const CBlocked&) = delete;
    CBlocked& operator=(const CBlocked&) = delete;

private:
    QComboBox* m_box;
    bool m_was;
};

// Icons are read back at their own size within 64 x 64.
constexpr int kMaxIconSide = 64;

// Appends the pattern with its first %1 replaced by the colour, so "color: %1; " becomes one
// finished declaration. The pattern must contain %1, because replace throws when find has found
// nothing.
void appendColour(std::string& list, const char* pattern, std::uint32_t colour)
{
    // Zero stands for a colour that is not set: the whole declaration is left out, so the sheet
    // says nothing about that property.
    if (colour == 0)
        return;
    const CStringUtf8 css = utils::cssColor(colour, false);
    std::string text(pattern);
    const std::size_t at = text.find("%1");
    text.replace(at, 2, std::string(css.c_str(), css.size()));
    list += text;
}

}  // namespace

CWidgetComboBox::CWidgetComboBox(IComboBoxEvents* events) : CComboBoxImpl<CWidgetControl>(events) {}

CWidgetComboBox::~CWidgetComboBox()
{
    // The line goes first, while the box can still be told to forget it. The box was given this
    // object at creation and has to let go of it before the object is gone.
    dropLineEdit();
    if (QtCustomComboBox* box = customComboBox())
        box->detachOwner();
}

QComboBox* CWidgetComboBox::comboBox() const
{
    return qobject_cast<QComboBox*>(widget());
}

QtCustomComboBox* CWidgetComboBox::customComboBox() const
{
    return qobject_cast<QtCustomComboBox*>(widget());
}

void CWidgetComboBox::create(IWindow* parentForm, const CPosition& position, const CFontDescription& font,
                             std::uint32_t style, std::int32_t id)
{
    setImageless(images().isEmpty());
    // Taken before the new box is made, because attachControl needs it.
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    if (parentForm != nullptr)
        parentWidget = qobject_cast<QWidget*>(parentForm->object());
    auto* created = new QtCustomComboBox(this, parentWidget);
    attachControl(created, id, state);
    if (!isValid())
        return;
    created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // m_edit can still hold the line of an earlier box. The new box is not editable, but
    // setEditable tests m_edit as well and so drops that line.
    setEditable(false);
    createCommon(position, font);
}

std::int32_t CWidgetComboBox::count() const
{
    const QComboBox* box = comboBox();
    return box != nullptr ? box->count() : 0;
}

std::int32_t CWidgetComboBox::currentIndex() const
{
    const QComboBox* box = comboBox();
    // Qt also answers -1 for a box with no current item, so a caller cannot tell that case from a
    // missing box.
    return box != nullptr ? box->currentIndex() : -1;
}

void CWidgetComboBox::setCurrentIndex(std::int32_t index)
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    const CBlocked blocked(box);
    box->setCurrentIndex(index);
}

CStringUtf8 CWidgetComboBox::itemText(std::int32_t index) const
{
    const QComboBox* box = comboBox();
    return box != nullptr ? fromQString(box->itemText(index)) : CStringUtf8();
}

void CWidgetComboBox::setItemText(std::int32_t index, const CStringUtf8& text)
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    const CBlocked blocked(box);
    box->setItemText(index, toQString(text));
}

std::int64_t CWidgetComboBox::itemData(std::int32_t index) const
{
    const QComboBox* box = comboBox();
    if (box == nullptr)
        return 0;
    const QVariant data = box->itemData(index, Qt::UserRole);
    // Data that was never set reads as 0, just like a stored 0. addItem relies on this when it
    // stores an empty QVariant for 0.
    return data.isValid() ? data.toLongLong() : 0;
}

void CWidgetComboBox::setItemData(std::int32_t index, std::int64_t data)
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    const CBlocked blocked(box);
    box->setItemData(index, QVariant(static_cast<qlonglong>(data)), Qt::UserRole);
}

CImage CWidgetComboBox::itemImage(std::int32_t index) const
{
    CImage image;
    const QComboBox* box = comboBox();
    if (box == nullptr)
        return image;
    const QIcon icon = box->itemIcon(index);
    if (icon.isNull())
        return image;
    // actualSize never exceeds the size asked for: a 32 x 32 icon stays 32 x 32, while one of 128
    // x 64 is scaled to 64 x 32.
    const QSize size = icon.actualSize(QSize(kMaxIconSide, kMaxIconSide));
    image.setPixmap(icon.pixmap(size));
    return image;
}

void CWidgetComboBox::setItemImage(std::int32_t index, const CImage& image)
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    const CBlocked blocked(box);
    box->setItemIcon(index, image.isNull() ? QIcon() : QIcon(image.pixmap()));
}

void CWidgetComboBox::addItem(const CStringUtf8& text, std::int64_t data)
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    // Qt makes the first item added to an empty box the current one; the block keeps that from
    // being reported as a pick.
    const CBlocked blocked(box);
    box->addItem(toQString(text), data != 0 ? QVariant(static_cast<qlonglong>(data)) : QVariant());
}

void CWidgetComboBox::removeItem(std::int32_t index)
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    const CBlocked blocked(box);
    box->removeItem(index);
}

void CWidgetComboBox::setMaxVisibleItems(std::int32_t count)
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    const CBlocked blocked(box);
    box->setMaxVisibleItems(count);
}

void CWidgetComboBox::clear()
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    const CBlocked blocked(box);
    box->clear();
}

bool CWidgetComboBox::isEditable() const
{
    const QComboBox* box = comboBox();
    return box != nullptr && box->isEditable();
}

void CWidgetComboBox::dropLineEdit()
{
    // The box forgets its line (and deletes it later) before the control deletes it now.
    QComboBox* box = comboBox();
    // After a re-creation the box may have no line while m_edit still holds one, so the reset
    // below stands outside this test.
    if (box != nullptr && box->isEditable())
    {
        const CBlocked blocked(box);
        box->setEditable(false);
    }
    m_edit.reset();
}

void CWidgetComboBox::setEditable(bool editable)
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    // A box that is already editable gets a new line too, and text typed into the old one is lost.
    if (box->isEditable() || m_edit)
        dropLineEdit();
    if (!editable)
        return;
    m_edit = std::make_unique<CWidgetEdit>(this, false);
    // This control is passed as the parent window, so the line becomes a child of the box and
    // CWidgetEdit::buildStyleSheet can tell that it sits in a combo box.
    m_edit->create(this, CPosition(), CStringUtf8(), font(), CImage(), 0, -1);
    m_edit->setTextMargins(textMargins());
    QLineEdit* line = m_edit->lineEdit();
    if (line == nullptr)
    {
        m_edit.reset();
        return;
    }
    // create aligned the line by a default CPosition; the box's own alignment replaces that.
    line->setAlignment(toQtHorizontalAlignment(hAlign()) | toQtVerticalAlignment(vAlign()));
    const CBlocked blocked(box);
    // setLineEdit comes first because it already makes the box editable. Calling setEditable(true)
    // on a box without a line would make Qt create a plain QLineEdit of its own.
    box->setLineEdit(line);
    box->setEditable(true);
}

void CWidgetComboBox::setStyleSheet(const CStringUtf8& sheet)
{
    // Only stores the sheet; it takes effect when buildStyleSheet runs next.
    m_customStyleSheet = sheet;
}

void CWidgetComboBox::getText(CStringUtf8& out) const
{
    const QComboBox* box = comboBox();
    // For an editable box currentText is what the line shows, which need not be the text of an
    // item.
    out = box != nullptr ? fromQString(box->currentText()) : CStringUtf8();
}

void CWidgetComboBox::setText(const CStringUtf8& text)
{
    QComboBox* box = comboBox();
    if (box == nullptr)
        return;
    const QString wanted = toQString(text);
    // If several items have this text, the first one is taken.
    const int found = box->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
    {
        const CBlocked blocked(box);
        box->setCurrentIndex(found);
        return;
    }
    if (box->isEditable() && box->lineEdit() != nullptr)
    {
        // The text change is signalled by the line, so the line is blocked here and not the box.
        // The current index stays as it was.
        QLineEdit* line = box->lineEdit();
        const bool was = line->blockSignals(true);
        line->setText(wanted);
        line->blockSignals(was);
    }
}

void CWidgetComboBox::destroyWindow()
{
    dropLineEdit();
    CComboBoxImpl<CWidgetControl>::destroyWindow();
}

// Each colour that is set adds one declaration for the popup list. If none is set, a custom sheet
// is returned unchanged, and without a custom sheet only the item height rule is left.
CStringUtf8 CWidgetComboBox::buildStyleSheet() const
{
    std::string colours;
    appendColour(colours, "background-color: %1; ", popupBgColor());
    appendColour(colours, "border: 1px solid %1; ", popupBorderColor());
    appendColour(colours, "color: %1; ", popupTextColor());
    appendColour(colours, "selection-background-color: %1; ", popupSelectionColor());
    appendColour(colours, "selection-color: %1; ", popupSelectionTextColor());
    if (!m_customStyleSheet.empty())
    {
        // The skin's own sheet styles the box; its popup colours still colour the open list, as
        // they do on the QML back end.
        std::string sheet(m_customStyleSheet.c_str(), m_customStyleSheet.size());
        if (!colours.empty())
            sheet += " QAbstractItemView { " + colours + "outline: none; }";
        if (popupSelectionColor() != 0)
            appendColour(sheet, " QAbstractItemView::item:selected { background-color: %1; }",
                         popupSelectionColor());
        return CStringUtf8(sheet.data(), sheet.size());
    }
    std::string sheet;
    if (!colours.empty())
    {
        // The base sheet ends in a rule that is still open, so the text added next starts with the
        // brace that closes it.
        const CStringUtf8 base = CWidgetControl::buildStyleSheet();
        sheet.append(base.c_str(), base.size());
        sheet += " } QAbstractItemView { " + colours + "outline: none; } ";
    }
    // A row is 1.75 times as high as the font in pixels: 16 pixels give 28, and 10 give 17.5,
    // which lround takes to 18.
    const long height = std::lround(pointsToPixels(font().pointSize()) * 1.75);
    sheet += "QAbstractItemView::item { height: " + std::to_string(height) + "px; } ";
    if (popupSelectionColor() != 0)
    {
        std::string selected;
        appendColour(selected, "QAbstractItemView::item:selected { background-color: %1; } ", popupSelectionColor());
        sheet += selected;
    }
    return CStringUtf8(sheet.data(), sheet.size());
}

}  // namespace Poker::scl
