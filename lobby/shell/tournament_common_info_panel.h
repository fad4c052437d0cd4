#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/static.h"

namespace Poker
{
class CTournamentInfo;
class CTournamentInfoEx;
}  // namespace Poker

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

// The display state of a tournament that the tournament lobby picks its skin nodes by: 'A', 'C'
// and 'D' as they are, 'G' for registering and seating, 'L' for running with late registration
// open, 'R' for running, 'U' for anything else.
std::int32_t tournamentDisplayState(const Poker::CTournamentInfo& tournament);
// "[state=X]" for the six display states above, the empty text for any other letter.
zad::base::CStringUtf8 tournamentStateSelector(std::int32_t displayState);

// The head block of a tournament lobby: id, name, display state, tag and style label, game and
// buy-in, the start and late-registration countdowns, the times, chips, prize pool, bounty,
// players, paid places, the three counts and the server's clock. Redrawn every second (timer
// 1001) and when the data model reports a change of its tournament (32, 33). Its node is the
// creator's (chosen by the display state), else "/tournamentinfopanel" ("_xphone" on phones).
// All of its logic is here; CTournamentCommonInfoPanelImpl joins it to a back end. GUI thread.
class ITournamentCommonInfoPanel
{
public:
    static constexpr int kClockTimerId = 1001;
    static constexpr int kClockIntervalMs = 1000;
    static constexpr std::int32_t kTournamentChanged = 32;
    static constexpr std::int32_t kTournamentDetails = 33;
    static constexpr std::int32_t kUnknownState = 'U';

    // The labels, in the order they are created (and deleted backwards).
    enum Label : std::size_t
    {
        kId,
        kGame,
        kBuyInLine,
        kName,
        kState,
        kTag,
        kStyleLabel,
        kStartLeft,
        kLateRegLeft,
        kTables,
        kTablesCaption,
        kOnline,
        kOnlineCaption,
        kSeated,
        kSeatedCaption,
        kTimeCaption,
        kTime,
        kChipsCaption,
        kChips,
        kStatusCaption,
        kStatus,
        kComment,
        kRegStartCaption,
        kRegStart,
        kStartCaption,
        kStart,
        kStartedCaption,
        kStarted,
        kRunningTimeCaption,
        kRunningTime,
        kEndedCaption,
        kEnded,
        kTotalTimeCaption,
        kTotalTime,
        kGameTypeCaption,
        kGameType,
        kBuyInCaption,
        kBuyIn,
        kPrizePoolCaption,
        kPrizePool,
        kLateRegCaption,
        kLateReg,
        kBountyCaption,
        kBounty,
        kPlayersCaption,
        kPlayers,
        kPlacesPaidCaption,
        kPlacesPaid,
        kLabelCount
    };

    // Kind 0 makes the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null. An empty
    // node selects the default node. The creator places it with the framework's createPanel and
    // deletes it through this interface.
    static ITournamentCommonInfoPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                      Poker::cc::INotificationFeed* pump, std::uint32_t tournamentId,
                                                      const zad::base::CStringUtf8& node);

    ITournamentCommonInfoPanel(Poker::cdm::CClientDataModel* model, std::uint32_t tournamentId,
                               const zad::base::CStringUtf8& node);
    virtual ~ITournamentCommonInfoPanel();
    ITournamentCommonInfoPanel(const ITournamentCommonInfoPanel&) = delete;
    ITournamentCommonInfoPanel& operator=(const ITournamentCommonInfoPanel&) = delete;

    // Nothing for the current id; another id is shown at once when the window exists.
    virtual void setTournamentId(std::uint32_t id);
    // State letter back to 'U', the clock timer anew, and one tick at once.
    virtual void restart();
    // Every value label from a fresh copy of the record, then the counts.
    virtual void updateInfo();
    virtual void updateCounts();
    // Moves the state label behind the text of the name label.
    virtual void placeStateLabel();

    std::uint32_t tournamentId() const noexcept { return m_tournamentId; }
    // The display state of the last update, 'U' until the first one after a restart.
    std::int32_t stateLetter() const noexcept { return m_stateLetter; }
    // The panel node: the creator's, else the default.
    zad::base::CStringUtf8 skinNode() const;
    Poker::scl::IStatic* label(Label which) const { return m_labels[which].get(); }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::scl::IWindow& form() = 0;

    // What the back end's overrides run.
    void createLabels(std::int32_t kind);
    void setupPanelControls();
    void onClockTick();
    void handlePanelNotification(const Poker::cdm::CNotification& notification);

private:
    // The room's time now: the client's UTC clock moved back by the offset the room's
    // configuration gave. The tournament's dates are the room's, so its countdowns run on it.
    zad::base::CStringUtf8 serverNow() const;
    zad::base::CStringUtf8 buyInLine(const Poker::CTournamentInfoEx& record);
    zad::base::CStringUtf8 lateRegistrationLeft(const Poker::CTournamentInfoEx& record,
                                                const zad::base::CStringUtf8& now);
    void setText(Label which, const zad::base::CStringUtf8& text);
    // The value and its caption are shown exactly when the text is not empty.
    void setShownText(Label value, Label caption, const zad::base::CStringUtf8& text);
    void showLabel(Label which, bool shown);
    bool exists(Label which) const;

    Poker::cdm::CClientDataModel* m_model;
    std::uint32_t m_tournamentId;
    std::int32_t m_stateLetter = kUnknownState;
    zad::base::CStringUtf8 m_node;
    std::array<std::unique_ptr<Poker::scl::IStatic>, kLabelCount> m_labels;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentCommonInfoPanelImpl : public B, public ITournamentCommonInfoPanel
{
public:
    CTournamentCommonInfoPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                   std::uint32_t tournamentId, const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), ITournamentCommonInfoPanel(model, tournamentId, node)
    {
        createLabels(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return skinNode(); }
    void initDialog() override
    {
        B::initDialog();
        restart();
    }
    void setupControls() override
    {
        B::setupControls();
        setupPanelControls();
    }
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override
    {
        B::formSizeChanged(oldSize, newSize);
        zad::base::callGuarded("ITournamentCommonInfoPanel::formSizeChanged", [&] { placeStateLabel(); });
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (timer != nullptr && timer->id() == kClockTimerId)
            zad::base::callGuarded("ITournamentCommonInfoPanel::onTimer", [&] { onClockTick(); });
        B::onTimer(timer);
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::scl::IWindow& form() override { return *this; }
    // The framework drops notifications once the window is gone.
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("ITournamentCommonInfoPanel::handleNotification",
                               [&] { handlePanelNotification(notification); });
        B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
