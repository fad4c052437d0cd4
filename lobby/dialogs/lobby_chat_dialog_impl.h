/*
 * Joins a framework dialog class and the shared chat logic in one object, so that the same chat
 * runs on either back end. Construction sets the dialog options and then makes the controls for
 * that back end; later the framework's hooks arrive here and go to the chat logic, to the base, or
 * to both in a fixed order. For building, caption and skin changes the base goes first; for
 * notifications, timers, keys, menu commands and closing the chat logic does.
 */
#pragma once

#include <cstdint>

#include "base/logging/call_guarded.h"
#include "gui/poker_dialog_bases.h"
#include "lobby/dialogs/lobby_chat_dialog.h"
#include "scl/timer.h"

namespace Poker::forms
{

// The lobby chat window on a back end: B is Poker::gui::CWidgetPokerDialog or
// Poker::gui::CQuickPokerDialog. Every framework hook passes through the catching boundary into
// the shared logic of ILobbyChatDialog.
template <typename B>
class CLobbyChatDialogImpl : public B, public ILobbyChatDialog
{
public:
    CLobbyChatDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CResLoader* resLoader,
                         CStringBundleHolder* skinStrings, std::int32_t orientation,
                         const zad::base::CStringUtf8& nodeName)
        : B(model, pump, holder, true), ILobbyChatDialog(resLoader, skinStrings, nodeName)
    {
        B::setOrientation(orientation);
        // Escape closes the chat as it closes the framework's other closable dialogs.
        B::setCloseOnEscape(true);
        // Called in the body, when both bases are complete, since the kind comes from B and the
        // controls are kept in ILobbyChatDialog.
        createControls(B::kind());
    }
    // The bases are destroyed after this body, ILobbyChatDialog with its controls first, so the
    // timers stop while everything their handler uses is still whole.
    ~CLobbyChatDialogImpl() override { B::killAllTimers(); }

    Poker::gui::IPokerDialog& chatDialog() override { return *this; }
    Poker::scl::IForm& chatForm() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CLobbyChatDialogImpl*>(this)->chatNodeName();
    }
    zad::base::CStringUtf8 getDialogId() const override { return kNode; }
    Poker::gui::CResLoader& getResLoader() override
    {
        return m_resLoader != nullptr ? *m_resLoader : B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        return m_skinStrings != nullptr ? *m_skinStrings : B::getSkinStrings();
    }
    zad::base::CStringUtf8 getCaptionNodeName() const override { return "/lblcaption"; }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.lobby-chat.title"); }

    void setupControls() override
    {
        B::setupControls();
        setupChatControls();
    }
    void initDialog() override
    {
        // Becomes true only when B::initDialog returns normally; if it throws, the chat is not
        // started on a half-built window.
        bool built = false;
        B::initDialogReportingErrors([&] {
            B::initDialog();
            built = true;
        });
        if (!built || !B::isValid())
            return;
        zad::base::callGuarded("CLobbyChatDialogImpl::initDialog", [&] { initChat(); });
    }
    void updateCaption() override
    {
        B::updateCaption();
        if (B::isValid())
            updatePostingState();
    }
    void reloadSkin(bool relayout) override
    {
        B::reloadSkin(relayout);
        if (B::isValid())
            reloadChat();
    }
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        if (!B::isValid())
            return;
        zad::base::callGuarded("CLobbyChatDialogImpl::handleNotification",
                               [&] { handleChatNotification(notification); });
        // Asked again because the chat handler may have left the window invalid.
        if (B::isValid())
            B::handleNotification(notification);
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (timer != nullptr && B::isValid())
        {
            const std::int32_t id = timer->id();
            zad::base::callGuarded("CLobbyChatDialogImpl::onTimer", [&] { onChatTimer(id); });
        }
        // The base gets the timer in either case, also when the chat logic has already acted on
        // its id.
        B::onTimer(timer);
    }
    void onMenuCommand(Poker::scl::IMenu* menu, Poker::scl::IMenuItem* item, std::int32_t id) override
    {
        if (onLineMenuCommand(menu, id))
            return;
        B::onMenuCommand(menu, item, id);
    }
    bool onKeyDown(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text,
                   std::int32_t nativeVirtualKey) override
    {
        // Stays false if handleChatKey throws, so the key then still reaches the base.
        bool handled = false;
        zad::base::callGuarded("CLobbyChatDialogImpl::onKeyDown",
                               [&] { handled = handleChatKey(key, modifiers, text); });
        return handled || B::onKeyDown(key, modifiers, text, nativeVirtualKey);
    }
    void onClose(std::int32_t result) override
    {
        // The unsent text is taken before the base handles the close, and a failure to save it
        // does not stop the closing.
        zad::base::callGuarded("CLobbyChatDialogImpl::onClose", [&] { saveInput(); });
        B::onClose(result);
    }
};

}  // namespace Poker::forms
