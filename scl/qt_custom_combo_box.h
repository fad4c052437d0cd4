#pragma once

#include <QComboBox>

namespace Poker::scl
{

class CWidgetComboBox;

// The QComboBox behind every Widgets combo box: reports the user's picks (a new item once, the
// current item again too) and the opening of the list to the control, keeps its pressed flag,
// and with state pictures paints the closed field itself: the picture of the state, the current
// item's icon and its text as plain text in the control's font, alignment, margins and shadow.
// Without owner (after the control detached) it is a plain QComboBox.
class QtCustomComboBox : public QComboBox
{
    Q_OBJECT

public:
    QtCustomComboBox(CWidgetComboBox* owner, QWidget* parent);
    ~QtCustomComboBox() override;

    void detachOwner() { m_owner = nullptr; }
    void showPopup() override;
    void hidePopup() override;

    // Where the current item's icon of `iconSize` goes in the field `area`, by the vertical
    // alignment code; empty when it does not fit.
    static QRect iconRect(const QRect& area, const QSize& iconSize, std::int32_t vAlign);

public slots:
    void onActivated(int index);
    void onSelChanged(int selIdx);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintField();

    CWidgetComboBox* m_owner;
    // Between a change of the current index and the activation that follows it.
    bool m_selectionChanged = false;
};

}  // namespace Poker::scl
