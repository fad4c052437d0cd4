#pragma once

#include <cstdint>

#include <QString>

#include "scl/qt_quick_control.h"

class QTimer;

namespace Poker::scl
{

class CQuickButton;

// The driver of a QML button item ("QtQuickButton.qml"): pictures and caption of the state,
// clicks (early clicks after 200 ms), and the dialog buttons that end their form's modal run.
class QtQuickButton : public QtQuickControl
{
    Q_OBJECT

public:
    static constexpr int kEarlyClickMs = 200;

    explicit QtQuickButton(CQuickButton* owner);
    ~QtQuickButton() override;

    bool createItem(QObject* parent) override;
    // The item's "text" and the caption of its content item in the font of the state.
    void setText(const QString& text);
    // The state picture row (see buttonLook); 0 for a button without pictures.
    std::int32_t imageRow() const;
    // Between an early-click press and its click.
    bool isPressHeld() const { return m_pressTimer != nullptr; }

    Q_INVOKABLE void onClicked();
    Q_INVOKABLE void onPressed();
    Q_INVOKABLE void onReleased();
    Q_INVOKABLE void onCanceled();
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();

public slots:
    void onPressTimerFired();
    void applyBackground() override;

private:
    void dropPressTimer();
    // The click, or for the dialog ids 0, 1, 5 and 6 of a dialog form the end of its modal run
    // on the next pass of the event loop (dropped when the form goes first).
    void deliverClick();
    void restyle();

    CQuickButton* m_button;
    QTimer* m_pressTimer = nullptr;
};

}  // namespace Poker::scl
