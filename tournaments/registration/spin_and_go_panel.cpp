/*
 * Shows the Spin&Go buy-in levels of one money type as radio rows and sends one request for
 * several games of the checked level. Rows are rebuilt from the data model when the money type,
 * the tournament list or the configuration changes, and the Register button is refreshed after
 * each rebuild. The number of games lives in the edit control and is parsed into a member whenever
 * it is needed. Registering may first pass through a login or a confirmation dialog, after which
 * the panel must check that it still exists. The reply comes back as a notification matched to
 * this panel.
 */
#include "tournaments/registration/spin_and_go_panel.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "app/core_app_manager.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/small_caches.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "tournaments/registration/register_for_tournament_dialog.h"
#include "tournaments/registration/registration_app.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tt_filter_tournaments.h"
#include "utils/skinned/value_list_combos.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kButtonFlags = 11;
constexpr std::uint32_t kRadio = Poker::scl::ICheckBox::StyleRadioButton;

CStringUtf8 number(long long value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// Builds the suffix of a skin node: part "/st_prize" with k 2 and n 5 gives
// "/st_prize_2_out_of_5". The same row therefore has different nodes in layouts of different
// sizes.
CStringUtf8 sized(const char* part, std::int32_t k, std::int32_t n)
{
    return CStringUtf8(part) + "_" + number(k) + "_out_of_" + number(n);
}

// The control objects are made in the constructor, before the loader has applied any skin
// properties to them, so a non-null pointer alone does not prove that there is a window to work
// on.
bool exists(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// Money amounts from the server add and multiply within 64 bits or give 0.
std::int64_t sum(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    return __builtin_add_overflow(a, b, &out) ? 0 : out;
}

std::int64_t product(std::int64_t a, std::uint32_t b)
{
    std::int64_t out = 0;
    return __builtin_mul_overflow(a, static_cast<std::int64_t>(b), &out) ? 0 : out;
}

}  // namespace

CSpinAndGoRow::CSpinAndGoRow() = default;
CSpinAndGoRow::~CSpinAndGoRow() = default;

// Walks the pattern once and never scans inserted digits again. For a count of 3, "%1 of 100%%"
// becomes "3 of 100%": the first pair is replaced by the count, the last one by its second
// character.
CStringUtf8 spinRegistrationText(const CStringUtf8& pattern, std::size_t count)
{
    // UTF-8 continuation bytes never equal '%' or '1', so a walk by bytes sees the code points
    // that matter and copies the others whole.
    const std::string in(pattern.c_str(), pattern.size());
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        if (in[i] != '%')
        {
            out += in[i];
            continue;
        }
        if (i + 1 >= in.size())
            break;
        ++i;
        if (in[i] == '1')
        {
            out += std::to_string(count);
            continue;
        }
        // The character after '%', with its continuation bytes.
        out += in[i];
        while (i + 1 < in.size() && (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80)
            out += in[++i];
    }
    return CStringUtf8(out.c_str(), out.size());
}

CSpinAndGoPanel::CSpinAndGoPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                 std::function<void()> onRegistered)
    : CWidgetPokerPanel(model, pump, nullptr, true),
      m_onRegistered(std::move(onRegistered)),
      m_register(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_increment(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_decrement(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_numberOfGamesCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_numberOfGames(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_moneyType(std::make_unique<Poker::scl::CWidgetComboBox>(this))
{
}

CSpinAndGoPanel::~CSpinAndGoPanel()
{
    // The row controls go first, while the panel they were created on still has its window.
    m_rows.clear();
    if (isValid())
        destroyWindow();
}

CStringUtf8 CSpinAndGoPanel::getCaptionText() const
{
    return getString("dlg.spin-and-go-panel.title");
}

CStringUtf8 CSpinAndGoPanel::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/spin_and_go_panel_xphone" : "/spin_and_go_panel";
}

void CSpinAndGoPanel::initDialog()
{
    CWidgetPokerPanel::initDialog();
    zad::base::callGuarded("CSpinAndGoPanel::initDialog", [this] { fillMoneyTypes(); });
}

void CSpinAndGoPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    loader.applyButtonProperties(this, kRegisterId, node + "/btn_register", kButtonFlags,
                                 getString("dlg.spin-and-go-panel.btn-register"), *m_register, CStringUtf8(), true);
    loader.applyButtonProperties(this, kIncrementId, node + "/btn_increment_number_of_games", kButtonFlags,
                                 CStringUtf8(), *m_increment, CStringUtf8(), true);
    loader.applyButtonProperties(this, kDecrementId, node + "/btn_decrement_number_of_games", kButtonFlags,
                                 CStringUtf8(), *m_decrement, CStringUtf8(), true);
    loader.applyStaticProperties(this, -1, node + "/st_number_of_games", 0,
                                 getString("dlg.spin-and-go-panel.st-number-of-games"), *m_numberOfGamesCaption);
    loader.applyEditProperties(this, kNumberOfGamesId, node + "/edt_number_of_games", 0, CStringUtf8(),
                               *m_numberOfGames);
    m_numberOfGames->setIntValidator(true, ::getLanguageCode(), 1, static_cast<std::int32_t>(kMaxGames));
    // The text is set before updateSpinButtons() below, which parses it to decide which of the two
    // step buttons is enabled.
    setEditText("1");
    m_numberOfGames->setFocus();
    // The money type box is optional in a skin. Without it selectedMoneyType() falls through to
    // the filter, and fillMoneyTypes() returns early if the box has no window.
    if (loader.hasNode(node + "/cmb_money_type"))
        loader.applyComboBoxProperties(this, kMoneyTypeId, node + "/cmb_money_type", 0, *m_moneyType);
    // There is no earlier choice to keep at this point, so the first row, the one with the lowest
    // total, gets checked.
    rebuildRows(false);
    updateSpinButtons();
}

void CSpinAndGoPanel::updateCaption()
{
    CWidgetPokerPanel::updateCaption();
    updateRegisterButton();
}

void CSpinAndGoPanel::updateRegisterButton()
{
    if (!exists(m_register.get()))
        return;
    // A missing model counts as nothing pending here; registerSelected() checks for it again and
    // then sends nothing.
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    m_register->setEnabled(hasCheckedLevel() &&
                           (model == nullptr || !model->isRequestPending(kRegisterRequest, 0)));
}

CStringUtf8 CSpinAndGoPanel::editText() const
{
    return exists(m_numberOfGames.get()) ? m_numberOfGames->text() : CStringUtf8();
}

void CSpinAndGoPanel::setEditText(const CStringUtf8& text)
{
    if (exists(m_numberOfGames.get()))
        m_numberOfGames->setText(text);
}

bool CSpinAndGoPanel::exchangeDialogData(bool save)
{
    if (!isValid())
        return false;
    // A panel without the edit control has nothing to transfer. This counts as success and leaves
    // m_games as it was.
    if (findChildById(kNumberOfGamesId) == nullptr)
        return true;
    if (!save)
    {
        setEditText(number(m_games));
        return true;
    }
    // A decimal 32-bit number, the whole text.
    const std::string text(editText().c_str());
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail. The end pointer catches trailing characters: "12a" stops at the 'a' and
    // is refused.
    errno = 0;
    const long long value = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
    {
        reportInvalidValue(kNumberOfGamesId);
        return false;
    }
    // The value goes through the signed type on purpose: "-1" is accepted here and becomes
    // 4294967295, which numberOfGames() then treats as too many.
    m_games = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    return true;
}

// Parses the edit and forces the result into the allowed range. Empty text and 0 become 1, 9
// becomes 5, and text that does not parse is reported and counts as 1. The corrections go to the
// edit only, so m_games keeps the value parsed before until the next read.
std::uint32_t CSpinAndGoPanel::numberOfGames()
{
    if (editText().empty())
        setEditText("1");
    if (!updateData(true))
        return 1;
    if (m_games == 0)
    {
        setEditText("1");
        return 1;
    }
    if (m_games <= kMaxGames)
        return m_games;
    // Negative entries read as large unsigned numbers.
    setEditText(number(kMaxGames));
    return kMaxGames;
}

// Reads the edit again instead of relying on m_games, which may be older than the text. At 1 only
// the increment is enabled, at 5 only the decrement; text that does not parse leaves both buttons
// as they are.
void CSpinAndGoPanel::updateSpinButtons()
{
    if (!updateData(true))
        return;
    if (exists(m_increment.get()))
        m_increment->setEnabled(m_games < kMaxGames);
    if (exists(m_decrement.get()))
        m_decrement->setEnabled(m_games > 1);
}

void CSpinAndGoPanel::stepNumberOfGames(bool up)
{
    // An empty edit becomes 1 whichever button was pressed; that press does not step any further.
    if (editText().empty())
        setEditText("1");
    else if (updateData(true))
    {
        // Each direction has its own limit, so 5 stays 5 going up and 1 stays 1 going down. An
        // out-of-range entry can still be stepped back: 8 goes down to 7.
        if (up && m_games < kMaxGames)
            setEditText(number(m_games + 1));
        else if (!up && m_games > 1)
            setEditText(number(m_games - 1));
    }
    // Must follow the text change, since setEditText() does not touch m_games and this call is
    // what parses the new number.
    updateSpinButtons();
}

void CSpinAndGoPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CSpinAndGoPanel::onClick", [&] {
        if (button == m_register.get())
            registerSelected();
        else if (button == m_increment.get())
            stepNumberOfGames(true);
        else if (button == m_decrement.get())
            stepNumberOfGames(false);
    });
}

void CSpinAndGoPanel::onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t)
{
    // The old choice is not carried over, because the levels of the new money type form a
    // different list; the lowest one gets checked instead.
    if (comboBox == m_moneyType.get())
        zad::base::callGuarded("CSpinAndGoPanel::onSelChange", [this] { rebuildRows(false); });
}

// Makes the texts of a row act like its radio button. The row's background is not among the
// compared labels, and a label belongs to one row, so the search ends at the first match.
void CSpinAndGoPanel::onClick(Poker::scl::IStatic* label)
{
    for (const auto& row : m_rows)
    {
        if (label == row->buyInCaption.get() || label == row->buyIn.get() || label == row->prizeCaption.get() ||
            label == row->prize.get())
        {
            if (exists(row->check.get()))
                row->check->setChecked(true, false);
            return;
        }
    }
}

std::int32_t CSpinAndGoPanel::selectedMoneyType() const
{
    if (exists(m_moneyType.get()))
    {
        const std::int32_t current = m_moneyType->currentIndex();
        if (current >= 0)
            return static_cast<std::int32_t>(m_moneyType->itemData(current));
    }
    const Poker::utils::TTFilterSpinAndGoTournaments& filter = Poker::utils::TTFilterSpinAndGoTournaments::instance();
    // A filter set to '_' is passed over just like one with no selection, so that callers get 'R'
    // instead of a value that is no usable money type here.
    if (filter.isMoneyTypeSelected() && filter.moneyType() != '_')
        return filter.moneyType();
    return 'R';
}

bool CSpinAndGoPanel::hasCheckedLevel() const
{
    for (const auto& row : m_rows)
        if (exists(row->check.get()) && row->check->isChecked())
            return true;
    return false;
}

CSpinAndGoKind CSpinAndGoPanel::selectedKind() const
{
    for (const auto& row : m_rows)
        if (exists(row->check.get()) && row->check->isChecked())
            return row->kind;
    return {};
}

void CSpinAndGoPanel::fillMoneyTypes()
{
    if (!exists(m_moneyType.get()))
        return;
    // Has to be read before the box is refilled, since it comes from the item that is current now.
    const std::int32_t remembered = selectedMoneyType();
    // The set reduces many tournaments of one money type to a single entry. Only those of type 'G'
    // with prize distribution 'P' and in state 'A' or 'G' contribute.
    std::set<std::int32_t> moneyTypes;
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        for (const Poker::CTournamentInfo& tournament : model->tournaments().getAll())
            if (tournament.m_tournamentType == 'G' && tournament.m_prizeDistribution == 'P' &&
                (tournament.m_state == 'A' || tournament.m_state == 'G'))
                moneyTypes.insert(tournament.m_moneyType);
    Poker::utils::fillMoneyTypesComboBox(m_moneyType.get(), moneyTypes, false, false);
    std::int32_t chosen = -1;
    for (std::int32_t i = 0; i < m_moneyType->count() && chosen < 0; ++i)
        if (m_moneyType->itemData(i) == remembered)
            chosen = i;
    // If the remembered money type is no longer offered, the first entry is taken. An empty box
    // gets no selection, and selectedMoneyType() then uses its fallbacks.
    if (chosen < 0 && m_moneyType->count() > 0)
        chosen = 0;
    if (chosen >= 0)
        m_moneyType->setCurrentIndex(chosen);
}

// Replaces all rows with the current levels of the selected money type. With keepSelection the
// level checked before is checked again if it is among the new rows; otherwise, or when it has
// gone, the first row is taken.
void CSpinAndGoPanel::rebuildRows(bool keepSelection)
{
    // However the rebuild ends, Register follows whether a level is checked.
    struct RegisterRefresh
    {
        CSpinAndGoPanel& panel;
        ~RegisterRefresh() { panel.updateRegisterButton(); }
    } refresh{*this};
    const std::int32_t moneyType = selectedMoneyType();
    // Taken before the rows are cleared, because the choice is stored nowhere but in their check
    // boxes.
    const CSpinAndGoKind previous = selectedKind();
    std::vector<CSpinAndGoKind> kinds;
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        for (const auto& [buyIn, entryFee, name] : model->tournaments().getSpinAndGoBuyIns(moneyType))
            kinds.push_back(CSpinAndGoKind{buyIn, entryFee, name});
    // Orders by what the player pays in total. Levels of 90 + 10 and 95 + 5 both count as 100, and
    // the stable sort leaves them in the order the model gave, so rows do not swap places between
    // rebuilds for that reason.
    std::stable_sort(kinds.begin(), kinds.end(), [](const CSpinAndGoKind& a, const CSpinAndGoKind& b) {
        return sum(a.buyIn, a.entryFee) < sum(b.buyIn, b.entryFee);
    });

    // The smallest laid-out size that holds every level, else the largest one.
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // Example: the skin has layouts for 3 and 5 rows. Four levels first record 3, which is too
    // small, then find 5 and stop. Seven levels also end at 5, and only the five lowest are shown.
    // With no layout at all this stays 0 and no row is built.
    std::int32_t laidOut = 0;
    for (std::int32_t i = 1; i <= kMaxLaidOutRows; ++i)
    {
        if (!loader.hasNode(node + sized("/chk_checkbox", i, i)))
            continue;
        laidOut = i;
        if (static_cast<std::size_t>(i) >= kinds.size())
            break;
    }

    // Done before the window check, so a panel that has lost its window also ends up without rows.
    m_rows.clear();
    if (!isValid())
        return;
    if (!loader.needsScaling())
    {
        // The outermost window's dialog takes the panel's screen sizes.
        Poker::scl::IWindow* outer = this;
        // The depth limit ends the climb even if the chain of parents never reached a top window.
        for (int depth = 0; depth < 64 && outer->parentWindow(true) != nullptr; ++depth)
            outer = outer->parentWindow(true);
        if (auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(outer))
            dialog->updateScreenSizesWith(loader, outer);
    }
    try
    {
        buildRows(kinds, laidOut, moneyType);
    }
    catch (const zad::base::xml::EXmlException&)
    {
        // A skin that cannot place a row shows no levels.
        m_rows.clear();
        // The guard object at the top still runs on this path; with no rows left it finds no
        // checked level and disables Register.
        return;
    }
    if (!loader.needsScaling())
        relayout(this);

    // Levels are matched by buy-in, entry fee and prize table together, not by position, since a
    // level may have moved to another row. Two levels with the same total are thus still told
    // apart.
    CSpinAndGoRow* checked = nullptr;
    if (keepSelection)
        for (const auto& row : m_rows)
            if (checked == nullptr && row->kind == previous)
                checked = row.get();
    if (checked == nullptr && !m_rows.empty())
        checked = m_rows.front().get();
    if (checked != nullptr && exists(checked->check.get()))
        checked->check->setChecked(true, false);
}

void CSpinAndGoPanel::buildRows(const std::vector<CSpinAndGoKind>& kinds, std::int32_t laidOut,
                                std::int32_t moneyType)
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Limits the rows to what the chosen layout can place. Since the levels are sorted, the ones
    // left out are those with the highest totals.
    const std::size_t count = std::min(static_cast<std::size_t>(laidOut), kinds.size());
    auto money = [moneyType](std::int64_t amount) {
        return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
    };
    for (std::size_t index = 0; index < count; ++index)
    {
        // Skin nodes count from 1, not 0, and so do the control ids: the first check box gets
        // kFirstCheckId + 1.
        const auto k = static_cast<std::int32_t>(index + 1);
        auto row = std::make_unique<CSpinAndGoRow>();
        row->kind = kinds[index];
        const std::int64_t total = sum(row->kind.buyIn, row->kind.entryFee);
        // Looked up by the level's prize table. A total of 100 with a multiplier of 1000 shows a
        // top prize of 100000; without a model the multiplier and thus the prize are 0.
        const std::uint32_t multiplier =
            model != nullptr ? model->miniConfig().spinPrizeMaxMultiplier(row->kind.prizeTableName) : 0;
        row->topPrize = product(total, multiplier);
        row->background = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        row->check = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
        row->buyInCaption = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        row->buyIn = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        row->prizeCaption = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        row->prize = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        // Needed for onClick(IStatic*) to hear of clicks on these four texts; the background gets
        // no event sink.
        for (Poker::scl::CWidgetStatic* label : {row->buyInCaption.get(), row->buyIn.get(), row->prizeCaption.get(),
                                                 row->prize.get()})
            label->setEvents(this);
        // The row is kept as soon as it exists, so that a skin error takes it down with the others.
        CSpinAndGoRow& made = *row;
        // The move hands over the pointer and leaves `row` null, while the row object itself stays
        // where it is. That is why the code below works through `made`, which also stays valid
        // when the vector grows.
        m_rows.push_back(std::move(row));
        loader.applyStaticProperties(this, -1, node + sized("/st_checkbox_bg", k, laidOut), 0, CStringUtf8(),
                                     *made.background);
        loader.applyCheckBoxProperties(this, kFirstCheckId + k, node + sized("/chk_checkbox", k, laidOut), kRadio,
                                       CStringUtf8(), *made.check);
        loader.applyStaticProperties(this, -1, node + sized("/st_buy_in_caption", k, laidOut), 0,
                                     getString("dlg.spin-and-go-panel.st-buy-in-caption"), *made.buyInCaption);
        loader.applyStaticProperties(this, -1, node + sized("/st_buy_in", k, laidOut), 0, money(total), *made.buyIn);
        loader.applyStaticProperties(this, -1, node + sized("/st_prize_caption", k, laidOut), 0,
                                     getString("dlg.spin-and-go-panel.st-prize-caption"), *made.prizeCaption);
        loader.applyStaticProperties(this, -1, node + sized("/st_prize", k, laidOut), 0, money(made.topPrize),
                                     *made.prize);
    }
}

// Runs the whole purchase: checks for a level and a login, reads the choices, asks for
// confirmation unless fast registration is on, then sends the request. An early return at any step
// sends nothing.
void CSpinAndGoPanel::registerSelected()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Without a level there is nothing to buy: no buy-in, no prize table.
    if (model == nullptr || !hasCheckedLevel())
        return;
    if (!model->loginState().isLoggedIn())
    {
        // Whatever the login answers, this call ends without registering. If it was accepted and
        // the panel survived, the click is stored as a pending action, so that a later run starts
        // again from the top with fresh checks.
        auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
        // The login dialog may run a loop in which this panel goes away.
        if (app != nullptr && app->requestLogin(this) && Poker::gui::IPokerDialog::isAlive(this) && isValid())
            setPendingAction([this] { onClick(m_register.get()); });
        return;
    }
    bringToFront(true);
    // The three choices are copied before the dialog runs. Rows could be rebuilt while it is open,
    // and the request has to be for the level and count that the player confirmed.
    const std::int32_t moneyType = selectedMoneyType();
    const CSpinAndGoKind kind = selectedKind();
    const std::uint32_t games = numberOfGames();
    Poker::cdm::CCurrencyExchangeRateInfoEx rate;
    bool conversion = false;
    // Without an installed application object the confirmation dialog is shown, as if fast
    // registration were off. On the fast path no conversion is requested and the rate stays as
    // constructed.
    const IRegistrationApp* options = registrationApp();
    if (options == nullptr || !options->fastRegistration())
    {
        // A stand-alone record, not one from the tournament cache: a level covers many
        // tournaments, and only the price and money type are filled in here. The ticket argument
        // is a default-constructed one.
        Poker::CTournamentInfo tournament;
        tournament.m_buyIn = kind.buyIn;
        tournament.m_entryFee = kind.entryFee;
        tournament.m_carried25 = moneyType;  // the entry fee's money type
        tournament.m_moneyType = moneyType;
        CRegisterForTournamentDialog dialog(model, this, tournament, Poker::CGrantTicketInfo(), games);
        // Any result other than 1 counts as a refusal, and the request is dropped.
        if (dialog.runModalOverParent() != 1)
            return;
        conversion = dialog.conversionUsed();
        rate = dialog.exchangeRate();
    }
    // The modal run may have outlived the panel's window.
    if (!Poker::gui::IPokerDialog::isAlive(this))
        return;
    // Written only after the check that the panel is alive, and before sending, because the reply
    // handler uses it to limit its lookups.
    m_requestedGames = games;
    // The amount is the price of one game, with the number of games passed separately: 3 games at
    // 90 + 10 send 100 and 3. The sink passed here is what handlePanelNotification() later
    // compares with the requester.
    model->requestRegisterInSpinTournaments(sum(kind.buyIn, kind.entryFee), games, moneyType, kind.prizeTableName,
                                            static_cast<Poker::cc::IQueuedNotificationSink*>(this), conversion,
                                            rate.cf(), rate.er(), rate.prec());
}

void CSpinAndGoPanel::onRegistrationReply(const Poker::CMessage& reply)
{
    if (reply.type() != kRegisterResponse)
        return;
    // A refusal shows the server's text and returns at once, so neither the lobby lookups nor the
    // m_onRegistered callback run.
    const bool success = reply.valueHolder<bool>("success").value();
    const CStringUtf8 caption = getString("dlg.mainlobby.msg-spin-and-go-registration");
    if (!success)
    {
        showError(reply.valueHolder<CStringUtf8>("text").value(), caption);
        return;
    }
    using IdList = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
    // One id for each tournament. For 3 requested games and a reply with 10 ids, 3 are looked up,
    // while the success message still names 10.
    const std::vector<unsigned int> ids = reply.holderAs<IdList>("tournamentIdxs").values();
    // The server's list may be of any length: the lobby information is asked for the games the
    // player asked for, no more.
    const std::size_t lookUps = std::min<std::size_t>(ids.size(), std::max<std::uint32_t>(m_requestedGames, 1));
    if (auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices()))
        for (std::size_t i = 0; i < lookUps; ++i)
            app->requestTournamentLobbyInfo(ids[i], static_cast<Poker::cc::IQueuedNotificationSink*>(this));
    // A successful reply without ids gives a warning instead of a count of 0, and the callback
    // below is still called.
    if (ids.empty())
        showWarning(getString("dlg.mainlobby.msg-spin-and-go-registration.failure"), caption);
    else
        showInformation(
            spinRegistrationText(getString("dlg.mainlobby.msg-spin-and-go-registration.success"), ids.size()),
            caption);
    if (m_onRegistered)
        m_onRegistered();
}

void CSpinAndGoPanel::handlePanelNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case kConfigurationApplied:
        rebuildRows(true);
        break;
    case kCurrencyList:
        // Refreshes the money type box without rebuilding the rows itself, unlike the tournament
        // list case.
        fillMoneyTypes();
        break;
    case kTournamentsList:
        // The box comes first, since rebuildRows() takes its money type from there and the refill
        // may have changed it.
        fillMoneyTypes();
        rebuildRows(true);
        break;
    case kReply:
        // Replies to other requests, and to registrations sent by another requester, are ignored
        // here. The pointer checks come first because a notification may carry no request or no
        // message.
        if (const Poker::CMessage* request = notification.request();
            request != nullptr && request->type() == kRegisterRequest && notification.message() != nullptr &&
            notification.requester() == static_cast<Poker::cc::IQueuedNotificationSink*>(this))
            onRegistrationReply(*notification.message());
        break;
    default:
        break;
    }
}

void CSpinAndGoPanel::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    // A panel without its window hears nothing, not even the base handling.
    if (!isValid())
        return;
    zad::base::callGuarded("CSpinAndGoPanel::handleNotification",
                           [&] { handlePanelNotification(notification); });
    // Checked again because the handler can show messages and call back into the lobby, and the
    // window may be gone afterwards. The panel's own handling runs before the base class sees the
    // notification.
    if (isValid())
        CWidgetPokerPanel::dispatchNotification(notification);
}

}  // namespace Poker::forms
