#pragma once

#include <QProgressBar>

namespace Poker::scl
{

class CWidgetProgressBar;

// The QProgressBar behind a Widgets progress bar: the background row, then the bar picture cut
// (not stretched) to the value, then the caption; Qt's own bar without pictures.
class QtCustomProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    QtCustomProgressBar(CWidgetProgressBar* owner, QWidget* parent);
    ~QtCustomProgressBar() override;

    void detachOwner() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSkin();

    CWidgetProgressBar* m_owner;
};

}  // namespace Poker::scl
