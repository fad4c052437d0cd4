#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
#include "scl/hyper_link.h"
#include "scl/static.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The room's jackpots, 0 to 11 (bad beat, the two board jackpots, the smart jackpot, ... the five
// tiered ones); any other number is a kind without texts or amount.
using JackpotKind = std::int32_t;

// Every kind, ascending.
const std::vector<JackpotKind>& allJackpotKinds();
// The key suffix of a kind (".badbeat" ...); empty for an unknown kind.
zad::base::CStringUtf8 jackpotKeySuffix(JackpotKind kind);
// The LobbyState field that carries the kind's amount; null for kinds the lobby does not send.
const char* jackpotLobbyField(JackpotKind kind);
// The amount of a kind in the last lobby state (a copy taken under the model's lock), in units of
// the mini-config's "JackpotMoneyType"; 0 before the first lobby state and for kinds without a field.
std::int64_t jackpotAmount(JackpotKind kind, Poker::cdm::CClientDataModel* model);
// A kind shows only with an amount above 0.
inline bool isJackpotAvailable(JackpotKind kind, Poker::cdm::CClientDataModel* model)
{
    return jackpotAmount(kind, model) > 0;
}

// The table skin registered under a skin owner; null for the client skin (no owner) or an owner
// no longer registered.
Poker::gui::CTableSkinsManager* jackpotSkins(const void* skinOwner);

// One jackpot: caption, amount, note and details link, their texts chosen by the kind. The skin
// and texts are the client skin's, or those of the table skin registered under the skin owner.
// Not registered with a dialogs holder. All of its logic is here; CJackPotInfoPanelImpl joins it
// to a back end. GUI thread only.
class IJackPotInfoPanel : public Poker::scl::IButtonEvents, public Poker::scl::IHyperLinkEvents
{
public:
    static constexpr std::int32_t kDetailsId = 10002;
    // Notifications the panel acts on.
    static constexpr std::int32_t kConnectionLost = 3;
    static constexpr std::int32_t kLobbyState = 14;
    static constexpr std::int32_t kCurrencyList = 79;

    // Kind 0 makes the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null. An empty
    // node selects the default node.
    static IJackPotInfoPanel* createInstance(std::int32_t windowKind, Poker::cdm::CClientDataModel* model,
                                             Poker::cc::INotificationFeed* pump, JackpotKind jackpot,
                                             const void* skinOwner, const zad::base::CStringUtf8& node);

    IJackPotInfoPanel(Poker::cdm::CClientDataModel* model, JackpotKind jackpot, const void* skinOwner,
                      const zad::base::CStringUtf8& node);
    ~IJackPotInfoPanel() override;

    JackpotKind jackpotKind() const noexcept { return m_kind; }
    const void* skinOwner() const noexcept { return m_owner; }
    // The creator's node, else "/jackpotinfopanel" ("_xphone" on phones).
    zad::base::CStringUtf8 skinNode() const;
    // The amount in the player's display currency, or empty before the first lobby state.
    void refreshValue();

    // IButtonEvents: any button answers that it does nothing yet.
    void onClick(Poker::scl::IButton* button) override;
    using Poker::scl::IHyperLinkEvents::onClick;

    // The controls, owned by the panel.
    std::unique_ptr<Poker::scl::IStatic> value;
    std::unique_ptr<Poker::scl::IStatic> note;
    std::unique_ptr<Poker::scl::IHyperLink> details;

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;

    void createControls(std::int32_t kind);
    zad::base::CStringUtf8 captionNodeName();
    zad::base::CStringUtf8 captionText() const;
    void setupInfoControls();
    void handleInfoNotification(const Poker::cdm::CNotification& notification);
    // The text of "dlg.jackpot-info-panel<suffix><rest>".
    zad::base::CStringUtf8 kindKey(const char* rest) const;
    Poker::gui::CTableSkinsManager* ownerSkins() const { return jackpotSkins(m_owner); }

private:
    Poker::cdm::CClientDataModel* m_model;
    JackpotKind m_kind;
    const void* m_owner;
    zad::base::CStringUtf8 m_node;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CJackPotInfoPanelImpl : public B, public IJackPotInfoPanel
{
public:
    CJackPotInfoPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, JackpotKind jackpot,
                          const void* skinOwner, const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), IJackPotInfoPanel(model, jackpot, skinOwner, node)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return skinNode(); }
    Poker::gui::CResLoader& getResLoader() override
    {
        if (Poker::gui::CTableSkinsManager* skins = ownerSkins())
            return skins->getResLoader();
        return B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        if (Poker::gui::CTableSkinsManager* skins = ownerSkins())
            return skins->getSkinStrings();
        return B::getSkinStrings();
    }
    zad::base::CStringUtf8 getCaptionNodeName() const override
    {
        return const_cast<CJackPotInfoPanelImpl*>(this)->captionNodeName();
    }
    zad::base::CStringUtf8 getCaptionText() const override { return captionText(); }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("IJackPotInfoPanel::initDialog", [&] { refreshValue(); });
    }
    void setupControls() override
    {
        B::setupControls();
        setupInfoControls();
    }

    using IJackPotInfoPanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        if (B::isValid())
            zad::base::callGuarded("IJackPotInfoPanel::handleNotification",
                                   [&] { handleInfoNotification(notification); });
        if (B::isValid())
            B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
