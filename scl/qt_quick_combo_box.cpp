/*
 * Holds the entries of a combo box in a list model and drives the QML item that shows them. The
 * item gets the model through dataModel() and its pop-up colours through the getters, and reports
 * selection, typed text, pop-up and mouse changes back through the handlers. Model changes run
 * between Qt's begin and end calls, without which attached views would go out of step with the
 * entries. Most handlers end by refreshing the field picture.
 */
#include "scl/qt_quick_combo_box.h"

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>

#include "base/logging/call_guarded.h"
#include "scl/image.h"
#include "scl/quick_combo_box.h"

namespace Poker::scl
{

namespace
{

// The word holds red in its lowest byte, then green, blue and alpha. 0x80FF0000 gives red 0, green
// 0, blue 255 and alpha 128, a half-transparent blue. Zero gives an invalid variant, which QML
// sees as undefined rather than as a colour.
QVariant colourVariant(std::uint32_t colour)
{
    if (colour == 0)
        return QVariant();
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu), static_cast<int>((colour >> 24) & 0xFFu));
}

}  // namespace

int QtQuickComboBoxModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: entries hang under the invalid root index, and an entry has no children.
    return parent.isValid() ? 0 : size();
}

QVariant QtQuickComboBoxModel::data(const QModelIndex& index, int role) const
{
    // The display role is the one role served, so an entry's data value cannot be read through the
    // model interface.
    if (role != Qt::DisplayRole || index.column() != 0 || !contains(index.row()))
        return QVariant();
    return at(index.row()).text;
}

void QtQuickComboBoxModel::append(const QString& text, std::int64_t data)
{
    const int row = size();
    // The new row's number is the size before the insertion: with three entries, first and last
    // are both 3.
    beginInsertRows(QModelIndex(), row, row);
    m_items.push_back(CItem{text, data});
    endInsertRows();
}

void QtQuickComboBoxModel::setText(std::int32_t index, const QString& text)
{
    if (!contains(index))
        return;
    // Resets the whole model for one changed text, so attached views read all entries again and
    // may lose their current position.
    beginResetModel();
    m_items[static_cast<std::size_t>(index)].text = text;
    endResetModel();
}

void QtQuickComboBoxModel::setData(std::int32_t index, std::int64_t data)
{
    if (!contains(index))
        return;
    beginResetModel();
    m_items[static_cast<std::size_t>(index)].data = data;
    endResetModel();
}

void QtQuickComboBoxModel::remove(std::int32_t index)
{
    if (!contains(index))
        return;
    // Entries behind the removed one move up: after removing index 1 of three, the former index 2
    // is index 1.
    beginRemoveRows(QModelIndex(), index, index);
    m_items.erase(m_items.begin() + index);
    endRemoveRows();
}

void QtQuickComboBoxModel::clear()
{
    // Spares attached views a reset when there is nothing to remove.
    if (m_items.empty())
        return;
    beginResetModel();
    m_items.clear();
    endResetModel();
}

QtQuickComboBox::QtQuickComboBox(CQuickComboBox* owner) : QtQuickControl(owner), m_box(owner)
{
    // The model is a plain member without a QObject parent. Handed to QML as it is, it could be
    // taken over by the engine and deleted by its garbage collector, though it is part of this
    // object.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
}

QtQuickComboBox::~QtQuickComboBox()
{
    // The item may outlive this driver (its deletion is deferred): let go of the list model while it
    // still exists, so that the item's model binding, which runs again when the driver goes, never
    // reaches a deleted model.
    if (QObject* quickItem = item())
        quickItem->setProperty("model", QVariant());
}

bool QtQuickComboBox::createItem(QObject* parent)
{
    if (!createFromComponent(parent))
        return false;
    // Matches the name Qt gives the display role by default, the role that data() answers.
    item()->setProperty("textRole", QStringLiteral("display"));
    return true;
}

QObject* QtQuickComboBox::dataModel()
{
    return &m_model;
}

QVariant QtQuickComboBox::popupListBgColor() const
{
    return colourVariant(m_box->popupBgColor());
}

QVariant QtQuickComboBox::popupListBorderColor() const
{
    return colourVariant(m_box->popupBorderColor());
}

QVariant QtQuickComboBox::popupListTextColor() const
{
    return colourVariant(m_box->popupTextColor());
}

QVariant QtQuickComboBox::popupListSelectionColor() const
{
    return colourVariant(m_box->popupSelectionColor());
}

QVariant QtQuickComboBox::popupListSelectionTextColor() const
{
    return colourVariant(m_box->popupSelectionTextColor());
}

QVariant QtQuickComboBox::popupListPressedColor() const
{
    return colourVariant(m_box->popupPressedColor());
}

void QtQuickComboBox::onSelChanged(int index)
{
    zad::base::callGuarded("QtQuickComboBox::onSelChanged", [&] {
        if (item() == nullptr)
            return;
        // Notifies before refreshing, so the picture also shows state that the receiver changed
        // while handling the selection.
        m_box->notifySelChange(index);
        applyBackground();
    });
}

void QtQuickComboBox::onAccepted(const QString& text)
{
    // Accepted text becomes the last entry, with data 0. It is not compared with the entries
    // already there, so equal texts get a row each.
    zad::base::callGuarded("QtQuickComboBox::onAccepted", [&] { m_model.append(text, 0); });
}

void QtQuickComboBox::onPopupWillShow()
{
    zad::base::callGuarded("QtQuickComboBox::onPopupWillShow", [&] {
        if (item() == nullptr)
            return;
        m_box->notifyPopupWillShow();
        applyBackground();
    });
}

void QtQuickComboBox::onPopupDidShow()
{
    zad::base::callGuarded("QtQuickComboBox::onPopupDidShow", [&] {
        // The pressed state follows the pop-up and not the mouse: it is set once the list is open
        // and cleared when the list has closed.
        if (item() != nullptr)
            m_box->setPressed(true);
    });
}

void QtQuickComboBox::onPopupDidHide()
{
    zad::base::callGuarded("QtQuickComboBox::onPopupDidHide", [&] {
        if (item() != nullptr)
            m_box->setPressed(false);
    });
}

void QtQuickComboBox::onMouseEnter()
{
    zad::base::callGuarded("QtQuickComboBox::onMouseEnter", [&] {
        if (item() != nullptr)
            applyBackground();
    });
}

void QtQuickComboBox::onMouseLeave()
{
    zad::base::callGuarded("QtQuickComboBox::onMouseLeave", [&] {
        if (item() != nullptr)
            applyBackground();
    });
}

void QtQuickComboBox::applyBackground()
{
    QQuickItem* box = item();
    const CImageList& list = m_box->images();
    if (box == nullptr)
        return;
    // A skin's field picture draws its own arrow; a field without one shows the item's.
    const bool skinned = !m_box->isImageless() && !list.isEmpty();
    // Written before the early return, so a field that loses its pictures is switched back to the
    // item's own drawing.
    box->setProperty("skinned", skinned);
    if (!skinned)
        return;
    const CFieldLook look = m_box->currentLook();
    box->setOpacity(look.opacity);
    QQuickItem* picture = background(box);
    if (picture == nullptr)
        return;
    // A look beyond the strip falls back to the first row: row 3 of a strip with two rows draws
    // row 0.
    const std::int32_t row = look.row < list.rows() ? look.row : 0;
    setImageSource(picture, list.at(0, row), QString::number(row));
}

}  // namespace Poker::scl
