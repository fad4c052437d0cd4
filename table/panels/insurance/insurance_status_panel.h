#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "scl/progress_bar.h"
#include "scl/static.h"
#include "scl/timer.h"

namespace Poker
{
class CClientGameState;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CGameDataHelperBase;
class CPokerDialogsHolder;
class CTableSkinsManager;
}  // namespace Poker::gui

namespace Poker::forms
{

// What the players at an insurance table do with their offers, one line per other player
// ("deciding", "decided", "declined"), and a progress bar counting the insurance pause down. It
// has no buttons and sends nothing. The table window keeps it and feeds it after every game state
// (updateInsuranceStatus). Its skin is the table skin of its table. GUI thread.
class IInsuranceStatusPanel
{
public:
    static constexpr std::int32_t kTimerId = 111;
    static constexpr std::int32_t kTimerMs = 1000;
    // The progress bar's skin flags.
    static constexpr std::uint32_t kProgressFlags = 64;

    // Kind 0 the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    static IInsuranceStatusPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                 Poker::cc::INotificationFeed* notificationSource,
                                                 Poker::gui::CPokerDialogsHolder* dialogsHolder,
                                                 Poker::gui::CGameDataHelperBase* gameDataHelper,
                                                 std::int32_t layoutOrientation);

    explicit IInsuranceStatusPanel(Poker::gui::CGameDataHelperBase* gameDataHelper);
    virtual ~IInsuranceStatusPanel();

    // Appends the line of a player in insurance state 1 (deciding), 2 (decided) or 3 (declined);
    // any other state adds nothing.
    void addNotification(const zad::base::CStringUtf8& name, std::uint32_t state);
    void clearNotifications();
    // The bar shows the seconds and goes down by one a second to 0.
    void startCountdown(std::int32_t seconds);
    void stopCountdown();

    // "/insurance_status_panel", "_vertical" in portrait when the skin has it, "_xphone" in the
    // phone layout.
    zad::base::CStringUtf8 skinNode();
    // 1 portrait, anything else landscape; read when the skin is set up.
    void setLayoutOrientation(std::int32_t orientation) noexcept { m_orientation = orientation; }
    std::int32_t layoutOrientation() const noexcept { return m_orientation; }
    Poker::scl::IStatic* logo() const { return m_logo.get(); }
    Poker::scl::IStatic* text() const { return m_text.get(); }
    Poker::scl::IProgressBar* progress() const { return m_progress.get(); }
    bool isTextValid() const;
    bool isProgressValid() const;
    // The table's skin: the manager of the table, else the default one; null without either.
    Poker::gui::CTableSkinsManager* tableSkins() const;
    Poker::gui::CResLoader* tableResLoader() const;
    CStringBundleHolder* tableSkinStrings() const;

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;

    void createControls(std::int32_t kind);
    void setupStatusControls();
    void onCountdownTimer();

    Poker::gui::CGameDataHelperBase* m_gameDataHelper;
    std::int32_t m_orientation = 0;
    std::unique_ptr<Poker::scl::IStatic> m_logo;
    std::unique_ptr<Poker::scl::IStatic> m_text;
    std::unique_ptr<Poker::scl::IProgressBar> m_progress;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CInsuranceStatusPanelImpl : public B, public IInsuranceStatusPanel
{
public:
    CInsuranceStatusPanelImpl(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* notificationSource,
                              Poker::gui::CPokerDialogsHolder* dialogsHolder,
                              Poker::gui::CGameDataHelperBase* gameDataHelper)
        : B(dataModel, notificationSource, dialogsHolder, true), IInsuranceStatusPanel(gameDataHelper)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CInsuranceStatusPanelImpl*>(this)->skinNode();
    }
    zad::base::CStringUtf8 getDialogId() const override { return "insurance_status_panel"; }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return this->getString("dlg.insurance-status.caption");
    }
    Poker::gui::CResLoader& getResLoader() override
    {
        Poker::gui::CResLoader* loader = tableResLoader();
        return loader != nullptr ? *loader : B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        CStringBundleHolder* strings = tableSkinStrings();
        return strings != nullptr ? *strings : B::getSkinStrings();
    }
    void setupControls() override
    {
        B::setupControls();
        setupStatusControls();
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (timer != nullptr && timer->id() == kTimerId)
            zad::base::callGuarded("IInsuranceStatusPanel::onTimer", [&] { onCountdownTimer(); });
        B::onTimer(timer);
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
};

// What the table window shows of a game state of an insurance table: the other seats in an
// insurance state, whether the panel shows and whether its countdown runs.
struct CInsuranceStatusView
{
    struct Line
    {
        zad::base::CStringUtf8 name;
        std::uint32_t state = 0;
    };
    bool shown = false;
    bool countdown = false;
    std::int32_t seconds = 0;
    std::vector<Line> lines;
};

// The table flags' insurance bit.
constexpr std::uint32_t kInsuranceTableFlag = 0x4000;

// The view of a game state; nothing shows on a table without the insurance bit.
CInsuranceStatusView insuranceStatusView(const Poker::CClientGameState& state, std::uint32_t tableFlags);

// The table window's part after every game state of its table: shows or hides the panel, starts
// or stops its countdown and rewrites its lines. Does nothing on a table without the insurance bit.
void updateInsuranceStatus(IInsuranceStatusPanel& panel, const Poker::CClientGameState& state,
                           std::uint32_t tableFlags);

}  // namespace Poker::forms
