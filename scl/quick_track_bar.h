#pragma once

#include <cstdint>

#include "scl/qt_quick_control.h"
#include "scl/quick_control.h"
#include "scl/track_bar_impl.h"

namespace Poker::scl
{

// The track bar of the Qt Quick back end, over a QML Slider driven by a QtQuickSlider. The QML
// slider has one step: the single and the page step are both its "stepSize".
class CQuickTrackBar : public CTrackBarImpl<CQuickControl>
{
public:
    explicit CQuickTrackBar(ITrackBarEvents* events);
    ~CQuickTrackBar() override;

    void create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id) override;
    std::int32_t minimum() const override;
    void setMinimum(std::int32_t minimum) override;
    std::int32_t maximum() const override;
    void setMaximum(std::int32_t maximum) override;
    std::int32_t singleStep() const override;
    void setSingleStep(std::int32_t step) override;
    std::int32_t pageStep() const override;
    void setPageStep(std::int32_t step) override;
    std::int32_t value() const override;
    void setValue(std::int32_t value) override;
    bool isSliderDown() const override;
    void setSliderDown(bool down) override;
    // Paddings from the text margins, then the pictures.
    void applyTextColor() override;

private:
    std::int32_t readNumber(const char* name) const;
    void writeNumber(const char* name, double number);
};

// The driver of a QML slider item ("QtQuickSlider.qml"): the groove with the progress copied
// onto it up to the handle's centre, and the thumb as the handle.
class QtQuickSlider : public QtQuickControl
{
    Q_OBJECT

public:
    explicit QtQuickSlider(CQuickTrackBar* owner);

    bool createItem(QObject* parent) override;

    // One user move of the handle.
    Q_INVOKABLE void onMoved();

public slots:
    void applyBackground() override;

private:
    CQuickTrackBar* m_trackBar;
};

}  // namespace Poker::scl
