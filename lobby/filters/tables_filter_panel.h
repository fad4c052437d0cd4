#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "lobby/filters/filter_panel.h"
#include "scl/check_box.h"

class QObject;
class QWidget;

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

class CCurrencyFilterPanel;

// The windows the pop-up closing rule asks about: the application's active window (null while
// another program is active) and its active modal widget (null for none).
struct CActiveWindows
{
    QWidget* active = nullptr;
    QWidget* modal = nullptr;
};
using ActiveWindowsReader = std::function<CActiveWindows()>;

// The plain filter bar of the cash-table list: buttons that open the blinds, buy-in, table-size
// and currency pop-ups, three hide check boxes and a currency choice (a row of buttons embedded
// in the bar, or the pop-up list behind the currency button). A check box writes the lobby's
// tables filter at once, saves it, reports it and posts notification 64, on which every cash bar
// refreshes; a pop-up edits the filter in place and the bar saves and reports once it closes.
// At most one pop-up is open; it is placed on the lobby window. Qt Widgets only; GUI thread.
class CTablesFilterPanel : public IFilterPanel,
                           public Poker::gui::CWidgetPokerPanel,
                           public Poker::scl::ICheckBoxEvents,
                           public Poker::gui::CPokerDialogsHolder
{
public:
    static constexpr std::int32_t kButtonStyle = 11;

    // What the bars of the other table lists (Chinese poker, rapid tables) change in this one.
    struct CVariant
    {
        // The label beside the buy-in button and its text.
        const char* buyInLabelNode = "/lbl_buy_in";
        const char* buyInLabelKey = "dlg.tables-filter-panel.lbl-buy-in";
        // The players button and the hide-play-money box, whatever the skin has.
        bool playersAndPlayMoney = true;
        // The kind of currency list behind the currency button (CCurrencyFilterAlternatePanel).
        std::int32_t currencyListKind = 0;
        // A tick posts notification 64, and 64 and 79 refresh the bar; otherwise the bar follows
        // a change made elsewhere only when the lobby gives it the filter again.
        bool followsNotifications = true;
    };

    CTablesFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       FilterChanged onFilterChanged);
    ~CTablesFilterPanel() override;

    // The seam of the activation rule; an empty reader restores the application's own answer.
    static void setActiveWindowsReader(ActiveWindowsReader reader);
    // The reader's answer, else the application's; the tournament bars ask the same.
    static CActiveWindows activeWindows();

    // IFilterPanel
    bool hasCurrencySelector() const override;
    void updateFromFilter() override;
    void onClick(Poker::scl::IButton* button) override;

    // IPokerDialog
    // "/tables_filter_panel" ("_xphone" on phones).
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    // The embedded currency panel is shown and hidden with the bar.
    void showWindow(bool show) override;
    // Losing activation to another window of the client closes the open pop-up.
    void formActivated(bool active, bool isActiveForm) override;
    void onClose(std::int32_t result) override;

    // ICheckBoxEvents
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    // CPokerDialogsHolder: the open pop-up leaving is the moment to save and report.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    // The buttons' captions, also the captions of the pop-ups they open.
    zad::base::CStringUtf8 blindsButtonCaption() const;
    // The Chinese-poker bar words its buy-in caption its own way.
    virtual zad::base::CStringUtf8 buyInButtonCaption() const;
    zad::base::CStringUtf8 playersButtonCaption() const;
    zad::base::CStringUtf8 currencyButtonCaption() const;
    // The currency caption of any list's filter (null: empty), which the tournament bars share.
    static zad::base::CStringUtf8 currencyCaption(const Poker::gui::CSkinLS& texts,
                                                  const Poker::utils::TTFilter* filter);

    // Shows the new pop-up, or, while one is open, drops the new one and closes the open one.
    void showPopup(Poker::gui::IPokerPanel* panel);
    // A bar's pop-up, shared by the filter bars: while `open` is still open it closes that one,
    // drops `panel` and returns `open`; otherwise it opens `panel` (none: nothing) on the dialog of
    // the window the bar stands in (the lobby), else on the bar, and returns what it opened.
    // Runs `bar.formActivated(false, false)` when the window the embedded bar stands in loses
    // activation (the framework tells top-level forms only); `watcher` holds the filter, renewed
    // when the window is made again. Shared by the filter bars.
    static void watchWindowDeactivation(Poker::gui::CWidgetPokerPanel& bar, QPointer<QObject>& watcher);
    static Poker::gui::IPokerPanel* toggleBarPopup(Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel* open,
                                                   Poker::gui::IPokerPanel* panel);

    Poker::gui::IPokerPanel* openPopup() const noexcept { return m_popup; }
    CCurrencyFilterPanel* currencyPanel() const;
    Poker::scl::CWidgetButton* blindsButton() const noexcept { return m_blinds.get(); }
    Poker::scl::CWidgetButton* buyInButton() const noexcept { return m_buyIn.get(); }
    Poker::scl::CWidgetButton* playersButton() const noexcept { return m_players.get(); }
    Poker::scl::CWidgetButton* currencyButton() const noexcept { return m_currencies.get(); }
    Poker::scl::CWidgetCheckBox* hideEmptyBox() const noexcept { return m_hideEmpty.get(); }
    Poker::scl::CWidgetCheckBox* hideFullBox() const noexcept { return m_hideFull.get(); }
    Poker::scl::CWidgetCheckBox* hidePlayMoneyBox() const noexcept { return m_hidePlayMoney.get(); }

protected:
    CTablesFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       FilterChanged onFilterChanged, CVariant variant);

    // 64 refreshes, 79 renews the currency button's caption (unless the variant says otherwise).
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

    void applyLabel(Poker::scl::CWidgetStatic& label, const char* name, const char* key);
    void applyButton(Poker::scl::CWidgetButton& button, const char* name);
    // Every button's caption from the filter; a bar with further buttons adds theirs.
    virtual void renewCaptions();
    // The template with "%1" replaced by the buy-in classes, or by the "all" text for none.
    zad::base::CStringUtf8 buyInCaption(const char* templateKey) const;

private:
    CVariant m_variant;

    std::unique_ptr<Poker::scl::CWidgetButton> m_blinds;
    std::unique_ptr<Poker::scl::CWidgetButton> m_buyIn;
    std::unique_ptr<Poker::scl::CWidgetButton> m_players;
    std::unique_ptr<Poker::scl::CWidgetButton> m_currencies;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_hideEmpty;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_hideFull;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_hidePlayMoney;
    Poker::gui::IPokerPanel* m_popup = nullptr;
    Poker::gui::IPokerPanel* m_currencyPanel = nullptr;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_buyInLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_playersLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_hideEmptyLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_hideFullLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_currenciesLabel;
    // Forwards the deactivation of the lobby window, which an embedded form is not told of.
    QPointer<QObject> m_activationWatcher;
    bool m_closing = false;
};

}  // namespace Poker::forms
