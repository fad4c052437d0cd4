#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/timer.h"

namespace Poker::gui
{
class CGameDataHelperBase;
}

namespace Poker::forms
{

// The greeting a cash table shows when the client has just sat down: "welcome, <name>" over a
// text background, gone after the skin's "timeout" (3 s by default), by its close button or by a
// press outside the text. Made by the table window (its seat-taken handler), which keeps it in
// its panel list; its skin is the table window's. GUI thread.
class ITableWelcomePanel : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kTimerId = 6398;
    static constexpr std::int32_t kDefaultTimeoutMs = 3000;

    // The owner's kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other. The
    // owner and its game data outlive the panel.
    static ITableWelcomePanel* createInstance(Poker::gui::IPokerDialog& owner,
                                              const Poker::gui::CGameDataHelperBase* gameData);

    ITableWelcomePanel(Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData);
    ~ITableWelcomePanel() override;

    // The close button (and any button) hides the panel with its control id.
    void onClick(Poker::scl::IButton* button) override;

    std::int32_t timeoutMs() const noexcept { return m_timeoutMs; }
    Poker::scl::IStatic* message() const { return m_message.get(); }
    Poker::scl::IStatic* textBackground() const { return m_textBackground.get(); }
    Poker::scl::IButton* closeButton() const { return m_btnClose.get(); }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual void hideSelf(std::int32_t result) = 0;
    zad::base::CStringUtf8 skinNode() const;
    void createControls(std::int32_t kind);
    void setupWelcomeControls();
    // The greeting with the seated player's name; the skin's text when the client has no seat.
    void fillMessage();
    // A press outside the text background hides the panel; true when handled.
    bool handlePress(const Poker::scl::CPoint& point);

    Poker::gui::IPokerDialog& m_owner;
    const Poker::gui::CGameDataHelperBase* m_gameData;
    std::int32_t m_timeoutMs = kDefaultTimeoutMs;
    std::unique_ptr<Poker::scl::IStatic> m_textBackground;
    std::unique_ptr<Poker::scl::IStatic> m_message;
    std::unique_ptr<Poker::scl::IButton> m_btnClose;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableWelcomePanelImpl : public B, public ITableWelcomePanel
{
public:
    CTableWelcomePanelImpl(Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData)
        // The owner holds the panel: its closing takes it off the owner's panel list.
        : B(owner.sink().dataModel(), owner.sink().pump(), dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&owner),
            true),
          ITableWelcomePanel(owner, gameData)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return "table_welcome_panel"; }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return this->getString("dlg.table-welcome-panel.caption");
    }
    Poker::gui::CResLoader& getResLoader() override { return m_owner.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner.getSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupWelcomeControls();
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("ITableWelcomePanel::initDialog", [&] { fillMessage(); });
        this->setTimer(kTimerId, m_timeoutMs, false);
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        const bool ours = timer != nullptr && timer->id() == kTimerId;
        B::onTimer(timer);
        if (ours)
            this->hidePanel(0);
    }
    void onMouseDown(const Poker::scl::CPoint& point, bool left, bool right) override
    {
        if (!handlePress(point))
            B::onMouseDown(point, left, right);
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void hideSelf(std::int32_t result) override { this->hidePanel(result); }
};

}  // namespace Poker::forms
