#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "datamodel/server_ref.h"
#include "gui/poker_dialog_bases.h"
#include "lobby/shell/tabbed_lobby_panel_base.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/timers_holder.h"
#include "scl/timer.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
class CCurrencyExchangeRateInfoEx;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The working content of the tournament lobby window: the caption (tournament and logged-in
// player), the server clock, six tabs (status, tables, prizes, levels, players, satellites) whose
// pages are made on first selection, the information header built for the tournament's display
// state, and the action buttons (main lobby, cashier, register or register for free, unregister,
// take seat, re-entry, close). It keeps the tournament fresh (timers 5001 to 5003 and the
// tournament's notifications), shows one action button at a time and runs the registration,
// unregistration, take-seat and cashier flows. A lost lobby connection closes it. All of its
// logic is here; CTournamentLobbyCombinedPanelImpl joins it to a back end. GUI thread.
class ITournamentLobbyCombinedPanel
{
public:
    // Tab button ids, in tab order.
    static constexpr std::int32_t kStatusTab = 19001;
    static constexpr std::int32_t kTablesTab = 19002;
    static constexpr std::int32_t kPrizesTab = 19003;
    static constexpr std::int32_t kLevelsTab = 19004;
    static constexpr std::int32_t kPlayersTab = 19005;
    static constexpr std::int32_t kSatellitesTab = 19006;
    static constexpr std::size_t kTabCount = 6;
    // Action button ids.
    static constexpr std::int32_t kCloseId = 7;
    static constexpr std::int32_t kMainLobbyId = 19101;
    static constexpr std::int32_t kCashierId = 19102;
    static constexpr std::int32_t kRegisterId = 19103;
    static constexpr std::int32_t kUnregisterId = 19104;
    static constexpr std::int32_t kTakeSeatId = 19105;
    static constexpr std::int32_t kReEntryId = 19106;
    // Timers: the periodic refresh, the refresh 2 to 5 s after a reconnect (once) and the clock.
    static constexpr int kRefreshTimerId = 5001;
    static constexpr int kReconnectRefreshTimerId = 5002;
    static constexpr int kClockTimerId = 5003;
    static constexpr int kClockPeriodMs = 1000;
    // What the sink hands to the panel: the pre-dispatch hook and bit 12, as the widget lobby.
    static constexpr std::uint32_t kHandledMask = 0x1400;

    // The buttons, in the order of `buttons`.
    enum Button : std::size_t
    {
        kMainLobby,
        kCashier,
        kRegister,
        kRegisterForFree,
        kUnregister,
        kTakeSeat,
        kReEntry,
        kClose,
        kButtonCount
    };

    // Kind 0 builds the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null. An empty
    // node selects "/tournamentlobbypanel" ("_xphone" on phones).
    static ITournamentLobbyCombinedPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump,
                                                         std::uint32_t tournamentId,
                                                         const zad::base::CStringUtf8& nodeName,
                                                         Poker::gui::CPokerDialogsHolder* holder);

    ITournamentLobbyCombinedPanel(std::uint32_t id, const zad::base::CStringUtf8& node);
    virtual ~ITournamentLobbyCombinedPanel();
    ITournamentLobbyCombinedPanel(const ITournamentLobbyCombinedPanel&) = delete;
    ITournamentLobbyCombinedPanel& operator=(const ITournamentLobbyCombinedPanel&) = delete;

    // The header again (with the screen sizes brought up to date); a cancelled tournament then
    // hides every tab page and tab button.
    virtual void refreshInfoPanel();

    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::gui::IPokerPanel& panel() = 0;
    virtual ITabbedLobbyPanelBase& tabs() = 0;
    virtual Poker::scl::IForm& lobbyForm() = 0;
    virtual Poker::scl::CTimersHolder& lobbyTimers() = 0;

    zad::base::CStringUtf8 lobbyNodeName() const;
    zad::base::CStringUtf8 lobbyCaptionText();
    Poker::scl::IButton* button(Button which) const { return buttons[which].get(); }
    // The register button in use: the free one for a freeroll when the skin has it.
    Poker::scl::IButton* registerButtonFor(const Poker::CTournamentInfoEx& record) const;

    // The tab buttons 19001 ... 19006 that the skin has, and the page of a tab.
    void makeTabButtons(std::int32_t kind, std::vector<std::unique_ptr<Poker::scl::IButton>>& list);
    Poker::gui::IPokerPanel* makeTabPage(std::int32_t kind, std::int32_t tabId);
    // Tabs without a button show from the start; then the header and the controls.
    void setupLobbyControls();
    // The header for the tournament's display state, built again only for a new letter.
    void setupInfoPanel(bool updateSizes);
    void destroyInfoPanel();
    // The one action button, the cashier, the tables tab and the title.
    void updateLobbyButtons();
    // Start: the game server kept, the record, the statuses and the first refresh.
    void startLobby();
    void setTournament(std::uint32_t id);
    void handleLobbyNotification(const Poker::cdm::CNotification& notification);
    void onTournamentChanged(const Poker::cdm::CNotification& notification);
    void onTicketList(const Poker::cdm::CNotification& notification);
    // True when the timer was one of the panel's.
    bool handleLobbyTimer(std::int32_t id);
    void onClockTimer();
    void scheduleRefresh();
    void refreshLobbyInfo();
    // Stops the timers, unsubscribes when no other window of the tournament is open, drops the
    // header and releases the game server.
    void closeLobby();
    // The close button, a lost lobby connection: the panel hides when a holder keeps it, else its
    // top-level window closes (through its close button when it takes clicks) with 7.
    void onCloseRequest();
    // True when the click was an action button's.
    bool handleActionClick(Poker::scl::IButton* clicked);

    // The flows.
    bool canRegister();
    void onRegisterClicked();
    void onUnregisterClicked();
    void onTakeSeatClicked();
    void onCashierClicked();
    void onReEntryClicked();
    void registerEntries(const Poker::CTournamentInfo& record, const std::vector<Poker::CGrantTicketInfo>& tickets,
                         std::uint32_t count, bool conversion, const Poker::cdm::CCurrencyExchangeRateInfoEx& rate);

    std::uint32_t tournamentId;
    Poker::CGrantTicketInfo grantTicket;
    const zad::base::CStringUtf8 nodeName;
    Poker::cdm::CServerRef serverRef;
    Poker::CTournamentInfoEx tournamentInfo;
    // Entries of a registration that waits for the ticket list; 0: none.
    std::uint32_t awaitingTicketList = 0;
    std::int32_t refreshIntervalMs = 30;
    std::unique_ptr<Poker::scl::IStatic> lblCaptionTime;
    std::unique_ptr<Poker::scl::IStatic> lblTime;
    std::array<std::unique_ptr<Poker::scl::IButton>, kButtonCount> buttons;
    Poker::gui::IPokerPanel* infoPanel = nullptr;
    // The display state the header was built for.
    std::int32_t infoPanelState = 0;
    // The ids of the tab buttons made, in their order.
    std::vector<std::int32_t> tabButtonIds;

protected:
    // Runs the register dialog modally; true with the dialog's choice when it answered 1.
    virtual bool runRegistrationDialog(const Poker::CTournamentInfo& record,
                                       std::vector<Poker::CGrantTicketInfo>& tickets, std::uint32_t& count,
                                       bool& conversion, Poker::cdm::CCurrencyExchangeRateInfoEx& rate);
    void createControls(std::int32_t kind, Poker::scl::IButtonEvents* receiver);

private:
    Poker::cdm::CClientDataModel* model();
    void* requester();
    bool isConnected();
    bool isLoggedIn();
    bool stillOpen();
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentLobbyCombinedPanelImpl : public CTabbedLobbyPanelBaseImpl<B>, public ITournamentLobbyCombinedPanel
{
    using Base = CTabbedLobbyPanelBaseImpl<B>;

public:
    CTournamentLobbyCombinedPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                      std::uint32_t id, const zad::base::CStringUtf8& node,
                                      Poker::gui::CPokerDialogsHolder* holder)
        : Base(model, pump, holder), ITournamentLobbyCombinedPanel(id, node)
    {
        this->sink().notifyOnLobbyDisconnect = true;
        createControls(B::kind(), this);
    }
    ~CTournamentLobbyCombinedPanelImpl() override
    {
        if (infoPanel != nullptr)
            this->destroyPanel(infoPanel);
    }

    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
    ITabbedLobbyPanelBase& tabs() override { return *this; }
    Poker::scl::IForm& lobbyForm() override { return *this; }
    Poker::scl::CTimersHolder& lobbyTimers() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return lobbyNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return lobbyNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return const_cast<CTournamentLobbyCombinedPanelImpl*>(this)->lobbyCaptionText();
    }
    std::uint32_t getHandledMask() const override { return kHandledMask; }
    void onSessionLost() override
    {
        zad::base::callGuarded("ITournamentLobbyCombinedPanel::onSessionLost", [&] { onCloseRequest(); });
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("ITournamentLobbyCombinedPanel::initDialog", [&] { startLobby(); });
    }
    void setupControls() override
    {
        Base::setupControls();
        setupLobbyControls();
    }
    void updateCaption() override
    {
        B::updateCaption();
        zad::base::callGuarded("ITournamentLobbyCombinedPanel::updateCaption", [&] { updateLobbyButtons(); });
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        bool handled = false;
        if (timer != nullptr)
            zad::base::callGuarded("ITournamentLobbyCombinedPanel::onTimer",
                                   [&] { handled = handleLobbyTimer(timer->id()); });
        if (!handled)
            B::onTimer(timer);
    }
    void close(std::int32_t result) override
    {
        zad::base::callGuarded("ITournamentLobbyCombinedPanel::close", [&] { closeLobby(); });
        Base::close(result);
    }
    using Base::close;

    // Poker::scl::IButtonEvents: the action buttons, else the tabs.
    void onClick(Poker::scl::IButton* clicked) override
    {
        bool handled = false;
        zad::base::callGuarded("ITournamentLobbyCombinedPanel::onClick",
                               [&] { handled = handleActionClick(clicked); });
        if (!handled)
            ITabbedLobbyPanelBase::onClick(clicked);
    }
    void createTabButtons() override { makeTabButtons(B::kind(), this->tabButtons); }
    Poker::scl::IButton* defaultTabButton() override
    {
        return this->tabButtons.empty() ? nullptr : this->tabButtons.front().get();
    }
    Poker::gui::IPokerPanel* createTabContent(std::int32_t buttonId) override
    {
        return makeTabPage(B::kind(), buttonId);
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("ITournamentLobbyCombinedPanel::handleNotification",
                               [&] { handleLobbyNotification(notification); });
        if (Poker::gui::IPokerDialog::isAlive(this) && this->isValid())
            B::dispatchNotification(notification);
    }

    friend class ITournamentLobbyCombinedPanel;
};

}  // namespace Poker::forms
