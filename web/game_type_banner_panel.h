#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "lobby/shell/game_type_banner.h"
#include "web/bannered_form_impl.h"

namespace Poker::forms
{

// The web banner of a lobby game-type tab (Qt Widgets only): pushes the tab's panel type and the
// jackpot amount into its page through the skin's page scripts "SetPanelType" and "SetJackPot".
// A new value goes at once and again every 500 ms until the script answers with a value; after
// every set-up, and after a new configuration reloaded the page, the known values go again 1000 ms
// later, so that a new page gets them too.
// The scripts run without waiting: the page answers later. Made by the lobby's maker, owned by
// the lobby. GUI thread only.
class CGameTypeBannerPanel : public CWidgetBanneredPanel, public IGameTypeBanner
{
public:
    static constexpr int kPanelTypeTimerId = 77777;
    static constexpr int kJackPotTimerId = 77778;
    static constexpr int kRetryMs = 500;
    static constexpr int kAfterSetupMs = 1000;

    CGameTypeBannerPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         const zad::base::CStringUtf8& node);

    // An unchanged text does nothing.
    void setPanelType(const zad::base::CStringUtf8& type) override;
    void setJackPot(const zad::base::CStringUtf8& amount) override;
    const zad::base::CStringUtf8& panelType() const noexcept { return m_panelType.text; }
    const zad::base::CStringUtf8& jackPot() const noexcept { return m_jackPot.text; }

    void setupControls() override;
    // The base loads the page again on a new configuration: the values go again as after a set-up.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void onTimer(Poker::scl::CTimer* timer) override;

private:
    // One value and the script that takes it.
    struct CPushedValue
    {
        int timerId;
        const char* scriptId;
        zad::base::CStringUtf8 text;
    };
    void setValue(CPushedValue& value, const zad::base::CStringUtf8& text);
    // Runs the value's script; the retry timer runs until an answer for this very text comes.
    void push(CPushedValue& value);

    CPushedValue* valueOfTimer(int id);
    // The known values go again kAfterSetupMs later.
    void pushAgainLater();

    CPushedValue m_panelType{kPanelTypeTimerId, "SetPanelType", {}};
    CPushedValue m_jackPot{kJackPotTimerId, "SetJackPot", {}};
};

}  // namespace Poker::forms
