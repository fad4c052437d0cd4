#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractListModel>
#include <QString>
#include <QVariant>

#include "scl/qt_quick_control.h"

namespace Poker::scl
{

class CQuickComboBox;

// The items of a QML combo box: text (role "display") and 64-bit data, one column.
class QtQuickComboBoxModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct CItem
    {
        QString text;
        std::int64_t data = 0;
    };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    std::int32_t size() const { return static_cast<std::int32_t>(m_items.size()); }
    bool contains(std::int32_t index) const { return index >= 0 && index < size(); }
    // For an index inside the list.
    const CItem& at(std::int32_t index) const { return m_items[static_cast<std::size_t>(index)]; }
    void append(const QString& text, std::int64_t data);
    // Each does nothing for an index outside the list.
    void setText(std::int32_t index, const QString& text);
    void setData(std::int32_t index, std::int64_t data);
    void remove(std::int32_t index);
    void clear();

private:
    std::vector<CItem> m_items;
};

// The driver of a QML combo box item ("QtQuickComboBox.qml"): owns the item list, gives the QML
// the popup colours and reports the user's picks and the popup to the control.
class QtQuickComboBox : public QtQuickControl
{
    Q_OBJECT

public:
    explicit QtQuickComboBox(CQuickComboBox* owner);
    ~QtQuickComboBox() override;

    // Also sets the item's "textRole" to "display".
    bool createItem(QObject* parent) override;
    QtQuickComboBoxModel& model() { return m_model; }
    const QtQuickComboBoxModel& model() const { return m_model; }

    Q_INVOKABLE QObject* dataModel();
    // A colour the skin did not set is an invalid variant (undefined in QML).
    Q_INVOKABLE QVariant popupListBgColor() const;
    Q_INVOKABLE QVariant popupListBorderColor() const;
    Q_INVOKABLE QVariant popupListTextColor() const;
    Q_INVOKABLE QVariant popupListSelectionColor() const;
    Q_INVOKABLE QVariant popupListSelectionTextColor() const;
    Q_INVOKABLE QVariant popupListPressedColor() const;
    Q_INVOKABLE void onSelChanged(int index);
    // An edited text that matches no item joins the list with data 0; nothing is reported.
    Q_INVOKABLE void onAccepted(const QString& text);
    Q_INVOKABLE void onPopupWillShow();
    Q_INVOKABLE void onPopupDidShow();
    Q_INVOKABLE void onPopupDidHide();
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();

public slots:
    // The state picture in the item's background, the item's opacity.
    void applyBackground() override;

private:
    CQuickComboBox* m_box;
    QtQuickComboBoxModel m_model;
};

}  // namespace Poker::scl
