#pragma once

#include <QPushButton>

class QHelpEvent;
class QTimer;

namespace Poker::scl
{

class CFontDescription;
class CWidgetButton;

// The QPushButton behind every Widgets button: paints the state picture, the icon and the
// caption from the skin, turns Qt's click into the button's click, closes a dialog for the
// accept (id 1) and reject (id 0) buttons, and with early clicks fires a held button once,
// 200 ms after the press.
class QtImageButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(double totalOpacity READ totalOpacity WRITE setTotalOpacity)

public:
    static constexpr int kEarlyClickMs = 200;

    QtImageButton(CWidgetButton* owner, const QString& caption, int controlId, QWidget* parent);
    ~QtImageButton() override;

    void detachOwner() { m_owner = nullptr; }
    double totalOpacity() const { return m_totalOpacity; }
    // Repaints at once.
    void setTotalOpacity(double opacity);
    // Between an early-click press and its click.
    bool isPressHeld() const { return m_pressTimer != nullptr; }

public slots:
    void onClick(bool checked);
    void onPress();
    void onPressTimerFired();
    // Pressed, released or toggled: the caption's state font may have changed.
    void onStateChanged();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void dropPressTimer();
    void paintSkin();
    // The font the caption is drawn in now (normal, hover or alternate, by the look).
    const CFontDescription& captionFont() const;
    // A caption cut short at the right shows whole as the tip of a button that has none of its
    // own; true when it was shown.
    bool showCutCaption(const QHelpEvent& help);

    CWidgetButton* m_owner;
    double m_totalOpacity = 1.0;
    QTimer* m_pressTimer = nullptr;
};

}  // namespace Poker::scl
