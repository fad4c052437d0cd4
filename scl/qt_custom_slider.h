#pragma once

#include <QSlider>

namespace Poker::scl
{

class CWidgetTrackBar;

// The QSlider behind a Widgets track bar: the skin's groove, the progress up to the handle's
// centre and the thumb (Qt's slider shaped by the style sheet without pictures); user moves and
// the release go to the track bar's receiver.
class QtCustomSlider : public QSlider
{
    Q_OBJECT

public:
    QtCustomSlider(CWidgetTrackBar* owner, QWidget* parent);
    ~QtCustomSlider() override;

    void detachOwner() { m_owner = nullptr; }
    // Where the style puts the handle now.
    QRect handleRect() const;

public slots:
    void onValueChanged(int value);
    void onSliderReleased();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSkin();

    CWidgetTrackBar* m_owner;
};

}  // namespace Poker::scl
