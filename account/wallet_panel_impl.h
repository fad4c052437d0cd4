/*
 * Joins the wallet's logic to a window back end by inheriting both: B brings the window and its
 * overrides, IWalletPanel the behaviour. The controls are made in the constructor and laid out in
 * setupControls, and the requests start in initDialog. Notifications, mouse presses and the close
 * then go to both bases, in an order that differs by event, with the wallet's share run through
 * callGuarded.
 */
#pragma once

#include <cstdint>

#include <QPointer>

#include "account/wallet_panel.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog_bases.h"

namespace Poker::forms
{

// The wallet panel on a back end: B is Poker::gui::CWidgetPokerPanel or
// Poker::gui::CQuickPokerPanel. With a skin owner the panel reads that window's skin.
template <typename B>
class CWalletPanelImpl : public B, public IWalletPanel
{
public:
    CWalletPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                     Poker::gui::CPokerDialogsHolder* holder, Poker::gui::IPokerDialog* skinOwner,
                     const zad::base::CStringUtf8& node)
        : B(model, pump, holder, true), IWalletPanel(node), m_skinOwner(skinOwner)
    {
        // Runs in the body, when both bases are built, so B can tell its kind and the dialog() and
        // panel() overrides already answer.
        createControls(static_cast<std::int32_t>(B::kind()));
    }
    ~CWalletPanelImpl() override
    {
        // A panel can be destroyed without onClose having run, so the unsubscribing is repeated
        // here.
        stopPanel();
        // The window goes first: its controls still point into the members.
        if (B::isValid())
            B::destroyWindow();
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return nodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return nodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.wallet-panel.caption"); }

    // Layout here and strings below come from the skin owner while it lives; once it is gone both
    // fall back to B's own skin.
    Poker::gui::CResLoader& getResLoader() override
    {
        if (Poker::gui::IPokerDialog* owner = skinOwner())
            return owner->getResLoader();
        return B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        if (Poker::gui::IPokerDialog* owner = skinOwner())
            return owner->getSkinStrings();
        return B::getSkinStrings();
    }

    void setupControls() override
    {
        B::setupControls();
        // The cast gives null when there is no caption or it is not a window, which
        // setupPanelControls accepts.
        setupPanelControls(dynamic_cast<Poker::scl::IWindow*>(B::m_captionStatic));
    }
    void initDialog() override
    {
        B::initDialog();
        // Without a window nothing is subscribed and no request goes out.
        if (!B::isValid())
            return;
        zad::base::callGuarded("IWalletPanel::initDialog", [&] { startPanel(); });
    }
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        if (!B::isValid())
            return;
        zad::base::callGuarded("IWalletPanel::handleNotification", [&] { handlePanelNotification(notification); });
        // Checked a second time in case the wallet's own step ended with the window gone.
        if (B::isValid())
            B::handleNotification(notification);
    }
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override
    {
        B::onMouseDown(pos, left, right);
        zad::base::callGuarded("IWalletPanel::onMouseDown", [&] { handlePanelMouseDown(pos); });
    }
    void onClose(std::int32_t result) override
    {
        // Unsubscribes first, so the web API's events are cut off before B begins to close.
        zad::base::callGuarded("IWalletPanel::onClose", [&] { stopPanel(); });
        B::onClose(result);
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }

private:
    // Asked anew on each lookup, because a table window may be destroyed before the wallet. The
    // test against this keeps getResLoader and getSkinStrings from calling themselves without end.
    Poker::gui::IPokerDialog* skinOwner() const
    {
        return m_skinOwner != nullptr && m_skinOwner != this && Poker::gui::IPokerDialog::isAlive(m_skinOwner)
                   ? m_skinOwner
                   : nullptr;
    }

    Poker::gui::IPokerDialog* m_skinOwner;
};

}  // namespace Poker::forms
