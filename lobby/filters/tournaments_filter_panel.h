#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>

#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "lobby/filters/filter_panel.h"
#include "scl/check_box.h"
#include "scl/edit.h"

class QObject;

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

class CCurrencyFilterPanel;

// The plain filter bar of the scheduled tournaments list: buttons that open the state, buy-in,
// buy-in kind, satellite, game type and currency pop-ups, a check box that hides play-money
// tournaments, a currency choice (embedded buttons or the pop-up list) and a name search field.
// A pop-up edits the lobby's tournaments filter in place and the bar saves and reports once it
// closes; the check box saves, reports and posts notification 65 at once; the search text is
// reported only and never kept. The bar refreshes on 64. At most one pop-up is open, placed on
// the lobby window. The Sit&Go bar shares its captions and pop-up handling. Qt Widgets only;
// GUI thread.
class CTournamentsFilterPanel : public IFilterPanel,
                                public Poker::gui::CWidgetPokerPanel,
                                public Poker::scl::ICheckBoxEvents,
                                public Poker::scl::IEditEvents,
                                public Poker::gui::CPokerDialogsHolder
{
public:
    static constexpr std::int32_t kButtonStyle = 11;
    static constexpr std::int32_t kSearchFieldId = 99000;
    static constexpr std::int32_t kSearchMaxLength = 64;

    CTournamentsFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                            FilterChanged onFilterChanged);
    ~CTournamentsFilterPanel() override;

    // IFilterPanel
    bool hasStakesSelector() const override;
    bool hasSearchField() const override;
    bool hasCurrencySelector() const override;
    void updateFromFilter() override;
    void onClick(Poker::scl::IButton* button) override;

    // IPokerDialog
    // "/tournaments_filter_panel" ("_xphone" on phones).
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
    // IEditEvents
    void onChange(Poker::scl::IEdit* edit) override;

    // CPokerDialogsHolder: the open pop-up leaving is the moment to save and report.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    // The buttons' captions, also the captions of the pop-ups they open; empty pieces without
    // a filter.
    zad::base::CStringUtf8 stateButtonCaption() const;
    zad::base::CStringUtf8 buyInButtonCaption() const;
    zad::base::CStringUtf8 buyInTypeButtonCaption() const;
    zad::base::CStringUtf8 satelliteButtonCaption() const;
    zad::base::CStringUtf8 gameTypeButtonText() const;
    // The game-type caption of any list's filter: the "any" text for none, else the converter's
    // texts in code order; empty without a filter. The rapid tables bar shares it.
    static zad::base::CStringUtf8 gameTypeCaption(const Poker::gui::CSkinLS& texts, const Poker::utils::TTFilter* filter);
    zad::base::CStringUtf8 currencyButtonCaption() const;

    // Shows the new pop-up, or, while one is open, drops the new one and closes the open one.
    void showPopup(Poker::gui::IPokerPanel* panel);

    Poker::gui::IPokerPanel* openPopup() const noexcept { return m_popup; }
    CCurrencyFilterPanel* currencyPanel() const;
    Poker::scl::CWidgetButton* stateButton() const noexcept { return m_state.get(); }
    Poker::scl::CWidgetButton* buyInButton() const noexcept { return m_buyIn.get(); }
    Poker::scl::CWidgetButton* buyInTypeButton() const noexcept { return m_buyInType.get(); }
    Poker::scl::CWidgetButton* satelliteButton() const noexcept { return m_satellite.get(); }
    Poker::scl::CWidgetButton* gameTypeButton() const noexcept { return m_gameType.get(); }
    Poker::scl::CWidgetButton* currencyButton() const noexcept { return m_currencies.get(); }
    Poker::scl::CWidgetCheckBox* hidePlayMoneyBox() const noexcept { return m_hidePlayMoney.get(); }
    Poker::scl::CWidgetEdit* searchField() const noexcept { return m_search.get(); }

protected:
    // 64 refreshes.
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;
    // The texts of the buttons that have windows.
    virtual void renewCaptions();
    // The labels (static, no id) and buttons (no text) of the bar, each where its node exists;
    // `always` skins a button whatever the skin says.
    void applyLabel(Poker::scl::CWidgetStatic& label, const char* name, const char* key);
    void applyButton(Poker::scl::CWidgetButton& button, const char* name, bool always = false);
    // The currency label and button or the embedded currency buttons, then the hide box.
    void setupCurrencyChoice();
    void setupHidePlayMoneyBox();
    // The pop-up of one of the shared buttons (state, buy-in, game type, currency), or null.
    Poker::gui::IPokerPanel* sharedPopupFor(Poker::scl::IButton* button, std::int32_t currencyListKind);
    void destroyPopup();

    std::unique_ptr<Poker::scl::CWidgetButton> m_state;
    std::unique_ptr<Poker::scl::CWidgetButton> m_buyIn;
    std::unique_ptr<Poker::scl::CWidgetButton> m_buyInType;
    std::unique_ptr<Poker::scl::CWidgetButton> m_satellite;
    std::unique_ptr<Poker::scl::CWidgetButton> m_gameType;
    std::unique_ptr<Poker::scl::CWidgetButton> m_currencies;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_hidePlayMoney;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_search;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stateLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameTypeLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_currenciesLabel;

private:
    Poker::gui::IPokerPanel* m_popup = nullptr;
    Poker::gui::IPokerPanel* m_currencyPanel = nullptr;
    // Forwards the deactivation of the lobby window, which an embedded form is not told of.
    QPointer<QObject> m_activationWatcher;
    bool m_closing = false;
};

}  // namespace Poker::forms
