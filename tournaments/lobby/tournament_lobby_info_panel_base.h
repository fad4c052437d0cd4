#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/static.h"
#include "scl/timer.h"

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

// What the tournament lobby's small information panels (prize pool, entries, stacks, level,
// structure) share: one tournament, a table of named statics that the skin places ("st-cap-..."
// captions written once from the skin's strings, "st-..." values rewritten on every refresh),
// the refresh cycle (timer 1001 every second and the tournament's notifications 32 and 33) and
// the texts of the rows. The hosts (the lobby's status, prizes and levels tabs) create a panel
// through its factory and build it anew when the tournament's display state changes.
// CTournamentLobbyInfoPanelBaseImpl joins it to a back end. GUI thread.
class ITournamentLobbyInfoPanelBase
{
public:
    static constexpr int kRefreshTimerId = 1001;
    static constexpr int kRefreshIntervalMs = 1000;
    static constexpr std::int32_t kTournamentChanged = 32;
    static constexpr std::int32_t kTournamentDetails = 33;
    static constexpr std::int32_t kUnknownState = 'U';

    ITournamentLobbyInfoPanelBase(Poker::cdm::CClientDataModel* model, std::uint32_t tournamentId,
                                  const zad::base::CStringUtf8& nodePath);
    virtual ~ITournamentLobbyInfoPanelBase();
    ITournamentLobbyInfoPanelBase(const ITournamentLobbyInfoPanelBase&) = delete;
    ITournamentLobbyInfoPanelBase& operator=(const ITournamentLobbyInfoPanelBase&) = delete;

    // A static with pictures gets the width of its text (in its font, at most its design width);
    // a null static, one without pictures or with an empty text keeps its width.
    virtual void fitStaticToText(Poker::scl::IStatic* label);
    // Display state back to 'U', timer 1001 anew, and one refresh at once.
    virtual void startRefresh();
    virtual zad::base::CStringUtf8 getKeyPrefix() const = 0;
    // Re-reads the tournament and rewrites the rows.
    virtual void refreshValues() = 0;

    std::uint32_t tournamentId() const noexcept { return m_tournamentId; }
    // The node the host gave, empty for the default.
    const zad::base::CStringUtf8& nodePath() const noexcept { return m_nodePath; }
    // The host's node, else the panel's default node ("_xphone" on phones).
    zad::base::CStringUtf8 panelSkinNode() const;
    // The display state the panel was filled for; 'U' until the first refresh of a cycle.
    std::int32_t displayState() const noexcept { return m_displayState; }
    // The static of a control name, null before initDialog or for a name not in the table.
    Poker::scl::IStatic* control(const zad::base::CStringUtf8& name) const;
    // The control names in the order the panel listed them.
    const std::vector<zad::base::CStringUtf8>& controlNames() const noexcept { return m_names; }

    // ---- What the rows of the panels use ----
    Poker::cdm::CClientDataModel* model() const noexcept { return m_model; }
    // The tournament's record (a default one when not cached).
    Poker::CTournamentInfoEx tournamentRecord() const;
    // The common start of every refresh: the record, and the display state fixed once per cycle.
    Poker::CTournamentInfoEx beginRefresh();
    // The static's window when it is valid, else null.
    Poker::scl::IWindow* validWindow(const zad::base::CStringUtf8& name) const;
    void setText(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& text);
    void setVisible(const zad::base::CStringUtf8& name, bool visible);
    // The text set on the value, then value and caption shown exactly when it is not empty.
    void setShownText(const zad::base::CStringUtf8& value, const zad::base::CStringUtf8& caption,
                      const zad::base::CStringUtf8& text);
    // The text of "common-string.none-value"; a text or none.
    zad::base::CStringUtf8 noneText() const;
    zad::base::CStringUtf8 orNone(const zad::base::CStringUtf8& text) const;
    static zad::base::CStringUtf8 moneyText(std::int64_t amount, std::int32_t moneyType);
    static zad::base::CStringUtf8 chipsText(std::int64_t amount);
    zad::base::CStringUtf8 durationText(std::int64_t seconds) const;
    static zad::base::CStringUtf8 countText(std::uint32_t count);
    // The key's text with "%1" the signed a and "%2" the unsigned b.
    zad::base::CStringUtf8 stringWithIntUnsigned(const zad::base::CStringUtf8& key, std::int32_t a,
                                                 std::uint32_t b) const;
    // The re-buys and re-entries text of the prize pool and structure panels under the prefix's
    // "st-max-re-buy".
    zad::base::CStringUtf8 maxReBuyText(const Poker::CTournamentInfoEx& record) const;

    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual const Poker::gui::IPokerDialog& dialog() const = 0;
    virtual Poker::scl::IWindow& form() = 0;

protected:
    // The panel's own node when the host gives none, and its phone variant.
    virtual const char* defaultNode() const = 0;
    // The panel's caption: the skin text of the prefix and "caption".
    virtual zad::base::CStringUtf8 infoCaptionText() const;
    // Notifications 32 and 33 of the tournament refresh; panels add their own before these.
    virtual void handleInfoNotification(const Poker::cdm::CNotification& notification);

    // What the back-end instance runs from its overrides.
    void addControl(const char* name);
    void createStatics(std::int32_t kind);
    void setupInfoControls();
    void onInfoTimer();

private:
    Poker::cdm::CClientDataModel* m_model;
    const std::uint32_t m_tournamentId;
    const zad::base::CStringUtf8 m_nodePath;
    std::int32_t m_displayState = kUnknownState;
    std::vector<zad::base::CStringUtf8> m_names;
    std::unordered_map<zad::base::CStringUtf8, std::unique_ptr<Poker::scl::IStatic>> m_controls;
};

// An information panel on a back end: B is Poker::gui::CWidgetPokerPanel or
// Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentLobbyInfoPanelBaseImpl : public B, public ITournamentLobbyInfoPanelBase
{
public:
    CTournamentLobbyInfoPanelBaseImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                      std::uint32_t tournamentId, const zad::base::CStringUtf8& nodePath)
        : B(model, pump, nullptr, true), ITournamentLobbyInfoPanelBase(model, tournamentId, nodePath)
    {
    }

    Poker::gui::IPokerDialog& dialog() override { return *this; }
    const Poker::gui::IPokerDialog& dialog() const override { return *this; }
    Poker::scl::IWindow& form() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return panelSkinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return panelSkinNode(); }
    zad::base::CStringUtf8 getCaptionText() const override { return infoCaptionText(); }
    void initDialog() override
    {
        createStatics(B::kind());
        B::initDialog();
        startRefresh();
    }
    void setupControls() override
    {
        B::setupControls();
        setupInfoControls();
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (timer != nullptr && timer->id() == kRefreshTimerId)
            zad::base::callGuarded("ITournamentLobbyInfoPanelBase::onTimer", [&] { onInfoTimer(); });
        B::onTimer(timer);
    }

protected:
    // The framework drops notifications once the window is gone.
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("ITournamentLobbyInfoPanelBase::handleNotification",
                               [&] { handleInfoNotification(notification); });
        B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
