#pragma once

#include <cstdint>

#include "scl/progress_bar_impl.h"
#include "scl/qt_quick_control.h"
#include "scl/quick_control.h"

namespace Poker::scl
{

// The progress bar of the Qt Quick back end, over a QML ProgressBar item driven by a
// QtQuickProgressBar. The item is not rotated for a vertical bar: the picture fills from the top.
class CQuickProgressBar : public CProgressBarImpl<CQuickControl>
{
public:
    explicit CQuickProgressBar(std::int32_t orientation);
    ~CQuickProgressBar() override;

    void setTextFormat(const zad::base::CStringUtf8& format) override;
    void create(IWindow* parentForm, const CPosition& position, const CFontDescription& font, std::uint32_t style,
                std::int32_t id) override;
    std::int32_t minimum() const override;
    void setMinimum(std::int32_t minimum) override;
    std::int32_t maximum() const override;
    void setMaximum(std::int32_t maximum) override;
    std::int32_t value() const override;
    void setValue(std::int32_t value) override;
    bool isTextVisible() const override;
    void setTextVisible(bool visible) override;
    void applyTextColor() override;
    // QML sizes the content item with the bar: the cut picture follows every geometry change.
    void updatePosition() override;

private:
    std::int32_t readNumber(const char* name) const;
    void writeNumber(const char* name, std::int32_t number);
    QQuickItem* textItem() const;
    void updateCaption();
};

// The driver of a QML progress bar item ("QtQuickProgressBar.qml").
class QtQuickProgressBar : public QtQuickControl
{
    Q_OBJECT

public:
    explicit QtQuickProgressBar(CQuickProgressBar* owner);

    bool createItem(QObject* parent) override;

public slots:
    // The background row, and the bar picture cut to the value into the content item.
    void applyBackground() override;

private:
    CQuickProgressBar* m_bar;
};

}  // namespace Poker::scl
