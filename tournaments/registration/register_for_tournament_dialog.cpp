/*
 * Runs the registration confirmation from a snapshot of the tournament, the tickets held and the
 * player's balances, and leaves its answers in members for the opener. setupControls creates the
 * controls from the skin, then initDialog fills them and asks the client data model for tickets,
 * balance, currencies and exchange rates. The answers come back through dispatchNotification,
 * which stores them and calls updatePaymentInfo to redraw the prices and funds. updatePaymentInfo
 * picks one of three states: ticket required, payable, or short of money. Whether Register can be
 * pressed is worked out separately in updateCaption, from the same tickets and amounts.
 */
#include "tournaments/registration/register_for_tournament_dialog.h"

#include <exception>
#include <string>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/control.h"
#include "scl/hyper_link_impl.h"
#include "scl/static.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_static.h"
#include "tournaments/registration/registration_amounts.h"
#include "tournaments/registration/registration_app.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kKey = "dlg.register-for-tournament.";
// Passed as the extra style of controls that must not show until updatePaymentInfo asks for them.
constexpr std::uint32_t kHidden = Poker::scl::IControl::StyleHidden;

CStringUtf8 key(const char* name)
{
    return CStringUtf8(kKey) + name;
}

// The statics' nodes, and which of them start hidden whatever the skin says.
struct StaticNode
{
    const char* node;
    bool hidden;
};
// Row i describes m_statics[i], so the rows must keep the order of the Static enum. A row too many
// does not compile, but a missing one leaves a null node at the end, which setupControls would
// append to the skin path.
constexpr StaticNode kStaticNodes[CRegisterForTournamentDialog::kStaticCount] = {
    {"/st-tournament-name", false},
    {"/st-tournament-info", false},
    {"/st-available-caption", false},
    {"/st-available", false},
    {"/st-conversion-caption", false},
    {"/st-exchange-rate-caption", false},
    {"/st-exchange-rate", false},
    {"/st-price-caption", false},
    {"/st-price", false},
    {"/st-ticket-price", false},
    {"/st-buy-in", false},
    {"/st-entry-fee", false},
    {"/st-knockout", false},
    {"/st-ticket-required", true},
    {"/st-no-money", true},
    {"/st-available-no-money-caption", true},
    {"/st-available-no-money", true},
};

// Called while the base class is being constructed, so it works on the argument and not on
// m_parent. The parent is tested for being alive before its sink is touched; a null or dead parent
// gives a null pump.
Poker::cc::INotificationFeed* pumpOf(Poker::gui::IPokerDialog* parent)
{
    return parent != nullptr && Poker::gui::IPokerDialog::isAlive(parent) ? parent->sink().pump() : nullptr;
}

using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;

}  // namespace

// The tournament is copied, so the dialog does not depend on the opener's record during the run.
// The parent is kept as a bare pointer and has to be tested with isAlive before each use.
CRegisterForTournamentDialog::CRegisterForTournamentDialog(Poker::cdm::CClientDataModel* model,
                                                           Poker::gui::IPokerDialog* parent,
                                                           const Poker::CTournamentInfo& tournament,
                                                           const Poker::CGrantTicketInfo& ticket,
                                                           std::uint32_t spinCount)
    : CWidgetPokerDialog(model, pumpOf(parent), nullptr, true),
      m_parent(parent),
      m_tournament(tournament),
      m_spinCount(spinCount),
      m_cashier(std::make_unique<Poker::scl::CWidgetHyperLink>(this)),
      m_fastInfo(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_fastBox(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_entriesLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_entriesCombo(std::make_unique<Poker::scl::CWidgetComboBox>(this)),
      m_entriesAnchor(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_ok(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // The statics get no event receiver; the link, check box, combo box and buttons report to this
    // dialog.
    for (auto& control : m_statics)
        control = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    // Id 0 stands for no ticket. A ticket given here makes ticketsHeld() true from the start, so
    // initDialog does not ask for the ticket list and the payment text shows the ticket straight
    // away.
    if (ticket.m_id != 0)
        m_tickets.push_back(ticket);
    // The opener runs the dialog on its stack.
    setAutoDelete(false);
}

CRegisterForTournamentDialog::~CRegisterForTournamentDialog()
{
    // The destructor body runs before the members are destroyed, so the window goes while the
    // control objects it uses still exist.
    if (isValid())
        destroyWindow();
}

std::int32_t CRegisterForTournamentDialog::runModalOverParent()
{
    // The parent can have closed since construction. If it has, or if it is not a form, the dialog
    // runs without an owner.
    Poker::scl::IForm* owner = m_parent != nullptr && Poker::gui::IPokerDialog::isAlive(m_parent)
                                   ? dynamic_cast<Poker::scl::IForm*>(m_parent)
                                   : nullptr;
    return runModal(owner, true);
}

CStringUtf8 CRegisterForTournamentDialog::getSkinNodeName() const
{
    // This is also the dialog id and the prefix of each control's skin path, so both skin nodes
    // need the same child names.
    return Poker::cc::isPhoneIdiom() ? "/register-for-tournament-xphone" : "/register-for-tournament";
}

void CRegisterForTournamentDialog::setupControls()
{
    // Creates the controls and gives them the texts that stay the same for the whole run. Amounts
    // are left to updatePaymentInfo, since they depend on replies that have not arrived yet.
    CWidgetPokerDialog::setupControls();
    setText(getString(key(m_spinCount != 0 ? "spin-and-go-caption" : "caption")));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // The no-money band below "/st-no-money" comes only with it.
    for (std::size_t i = 0; i < kAvailableNoMoneyCaption; ++i)
        loader.applyStaticProperties(this, -1, node + kStaticNodes[i].node, kStaticNodes[i].hidden ? kHidden : 0,
                                     CStringUtf8(), *m_statics[i]);
    // In a skin without this node the link and the two statics are left uncreated.
    // updatePaymentInfo still addresses them, and the isValid tests in showControl and
    // setStaticText turn those calls into no-ops.
    if (loader.hasNode(node + "/st-no-money"))
    {
        loader.applyHyperLinkProperties(this, -1, node + "/lnk-cashier", kHidden, getString(key("lnk-cashier")),
                                        *m_cashier);
        // The caption's text is set here; only the amount beside it changes later.
        loader.applyStaticProperties(this, -1, node + kStaticNodes[kAvailableNoMoneyCaption].node, kHidden,
                                     getString(key("available-no-money-caption")),
                                     *m_statics[kAvailableNoMoneyCaption]);
        loader.applyStaticProperties(this, -1, node + kStaticNodes[kAvailableNoMoney].node, kHidden, CStringUtf8(),
                                     *m_statics[kAvailableNoMoney]);
    }
    loader.applyStaticProperties(this, -1, node + "/st-fast-registration-info", 0, CStringUtf8(), *m_fastInfo);
    m_fastInfo->setToolTip(getString("common-string.tournament.fast-registration-info"));
    loader.applyCheckBoxProperties(this, kFastRegistrationId, node + "/chk_fast_registration", 0,
                                   getString(key("chk-fast-registration")), *m_fastBox);
    // The three controls for the number of entries are optional in the skin and are tested one by
    // one, which is why initDialog asks each of them for isValid before using it.
    if (loader.hasNode(node + "/st-num-entries"))
        loader.applyStaticProperties(this, -1, node + "/st-num-entries", 0, getString(key("lbl-num-entries")),
                                     *m_entriesLabel);
    if (loader.hasNode(node + "/cmb-num-entries"))
        loader.applyComboBoxProperties(this, -1, node + "/cmb-num-entries", 0, *m_entriesCombo);
    if (loader.hasNode(node + "/st-anchor-num-entries"))
        loader.applyStaticProperties(this, -1, node + "/st-anchor-num-entries", 0, CStringUtf8(), *m_entriesAnchor);
    // The ids 1 and 0 are the results the modal run ends with: 1 for Register, 0 for Cancel.
    loader.applyButtonProperties(this, 1, node + "/btn_ok", 0, getString(key("btn-register")), *m_ok, CStringUtf8(),
                                 true);
    // Register starts disabled until updateCaption finds that the entry can be paid. That change
    // from disabled to enabled is also what gives the button the focus.
    m_ok->setEnabled(false);
    loader.applyButtonProperties(this, 0, node + "/btn_cancel", 0, getString("common-string.button.cancel"),
                                 *m_cancel, CStringUtf8(), true);

    // The name and the information line.
    if (m_spinCount != 0)
    {
        // With a spin count the texts name the number of tournaments instead of one tournament's
        // name, id and start, so the rest of the method is skipped.
        setStaticText(kTournamentName, getString(key("spin-and-go")));
        setStaticText(kTournamentInfo, getStringWithArg(key("spin-and-go-info"), m_spinCount));
        return;
    }
    // The server's name is plain text: a single "&" would turn into a mnemonic.
    CStringUtf8 name = Poker::scl::escapeMnemonics(Poker::utils::tournamentDisplayName(m_tournament));
    if (m_tournament.m_moneyType == 'P')
        name = name + getString("common-string.play-money-shortcut");
    setStaticText(kTournamentName, name);
    // Type 'G' shows the name of the type in the place where other tournaments show their start
    // time.
    const CStringUtf8 when = m_tournament.m_tournamentType == 'G'
                                 ? Poker::scl::escapeMnemonics(::TournamentType.item('G').text)
                                 : formatDateTimeWithFormats(m_tournament.m_start, QString(), QString());
    setStaticText(kTournamentInfo,
                  getStringWithArgs(key("tournament-info"), CStringUtf8::fromUInt32(m_tournament.m_id, 10), when));
}

void CRegisterForTournamentDialog::initDialog()
{
    // Read before updateData(false) below, which copies the member into the check box.
    if (IRegistrationApp* app = registrationApp())
        m_fastRegistration = app->fastRegistration();
    // Stays false when the base initDialog throws. The method then stops, because the code below
    // needs a finished window.
    bool built = false;
    initDialogReportingErrors([this, &built] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    // The combo box has no items yet at this point, so this pass cannot select an entry; the
    // selection is made once the list is filled.
    updateData(false);
    if (offersEntryChoice())
    {
        if (m_entriesCombo->isValid())
        {
            // Items start at 1 and have no gaps, so index i stands for i + 1 entries.
            // exchangeDialogData converts by position and relies on this.
            for (std::uint32_t i = 1; i <= m_tournament.m_maxEntries; ++i)
                m_entriesCombo->addItem(CStringUtf8::fromUInt32(i, 10), i);
            m_entriesCombo->setCurrentIndex(0);
        }
    }
    else
    {
        // One entry only: the band of the number of entries folds away.
        if (m_entriesLabel->isValid())
            addSectionControl(m_entriesLabel.get());
        if (m_entriesCombo->isValid())
            addSectionControl(m_entriesCombo.get());
        if (m_entriesAnchor->isValid())
            setSectionAnchor(m_entriesAnchor.get());
        toggleSection(false);
    }
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // The cast fixes which base's address is sent. With several bases the plain this pointer can
    // differ from it, and dispatchNotification compares the requester with the same cast.
    void* requester = static_cast<Poker::cc::IQueuedNotificationSink*>(this);
    // 'T' takes a ticket only, 'B' a ticket or money, and other values money only. So 'T' asks for
    // tickets, 'B' for tickets and the balance, and the rest for the balance alone. A ticket
    // passed in by the opener saves the list request but not the balance request of a 'B'
    // tournament.
    const std::int32_t method = m_tournament.m_entryMethod;
    if ((method == 'T' || method == 'B') && !ticketsHeld())
        model->requestGrantTicketListForTournament(m_tournament.m_id, requester);
    if (method != 'T')
        model->requestBalance(requester);
    // Shows a first state from what is known so far; the replies to the requests run it again.
    updatePaymentInfo();
    // Asked for ahead of the rates because onExchangeRates can look up a rate only after
    // onCurrencyList has set both currencies.
    model->requestCurrencyList(requester);
    model->requestCurrencyExchangeRateList(requester);
}

// Moves values between the controls and the members: save true reads the controls, false writes
// them. It returns false without touching anything when the window is gone.
bool CRegisterForTournamentDialog::exchangeDialogData(bool save)
{
    Poker::scl::IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
        return false;
    if (auto* box = dynamic_cast<Poker::scl::ICheckBox*>(window->findChildById(kFastRegistrationId)))
    {
        if (save)
            m_fastRegistration = box->isChecked();
        else
            box->setChecked(m_fastRegistration, false);
    }
    if (offersEntryChoice() && m_entriesCombo->isValid())
    {
        if (save)
        {
            // Turns a position into a count: index 2 gives 3 entries, and no selection (a negative
            // index) gives 1. When no choice is offered this block is skipped and m_entryCount
            // keeps its initial 1.
            const std::int32_t index = m_entriesCombo->currentIndex();
            m_entryCount = index >= 0 ? static_cast<std::uint32_t>(index) + 1 : 1;
        }
        else if (m_entryCount >= 1)
        {
            m_entriesCombo->setCurrentIndex(static_cast<std::int32_t>(m_entryCount - 1));
        }
    }
    return true;
}

void CRegisterForTournamentDialog::onClick(Poker::scl::IButton* button)
{
    // Register and Cancel end the run through their command ids.
    static_cast<void>(button);
}

void CRegisterForTournamentDialog::onCheck(Poker::scl::ICheckBox* checkBox)
{
    static_cast<void>(checkBox);
    // The save pass must come first, since m_fastRegistration holds the old state until then. The
    // setting goes to the application at once and not on Register, so cancelling the dialog does
    // not take it back.
    zad::base::callGuarded("CRegisterForTournamentDialog::onCheck", [this] {
        updateData(true);
        if (IRegistrationApp* app = registrationApp())
            app->setFastRegistration(m_fastRegistration);
    });
}

bool CRegisterForTournamentDialog::onHyperLinkClicked(Poker::scl::IHyperLink* link)
{
    // False tells the caller that the link is not one this dialog handles.
    if (link == nullptr || link != static_cast<Poker::scl::IHyperLink*>(m_cashier.get()))
        return false;
    bool opened = false;
    zad::base::callGuarded("CRegisterForTournamentDialog::onHyperLinkClicked", [this, &opened] {
        if (IRegistrationApp* app = registrationApp())
            opened = app->openCashier(this);
    });
    static_cast<void>(opened);
    // The cashier link never leads to the browser.
    return true;
}

bool CRegisterForTournamentDialog::offersEntryChoice() const
{
    // Both conditions must hold: a maximum of 3 offers 1 to 3 entries, but with the single-entry
    // flag set, or with a maximum of 0 or 1, the band is folded away.
    return m_tournament.m_maxEntries > 1 && (m_tournament.m_flags & kSingleEntryFlag) == 0;
}

std::optional<std::int64_t> CRegisterForTournamentDialog::requiredAmount() const
{
    // Worked out anew on each call, because the need depends on whether a ticket is held and the
    // ticket list can arrive during the run.
    return registrationNeed(m_tournament, ticketsHeld(), m_spinCount);
}

CRegistrationFunds CRegisterForTournamentDialog::funds() const
{
    // Amounts and rate travel with their own precisions, since the two currencies and the rate may
    // each use a different one.
    CRegistrationFunds funds;
    funds.tournamentBalance = m_tournamentBalance;
    funds.preferredBalance = m_preferredBalance;
    funds.tournamentPrec = m_tournamentCurrency.prec();
    funds.preferredPrec = m_preferredCurrency.prec();
    funds.conversionAvailable = m_conversionAvailable;
    funds.rate = m_exchangeRate.er();
    funds.ratePrec = m_exchangeRate.prec();
    return funds;
}

std::optional<std::int64_t> CRegisterForTournamentDialog::availableAmount() const
{
    return registrationAvailable(funds(), requiredAmount());
}

void CRegisterForTournamentDialog::updateBalances()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // Balances are read from the model's player state and not from the notification. Without a
    // known preferred currency its balance counts as 0, so onCurrencyList sets the currencies
    // before it calls this.
    m_tournamentBalance = model->playerState().getBalance(m_tournament.m_moneyType);
    m_preferredBalance = m_preferredCurrency.id() != 0 ? model->playerState().getBalance(m_preferredCurrency.mt()) : 0;
}

bool CRegisterForTournamentDialog::ticketListPending() const
{
    // sink() is not const, hence the cast; the model is only queried here. The request is matched
    // by its tournament id, so a list pending for another tournament does not count.
    Poker::cdm::CClientDataModel* model = const_cast<CRegisterForTournamentDialog*>(this)->sink().dataModel();
    return model != nullptr &&
           model->isRequestPendingFor(kGrantTicketListForTournamentRequest, m_tournament.m_id, "tournamentId", 0);
}

void CRegisterForTournamentDialog::showControl(Poker::scl::IWindow* control, bool show)
{
    // Covers the controls that the skin left out.
    if (control != nullptr && control->isValid())
        control->showWindow(show);
}

void CRegisterForTournamentDialog::setStaticText(Static which, const CStringUtf8& text)
{
    if (m_statics[which]->isValid())
        m_statics[which]->setText(text);
}

CStringUtf8 CRegisterForTournamentDialog::money(std::int64_t amount, std::int32_t moneyType) const
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// Safe to call again after each change: it sets the texts and visibility of the state it picks,
// and hides the warnings of an earlier pass once the entry can be paid. It does not touch the
// Register button.
void CRegisterForTournamentDialog::updatePaymentInfo()
{
    if (!isValid())
        return;
    // A ticket-only tournament without a ticket has no price to show. The fast-registration option
    // is hidden with it and returns when the ticket list brings a ticket and this method runs
    // again.
    if (m_tournament.m_entryMethod == 'T' && !ticketsHeld())
    {
        setStaticText(kTicketRequired, getString(key("ticket-required")));
        showControl(m_statics[kTicketRequired].get(), true);
        showControl(m_fastInfo.get(), false);
        showControl(m_fastBox.get(), false);
        return;
    }
    // Both can be empty on overflow. An empty need fails the balance test below, and where an
    // amount has to be printed an empty value is shown as 0.
    const std::optional<std::int64_t> need = requiredAmount();
    const std::optional<std::int64_t> available = availableAmount();
    // An overflowing need is more than any balance.
    const bool balanceCovers = need && m_tournamentBalance >= *need;
    // The tournament's own money goes first: with a balance of 600 and a need of 550 no conversion
    // is used, while with 500 it is considered. m_conversionUsed is set on each path because the
    // opener reads it after the run.
    if (balanceCovers)
    {
        m_conversionUsed = false;
    }
    else if (registrationConversionUsable(funds()))
    {
        m_conversionUsed = true;
        showControl(m_statics[kConversionCaption].get(), true);
        showControl(m_statics[kExchangeRateCaption].get(), true);
        showControl(m_statics[kExchangeRate].get(), true);
        setStaticText(kConversionCaption, getString(key("conversion-caption")));
        setStaticText(kExchangeRateCaption, getString(key("exchange-rate-caption")));
        // The rate was looked up from the preferred to the tournament currency, so the names are
        // passed in that order, with 1 as the amount being converted.
        setStaticText(kExchangeRate, zad::base::strFormat(getString(key("exchange-rate")), m_preferredCurrency.name(),
                                                          m_tournamentCurrency.name(), CStringUtf8("1"),
                                                          m_exchangeRate.rateText()));
    }
    else
    {
        m_conversionUsed = false;
    }

    // A ticket wins over money, so a 'B' tournament shows the ticket price even when the balance
    // would cover the entry.
    if (ticketsHeld() || registrationAffordable(available, need))
    {
        // An earlier pass, run before the tickets or balances arrived, may have shown these.
        for (Static which : {kTicketRequired, kNoMoney, kAvailableNoMoneyCaption, kAvailableNoMoney})
            showControl(m_statics[which].get(), false);
        showControl(m_cashier.get(), false);
        showControl(m_fastInfo.get(), true);
        showControl(m_fastBox.get(), true);
        // The first ticket in sorted order is the one named, and the list is not empty here. The
        // money lines are blanked because an earlier pass may have filled them before the ticket
        // list came.
        if (ticketsHeld())
        {
            setStaticText(kAvailableCaption, getString(key("available-tickets-caption")));
            setStaticText(kAvailable, CStringUtf8::fromUInt32(static_cast<std::uint32_t>(m_tickets.size()), 10));
            setStaticText(kPriceCaption, getString(key("price-tickets-caption")));
            setStaticText(kPrice, getString(key("one-ticket")));
            // Ticket names are the server's plain text.
            setStaticText(kTicketPrice, Poker::scl::escapeMnemonics(m_tickets.front().m_name) + "\n");
            setStaticText(kBuyIn, CStringUtf8());
            setStaticText(kEntryFee, CStringUtf8());
            setStaticText(kKnockout, CStringUtf8());
            return;
        }
        const std::int32_t moneyType = m_tournament.m_moneyType;
        setStaticText(kAvailableCaption, getString(key("available-money-caption")));
        setStaticText(kAvailable, money(available.value_or(0), moneyType));
        setStaticText(kPriceCaption, getString(key("price-money-caption")));
        setStaticText(kPrice, money(need.value_or(0), moneyType));
        setStaticText(kTicketPrice, CStringUtf8());
        setStaticText(kBuyIn, getStringWithArg(key("buy-in"), money(m_tournament.m_buyIn, moneyType)));
        // A knockout counts only when it is switched on and has a value. It also forces the fee
        // line: a fee of 0 with a knockout prints a zero fee beside it, while a fee of 0 without
        // one leaves both lines blank. The knockout amount has its own money type.
        const bool knockout = m_tournament.m_bntyUseKnockout != 0 && m_tournament.m_bntyKnockoutValue != 0;
        setStaticText(kEntryFee, m_tournament.m_entryFee != 0 || knockout
                                     ? getStringWithArg(key("entry-fee"),
                                                        money(m_tournament.m_entryFee, m_tournament.m_moneyType))
                                     : CStringUtf8());
        setStaticText(kKnockout, knockout ? getStringWithArg(key("knockout"), money(m_tournament.m_bntyKnockoutValue,
                                                                                   m_tournament.m_bntyMoneyType))
                                          : CStringUtf8());
        return;
    }
    // Reached when no ticket is held and the available amount does not cover the need. The cashier
    // link appears, and fast registration is hidden because there is nothing to confirm.
    setStaticText(kNoMoney, getString(key("no-money")));
    showControl(m_statics[kNoMoney].get(), true);
    showControl(m_cashier.get(), true);
    showControl(m_statics[kAvailableNoMoneyCaption].get(), true);
    setStaticText(kAvailableNoMoney, money(available.value_or(0), m_tournament.m_moneyType));
    showControl(m_statics[kAvailableNoMoney].get(), true);
    showControl(m_fastInfo.get(), false);
    showControl(m_fastBox.get(), false);
}

void CRegisterForTournamentDialog::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    if (!m_ok->isValid())
        return;
    const std::int32_t method = m_tournament.m_entryMethod;
    bool disabled = false;
    // A held ticket is enough by itself. Without one, 'T' stays disabled, and money must cover the
    // need. 'B' also waits while its ticket list is pending, even with enough money, because the
    // reply may bring a ticket to use instead.
    if (!ticketsHeld())
        disabled = method == 'T' || !registrationAffordable(availableAmount(), requiredAmount()) ||
                   (method == 'B' && ticketListPending());
    const bool enabled = !disabled;
    // Acting only on a change keeps repeated calls from pulling the focus back to Register while
    // the player is using another control.
    if (m_ok->isEnabled() == enabled)
        return;
    m_ok->setEnabled(enabled);
    if (enabled)
        m_ok->setFocus();
}

void CRegisterForTournamentDialog::onTicketList(const Poker::CMessage& reply)
{
    // The balance, currency and rate requests carry the same requester, so the requester alone
    // does not identify the ticket reply.
    if (reply.type() != kGrantTicketListForTournamentResponse)
        return;
    // Another holder under "items" raises "Wrong holder type:items".
    const TicketList& items = reply.holderAs<TicketList>("items");
    // Sorted as a copy and then moved in whole, so m_tickets keeps its old content if reading the
    // reply throws. The new list replaces the old one, and an empty reply leaves no tickets.
    std::vector<Poker::CGrantTicketInfo> tickets = items.values();
    Poker::utils::sortGrantTickets(tickets);
    m_tickets = std::move(tickets);
    updatePaymentInfo();
}

void CRegisterForTournamentDialog::onCurrencyList()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // The order matters: the currencies first, then the balances, which need the preferred
    // currency's money type, then the display, which uses both.
    m_tournamentCurrency = model->currencies().currencyByMoneyType(m_tournament.m_moneyType);
    const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
    m_preferredCurrency = model->currencies().currencyById(account.preferedCurrencyId);
    updateBalances();
    updatePaymentInfo();
}

void CRegisterForTournamentDialog::onExchangeRates()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // A local record, so that a failed lookup leaves m_exchangeRate as it was.
    Poker::cdm::CCurrencyExchangeRateInfoEx rate;
    // The ids are tested first because 0 means the currency is not known yet. Equal money types
    // need no conversion, and the rate is looked up last.
    m_conversionAvailable = m_preferredCurrency.id() != 0 && m_tournamentCurrency.id() != 0 &&
                            m_tournament.m_moneyType != m_preferredCurrency.mt() &&
                            model->exchangeRates().getRate(m_preferredCurrency.id(), m_tournamentCurrency.id(), rate);
    if (m_conversionAvailable)
        m_exchangeRate = rate;
    updatePaymentInfo();
}

void CRegisterForTournamentDialog::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case kPlayerChanged:
        // After a logout the run ends with 0, the same result as Cancel, and the notification goes
        // no further.
        if (Poker::cdm::CClientDataModel* model = sink().dataModel(); model != nullptr && !model->loginState().isLoggedIn())
        {
            close(0);
            return;
        }
        break;
    case kBalancesChanged:
        updateBalances();
        updatePaymentInfo();
        break;
    case kCurrencyList:
        // Runs again on later lists only while the preferred currency is unknown; once found, both
        // currencies stay fixed for the run.
        if (m_preferredCurrency.id() == 0)
            onCurrencyList();
        break;
    case kExchangeRates:
        // The first rate found is kept, so later rate updates do not change the figure shown to
        // the player or handed to the opener.
        if (!m_conversionAvailable)
            onExchangeRates();
        break;
    case kReply:
        // Replies to requests made by others can arrive here too, so the requester is compared
        // with the address that initDialog sent.
        if (const Poker::CMessage* reply = notification.message();
            reply != nullptr && notification.requester() == static_cast<Poker::cc::IQueuedNotificationSink*>(this))
            onTicketList(*reply);
        break;
    default:
        break;
    }
    // The base class sees the notification after the dialog's own state has been updated.
    CWidgetPokerDialog::dispatchNotification(notification);
}

}  // namespace Poker::forms
