#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/static.h"

namespace Poker
{
class CTournamentInfoEx;
}

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The status tab of the tournament lobby: the tournament's comment in a label and four hosted
// information panels (prize pool, entries, level, stacks), built for the tournament's display
// state and placed by the skin's "*-pos[atTop=true|false]" nodes; the at-top form is used while
// an announced tournament shows a comment. The tabbed panel creates it with its node followed by
// "/status_panel". Kind 0 builds the Qt Widgets tab, kind 1 the Qt Quick one, any other kind
// null. GUI thread.
class ITournamentLobbyStatusPanel
{
public:
    static constexpr std::int32_t kTournamentChanged = 32;

    static ITournamentLobbyStatusPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump,
                                                       std::uint32_t tournamentId,
                                                       const zad::base::CStringUtf8& nodeName);

    ITournamentLobbyStatusPanel(std::uint32_t id, const zad::base::CStringUtf8& node);
    virtual ~ITournamentLobbyStatusPanel();
    ITournamentLobbyStatusPanel(const ITournamentLobbyStatusPanel&) = delete;
    ITournamentLobbyStatusPanel& operator=(const ITournamentLobbyStatusPanel&) = delete;

    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::scl::IWindow& window() = 0;

    // The node given at creation, else "/tournamentstatuspanel" ("_xphone" on phones).
    zad::base::CStringUtf8 statusNodeName() const;
    // The comment label laid out again when its at-top form changed, then its text and tip.
    void updateComment();
    // The four panels in the order prize pool, entries, level, stacks.
    void updateInfoPanels(bool updateSizes);
    // One panel: built anew for a changed display state, then placed and shown.
    void updateInfoPanel(Poker::gui::IPokerPanel*& panel, const char* name, const char* positionName,
                         bool updateSizes);
    // The panel moved to "<node>/<positionName>[atTop=...]" when the skin has it.
    void positionInfoPanel(const char* positionName, Poker::gui::IPokerPanel* panel);
    void destroyInfoPanels();

    const std::uint32_t tournamentId;
    const zad::base::CStringUtf8 nodeName;
    bool commentAtTop = false;
    std::unique_ptr<Poker::scl::IStatic> commentLabel;
    Poker::gui::IPokerPanel* prizePoolPanel = nullptr;
    Poker::gui::IPokerPanel* entriesPanel = nullptr;
    Poker::gui::IPokerPanel* levelPanel = nullptr;
    Poker::gui::IPokerPanel* stacksPanel = nullptr;

protected:
    // The comment of the tournament; the lobby's records carry none, so it is empty.
    virtual zad::base::CStringUtf8 tournamentComment(const Poker::CTournamentInfoEx& record) const;
    void initStatus();
    void handleStatusNotification(const Poker::cdm::CNotification& notification);

private:
    std::int32_t backEndKind();
};

// The tab on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentLobbyStatusPanelImpl : public B, public ITournamentLobbyStatusPanel
{
public:
    CTournamentLobbyStatusPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    std::uint32_t id, const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), ITournamentLobbyStatusPanel(id, node)
    {
        commentLabel.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
    }

    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::scl::IWindow& window() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return statusNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return statusNodeName(); }
    void initDialog() override
    {
        B::initDialog();
        initStatus();
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("ITournamentLobbyStatusPanel::onClose", [&] { destroyInfoPanels(); });
        B::onClose(result);
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("ITournamentLobbyStatusPanel::handleNotification",
                               [&] { handleStatusNotification(notification); });
        B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
