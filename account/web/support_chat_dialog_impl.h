/*
 * Puts the support chat panel on a given window back end and decides what its banner displays.
 * buildBanner() lets the back end create the banner, setting() gathers skin, configuration and
 * player values into one record, and chooseSupportChatPage() turns that record into a choice,
 * which is then applied to the banner. setupControls() binds the close button, whose click
 * onClick() answers by hiding the panel.
 */
#pragma once

#include <exception>

#include "account/web/support_chat_dialog.h"
#include "account/web/support_chat_page.h"
#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/res_loader.h"
#include "scl/banner.h"
#include "utils/skinned/text_rules.h"
#include "web/bannered_form_impl.h"

namespace Poker::forms
{

// The support chat panel on one back end: T is CWidgetBanneredPanel or
// CBanneredPanelImpl<Poker::gui::CQuickPokerPanel>.
template <typename T>
class CSupportChatPanelImpl : public T, public ISupportChatPanel
{
public:
    // T is the first base, so it is fully built before ISupportChatPanel and T::kind() can be read
    // here. T gets the panel's own node name, ISupportChatPanel the parent's.
    CSupportChatPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& parentNodeName)
        : T(model, pump, parentNodeName + ISupportChatPanel::panelNodeName(), true, holder, zad::base::CStringUtf8(),
            nullptr, zad::base::CStringUtf8()),
          ISupportChatPanel(static_cast<std::int32_t>(T::kind()), parentNodeName)
    {
    }
    ~CSupportChatPanelImpl() override
    {
        // The window goes while both bases are still whole and virtual calls still reach this
        // class.
        if (T::isValid())
            T::destroyWindow();
    }

    void setupControls() override
    {
        T::setupControls();
        // A skin without this node gets no close button set up.
        if (T::controlHasSkinNode("/btn-close", closeButton().buttonWindow()))
            T::getResLoader().applyButtonProperties(this, kCloseId, T::getSkinNodeName() + "/btn-close", 0,
                                                    T::getString("dlg.support-chat-panel.btn-close"), closeButton(),
                                                    zad::base::CStringUtf8(), true);
    }

    void buildBanner() override
    {
        T::buildBanner();
        Poker::scl::IBanner* banner = T::banner();
        if (banner == nullptr)
            return;
        // Kind::Skin matches neither branch below, so the banner stays as T built it.
        const CSupportChatPage page = chooseSupportChatPage(setting(*banner));
        // The outside service's page: https only, without the room's items and session; its page
        // commands are not the room's (the banner takes commands from the room's hosts alone).
        if (page.kind == CSupportChatPage::Kind::Messenger)
            T::showForeignPage(page.address);
        else if (page.kind == CSupportChatPage::Kind::RoomChat)
            T::setPageAddress(page.address);
    }

    void onClick(Poker::scl::IButton* button) override
    {
        if (button == &closeButton())
            T::hidePanel(0);
    }

private:
    CSupportChatSetting setting(const Poker::scl::IBanner& banner)
    {
        CSupportChatSetting chosen;
        const zad::base::xml::CXmlElem node = T::getResLoader().findNode(T::getSkinNodeName());
        // Presence is kept apart from the value: an attribute with an unknown value keeps the
        // skin's banner, while a missing one can lead to the room's chat.
        chosen.hasChatName = node && node.hasAttribute(zad::base::CStringUtf8("chat-name"));
        if (chosen.hasChatName)
            chosen.chatName = node.attribute(zad::base::CStringUtf8("chat-name")).value();
        chosen.bannerAddress = banner.configuredAddress;
        Poker::cdm::CClientDataModel* model = T::sink().dataModel();
        // Without a model the messenger address stays empty, so even a "yellow-messenger" node
        // keeps the skin's banner.
        if (model == nullptr)
            return chosen;
        chosen.messengerUrl = model->miniConfig().customOption("YellowMessengerURL");
        chosen.webApiUrl = model->miniConfig().httpEndpointUrl("webApiUrl");
        if (model->loginState().isLoggedIn())
        {
            const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
            chosen.displayedName = Poker::utils::displayedPlayerName(account.nickName, account.displayName);
        }
        return chosen;
    }
};

}  // namespace Poker::forms
