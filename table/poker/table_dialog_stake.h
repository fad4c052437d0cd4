/*
 * Connects one table window to the stake controls library. The source answers the library's
 * questions from the window's current game data, the owner hands it the window's surroundings, and
 * CTableStakeControls drives the panel on the window's behalf, while CTableBetPresets sends clicks
 * on the table's preset buttons to that panel's controls. All of them refer back to the same
 * window, which has to outlive them. A pop-up panel can vanish with its window, so actions go
 * through controls(), which may place or rebuild it, while plain queries use container(), which
 * does not.
 */
#pragma once

// The poker window's stake controls and bet preset buttons on the stake controls library: the
// window as the controls' owner and source, and the two objects its factories make. Included by
// table_dialog_stake.cpp and the window's tests only.

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "app/game_options_holder.h"
#include "base/logging/logger.h"
#include "config/core/game_parameters.h"
#include "config/currency_cache.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_funds.h"
#include "table/panels/stake/change_cash_buttons_group.h"
#include "table/panels/stake/stake_controls_owner.h"
#include "table/panels/stake/stake_source.h"
#include "table/panels/stake/stake_state.h"
#include "table/panels/stake/table_stake_controls_container.h"
#include "table/panels/stake/table_stake_controls_panel.h"
#include "table/poker/table_dialog.h"
#include "table/poker/table_stake_panel.h"
#include "utils/skinned/display_amounts.h"

namespace Poker::forms
{


// Null counts as not valid, so the result of a failed cast can be passed in directly.
inline bool stakeWindowValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The window's own copy of the player's table options.
inline const Poker::gui::CGameOptionsHolder* stakeOptionsOf(const ITableDialog& window)
{
    // A cross cast: ITableDialog itself need not be an options holder, only the real window class.
    // The result may be null, and each caller has its own fallback for that.
    return dynamic_cast<const Poker::gui::CGameOptionsHolder*>(&window);
}

// What the stake controls read of the window's table: the client's limits in the drawn game
// state, the blinds, the presets from the window's options and the table's money texts.
class CTableStakeSource final : public IStakeSource
{
public:
    // Keeps only the reference and no values. Each call asks the window for its helper again, so
    // answers follow a change of game data; without a helper they fall back to neutral values.
    explicit CTableStakeSource(ITableDialog& window) : m_window(window) {}

    // Limits come from the client's drawn state together with the table's pot type. No helper
    // gives default limits.
    CStakeLimits stakeLimits() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        if (helper == nullptr)
            return CStakeLimits();
        return stakeLimitsOf(helper->clientGameState(), helper->tableInfo().m_potType);
    }
    std::int64_t stakeBigBlind() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        return helper != nullptr ? helper->bigBlind() : 0;
    }
    // The namespace has to be written out: inside the class the plain name would find this method
    // instead of the free function.
    bool isPostFlop() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        return helper != nullptr &&
               Poker::forms::isPostFlop(helper->clientGameState(), helper->gameParameters().boardCardsBeforeFlop());
    }
    // Either sign is enough, the table's ante type 'D' or the game type 'K'.
    bool isAnteGame() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        return helper != nullptr &&
               (helper->tableInfo().m_gameAnteType == 'D' || helper->gameParameters().gameType() == 'K');
    }
    // Returns a reference, so the fallback must outlive the call; that is why the empty holder is
    // static. Both sides of the choice are const objects, so no temporary copy is made whose
    // presets would dangle.
    const Poker::gui::CBetPresets& betPresets() const override
    {
        static const Poker::gui::CGameOptionsHolder none;
        const Poker::gui::CGameOptionsHolder* options = stakeOptionsOf(m_window);
        return (options != nullptr ? *options : none).getBetPresets();
    }
    zad::base::CStringUtf8 formatPresetAmount(std::int64_t amount) const override { return captionAmountText(amount); }

    // Carries two sets of blinds: those of the game parameters and those the helper reports for
    // the current level. Both are passed on because the slider's step is worked out by the
    // receiver, not here.
    CSliderStepSource sliderStepSource() const override
    {
        CSliderStepSource step;
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        if (helper == nullptr)
            return step;
        const Poker::CGameParameters& game = helper->gameParameters();
        const Poker::CTableInfoPermanent& table = helper->tableInfo();
        step.smallBlind = game.smallBlind();
        step.bigBlind = game.bigBlind();
        step.smallBet = game.smallBet();
        step.tournament = table.m_tour != 0;
        step.levelSmallBlind = helper->smallBlind();
        step.levelBigBlind = helper->bigBlind();
        step.gameType = static_cast<char>(game.gameType());
        step.anteType = static_cast<char>(table.m_gameAnteType);
        const Poker::gui::CGameOptionsHolder* options = stakeOptionsOf(m_window);
        // Without an options holder the step is not tied to the big blind.
        step.stepEqualsBigBlind = options != nullptr && options->getRatesSliderWheelStepEqualBB();
        return step;
    }
    // Decides the unit of the edit's text, so editAmountText and whoever reads the typed value
    // back have to rely on this same answer.
    bool amountsInBigBlinds() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        return helper != nullptr && Poker::gui::isFundsInBigBlindsApplicable(helper->tableInfo());
    }
    bool isTournament() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        return helper != nullptr && helper->tableInfo().m_tour != 0;
    }
    // Tournament values pass through unchanged. Cash values are turned from the displayed currency
    // into the table's amounts by money type, and the result is handed back as a double.
    double displayToTableMoney(double value) const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        if (helper == nullptr || isTournament())
            return value;
        return static_cast<double>(Poker::utils::displayValueToAmount(value, helper->tableInfo().m_moneyType));
    }
    // Text for the edit field: big blinds where that display applies, otherwise the display
    // currency. With no helper it is the bare number, so 1500 reads "1500".
    zad::base::CStringUtf8 editAmountText(std::int64_t total) const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        if (helper == nullptr)
            return zad::base::CStringUtf8(std::to_string(total).c_str());
        if (amountsInBigBlinds())
            return Poker::gui::formatFundsInBigBlinds(total, helper->bigBlind(), false);
        return Poker::utils::formatAmountInDisplayCurrency(total, helper->tableInfo().m_moneyType);
    }
    // Text for captions, which uses the table's own money format rather than the edit's. The
    // preset buttons get the same text through formatPresetAmount.
    zad::base::CStringUtf8 captionAmountText(std::int64_t total) const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        if (helper == nullptr)
            return zad::base::CStringUtf8(std::to_string(total).c_str());
        return Poker::gui::formatTableFunds(total, helper->tableInfo(), helper->bigBlind(), true);
    }
    // The display currency's format wins over the table currency's when there is a data model. An
    // empty format is replaced by "%1", so the caller always gets a pattern with a place for the
    // amount.
    zad::base::CStringUtf8 moneyFormat() const override
    {
        const Poker::CCurrencyInfo currency = tableCurrency();
        const Poker::cdm::CClientDataModel* model = dataModel();
        const zad::base::CStringUtf8 format =
            model != nullptr ? model->getDisplayCurrency(currency).format() : currency.format();
        return format.empty() ? zad::base::CStringUtf8("%1") : format;
    }
    // A default currency stands for a missing helper or data model; moneyFormat relies on that and
    // needs no test of its own.
    Poker::CCurrencyInfo tableCurrency() const override
    {
        Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        if (helper == nullptr || helper->dataModel() == nullptr)
            return Poker::CCurrencyInfo();
        return helper->dataModel()->currencies().currencyByMoneyType(helper->tableInfo().m_moneyType);
    }
    const Poker::cdm::CClientDataModel* dataModel() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        return helper != nullptr ? helper->dataModel() : nullptr;
    }
    // Zero without game data. Together with roundNumber it tells one betting round from another.
    std::uint32_t gameId() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        return helper != nullptr ? helper->clientGameState().gameId : 0;
    }
    std::uint32_t roundNumber() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        return helper != nullptr ? helper->clientGameState().roundN : 0;
    }

private:
    ITableDialog& m_window;
};

// The window as the owner of its stake controls panel: back end, data model, pump, skin,
// layout, the stake source and options; the slider's moves also reach the window.
class CTableStakeOwner final : public IStakeControlsOwner
{
public:
    // The source is a member built on the same window, so it lives exactly as long as this owner
    // does.
    explicit CTableStakeOwner(ITableDialog& window) : m_window(window), m_source(window) {}

    // The kind is a property of the real window class, reached by a cast; -1 tells the library
    // that there is none.
    std::int32_t stakeWindowKind() const override
    {
        const auto* window = dynamic_cast<const Poker::scl::IWindow*>(&m_window);
        return window != nullptr ? static_cast<std::int32_t>(window->kind()) : -1;
    }
    // Taken from the dialog's sink and not from the game data helper, so it does not depend on a
    // helper being there.
    Poker::cdm::CClientDataModel* stakeDataModel() override
    {
        Poker::gui::IPokerDialog* dialog = m_window.pokerDialog();
        return dialog != nullptr ? dialog->sink().dataModel() : nullptr;
    }
    Poker::cc::INotificationFeed* stakeNotificationFeed() override
    {
        Poker::gui::IPokerDialog* dialog = m_window.pokerDialog();
        return dialog != nullptr ? dialog->sink().pump() : nullptr;
    }
    Poker::gui::CPokerDialogsHolder* stakeDialogsHolder() override
    {
        return dynamic_cast<ITableDialogCommon*>(&m_window);
    }
    // This and the next getter return references and cannot report a missing dialog. The window
    // must have one for as long as the panel may ask; createStakeControls tests this before it
    // makes the controls.
    Poker::gui::CResLoader& tableResLoader() override { return m_window.pokerDialog()->getResLoader(); }
    CStringBundleHolder& tableSkinStrings() override { return m_window.pokerDialog()->getSkinStrings(); }
    // Zero is the answer when the window is not a form.
    std::int32_t tableLayoutOrientation() const override
    {
        const auto* form = dynamic_cast<const Poker::scl::IForm*>(&m_window);
        return form != nullptr ? form->orientation() : 0;
    }
    bool isPhoneIdiom() const override
    {
        const Poker::gui::CGameDataHelperBase* helper = m_window.gameDataHelper();
        return helper != nullptr && helper->isPhoneLayout();
    }
    // Points into this object, so the library must not keep it longer than the owner.
    const IStakeSource* stakeSource() const override { return &m_source; }
    CStakeControlsOptions stakeOptions() const override { return tableStakeOptions(m_window); }
    Poker::scl::IEditEvents* stakeEditEvents() override { return nullptr; }
    Poker::scl::ITrackBarEvents* stakeSliderEvents() override { return &m_window; }

    // Static, because controls() also needs the options while it places a pop-up. They are read
    // afresh on each call, so a changed setting counts from the next use; missing configuration or
    // options leave the defaults.
    static CStakeControlsOptions tableStakeOptions(ITableDialog& window)
    {
        CStakeControlsOptions options;
        if (const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance())
        {
            options.useChangeCashButtons = config->useChangeCashButtons();
            options.useChangeCashButtonsOnTable = config->useChangeCashButtonsOnTable();
        }
        if (const Poker::gui::CGameOptionsHolder* holder = stakeOptionsOf(window))
            options.showSliderButtons = holder->getShowRatesSliderButtons();
        return options;
    }

private:
    ITableDialog& m_window;
    CTableStakeSource m_source;
};

// The window's stake controls on the library's panel: in mode 0 the panel is never shown and its
// controls are bound on the window's own node; in mode 1 it is the "/stake_controls" pop-up.
class CTableStakeControls final : public ITableStakePanel
{
public:
    // The panel may fail to come up. The constructor does not report this, so the maker has to ask
    // valid() afterwards, as createStakeControls does.
    CTableStakeControls(ITableDialog& window, bool inPanel) : m_window(window), m_owner(window), m_inPanel(inPanel)
    {
        makePanel();
    }
    ~CTableStakeControls() override { dropPanel(); }
    // The panel is owned through raw pointers, so a copy would end in deleting it twice.
    CTableStakeControls(const CTableStakeControls&) = delete;
    CTableStakeControls& operator=(const CTableStakeControls&) = delete;

    // The panel can be destroyed from outside, which leaves the stored pointer dangling. The alive
    // test therefore comes before any use of m_panel or m_pokerPanel.
    bool valid() const { return m_pokerPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_pokerPanel); }
    // Returns the controls only if the panel exists now. Asking has no side effect, which is why
    // the queries below use it rather than controls().
    CTableStakeControlsContainer* container() const { return valid() ? &m_panel->stakeControls() : nullptr; }

    bool isShown() const override { return container() != nullptr && container()->isShown(); }
    bool inUse() const override { return container() != nullptr && container()->inUse(); }
    bool inPanel() const override { return m_inPanel; }
    std::int64_t currentAmount() const override { return container() != nullptr ? container()->amount() : 0; }
    std::pair<std::int32_t, std::int32_t> sliderRange() const override
    {
        return container() != nullptr ? container()->sliderRange() : std::pair<std::int32_t, std::int32_t>{0, 0};
    }
    // Null in mode 0, where the panel exists but is only a carrier for controls bound on the
    // window's node.
    Poker::gui::IPokerPanel* panel() override { return m_inPanel && valid() ? m_pokerPanel : nullptr; }
    // Both results are reset first, so a missing dialog reads as no node. A vertical node alone
    // satisfies only formKind 1: for kind 0 it gives hasNode false with hasVertical true.
    void stakeNode(std::int32_t formKind, bool& hasNode, bool& hasVertical) const override
    {
        hasNode = false;
        hasVertical = false;
        Poker::gui::IPokerDialog* dialog = m_window.pokerDialog();
        if (dialog == nullptr)
            return;
        bool plain = false;
        bool vertical = false;
        ITableStakeControlsPanel::stakeControlsNodeName(dialog->getResLoader(), m_owner.tableLayoutOrientation(),
                                                        m_owner.isPhoneIdiom(), plain, vertical);
        hasNode = plain || (formKind == 1 && vertical);
        hasVertical = vertical;
    }
    void loadStakeControls(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& root) override
    {
        Poker::gui::IPokerDialog* dialog = m_window.pokerDialog();
        auto* form = dynamic_cast<Poker::scl::IWindow*>(&m_window);
        // A skin without the controls on the window's node leaves them unbound (never shown)
        // rather than failing the window's set-up.
        if (controls() != nullptr && dialog != nullptr && stakeWindowValid(form) &&
            loader.hasNode(root + "/cash_edit"))
            controls()->setupControls(loader, root, form, *dialog);
    }
    // Puts off the placing of a pop-up until controls() is first called. It has no effect in mode
    // 0 or without a live panel.
    void placeWhenFirstUsed() override { m_placeLater = m_inPanel && valid(); }
    void applyBetPresetSettings() override
    {
        // A panel placed later loads them then.
        if (CTableStakeControlsContainer* live = usedControls())
            live->loadPresetKinds();
    }
    // The test itself may place or rebuild the pop-up. The second call then finds it ready and
    // returns the same controls; the other actions below follow this pattern.
    void setAmountText(std::int64_t amount, std::int64_t extra) override
    {
        if (controls() != nullptr)
            controls()->setAmount(amount, extra);
    }
    void setSliderRange(const std::pair<std::int32_t, std::int32_t>& range) override
    {
        if (controls() != nullptr)
            controls()->setSliderRange(range);
    }
    void syncSliderToAmount() override
    {
        if (controls() != nullptr)
            controls()->syncSliderToAmount();
    }
    // Showing may place the pop-up, hiding must not: a panel still waiting for its first use has
    // nothing to hide.
    void setControlsVisible(bool visible) override
    {
        if (CTableStakeControlsContainer* live = visible ? controls() : usedControls())
            live->showControls(visible);
    }
    // Closes only a pop-up whose window still stands. In mode 0 there is no window of its own to
    // close.
    void finishQuickStakePanel() override
    {
        if (m_inPanel && valid() && stakeWindowValid(m_pokerPanel->panelWindow()))
            m_panel->closePanel();
    }
    // Follows the flag set by setShowFlag and cleared by closeControls, not the state of the edit
    // itself.
    bool amountEditing() const override { return m_showFlag; }
    // Does nothing for controls inside the window. For a pop-up, controls() goes first so that the
    // panel is placed by the time it gets the action.
    void openForAction(std::int32_t action) override
    {
        if (m_inPanel && controls() != nullptr)
            m_panel->setAction(action);
    }
    void focusInput(bool toEdit) override
    {
        if (controls() != nullptr)
            controls()->focusInput(toEdit);
    }
    // Keeps the slider's position beside the amount, so that both can be put back; controls
    // without a slider store 0.
    void rememberAmount(std::uint32_t gameId, std::uint32_t round) override
    {
        CTableStakeControlsContainer* live = controls();
        if (live == nullptr)
            return;
        m_remembered = CRemembered{true, gameId, round, live->amount(),
                                   live->slider() != nullptr ? live->slider()->value() : 0};
    }
    bool showFlag() const override { return m_showFlag; }
    // The flag is stored before controls() is called, because a pop-up placed during that call
    // takes its in-use state from the flag. Switching off leaves a waiting panel unplaced.
    void setShowFlag(bool on) override
    {
        m_showFlag = on;
        if (CTableStakeControlsContainer* live = on ? controls() : usedControls())
            live->setInUse(on);
    }
    // Null takes the button away, which a panel not yet placed does not need; a real button may
    // bring the panel up.
    void setBetButton(Poker::scl::IButton* button) override
    {
        if (CTableStakeControlsContainer* live = button != nullptr ? controls() : usedControls())
            live->setBetButton(button);
    }
    void setupSlider(std::int64_t amount) override
    {
        if (controls() != nullptr)
            controls()->prepareSlider(amount);
    }
    // Valid only for the very round it was stored in. An amount kept for game 7, round 1 is
    // refused for game 7, round 2, and then the output argument is left untouched.
    bool rememberedAmount(std::uint32_t gameId, std::uint32_t round, std::int64_t& amount) const override
    {
        if (!m_remembered.held || m_remembered.gameId != gameId || m_remembered.round != round)
            return false;
        amount = m_remembered.amount;
        return true;
    }
    void clearRememberedAmount() override { m_remembered = CRemembered(); }
    // Does not check the game or the round, so rememberedAmount has to be asked first. After
    // clearRememberedAmount the record holds zeros, and those would be written.
    void restoreRememberedAmount() override
    {
        CTableStakeControlsContainer* live = controls();
        if (live == nullptr)
            return;
        live->setAmount(m_remembered.amount, 0);
        if (live->slider() != nullptr)
            live->slider()->setValue(m_remembered.sliderPosition);
    }
    void resetCashEditSelection() override
    {
        if (controls() != nullptr)
            controls()->moveCursorToEnd();
    }
    void stepSliderUp(std::int32_t n) override
    {
        if (controls() != nullptr)
            controls()->stepSliderUp(n);
    }
    void stepSliderDown(std::int32_t n) override
    {
        if (controls() != nullptr)
            controls()->stepSliderDown(n);
    }
    void markPresetsDirty() override
    {
        if (CTableStakeControlsContainer* live = usedControls())
            live->markPresetsDirty();
    }
    // All three must hold: a live edit, enabled and not hidden. No pop-up is made just to answer.
    bool amountEditUsable() const override
    {
        const Poker::scl::IWindow* edit = editWindow();
        return edit != nullptr && edit->isEnabled() && !edit->isHidden();
    }
    bool amountEditHasFocus() const override
    {
        const Poker::scl::IWindow* edit = editWindow();
        return edit != nullptr && edit->hasFocus();
    }
    void setAmountEditText(const zad::base::CStringUtf8& text) override
    {
        CTableStakeControlsContainer* live = controls();
        if (live == nullptr)
            return;
        live->setEditText(text);
        // Typed on the table: the player's own amount, kept when the edit takes the focus later.
        live->markUserEdited();
    }
    void clearUserEdited() override
    {
        if (container() != nullptr)
            container()->clearUserEdited();
    }
    bool userEdited() const override { return container() != nullptr && container()->userEdited(); }
    // Only a promise. It is redeemed in applyFocusLater at the next activation and is lost if
    // closeControls comes first.
    void focusInputLater() override { m_focusLater = true; }
    // The promise is used up in any case. With keep false, which formActivated passes when the
    // chat edit has the later promise, it is dropped and does not come back at the next
    // activation.
    void applyFocusLater(bool keep) override
    {
        const bool promised = m_focusLater;
        m_focusLater = false;
        if (promised && keep)
            focusInput(true);
    }
    // The flags are reset before the early exit, so they are right even when the panel is gone and
    // a pop-up made later does not start in use. The remembered amount is kept.
    void closeControls() override
    {
        m_showFlag = false;
        m_focusLater = false;
        // A pop-up that already went is not made again to be closed.
        if (container() == nullptr)
            return;
        container()->setInUse(false);
        // Controls inside the window are hidden one by one, while a pop-up is closed as a whole if
        // its window still stands.
        if (!m_inPanel)
            container()->hideControls();
        else if (stakeWindowValid(m_pokerPanel->panelWindow()))
            m_panel->closePanel();
    }

private:
    // The amount the player chose, kept for the game and betting round it was chosen in; it
    // outlives a pop-up that was closed.
    struct CRemembered
    {
        // Needed because 0 is a possible game number and round: without it a cleared record would
        // match a request for game 0, round 0.
        bool held = false;
        std::uint32_t gameId = 0;
        std::uint32_t round = 0;
        std::int64_t amount = 0;
        std::int32_t sliderPosition = 0;
    };

    // Creates a panel in the current mode, but does not place it. The callback captures the window
    // and not this object, so it stays usable for as long as the window lives.
    void makePanel()
    {
        ITableDialog& window = m_window;
        ITableStakeControlsPanel* made = ITableStakeControlsPanel::create(
            m_inPanel, &m_owner,
            [&window](std::int32_t& action)
            {
                // The action is reported as not done if the window is not of the common dialog
                // type.
                auto* common = dynamic_cast<ITableDialogCommon*>(&window);
                return common != nullptr && common->doPlayerAction(action, true, false);
            });
        m_panel = made;
        // Two views of one object: m_panel for the stake functions, m_pokerPanel for life, window
        // and deletion. They are set and cleared together.
        m_pokerPanel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
        m_hadWindow = false;
        // A panel that is not an IPokerPanel could not be tracked or placed, so it is deleted at
        // once and valid() turns false.
        if (m_pokerPanel == nullptr)
        {
            delete made;
            m_panel = nullptr;
        }
    }
    // The members are cleared before anything is closed, so code that runs during the close
    // already sees no panel. Closing may destroy the panel itself, hence the second alive test
    // before the delete.
    void dropPanel()
    {
        Poker::gui::IPokerPanel* panel = m_pokerPanel;
        m_pokerPanel = nullptr;
        m_panel = nullptr;
        if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel))
            return;
        if (stakeWindowValid(panel->panelWindow()))
            panel->panelForm()->close(-1);
        if (Poker::gui::IPokerPanel::isAlive(panel))
            delete panel;
    }
    // The controls to act on. A pop-up goes with its window once it slid away; the next use
    // makes it again and places it from its node.
    CTableStakeControlsContainer* controls()
    {
        // Controls in mode 0 live on the window's node, so there is nothing to place or rebuild.
        if (!m_inPanel)
            return container();
        // The usual case for a pop-up: its window stands, and this is noted so that its later
        // absence is known as a pop-up that went.
        if (valid() && stakeWindowValid(m_pokerPanel->panelWindow()))
        {
            m_hadWindow = true;
            return container();
        }
        // The panel never had a window and nobody asked for placing on first use, so its set-up
        // belongs to someone else and is left alone.
        if (!m_hadWindow && !m_placeLater)
            return container();
        // The panel made with the window is placed now; one that went is made again.
        const bool first = m_placeLater && valid();
        // Cleared before the placing starts, so a call to usedControls() from inside it no longer
        // takes the panel for a waiting one.
        m_placeLater = false;
        if (!first)
        {
            dropPanel();
            makePanel();
        }
        auto* form = dynamic_cast<Poker::scl::IWindow*>(&m_window);
        Poker::gui::IPokerDialog* dialog = m_window.pokerDialog();
        // Without a live panel, a dialog or a valid window there is nothing to place it on; the
        // caller gets the unplaced controls, or null.
        if (!valid() || dialog == nullptr || !stakeWindowValid(form))
            return container();
        // Placed outside the window's skin load, the loader holds no layout frame: the window's
        // size now is given to it, as a panel the window opens gets it, so that a window tiled
        // or resized since shows the panel at its own scale, not at the skin's design size.
        Poker::gui::CResLoader& loader = dialog->getResLoader();
        // Remembers whether this call supplies the layout frame. If the loader already has one, a
        // load is in progress, and its frame must be neither replaced nor dropped here.
        const bool framed = !loader.needsScaling();
        if (framed)
            dialog->updateScreenSizes(form);
        try
        {
            loader.applyPanelProperties(form, -1, 0, *m_pokerPanel);
        }
        catch (const std::exception& error)
        {
            // The layout is restored on the failure path as well, under the same condition as on
            // success.
            if (framed)
                dialog->relayout(form);
            const std::string text = std::string("the stake controls panel could not be placed: ") + error.what();
            ITableDialogCommon::tableImplLogger().log(zad::base::logging::kLevelWarn, text.c_str());
            dropPanel();
            return nullptr;
        }
        if (framed)
            dialog->relayout(form);
        // Tested again rather than assumed, since the placing may leave the panel without a
        // window. Only a panel that had one is rebuilt later.
        m_hadWindow = stakeWindowValid(m_pokerPanel->panelWindow());
        // Catches up on what was skipped while the panel was waiting or gone:
        // applyBetPresetSettings passes over a waiting panel, and a rebuilt one starts without
        // presets or in-use state.
        const CStakeControlsOptions options = CTableStakeOwner::tableStakeOptions(m_window);
        if (options.useChangeCashButtons)
            container()->loadPresetKinds();
        container()->setInUse(m_showFlag);
        return container();
    }

    // The controls to act on, none while the panel waits for its first use: what it would
    // clear, hide or mark, the panel placed later starts without.
    CTableStakeControlsContainer* usedControls() { return m_placeLater ? nullptr : controls(); }

    // Null if any link is missing: the panel, the edit or its window. It goes through container(),
    // so questions about focus do not bring up a pop-up.
    const Poker::scl::IWindow* editWindow() const
    {
        CTableStakeControlsContainer* live = container();
        Poker::scl::IEdit* edit = live != nullptr ? live->cashEdit() : nullptr;
        const Poker::scl::IWindow* window = edit != nullptr ? edit->editWindow() : nullptr;
        return stakeWindowValid(window) ? window : nullptr;
    }

    ITableDialog& m_window;
    // Before the panel: the panel and its controls keep pointers to the owner and its source.
    CTableStakeOwner m_owner;
    // Set once for the life of the object; a change of mode means making new controls.
    bool m_inPanel;
    // Kept here and not in the panel, so that it survives when a pop-up is rebuilt.
    bool m_showFlag = false;
    // Belongs to the current panel, and makePanel resets it. It tells a pop-up that has gone from
    // one that was never placed.
    bool m_hadWindow = false;
    // The panel (mode 1) is placed, and its controls made, at its first use (placeWhenFirstUsed).
    bool m_placeLater = false;
    // The amount edit takes the focus at the window's next activation.
    bool m_focusLater = false;
    CRemembered m_remembered;
    ITableStakeControlsPanel* m_panel = nullptr;
    Poker::gui::IPokerPanel* m_pokerPanel = nullptr;
};

// The bet preset buttons on the table: a click applies the preset's amount in the window's stake
// controls, whichever the last skin load made.
class CTableBetPresets final : public ITableBetPresetGroup, public Poker::scl::IButtonEvents
{
public:
    // Has a source of its own instead of borrowing the stake controls' one, because those controls
    // can be replaced while this group stays.
    explicit CTableBetPresets(ITableDialog& window) : m_window(window), m_source(window) {}

    void loadBetPresetButtons(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& root) override
    {
        Poker::gui::IPokerDialog* dialog = m_window.pokerDialog();
        auto* form = dynamic_cast<Poker::scl::IWindow*>(&m_window);
        if (dialog == nullptr || !stakeWindowValid(form))
            return;
        // The group is made once and kept; later skin loads only create its buttons anew. It holds
        // a pointer to m_source and to this object as the receiver of clicks.
        if (m_group == nullptr)
            m_group = std::make_unique<CChangeCashButtonsGroup>(form, static_cast<std::int32_t>(form->kind()), dialog,
                                                                this, &m_source);
        m_group->createButtons(loader, root);
        // New buttons count as not shown until showForTurn, even if the earlier ones were on
        // screen.
        m_shown = false;
    }
    bool isShown() const override { return m_shown; }
    // The second update comes after loadKinds so that the buttons are worked out from the kinds
    // just loaded, and only then are they made visible.
    void showForTurn() override
    {
        if (m_group == nullptr)
            return;
        m_group->update();
        m_group->loadKinds();
        m_group->update();
        m_group->setVisible(true);
        m_shown = true;
    }
    void markPresetsDirty() override
    {
        if (m_group != nullptr)
            m_group->markKindsDirty();
    }
    // The flag is cleared even when no group was made, so isShown() is false after every call.
    void hideButtons() override
    {
        if (m_group != nullptr)
            m_group->hideAll();
        m_shown = false;
    }
    CChangeCashButtonsGroup* group() const { return m_group.get(); }

    // The controls are looked up at each click and not stored, as a skin load can replace them. A
    // click while there is no live panel does nothing.
    void onClick(Poker::scl::IButton* button) override
    {
        auto* stake = dynamic_cast<CTableStakeControls*>(m_window.stakeControls.get());
        if (stake != nullptr && stake->container() != nullptr)
            stake->container()->onClick(button);
    }

private:
    ITableDialog& m_window;
    // Declared before the group, which holds a pointer to it, so the group is destroyed first.
    CTableStakeSource m_source;
    std::unique_ptr<CChangeCashButtonsGroup> m_group;
    bool m_shown = false;
};

}  // namespace Poker::forms
