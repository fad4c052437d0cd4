#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "gui/poker_dialog_impl.h"
#include "gui/poker_panel.h"
#include "scl/banner.h"
#include "scl/control.h"
#include "scl/image_list.h"
#include "scl/quick_form.h"
#include "scl/static.h"
#include "scl/qt_view_stack_animator_base.h"
#include "scl/view_stack_controller.h"
#include "scl/widget_form.h"
#include "scl/window.h"

namespace Poker::gui
{

// The dialog base of the client on Qt Widgets.
class CWidgetPokerDialog : public CPokerDialogImpl<Poker::scl::CWidgetForm>
{
public:
    using CPokerDialogImpl<Poker::scl::CWidgetForm>::CPokerDialogImpl;
};

// The dialog base on Qt Quick: the background item lies below every other item of the form.
class CQuickPokerDialog : public CPokerDialogImpl<Poker::scl::CQuickForm>
{
public:
    using CPokerDialogImpl<Poker::scl::CQuickForm>::CPokerDialogImpl;
    void initDialog() override;
};

// Joins the panel interface to a dialog base (CWidgetPokerDialog or CQuickPokerDialog). A panel
// is built again only when its owner places it again; its show and hide run through an empty
// view-stack controller, and once it has disappeared it closes with the hide's result.
template <typename B>
class CPokerPanelImpl : public B, public IPokerPanel
{
public:
    CPokerPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                    CPokerDialogsHolder* holder, bool busyCursor)
        : B(model, pump, holder, busyCursor)
    {
    }

    Poker::scl::IWindow* panelWindow() override { return this; }
    Poker::scl::IForm* panelForm() override { return this; }
    IPokerDialog* panelDialog() override { return this; }

    void setPosition(const Poker::scl::CPosition& position) override
    {
        IPokerPanel::setPosition(position);
        if (!B::isValid())
            return;
        for (Poker::scl::IWindow* child : B::childWindows())
        {
            if (dynamic_cast<Poker::scl::IStatic*>(child) == nullptr && dynamic_cast<Poker::scl::IBanner*>(child) == nullptr)
                continue;
            if (auto* control = dynamic_cast<Poker::scl::IControl*>(child))
                control->updatePosition();
        }
    }

    void reloadSkin(bool) override {}
    void loadBackground() override
    {
        if (Poker::scl::IStatic* background = B::backgroundStatic())
            background->images().clear();
        B::loadBackground();
        IPokerDialog::storeMinimumSize(Poker::scl::CSize(10, 10));
    }
    void createChild(Poker::scl::IWindow* parent) override
    {
        if (B::isValid())
            B::destroyWindow();
        B::createChild(parent);
    }
    void onClose(std::int32_t result) override
    {
        if (hiding)
            B::PostWillShowHide(false);
        B::onClose(result);
    }
    void setWindowRect(const Poker::scl::CPosition& rect) override
    {
        B::setWindowRect(rect);
        currentPosition = rect;
    }
    // While the player drags the frame the alternative rules apply.
    bool useAltResizePolicy() const override { return B::geometryChanging(); }

    void showPanel() override
    {
        B::m_collapseAnimator.reset();
        B::PostWillShowHide(true);
        if (IDialogAppServices* services = IPokerDialog::appServices(); services != nullptr && services->useGoogleAnalytics())
            services->reportScreenView(screenViewName(this->getSkinNodeName()));
        hiding = false;
        animate();
    }
    void hidePanel(std::int32_t result) override
    {
        if (hiding)
            return;
        B::m_collapseAnimator.reset();
        hiding = true;
        B::PostWillShowHide(false);
        this->setModalResult(result);
        animate();
    }
    void viewDidDisappear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view, bool) override
    {
        if (controller != nullptr && controller == B::m_collapseAnimator.get() && view == this)
            B::postClose(this->modalResult());
    }

private:
    void animate()
    {
        B::m_collapseAnimator = std::make_unique<Poker::scl::CViewStackController>();
        B::m_collapseAnimator->addEventsHandler(this);
        const Movement movement = movementFor(anchor, currentPosition.vAnchor);
        if (movement.fade)
            B::m_collapseAnimator->fadeView(this, !hiding);
        else if (hiding)
            B::m_collapseAnimator->hideViewAnimated(this, movement.direction);
        else
            B::m_collapseAnimator->showViewAnimated(this, movement.direction);
    }
};

// The panel bases of the client.
class CWidgetPokerPanel : public CPokerPanelImpl<CWidgetPokerDialog>
{
public:
    using CPokerPanelImpl<CWidgetPokerDialog>::CPokerPanelImpl;
};

class CQuickPokerPanel : public CPokerPanelImpl<CQuickPokerDialog>
{
public:
    using CPokerPanelImpl<CQuickPokerDialog>::CPokerPanelImpl;
};

}  // namespace Poker::gui
