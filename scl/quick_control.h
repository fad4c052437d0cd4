#pragma once

#include <cstdint>
#include <memory>

#include "scl/control_impl.h"
#include "scl/quick_window.h"

class QCursor;
class QObject;
class QRectF;

namespace Poker::scl
{

// The control base of the Qt Quick back end: a control over a QML item, owning the driver
// object of the item (none until a kind creates one). The tool tip is the item's "toolTip"
// property.
//
// A kind may make a control that starts hidden over a stand-in: a bare item in the control's
// place, with no QML control behind it, until the control is first shown (a table window opens
// with half its buttons and most of its check boxes hidden, and many are never shown). The
// stand-in keeps what the control is given meanwhile: place, size, stacking, enabled state, tab
// stop and every named property (the back end's "font", "color" and "hidden", the kind's own);
// at the first show, or a click, focus, grab or cursor that needs the control itself, the real
// item takes the stand-in's place and all it kept, and the kind gives it its look
// (applyRealLook).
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

    // The real item is made first (a stand-in's), then the window shown or hidden.
    void showWindow(bool show) override;
    void setFocus() override;
    bool grab(CImage& image, const CPoint& offset) override;
    void setCursor(const QCursor& cursor) override;
    void unsetCursor() override;

    // Bound to a stand-in that has not yet made way for the real item.
    bool isStandIn() const noexcept { return m_standIn; }
    // Puts the real item (made by the driver, a QtQuickControl) where the stand-in is, with what
    // the stand-in kept, and gives it the kind's look; nothing for a control over its real item.
    void makeReal();

protected:
    // A kind's create: binds the control (attachControl, with the id and the state) to the item
    // the driver object makes under the parent form, or, when the kind allows it, to a stand-in
    // if the control is made hidden and fresh (no state carried over from an earlier item) under
    // a Qt Quick parent. False, and the driver object dropped, when the item could not be made.
    bool attachNewItem(IWindow* parentForm, std::int32_t id, std::uint32_t style, CStateList& state,
                       bool standInAllowed);
    // The kind's look given to the real item once it holds what the stand-in kept, and the
    // item put at the stand-in's place (placeRealItem): by default only that.
    virtual void applyRealLook(const QRectF& place);
    // The item at the place, as a control's placement puts it.
    void placeRealItem(const QRectF& place);

private:
    std::unique_ptr<QObject> m_helper;
    bool m_standIn = false;
};

}  // namespace Poker::scl
