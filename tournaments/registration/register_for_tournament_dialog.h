#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "datamodel/small_caches.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/edit.h"
#include "scl/hyper_link.h"
#include "tournaments/registration/registration_amounts.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetComboBox;
class CWidgetHyperLink;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The modal dialog in which the player confirms a tournament registration: the tournament, what
// the entries cost (money, a grant ticket, several Spin&Go tournaments at once), what the player
// has, the currency conversion and its rate, the number of entries and the fast-registration
// option, with a cashier link when the money is short. It sends no registration: after a run
// that answered 1 the opener reads tickets(), entryCount(), conversionUsed() and exchangeRate()
// and registers (lobby/register_tournament_entries.h). The opener owns it on its stack. GUI
// thread only.
class CRegisterForTournamentDialog : public Poker::gui::CWidgetPokerDialog,
                                     public Poker::scl::IButtonEvents,
                                     public Poker::scl::ICheckBoxEvents,
                                     public Poker::scl::IEditEvents,
                                     public Poker::scl::IHyperLinkEvents,
                                     public Poker::scl::IComboBoxEvents
{
public:
    static constexpr std::int32_t kFastRegistrationId = 10020;
    // Bit 21 of the tournament's flag word: one entry per player whatever maxEntries says.
    static constexpr std::uint32_t kSingleEntryFlag = 0x200000;
    // Notifications the dialog follows.
    static constexpr std::int32_t kPlayerChanged = 15;
    static constexpr std::int32_t kBalancesChanged = 16;
    static constexpr std::int32_t kReply = 10;
    static constexpr std::int32_t kCurrencyList = 79;
    static constexpr std::int32_t kExchangeRates = 80;
    static constexpr std::uint32_t kGrantTicketListForTournamentRequest = 341;
    static constexpr std::uint32_t kGrantTicketListForTournamentResponse = 342;

    // The statics, in the order of the skin table.
    enum Static : std::size_t
    {
        kTournamentName,
        kTournamentInfo,
        kAvailableCaption,
        kAvailable,
        kConversionCaption,
        kExchangeRateCaption,
        kExchangeRate,
        kPriceCaption,
        kPrice,
        kTicketPrice,
        kBuyIn,
        kEntryFee,
        kKnockout,
        kTicketRequired,
        kNoMoney,
        kAvailableNoMoneyCaption,
        kAvailableNoMoney,
        kStaticCount
    };

    // A non-zero ticket id makes that ticket the only one; spinCount 0 is an ordinary
    // registration. The pump is the opener's (its sink's), the parent the window it runs over.
    CRegisterForTournamentDialog(Poker::cdm::CClientDataModel* model, Poker::gui::IPokerDialog* parent,
                                 const Poker::CTournamentInfo& tournament, const Poker::CGrantTicketInfo& ticket,
                                 std::uint32_t spinCount);
    ~CRegisterForTournamentDialog() override;

    // Runs over the parent given at construction; the result 1 means register.
    std::int32_t runModalOverParent();

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    bool exchangeDialogData(bool save) override;
    bool updateData(bool save) { return exchangeDialogData(save); }

    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    bool onHyperLinkClicked(Poker::scl::IHyperLink* link) override;

    // The price of the entries and what the player can spend, in the tournament's money (empty
    // when the server's amounts overflow).
    std::optional<std::int64_t> requiredAmount() const;
    std::optional<std::int64_t> availableAmount() const;
    void updateBalances();
    void updatePaymentInfo();
    // The reply to the dialog's ticket list request; replies of other types are ignored.
    void onTicketList(const Poker::CMessage& reply);

    // The results.
    const std::vector<Poker::CGrantTicketInfo>& tickets() const noexcept { return m_tickets; }
    std::uint32_t entryCount() const noexcept { return m_entryCount; }
    bool conversionUsed() const noexcept { return m_conversionUsed; }
    const Poker::cdm::CCurrencyExchangeRateInfoEx& exchangeRate() const noexcept { return m_exchangeRate; }
    bool fastRegistration() const noexcept { return m_fastRegistration; }
    bool conversionAvailable() const noexcept { return m_conversionAvailable; }

    // The controls, for the opener's tests.
    Poker::scl::CWidgetStatic* staticControl(Static which) const { return m_statics[which].get(); }
    Poker::scl::CWidgetHyperLink* cashierLink() const noexcept { return m_cashier.get(); }
    Poker::scl::CWidgetStatic* fastRegistrationInfo() const noexcept { return m_fastInfo.get(); }
    Poker::scl::CWidgetCheckBox* fastRegistrationBox() const noexcept { return m_fastBox.get(); }
    Poker::scl::CWidgetStatic* entriesLabel() const noexcept { return m_entriesLabel.get(); }
    Poker::scl::CWidgetComboBox* entriesCombo() const noexcept { return m_entriesCombo.get(); }
    Poker::scl::CWidgetButton* registerButton() const noexcept { return m_ok.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancel.get(); }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    bool offersEntryChoice() const;
    CRegistrationFunds funds() const;
    bool ticketsHeld() const noexcept { return !m_tickets.empty(); }
    bool ticketListPending() const;
    void onCurrencyList();
    void onExchangeRates();
    void showControl(Poker::scl::IWindow* control, bool show);
    void setStaticText(Static which, const zad::base::CStringUtf8& text);
    zad::base::CStringUtf8 money(std::int64_t amount, std::int32_t moneyType) const;

    Poker::gui::IPokerDialog* m_parent;
    Poker::CTournamentInfo m_tournament;
    std::vector<Poker::CGrantTicketInfo> m_tickets;
    std::uint32_t m_entryCount = 1;
    Poker::CCurrencyInfo m_tournamentCurrency;
    std::int64_t m_tournamentBalance = 0;
    Poker::CCurrencyInfo m_preferredCurrency;
    std::int64_t m_preferredBalance = 0;
    Poker::cdm::CCurrencyExchangeRateInfoEx m_exchangeRate;
    bool m_conversionAvailable = false;
    bool m_conversionUsed = false;
    std::uint32_t m_spinCount;
    bool m_fastRegistration = false;

    std::array<std::unique_ptr<Poker::scl::CWidgetStatic>, kStaticCount> m_statics;
    std::unique_ptr<Poker::scl::CWidgetHyperLink> m_cashier;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_fastInfo;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_fastBox;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_entriesLabel;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_entriesCombo;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_entriesAnchor;
    std::unique_ptr<Poker::scl::CWidgetButton> m_ok;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancel;
};

}  // namespace Poker::forms
