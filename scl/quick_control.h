#pragma once

#include <cstdint>
#include <memory>

#include "scl/control_impl.h"
#include "scl/quick_window.h"

class QObject;

namespace Poker::scl
{

// The control base of the Qt Quick back end: a control over a QML item, owning the driver
// object of the item (none until a kind creates one). The tool tip is the item's "toolTip"
// property.
class CQuickControl : public CControlImpl<CQuickWindow>
{
public:
    CQuickControl();
    CQuickControl(QObject* object, std::int32_t id);
    // The driver object goes first.
    ~CQuickControl() override;

    zad::base::CStringUtf8 toolTip() const override;
    void setToolTip(const zad::base::CStringUtf8& text) override;
    // The common part, then the item's z value becomes 0.
    void attachControl(QObject* object, std::int32_t id, CStateList& state) override;
    // The window goes, then the driver object.
    void destroyWindow() override;
    // Lets the driver object repaint the item's background ("applyBackground").
    void refresh() override;

    QObject* helper() const noexcept { return m_helper.get(); }
    // Replaces (and deletes) the previous driver object.
    void setHelper(std::unique_ptr<QObject> helper);

private:
    std::unique_ptr<QObject> m_helper;
};

}  // namespace Poker::scl
