/*
 * Runs the dialog where a player chooses how much money to bring to a cash table, on sitting down
 * or when adding to a stack. Limits and suggested amounts come from rules(), which gathers
 * balances, table limits, rate and hand state anew at each call, so controls, messages and the
 * closing check work from one source. Notifications and timers update the cached values first and
 * redraw afterwards, amounts before messages. The money field and the slider follow each other.
 * canClose() validates and stores the amount; onClose() then writes the chosen options.
 */
#include "table/dialogs/seat_cash_dialog.h"

#include <exception>
#include <limits>
#include <string>

#include "app/game_options_holder.h"
#include "app/ui_idiom.h"
#include "base/date_time.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "scl/hyper_link_impl.h"
#include "scl/number_text.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "scl/widget_track_bar.h"
#include "table/dialogs/seat_cash_host.h"
#include "table/dialogs/seat_money_edit.h"
#include "utils/skinned/display_amounts.h"
#include "utils/skinned/edit_control_currency_formatter.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

constexpr const char* kSeatCashDialogProductName = "Vantor Poker";
constexpr std::uint32_t kSeatCashDialogButtonStyle = 3;
// Counted in slider units, the scale toSliderValue() produces, and not in money.
constexpr std::int32_t kCashDialogSliderStep = 100;
constexpr std::int32_t kSeatCashDialogPortrait = 1;
constexpr std::uint32_t kRapidFlag = 0x100;
// Request type that rules() looks for among the pending requests of this table when it judges
// whether a hand is running.
constexpr std::uint32_t kSitDownType = 11;
// Notifications the dialog handles.
constexpr std::int32_t kBalanceChanged = 16;
constexpr std::int32_t kTableChanged = 17;
constexpr std::int32_t kGameStateChanged = 23;
constexpr std::int32_t kCurrenciesReceived = 79;
constexpr std::int32_t kRatesReceived = 80;
// Chinese-poker seat flags of the add-cash close.
constexpr std::uint32_t kChineseSeatDone = 0x2000000;
// Read together with the flag above: a seat that is done closes the add-cash dialog only while
// this bit is clear.
constexpr std::uint32_t kChineseSeatFantasy = 0x4000000;
// These three equal Qt's Control, Alt and Meta modifier bits. Shift is left out, so it does not
// stop a digit from reaching the money field.
constexpr std::int32_t kControlModifier = 0x04000000;
constexpr std::int32_t kAltModifier = 0x08000000;
constexpr std::int32_t kMetaModifier = 0x10000000;

// Accepts ASCII digits only, so "12" passes while "-1" and "1.5" fail. Empty text fails too, which
// lets onKeyPressed() turn away keys that produce no text.
bool isUnsignedDecimal(const CStringUtf8& text)
{
    if (text.empty())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text.c_str()[i] < '0' || text.c_str()[i] > '9')
            return false;
    }
    return true;
}

// The settings edits hold signed 32-bit decimal numbers.
bool readInt32(const CStringUtf8& text, std::int64_t& value)
{
    const std::string digits(text.c_str(), text.size());
    // Eleven characters are a sign and ten digits, enough for "-2147483648". The cap also keeps
    // the 64-bit sum below from overflowing, since even eleven nines fit easily.
    if (digits.empty() || digits.size() > 11)
        return false;
    std::size_t i = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
    // A lone "+" or "-" has no digits and is refused.
    if (i == digits.size())
        return false;
    std::int64_t result = 0;
    for (; i < digits.size(); ++i)
    {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
        result = result * 10 + (digits[i] - '0');
    }
    if (digits[0] == '-')
        result = -result;
    // Ten digits can still exceed the 32-bit range: "2147483647" passes and "2147483648" fails
    // here.
    if (result < std::numeric_limits<std::int32_t>::min() ||
        result > std::numeric_limits<std::int32_t>::max())
        return false;
    // Written only on success, so a caller's setting keeps its earlier value when the text does
    // not read.
    value = result;
    return true;
}

// Keeps the low 32 bits of the value: 4294967295 comes out as "-1". Values within the signed
// 32-bit range are printed unchanged.
CStringUtf8 int32Text(std::int64_t value)
{
    CStringUtf8 text;
    zad::base::intToString(text, static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    return text;
}

}  // namespace

// Creates the control objects only; setupControls() binds them to skin nodes. Some nodes are
// optional and skipped when the skin lacks them, so later code asks isValid() before touching such
// a control. Controls that raise events are given this dialog as their listener.
CSeatCashDialog::CSeatCashDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                                 ISeatCashHost& tableWindow, std::uint32_t tableId,
                                 std::int32_t playerEntryIdx, const CSeatCashRange& range, SeatCashMode mode,
                                 const CStringUtf8& reservedAt)
    : CWidgetPokerDialog(dataModel, pump, tableWindow.seatDialogsHolder(), true),
      m_host(tableWindow),
      m_tableId(tableId),
      m_playerEntryIdx(playerEntryIdx),
      m_range(range),
      m_reservedAt(reservedAt),
      m_mode(mode),
      m_gameType(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_showBalance(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_balance(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_balanceValue(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_allStakes(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_allStakesValue(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_avgStake(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_avgStakeValue(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_conversion(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_exchangeRateCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_exchangeRateValue(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_blinds(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_notEnoughMoney(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_moneyEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_timeout(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_timeoutValue(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_timeoutComment(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_cashierLink(std::make_unique<Poker::scl::CWidgetHyperLink>(this)),
      m_cashierButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_minButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_maxButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_slider(std::make_unique<Poker::scl::CWidgetTrackBar>(this)),
      m_quickSeatingDivider(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_autoRebuyDivider(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_quickSeating(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_autoRebuy(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_applyToAll(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_quickSeatingInfo(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_autoRebuyInfo(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_applyToAllInfo(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_autoRebuyTextInfo(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_quickSeatingEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_minLimitEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_rebuyAmountEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_quickSeatingAmount(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_quickSeatingAmountBb(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_minLimit(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_minLimitBb(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_rebuyAmount(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_rebuyAmountBb(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_settingsLink(std::make_unique<Poker::scl::CWidgetHyperLink>(this)),
      m_okButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancelButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_seatTimeout(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
    // The starting auto-rebuy values are this table's own; the application-wide options are
    // touched only in onClose().
    const Poker::gui::CGameOptionsHolder& options = m_host.tableOptions();
    m_settings.autoRebuy = options.getAutoRebuyEnabled();
    m_settings.autoRebuyMinLimitInBb = options.getAutoRebuyMinLimitInBb();
    m_settings.autoRebuyAmountInBb = options.getAutoRebuyAmountInBb();
    // Without a model both currencies keep their default state until onCurrenciesChanged() finds
    // one.
    if (dataModel != nullptr)
    {
        m_accountCurrency = dataModel->currencies().currencyById(
            dataModel->playerState().getAccountInfo().preferedCurrencyId);
        // The account currency is found by its id but the table's by its money type, and
        // onCurrenciesChanged() has to repeat the same two lookups.
        m_tableCurrency = dataModel->currencies().currencyByMoneyType(
            dataModel->tables().getTablePermanent(tableId).m_moneyType);
    }
}

// For a dialog with no seat reservation. The empty reservation time is what updateSeatCountdown()
// reads as "nothing runs out", and the range gets the current time with zeros for its other
// values.
CSeatCashDialog::CSeatCashDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                                 ISeatCashHost& tableWindow, std::uint32_t tableId,
                                 std::int32_t playerEntryIdx, SeatCashMode mode)
    : CSeatCashDialog(dataModel, pump, tableWindow, tableId, playerEntryIdx,
                      CSeatCashRange{0, 0, 0, zad::base::utcNowAsString()}, mode, CStringUtf8())
{
}

// Defined here, where the widget and formatter headers are included, because destroying a
// unique_ptr needs the complete type.
CSeatCashDialog::~CSeatCashDialog() = default;

// The vertical node is used only if the skin has it for the current idiom, while the phone suffix
// is added without a check. A phone in portrait asks for "/seat_cash_vertical_xphone" and
// otherwise gets "/seat_cash_xphone".
CStringUtf8 CSeatCashDialog::getSkinNodeName() const
{
    const CStringUtf8 phone = Poker::cc::isPhoneIdiom() ? "_xphone" : "";
    CStringUtf8 node = "/seat_cash";
    if (Poker::cc::getScreenOrientation() == kSeatCashDialogPortrait &&
        const_cast<CSeatCashDialog*>(this)->getResLoader().hasNode(node + "_vertical" + phone))
        node = node + "_vertical";
    return node + phone;
}

CStringUtf8 CSeatCashDialog::getCaptionText() const
{
    return getString("dlg.seat-cash.lbl-caption");
}

// Amounts passed here must already be in the table's currency; nothing is converted.
CStringUtf8 CSeatCashDialog::moneyText(std::int64_t amount) const
{
    return Poker::utils::moneyText(amount, m_tableCurrency.mt());
}

// Returns null when there is no model, no entry or no game yet, so callers must test the result.
// The index is checked for being negative before the cast, which would turn -1 into 4294967295.
std::shared_ptr<const Poker::CClientGameStateBase> CSeatCashDialog::latestGameState() const
{
    Poker::cdm::CClientDataModel* model = const_cast<CSeatCashDialog*>(this)->sink().dataModel();
    if (model == nullptr || m_playerEntryIdx < 0)
        return nullptr;
    const Poker::cdm::CGameCursor position =
        model->getLatestGamePosition(m_tableId, static_cast<std::uint32_t>(m_playerEntryIdx), false);
    if (position.gameId == 0)
        return nullptr;
    return model->games().lastState(position.gameId, false);
}

// Gives 0 without a model, which callers treat the same as a room that sets no reservation length.
std::int64_t CSeatCashDialog::reservedSeatTimeout() const
{
    Poker::cdm::CClientDataModel* model = const_cast<CSeatCashDialog*>(this)->sink().dataModel();
    return model != nullptr ? std::int64_t{model->miniConfig().values().ReservedSeatTimeout} : 0;
}

// Builds a new snapshot each time instead of caching one. A method that needs several figures
// should keep one local copy, so that its limits and flags all describe the same moment.
CSeatCashRules CSeatCashDialog::rules() const
{
    CSeatCashFacts facts;
    facts.mode = m_mode;
    facts.range = m_range;
    facts.directBalance = m_directBalance;
    facts.accountBalance = m_accountBalance;
    facts.accountPrecision = m_accountCurrency.prec();
    facts.tablePrecision = m_tableCurrency.prec();
    facts.rateKnown = m_rateKnown;
    facts.rate = m_exchangeRate.er();
    facts.ratePrecision = m_exchangeRate.prec();
    // The count of buttons the skin supplied, so it is right only once setupControls() has filled
    // the vector.
    facts.intermediateCount = static_cast<std::int32_t>(m_intermediateButtons.size());
    Poker::cdm::CClientDataModel* model = const_cast<CSeatCashDialog*>(this)->sink().dataModel();
    // Without a model the rules still work on the mode, range, balances and rate held by the
    // dialog; the table limits and the rest keep their defaults.
    if (model == nullptr)
        return CSeatCashRules(facts);
    const auto range = model->tables().getBuyInRange(m_tableId);
    facts.tableMin = range.first;
    facts.tableMax = range.second;
    const std::uint32_t own = model->currentPlayerId();
    // Id 0 is taken as no player, so the list is not searched and the facts about the own stack
    // keep their defaults. Otherwise the first row with the own id supplies them.
    if (own != 0)
    {
        for (const Poker::CTablePlayerInfo& row : model->tables().getTablePlayerList(m_tableId))
        {
            if (row.m_playerId == own)
            {
                facts.ownCash = row.m_cash;
                facts.entryCount = row.m_entryCnt;
                break;
            }
        }
    }
    // With no game state the flag keeps its default. A sit-down request still pending for this
    // table is passed along, so the decision does not rest on the state alone.
    if (const auto state = latestGameState())
        facts.inRunningHand =
            inHandException(*state, model->isRequestPendingFor(kSitDownType, m_tableId, "tableId", 0));
    const Poker::CTableInfoPermanent table = model->tables().getTablePermanent(m_tableId);
    const Poker::CGameParameters game(table.m_gameType, table.m_potType, table.m_blinds[0], table.m_blinds[1],
                                      table.m_ante);
    facts.bigBlind = game.bigBlind();
    // Either the ante type or the game type is enough to set this.
    facts.anteOnly = table.m_gameAnteType == 'D' || table.m_gameType == 'K';
    facts.potType = table.m_potType;
    facts.tableFlags = table.m_flags;
    return CSeatCashRules(facts);
}

// Controls are bound first and filled last. The intermediate buttons must exist before
// setupSettingsSection() and the final updates, because rules() counts them.
void CSeatCashDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.seat-cash.caption"));
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // An empty table record stands in when there is no model, so the layout can still be built.
    const Poker::CTableInfoPermanent table =
        model != nullptr ? model->tables().getTablePermanent(m_tableId) : Poker::CTableInfoPermanent();
    const Poker::CGameParameters game(table.m_gameType, table.m_potType, table.m_blinds[0], table.m_blinds[1],
                                      table.m_ante);
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();

    // Games whose line does not show a pot type get an empty piece here, and tables without the
    // rapid flag get an empty third piece, so one template serves all cases.
    const CStringUtf8 potText =
        gameLineShowsPotType(table.m_gameType) ? ::PotType.item(table.m_potType).text : CStringUtf8();
    const CStringUtf8 rapid =
        (table.m_flags & kRapidFlag) != 0 ? getString("dlg.seat-cash.lbl-rapid-game") : CStringUtf8();
    loader.applyStaticProperties(this, kGameTypeId, node + "/label_game_type_val", 0,
                                 zad::base::strFormat(getString("dlg.seat-cash.lbl-game-info"), potText,
                                                      ::GameType.item(table.m_gameType).text, rapid),
                                 *m_gameType);

    if (loader.hasNode(node + "/chk_show_balance"))
        loader.applyCheckBoxProperties(this, kShowBalanceId, node + "/chk_show_balance", 0,
                                       getString("dlg.seat-cash.chk-show-balance"), *m_showBalance);
    loader.applyStaticProperties(this, kBalanceId, node + "/label_balance", 0,
                                 getString("dlg.seat-cash.lbl-account-balance"), *m_balance);
    loader.applyStaticProperties(this, kBalanceValueId, node + "/label_balance_val", 0,
                                 getString("dlg.seat-cash.lbl-balance-value"), *m_balanceValue);
    // The value node decides for its caption as well, so a skin with the caption alone gets
    // neither.
    if (loader.hasNode(node + "/label_all_stakes_val"))
    {
        loader.applyStaticProperties(this, -1, node + "/label_all_stakes", 0,
                                     getString("dlg.seat-cash.lbl-all-stakes"), *m_allStakes);
        loader.applyStaticProperties(this, -1, node + "/label_all_stakes_val", 0, CStringUtf8(),
                                     *m_allStakesValue);
    }
    if (loader.hasNode(node + "/label_avg_stake_val"))
    {
        loader.applyStaticProperties(this, -1, node + "/label_avg_stake", 0,
                                     getString("dlg.seat-cash.lbl-avg-stake"), *m_avgStake);
        loader.applyStaticProperties(this, -1, node + "/label_avg_stake_val", 0, CStringUtf8(),
                                     *m_avgStakeValue);
    }
    // Must follow the stake labels above, because it returns at once when neither value label is
    // bound.
    updateStakesSummary();
    loader.applyStaticProperties(this, -1, node + "/label-conversion", 0, CStringUtf8(), *m_conversion);
    loader.applyStaticProperties(this, -1, node + "/label-exchange-rate-caption", 0, CStringUtf8(),
                                 *m_exchangeRateCaption);
    loader.applyStaticProperties(this, -1, node + "/label-exchange-rate", 0, CStringUtf8(),
                                 *m_exchangeRateValue);

    // Preset to the first blind, which the Chinese branch keeps; the other branches replace both
    // texts.
    CStringUtf8 first = moneyText(table.m_blinds[0]);
    CStringUtf8 second;
    if (Poker::CGameParameters::isChineseGame(table.m_gameType))
    {
        // The point value is the server's: 0 gives 0 points.
        const std::int64_t point = table.m_blinds[0];
        // The second figure for these games is the smallest buy-in counted in points, a plain
        // number and not a money text.
        const std::int64_t minimum = model != nullptr ? model->tables().getBuyInRange(m_tableId).first : 0;
        zad::base::toDecimalString(second, allInOrFoldAmountInBb(minimum, point));
    }
    else if (table.m_gameType == '#')
    {
        // A mixed table's game changes between hands and its game letter carries no blinds: its
        // stakes are the table's two, as the lobby lists them.
        first = moneyText(table.m_blinds[0]);
        second = moneyText(table.m_blinds[1]);
    }
    else if (game.bigBlind() == 0 && game.bigBet() > 0)
    {
        // Stud games post no blinds: their stakes are the two bets, as the lobby lists them.
        first = moneyText(game.smallBet());
        second = moneyText(game.bigBet());
    }
    else
    {
        first = moneyText(game.smallBlind());
        second = moneyText(game.bigBlind());
    }
    loader.applyStaticProperties(this, kBlindsId, node + "/label_blinds", 0,
                                 zad::base::strFormat(CStringUtf8("%1/%2"), first, second), *m_blinds);
    loader.applyStaticProperties(this, kNotEnoughMoneyId, node + "/label-not-enough-money", 0, CStringUtf8(),
                                 *m_notEnoughMoney);
    loader.applyEditProperties(this, kMoneyEditId, node + "/edt_money", 0, CStringUtf8(), *m_moneyEdit);
    loader.applyStaticProperties(this, -1, node + "/label-timeout", 0,
                                 getString("dlg.seat-cash.lbl-timeout-cap"), *m_timeout);
    loader.applyStaticProperties(this, kTimeoutValueId, node + "/label-timeout-val", 0, CStringUtf8(),
                                 *m_timeoutValue);
    loader.applyStaticProperties(this, kTimeoutCommentId, node + "/label-timeout-comment", 0,
                                 getString("dlg.seat-cash.lbl-timeout-comment"), *m_timeoutComment);

    // A skin needs one of the two ways to the cashier.
    try
    {
        // A skin without this link makes the call throw. That is swallowed here because the
        // cashier button below can take the link's place.
        loader.applyHyperLinkProperties(this, kCashierLinkId, node + "/hyperlink_cashier", 0,
                                        getString("dlg.seat-cash.hyperlink-cashier"), *m_cashierLink);
    }
    catch (const std::exception&)
    {
    }
    // The button is optional beside the link: a skin with the link alone lacks nothing.
    if (!m_cashierLink->isValid() || loader.hasNode(node + "/btn_cashier"))
    {
        // Reached when the link failed, even if the skin has no button node, or when the skin
        // offers both.
        try
        {
            loader.applyButtonProperties(this, kCashierButtonId, node + "/btn_cashier", kSeatCashDialogButtonStyle,
                                         getString("dlg.seat-cash.hyperlink-cashier"), *m_cashierButton,
                                         CStringUtf8(), true);
        }
        catch (const std::exception&)
        {
            // With a working link a broken button is tolerated. With neither, the dialog would
            // have no way to the cashier, so the error goes on to the caller.
            if (!m_cashierLink->isValid())
                throw;
        }
    }

    loader.applyButtonProperties(this, kMinButtonId, node + "/btn_money_min", kSeatCashDialogButtonStyle,
                                 getString("dlg.seat-cash.btn-money-min"), *m_minButton, CStringUtf8(), true);
    // Emptied first so that a repeated setup does not add a second set of buttons.
    m_intermediateButtons.clear();
    // No-limit tables may show up to ten intermediate buttons, other pot types up to two.
    const std::int32_t most = table.m_potType == CSeatCashRules::kNoLimitPotType ? 10 : 2;
    for (std::int32_t n = 1; n <= most; ++n)
    {
        const CStringUtf8 path = zad::base::strFormat(node + "/btn_money_intermediate%1", n);
        // Nodes are numbered from 1 without gaps: a skin with 1, 2 and 4 gives two buttons.
        if (!loader.hasNode(path))
            break;
        auto button = std::make_shared<Poker::scl::CWidgetButton>(this, false, false);
        // The control id uses n, starting at 1, while the vector position is n - 1. rules() and
        // onClick() work with the position.
        loader.applyButtonProperties(this, kIntermediateBaseId + n, path, kSeatCashDialogButtonStyle, CStringUtf8(),
                                     *button, CStringUtf8(), true);
        m_intermediateButtons.push_back(std::move(button));
    }
    loader.applyButtonProperties(this, kMaxButtonId, node + "/btn_money_max", kSeatCashDialogButtonStyle,
                                 getString("dlg.seat-cash.btn-money-max"), *m_maxButton, CStringUtf8(), true);
    loader.applyTrackBarProperties(this, kSliderId, node + "/money_slider", 0, *m_slider);

    // Comes after the buttons because the section calls rules() to find out whether this is an
    // all-in-or-fold table.
    setupSettingsSection(node);

    // Ids 1 and 0 match the results passed to postClose() in onClick(). A label specific to this
    // dialog wins over the common one when the language has it.
    loader.applyButtonProperties(
        this, 1, node + "/btn_ok", kSeatCashDialogButtonStyle,
        hasString("dlg.seat-cash.ok") ? getString("dlg.seat-cash.ok") : getString("common-string.button.ok"),
        *m_okButton, CStringUtf8(), true);
    loader.applyButtonProperties(this, 0, node + "/btn_cancel", kSeatCashDialogButtonStyle,
                                 hasString("dlg.seat-cash.cancel") ? getString("dlg.seat-cash.cancel")
                                                                   : getString("common-string.button.cancel"),
                                 *m_cancelButton, CStringUtf8(), true);
    if (loader.hasNode(node + "/st-reserverd-seat-timeout"))
    {
        CStringUtf8 text;
        // Starts one second below the full length: a timeout of 60 shows 59, which is also what
        // updateSeatCountdown() works out when no second has passed. Without a reservation or a
        // length the label stays empty.
        if (!m_reservedAt.empty() && m_reservedAt != zad::base::zeroDateTime() && reservedSeatTimeout() > 0)
            text = Poker::utils::formatDuration(
                static_cast<std::int32_t>(std::max<std::int64_t>(0, reservedSeatTimeout() - 1)), *this);
        loader.applyStaticProperties(this, -1, node + "/st-reserverd-seat-timeout", 0, text, *m_seatTimeout);
    }
    updateAmountControls();
    // Must run after the amounts: for all-in-or-fold tables it locks buttons that
    // updateAmountControls() may just have enabled.
    updateMessages();
}

// Binds the quick-seating and auto-rebuy controls and decides their starting values. The edits are
// not filled here; initDialog() does that afterwards through exchangeDialogData(false), so the
// adjustments to m_settings below reach the screen.
void CSeatCashDialog::setupSettingsSection(const CStringUtf8& node)
{
    Poker::gui::CResLoader& loader = getResLoader();
    loader.applyStaticProperties(this, -1, node + "/quick-seating-divider", 0, CStringUtf8(),
                                 *m_quickSeatingDivider);
    loader.applyStaticProperties(this, -1, node + "/auto-rebuy-divider", 0, CStringUtf8(),
                                 *m_autoRebuyDivider);
    loader.applyCheckBoxProperties(this, kQuickSeatingId, node + "/chk_quick_seating", 0,
                                   getString("dlg.seat-cash.chk-quick-seating"), *m_quickSeating);
    loader.applyCheckBoxProperties(this, kAutoRebuyId, node + "/chk_auto_rebuy", 0,
                                   getString("dlg.seat-cash.chk-auto-rebuy"), *m_autoRebuy);
    loader.applyCheckBoxProperties(this, kApplyToAllId, node + "/chk_apply_to_all_tables", 0,
                                   getString("dlg.seat-cash.chk-apply-to-all-tables"), *m_applyToAll);
    loader.applyStaticProperties(this, -1, node + "/st-quick-seating-info", 0, CStringUtf8(),
                                 *m_quickSeatingInfo);
    m_quickSeatingInfo->setToolTip(getString("dlg.seat-cash.quick-seating-info"));
    loader.applyStaticProperties(this, -1, node + "/st-auto-rebuy-info", 0, CStringUtf8(), *m_autoRebuyInfo);
    m_autoRebuyInfo->setToolTip(getString("dlg.seat-cash.auto-rebuy-info"));
    loader.applyStaticProperties(this, -1, node + "/st_apply_to_all_tables_info", 0, CStringUtf8(),
                                 *m_applyToAllInfo);
    m_applyToAllInfo->setToolTip(getString("dlg.seat-cash.apply-to-all-tables-info"));
    loader.applyStaticProperties(this, -1, node + "/st_auto_rebuy_text_info", 0,
                                 getString("dlg.seat-cash.st-auto-rebuy-text-info"), *m_autoRebuyTextInfo);
    loader.applyEditProperties(this, kQuickSeatingEditId, node + "/edt_quick_seating_amount", 0,
                               CStringUtf8(), *m_quickSeatingEdit);
    loader.applyEditProperties(this, kAutoRebuyMinLimitEditId, node + "/edt_auto_rebuy_min_limit", 0,
                               CStringUtf8(), *m_minLimitEdit);
    loader.applyEditProperties(this, kAutoRebuyAmountEditId, node + "/edt_auto_rebuy_amount", 0,
                               CStringUtf8(), *m_rebuyAmountEdit);

    const Poker::gui::CGameOptionsHolder& options = m_host.tableOptions();
    // A rebuy amount of 0 is taken as "no values yet", and all three are read from the table
    // options again. The on/off state goes only to the box, from which autoRebuyChecked() reads it
    // back.
    if (m_settings.autoRebuyAmountInBb == 0)
    {
        m_autoRebuy->setChecked(options.getAutoRebuyEnabled(), false);
        m_settings.autoRebuyMinLimitInBb = options.getAutoRebuyMinLimitInBb();
        m_settings.autoRebuyAmountInBb = options.getAutoRebuyAmountInBb();
    }
    else
        m_autoRebuy->setChecked(m_settings.autoRebuy, false);
    const CSeatCashRules current = rules();
    // The buy-in is fixed on these tables, so the limit and the rebuy amount both become the
    // minimum buy-in in big blinds and cannot be edited. onClose() passes on the disabled state of
    // the edits as well.
    if (current.isAllInOrFold())
    {
        const std::int64_t inBb = allInOrFoldAmountInBb(current.minAmount(), current.facts().bigBlind);
        m_settings.autoRebuyMinLimitInBb = inBb;
        m_settings.autoRebuyAmountInBb = inBb;
        m_minLimitEdit->setEnabled(false);
        m_rebuyAmountEdit->setEnabled(false);
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        // The room's configuration can force automatic buy-in: the box is then ticked and locked.
        if (model != nullptr && model->miniConfig().values().AllInOrFoldAutoBuyIn)
        {
            m_autoRebuy->setChecked(true, false);
            // Set beside the box because autoRebuyChecked() falls back to this value when the skin
            // has no box.
            m_settings.autoRebuy = true;
            m_autoRebuy->setEnabled(false);
        }
    }
    // Quick seating is read from the table options without condition, unlike auto-rebuy above.
    m_settings.quickSeatingAmountInBb = options.getQuickSeatingAmountInBb();
    m_quickSeating->setChecked(options.getQuickSeatingEnabled(), false);
    // The validators allow the whole signed 32-bit range, the same range readInt32() accepts.
    // Whether a value makes sense is left to checkSeatCashSettings() in canClose().
    for (Poker::scl::CWidgetEdit* edit :
         {m_quickSeatingEdit.get(), m_minLimitEdit.get(), m_rebuyAmountEdit.get()})
        edit->setIntValidator(true, ::getLanguageCode(), std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max());
    loader.applyStaticProperties(this, -1, node + "/st_quick_seating_amount", 0,
                                 getString("dlg.seat-cash.st-quick-seating-amount"), *m_quickSeatingAmount);
    loader.applyStaticProperties(this, -1, node + "/st_quick_seating_amount_bb", 0,
                                 getString("dlg.seat-cash.st-bb"), *m_quickSeatingAmountBb);
    loader.applyStaticProperties(this, -1, node + "/st_auto_rebuy_min_limit", 0,
                                 getString("dlg.seat-cash.st-auto-rebuy-min-limit"), *m_minLimit);
    loader.applyStaticProperties(this, -1, node + "/st_auto_rebuy_min_limit_bb", 0,
                                 getString("dlg.seat-cash.st-bb"), *m_minLimitBb);
    loader.applyStaticProperties(this, -1, node + "/st_auto_rebuy_amount", 0,
                                 getString("dlg.seat-cash.st-auto-rebuy-amount"), *m_rebuyAmount);
    loader.applyStaticProperties(this, -1, node + "/st_auto_rebuy_amount_bb", 0,
                                 getString("dlg.seat-cash.st-bb"), *m_rebuyAmountBb);
    loader.applyHyperLinkProperties(this, kSettingsLinkId, node + "/lnk_quick_seating_and_auto_rebuy", 0,
                                    getString("dlg.seat-cash.lnk-quick-seating-and-auto-rebuy"),
                                    *m_settingsLink);
}

// The base builds the window and everything after it relies on a valid one. The values then go in
// a fixed order: settings into the edits, balances, amounts, countdown and messages.
void CSeatCashDialog::initDialog()
{
    try
    {
        CWidgetPokerDialog::initDialog();
    }
    catch (const std::exception& error)
    {
        // The report has its own guard, since looking up the text or closing can fail as well. The
        // exception's text serves as a string key, and a window that exists is closed with the
        // cancel result.
        zad::base::callGuarded("CSeatCashDialog::initDialog",
                               [&]
                               {
                                   showWarning(getString(CStringUtf8(error.what())), kSeatCashDialogProductName);
                                   if (isValid())
                                       close(0);
                               });
        return;
    }
    // The base can return without throwing and still leave no window, and nothing below may run
    // then.
    if (!isValid())
        return;
    exchangeDialogData(false);
    // Has to come before updateAmountControls(), because rules() reads the cached balances and not
    // the model's.
    refreshBalances();
    updateAmountControls();
    updateCountdownLabel();
    updateMessages();

    // Every control that folds with the settings section must be listed here; a new one left out
    // would not be part of the section. The list and the anchor are registered before the first
    // toggleSection() call.
    for (Poker::scl::IWindow* control : std::initializer_list<Poker::scl::IWindow*>{
             m_quickSeatingDivider.get(), m_quickSeating.get(), m_quickSeatingInfo.get(),
             m_quickSeatingAmount.get(), m_quickSeatingEdit.get(), m_quickSeatingAmountBb.get(),
             m_autoRebuyDivider.get(), m_autoRebuy.get(), m_autoRebuyInfo.get(), m_autoRebuyTextInfo.get(),
             m_minLimit.get(), m_minLimitEdit.get(), m_minLimitBb.get(), m_rebuyAmount.get(),
             m_rebuyAmountEdit.get(), m_rebuyAmountBb.get(), m_applyToAll.get(), m_applyToAllInfo.get()})
        addSectionControl(control);
    setSectionAnchor(m_settingsLink.get());
    toggleSection(false);

    // Focus is set in a deferred call, not during setup. It goes to the slider, then OK, then
    // Cancel, whichever is usable first, and the money text is left unselected. Without enough
    // money no focus is set here.
    if (rules().hasEnoughMoney())
        postDeferredCall(
            [this]
            {
                if (m_slider->isValid() && m_slider->isEnabled())
                    m_slider->setFocus();
                else if (m_okButton->isValid() && m_okButton->isEnabled())
                    m_okButton->setFocus();
                else if (m_cancelButton->isValid())
                    m_cancelButton->setFocus();
                if (m_moneyEdit->isValid())
                    m_moneyEdit->deselect();
            },
            true);
    // The range timer is started only while the range still holds; onTimer() stops it once the
    // range has lapsed.
    if (m_range.isValid())
        setTimer(kRangeTimerId, kTimerIntervalMs, true);
    // Started whenever the label exists. With no deadline or no reservation, updateSeatCountdown()
    // ends the timer on its first tick.
    if (m_seatTimeout->isValid())
        setTimer(kSeatTimerId, kTimerIntervalMs, true);
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
    {
        // Cast to the sink interface before it becomes void*: with several base classes the
        // address of that part can differ from the address of the dialog, and a void* cannot be
        // adjusted afterwards.
        void* requester = static_cast<Poker::cc::IQueuedNotificationSink*>(this);
        // The constructor used whatever lists were cached. dispatchNotification() handles the
        // currency and rate notifications and redraws with the newer data.
        model->requestCurrencyList(requester);
        model->requestCurrencyExchangeRateList(requester);
    }
}

// Caches both balances under the current money types, so it has to run again after a currency
// change and before amounts are redrawn. Without a model the former balances stay.
void CSeatCashDialog::refreshBalances()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    m_directBalance = model->playerState().getBalance(m_tableCurrency.mt());
    // An account currency of money type '_' counts as holding 0 and is not looked up; the rate
    // lookup in dispatchNotification() skips it too.
    m_accountBalance =
        m_accountCurrency.mt() == '_' ? 0 : model->playerState().getBalance(m_accountCurrency.mt());
}

// Puts the amount back to the suggested value and sets limits, labels and enabled states around
// it. Each call replaces what the money field holds, so call it when balances, rates or limits
// change and not for a mere redraw.
void CSeatCashDialog::updateAmountControls()
{
    const CSeatCashRules current = rules();
    if (m_balanceValue->isValid())
    {
        // A skin without the checkbox shows the balance; with it, the box has to be ticked.
        // onCheck() follows the same rule.
        if (m_showBalance->isValid() && !m_showBalance->isChecked())
            m_balanceValue->setText(getString("dlg.seat-cash.lbl-hide-balance"));
        else
            m_balanceValue->setText(moneyText(current.availableBalance()));
    }
    const std::int64_t initial = current.initialAmount();
    // The slider is left alone here because its limits are still the old ones; its value is set
    // further down, after the new limits.
    setAmount(initial, false);
    const std::int64_t lo = current.minAmount();
    std::int64_t hi = current.maxAmount(false);
    // The maximum can fall below the minimum when money is short. With a minimum of 4000 and a
    // maximum of 2500, hi becomes 4000, so lo equals hi and the amount buttons below are disabled.
    if (hi < lo)
        hi = lo;
    // Used for the maximum button when the skin has no intermediate buttons; otherwise the loop
    // leaves the last button's amount here.
    std::int64_t lastAmount = current.currentMax();
    for (std::size_t i = 0; i < m_intermediateButtons.size(); ++i)
    {
        Poker::scl::CWidgetButton& button = *m_intermediateButtons[i];
        const std::int32_t index = static_cast<std::int32_t>(i);
        // This figure is for the label and may be a count of big blinds. The amount the button
        // sets is asked for separately below.
        const std::int64_t value = current.intermediateAmount(index, false);
        CStringUtf8 count;
        zad::base::toDecimalString(count, value);
        button.setText(current.countedInBigBlinds()
                           ? zad::base::strFormat(getString("dlg.seat-cash.btn-money-intermediate1"), count)
                           : moneyText(value));
        lastAmount = current.intermediateButtonAmount(index);
        // With limits 4000 and 10000, a button for 10000 is enabled and one for 12000 is not.
        // Limits that coincide leave nothing to choose, so all are disabled.
        button.setEnabled(lo <= lastAmount && lastAmount <= hi && lo != hi);
    }
    // Disabled too when the last intermediate button already gives the maximum, since both would
    // set the same amount.
    if (m_maxButton->isValid())
        m_maxButton->setEnabled(hi != lo && hi != lastAmount);
    if (m_slider->isValid())
    {
        // The limits go in before the value, so that the value is set against the new range.
        m_slider->setMinimum(toSliderValue(lo));
        m_slider->setMaximum(toSliderValue(hi));
        m_slider->setValue(toSliderValue(initial));
        m_slider->setSingleStep(kCashDialogSliderStep);
        m_slider->setPageStep(kCashDialogSliderStep);
    }
}

// Chooses the one message to show and derives the state of OK, the timeout labels and the
// conversion labels from the same rules. It runs after updateAmountControls(), because the
// all-in-or-fold lock at its end must have the last word.
void CSeatCashDialog::updateMessages()
{
    const CSeatCashRules current = rules();
    bool reservedAbove = false;
    // This form of the call also tells whether the minimum is raised by a reserved amount, which
    // selects the wording below.
    const std::int64_t lo = current.minAmount(reservedAbove);
    const bool enough = current.hasEnoughMoney();
    const bool atLimit = current.isAtLimit();
    if (m_moneyEdit->isValid())
        m_moneyEdit->setEnabled(current.isMoneyEditEnabled());
    CStringUtf8 message;
    // The order matters: the limit message needs enough money, adding cash has its own shortage
    // text, and the text about earlier play is used only if the language has it. Other shortages
    // get the general sentence.
    if (enough && atLimit)
        message = getString("dlg.seat-cash.label-max-buy-in-exceeded");
    else if (!enough && m_mode == SeatCashMode::AddCash)
        message = getString("dlg.seat-cash.label-not-enough-money-to-add");
    else if (!enough && reservedAbove && hasString("dlg.seat-cash.label-not-enough-money-to-sit.prev-played"))
        message = zad::base::strFormat(getString("dlg.seat-cash.label-not-enough-money-to-sit.prev-played"),
                                       moneyText(lo));
    else if (!enough)
    {
        message = getString("dlg.seat-cash.label-not-enough-money-to-sit");
        // A minimum of 0 would tell the player nothing, so the sentence about it is added only
        // above 0.
        if (lo > 0)
            message =
                message + zad::base::strFormat(getString("dlg.seat-cash.label-min-buy-in"), moneyText(lo));
    }
    // Being at the limit counts as a message even if its text is empty, so the timeout comment
    // stays hidden in that case.
    const bool messageShown = !message.empty() || (enough && atLimit);
    if (m_notEnoughMoney->isValid())
    {
        m_notEnoughMoney->setText(message);
        m_notEnoughMoney->showWindow(messageShown);
    }
    // The same condition that allows the timeout labels below: enough money and still room below
    // the limit.
    if (m_okButton->isValid())
        m_okButton->setEnabled(enough && !atLimit);
    const bool timeBased = (current.facts().tableFlags & CSeatCashRules::kTimeBasedFlag) != 0;
    const bool rangeValid = m_range.isValid();
    if (m_timeout->isValid())
        m_timeout->showWindow(enough && !atLimit && rangeValid && !timeBased);
    // Copies the visibility of the caption set just above, so these two steps must stay in this
    // order.
    if (m_timeoutValue->isValid())
        m_timeoutValue->showWindow(m_timeout->isValid() && !m_timeout->isHidden());
    if (m_timeoutComment->isValid())
        m_timeoutComment->showWindow(!messageShown && rangeValid && !timeBased);

    // Conversion labels are filled only when the rules say that money is exchanged. The rate line
    // reads as one unit of the account currency against its worth in the table currency.
    m_useConversion = current.usesConversion();
    if (m_useConversion)
    {
        if (m_conversion->isValid())
        {
            m_conversion->setText(getString("dlg.seat-cash.conversion-caption"));
            m_conversion->showWindow(true);
        }
        if (m_exchangeRateCaption->isValid())
        {
            m_exchangeRateCaption->setText(getString("dlg.seat-cash.exchange-rate-caption"));
            m_exchangeRateCaption->showWindow(true);
        }
        if (m_exchangeRateValue->isValid())
        {
            m_exchangeRateValue->setText(
                zad::base::strFormat(getString("dlg.seat-cash.exchange-rate"), m_accountCurrency.name(),
                                     m_tableCurrency.name(), CStringUtf8("1"), m_exchangeRate.rateText()));
            m_exchangeRateValue->showWindow(true);
        }
    }
    if (m_moneyEdit->isValid())
    {
        // A new formatter is made each time because the table currency may have changed. The edit
        // is given a plain pointer to it, so replacing the formatter always calls for setting the
        // validator again straight after.
        m_formatter = std::make_unique<Poker::utils::CEditControlCurrencyFormatter>(
            m_moneyEdit.get(), sink().dataModel(), m_tableCurrency);
        m_moneyEdit->setDigitsValidator(true, ::getLanguageCode(), m_formatter.get(),
                                        m_tableCurrency.precShow());
    }
    // Last on purpose: the money field was enabled above and the buttons perhaps in
    // updateAmountControls(). On these tables the amount is fixed, so the field becomes read-only
    // and the other amount controls are switched off.
    if (current.isAllInOrFold())
    {
        if (m_moneyEdit->isValid())
            m_moneyEdit->setReadOnly(true);
        for (Poker::scl::IWindow* control : std::initializer_list<Poker::scl::IWindow*>{
                 m_slider.get(), m_minButton.get(), m_maxButton.get()})
        {
            if (control->isValid())
                control->setEnabled(false);
        }
        for (const auto& button : m_intermediateButtons) button->setEnabled(false);
    }
}

// A skin with a separate value label gets the time there. One with only the caption gets a
// sentence that contains the time, and one with neither shows no countdown.
void CSeatCashDialog::updateCountdownLabel()
{
    const CStringUtf8 left = zad::base::formatMinSec(static_cast<std::int32_t>(m_range.secondsLeft()));
    if (m_timeoutValue->isValid())
        m_timeoutValue->setText(zad::base::strFormat(getString("dlg.seat-cash.lbl-timeout-val"), left));
    else if (m_timeout->isValid())
        m_timeout->setText(zad::base::strFormat(getString("dlg.seat-cash.lbl-timeout"), left));
}

// Works out the total on the table as the number of players with money times the average stack.
// With three such players and an average of 2500 it shows 7500.
void CSeatCashDialog::updateStakesSummary()
{
    if (!m_allStakesValue->isValid() && !m_avgStakeValue->isValid())
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    std::int64_t count = 0;
    // Players with an empty stack are not counted, so seats without chips do not raise the total.
    for (const Poker::CTablePlayerInfo& row : model->tables().getTablePlayerList(m_tableId))
        count += row.m_cash > 0 ? 1 : 0;
    const std::int64_t average = model->tables().getTableInfo(m_tableId).m_cash[2];
    const bool shown = count > 0;
    if (shown)
    {
        // Counts are small; the average is the server's.
        const __int128 total = static_cast<__int128>(count) * average;
        // The product is formed in 128 bits and then held within the 64-bit range, so an extreme
        // average gives the largest or smallest value instead of wrapping round.
        const std::int64_t all =
            total > std::numeric_limits<std::int64_t>::max()   ? std::numeric_limits<std::int64_t>::max()
            : total < std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::min()
                                                               : static_cast<std::int64_t>(total);
        if (m_allStakesValue->isValid())
            m_allStakesValue->setText(moneyText(all));
        if (m_avgStakeValue->isValid())
            m_avgStakeValue->setText(moneyText(average));
    }
    // With no stacks on the table all four labels are hidden. Their old texts may remain but are
    // rewritten before they are shown again.
    for (Poker::scl::CWidgetStatic* label :
         {m_allStakes.get(), m_allStakesValue.get(), m_avgStake.get(), m_avgStakeValue.get()})
    {
        if (label->isValid())
            label->showWindow(shown);
    }
}

// Writes an amount into the money field and, if asked, moves the slider along. Callers reacting to
// the slider pass false, so that their own change is not sent back to it. Without a money field
// nothing moves at all.
void CSeatCashDialog::setAmount(std::int64_t amount, bool moveSlider)
{
    if (!m_moneyEdit->isValid())
        return;
    const CStringUtf8 text =
        Poker::utils::formatAmountInCurrentCurrency(amount, m_tableCurrency.mt(), false, true, false);
    showMoneyEditText(*m_moneyEdit, text, m_placeholderMode);
    if (moveSlider && m_slider->isValid())
        m_slider->setValue(toSliderValue(amount));
}

// Returns false and leaves the amount untouched when the field is missing or its text does not
// read. With report set the player is told; onChange() passes false so that half-typed text raises
// no message.
bool CSeatCashDialog::readMoneyEdit(std::int64_t& amount, bool report)
{
    if (!m_moneyEdit->isValid())
        return false;
    // The namespace is spelled out because this member has the same name and would hide the free
    // function.
    const std::optional<std::int64_t> typed =
        Poker::forms::readMoneyEdit(*m_moneyEdit, m_placeholderMode, m_formatter.get(), true, m_tableCurrency.mt(),
                                    report, this, [this] { reportInvalidValue(kMoneyEditId); });
    if (!typed)
        return false;
    amount = *typed;
    return true;
}

// Moves the three settings between the edits and m_settings: false fills the edits, true reads
// them back. It returns false when there is no window or a number does not read.
bool CSeatCashDialog::exchangeDialogData(bool save)
{
    if (!isValid())
        return false;
    struct Field
    {
        Poker::scl::CWidgetEdit* edit;
        std::int32_t id;
        std::int64_t* value;
    };
    const Field fields[] = {
        {m_quickSeatingEdit.get(), kQuickSeatingEditId, &m_settings.quickSeatingAmountInBb},
        {m_minLimitEdit.get(), kAutoRebuyMinLimitEditId, &m_settings.autoRebuyMinLimitInBb},
        {m_rebuyAmountEdit.get(), kAutoRebuyAmountEditId, &m_settings.autoRebuyAmountInBb},
    };
    for (const Field& field : fields)
    {
        // A skin without this edit leaves the setting as it is, which is not an error.
        if (!field.edit->isValid())
            continue;
        if (!save)
        {
            field.edit->setText(int32Text(*field.value));
            continue;
        }
        // The first bad number ends the exchange with a message naming its edit. Fields earlier in
        // the list have then already been stored.
        if (!readInt32(field.edit->text(), *field.value))
        {
            reportInvalidValue(field.id);
            return false;
        }
    }
    return true;
}

// Asks the box when the skin has one and the stored setting otherwise, so that both closing steps
// judge auto-rebuy alike.
bool CSeatCashDialog::autoRebuyChecked() const
{
    return m_autoRebuy->isValid() ? m_autoRebuy->isChecked() : m_settings.autoRebuy;
}

bool CSeatCashDialog::canClose(std::int32_t result)
{
    // Only OK is checked; cancelling or any other result may always close.
    if (result != 1)
        return true;
    // Turns true only at the end of the guarded block, so each early return keeps the dialog open.
    bool closes = false;
    zad::base::callGuarded(
        "CSeatCashDialog::canClose",
        [&]
        {
            const CSeatCashRules current = rules();
            std::int64_t typed = 0;
            // A hidden money field leaves the player nothing to type, so the largest allowed
            // amount is taken.
            if (m_moneyEdit->isValid() && m_moneyEdit->isHidden())
                typed = current.maxAmount(false);
            else if (!readMoneyEdit(typed, true))
                return;
            const std::int64_t lo = current.minAmount();
            const std::int64_t hi = current.maxAmount(false);
            const std::int32_t moneyType = m_tableCurrency.mt();
            // The callback tells the check whether a gap from a limit would show at all in the
            // table's currency, so the decision can take display rounding into account.
            if (checkAmountRange(typed, lo, hi,
                                 [moneyType](std::int64_t gap) {
                                     return Poker::utils::isAmountShown(gap, moneyType);
                                 }) == RangeCheck::Outside)
            {
                // The warning does not wait for an answer; canClose() goes on, selects the text
                // for retyping and returns false.
                showWarningAsync(zad::base::strFormat(getString("dlg.seat-cash.msg-buy-only-range"),
                                                      moneyText(lo), moneyText(hi)),
                                 getString("dlg.messagebox-caption.error"), [](std::int32_t, bool) {});
                if (m_moneyEdit->isValid())
                {
                    m_moneyEdit->setFocus();
                    m_moneyEdit->selectAll();
                }
                return;
            }
            // Stored before the settings are checked, so m_amount alone does not prove that the
            // dialog closed with OK.
            m_amount = typed;
            // A copy is checked, so the state of the boxes does not enter m_settings when closing
            // is refused.
            CSeatCashSettings settings = m_settings;
            settings.quickSeating = m_quickSeating->isValid() && m_quickSeating->isChecked();
            settings.autoRebuy = autoRebuyChecked();
            if (const std::optional<CSettingsFailure> failure = checkSeatCashSettings(settings))
            {
                showWarningAsync(getString(failure->messageKey), getString("dlg.messagebox-caption.error"),
                                 [](std::int32_t, bool) {});
                // The failure names the edit at fault, and the focus goes there if the window has
                // a control with that id.
                if (Poker::scl::IWindow* window = formWindow(); window != nullptr && window->isValid())
                {
                    if (Poker::scl::IWindow* edit = window->findChildById(failure->focusId))
                        edit->setFocus();
                }
                return;
            }
            closes = true;
        });
    return closes;
}

// Saves options only for OK, but stops both timers for every result before the base finishes the
// close.
void CSeatCashDialog::onClose(std::int32_t result)
{
    if (result == 1)
    {
        zad::base::callGuarded(
            "CSeatCashDialog::onClose",
            [this]
            {
                Poker::gui::CGameOptionsHolder& options = m_host.tableOptions();
                const bool quickSeating = m_quickSeating->isValid() && m_quickSeating->isChecked();
                options.setQuickSeatingEnabled(quickSeating);
                // The on/off state is saved either way, while the amount is saved only when quick
                // seating is on. Switching it off thus keeps the earlier amount.
                if (quickSeating)
                    options.setQuickSeatingAmountInBb(m_settings.quickSeatingAmountInBb);
                // Only with this box ticked are the auto-rebuy values written to the
                // application-wide options. The enabled state of each edit is passed on, as locked
                // edits hold values fixed by the table and not chosen by the player.
                if (m_applyToAll->isValid() && m_applyToAll->isChecked())
                {
                    CSeatCashSettings settings = m_settings;
                    settings.autoRebuy = autoRebuyChecked();
                    Poker::gui::CGameOptionsHolder& application = m_host.applicationOptions();
                    const CAutoRebuyValues values = autoRebuyForAllTables(
                        settings, m_minLimitEdit->isValid() && m_minLimitEdit->isEnabled(),
                        m_rebuyAmountEdit->isValid() && m_rebuyAmountEdit->isEnabled(), application);
                    application.setAmounts(values.enabled, values.minLimitInBb, values.amountInBb);
                }
            });
    }
    killTimer(kRangeTimerId);
    killTimer(kSeatTimerId);
    CWidgetPokerDialog::onClose(result);
}

// Lets the player start typing an amount while another control has the focus: the digit goes to
// the money field and starts a new number.
bool CSeatCashDialog::onKeyPressed(std::int32_t key, std::int32_t modifiers, const CStringUtf8& text)
{
    bool handled = false;
    zad::base::callGuarded("CSeatCashDialog::onKeyPressed",
                           [&]
                           {
                               // Shortcuts with Control, Alt or Meta, and keys that yield anything
                               // but digits, are left to the base class.
                               if ((modifiers & (kControlModifier | kAltModifier | kMetaModifier)) != 0 ||
                                   !isUnsignedDecimal(text))
                                   return;
                               // A field that already has the focus gets the key in the normal
                               // way, and taking it here would wipe the number being typed.
                               if (!m_moneyEdit->isValid() || !m_moneyEdit->isEnabled() ||
                                   m_moneyEdit->isHidden() || m_moneyEdit->hasFocus())
                                   return;
                               m_moneyEdit->setFocus();
                               // Replaces the old amount instead of adding to it: with 500 in the
                               // field, pressing 7 leaves 7.
                               m_moneyEdit->setText(text);
                               // Called directly so that the slider follows the new text.
                               onChange(m_moneyEdit.get());
                               handled = true;
                           });
    return handled || CWidgetPokerDialog::onKeyPressed(key, modifiers, text);
}

// The minimum, maximum and intermediate buttons ask rules() at the moment of the click, so they
// use the latest balances and limits and not those of the last redraw. Each of them moves the
// slider along with the field.
void CSeatCashDialog::onClick(Poker::scl::IButton* button)
{
    if (button == nullptr)
        return;
    zad::base::callGuarded(
        "CSeatCashDialog::onClick",
        [&]
        {
            if (button == static_cast<Poker::scl::IButton*>(m_okButton.get()))
                postClose(1);
            else if (button == static_cast<Poker::scl::IButton*>(m_cancelButton.get()))
                postClose(0);
            else if (button == static_cast<Poker::scl::IButton*>(m_cashierButton.get()))
                openCashier();
            else if (button == static_cast<Poker::scl::IButton*>(m_minButton.get()))
                setAmount(rules().minAmount(), true);
            else if (button == static_cast<Poker::scl::IButton*>(m_maxButton.get()))
                setAmount(rules().maxAmount(false), true);
            else
            {
                for (std::size_t i = 0; i < m_intermediateButtons.size(); ++i)
                {
                    // The position in the vector is the index the rules expect, the same one
                    // updateAmountControls() used for this button's label.
                    if (button == static_cast<Poker::scl::IButton*>(m_intermediateButtons[i].get()))
                        setAmount(rules().intermediateButtonAmount(static_cast<std::int32_t>(i)), true);
                }
            }
        });
}

// Redraws only the balance text. It leaves the amount alone, which updateAmountControls() would
// reset.
void CSeatCashDialog::onCheck(Poker::scl::ICheckBox* checkBox)
{
    if (checkBox != static_cast<Poker::scl::ICheckBox*>(m_showBalance.get()) || !m_balanceValue->isValid())
        return;
    zad::base::callGuarded("CSeatCashDialog::onCheck",
                           [this]
                           {
                               m_balanceValue->setText(m_showBalance->isChecked()
                                                           ? moneyText(rules().availableBalance())
                                                           : getString("dlg.seat-cash.lbl-hide-balance"));
                           });
}

// True means the link was dealt with here, and it is returned even if the guarded action failed.
// Unknown links give false.
bool CSeatCashDialog::onHyperLinkClicked(Poker::scl::IHyperLink* link)
{
    if (link == static_cast<Poker::scl::IHyperLink*>(m_cashierLink.get()))
    {
        zad::base::callGuarded("CSeatCashDialog::onHyperLinkClicked", [this] { openCashier(); });
        return true;
    }
    if (link == static_cast<Poker::scl::IHyperLink*>(m_settingsLink.get()))
    {
        zad::base::callGuarded("CSeatCashDialog::onHyperLinkClicked", [this] { toggleSection(true); });
        return true;
    }
    return false;
}

void CSeatCashDialog::openCashier()
{
    m_host.openCashierHTMLDialog(kCashierDepositPage, CStringUtf8());
}

// Moves the slider to the typed amount. Text that does not read leaves it where it was, and the
// settings edits are ignored here because exchangeDialogData() reads them.
void CSeatCashDialog::onChange(Poker::scl::IEdit* edit)
{
    if (edit != static_cast<Poker::scl::IEdit*>(m_moneyEdit.get()))
        return;
    zad::base::callGuarded("CSeatCashDialog::onChange",
                           [this]
                           {
                               std::int64_t typed = 0;
                               if (readMoneyEdit(typed, false) && m_slider->isValid())
                                   m_slider->setValue(toSliderValue(typed));
                           });
}

// Turns the slider position back into money, with both ends passed along so that the conversion
// knows the range. The field is updated without moving the slider, as the change came from there.
void CSeatCashDialog::onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value)
{
    if (trackBar != static_cast<Poker::scl::ITrackBar*>(m_slider.get()))
        return;
    zad::base::callGuarded(
        "CSeatCashDialog::onValueChanged",
        [&] { setAmount(sliderAmount(value, m_slider->minimum(), m_slider->maximum(), true), false); });
}

// Shows the time left on the reserved seat and cancels the dialog when it runs out. The two cases
// without a deadline stop the timer, so they are decided once.
void CSeatCashDialog::updateSeatCountdown()
{
    if (!m_seatTimeout->isValid())
        return;
    // A room that gives no reservation length sets the client no deadline: the room ends the
    // reservation itself.
    if (reservedSeatTimeout() <= 0)
    {
        killTimer(kSeatTimerId);
        return;
    }
    // No reservation was given (the add-money dialog of a seated player): nothing runs out.
    if (m_reservedAt.empty() || m_reservedAt == zad::base::zeroDateTime())
    {
        killTimer(kSeatTimerId);
        return;
    }
    // A reservation time that does not read is a seat already lost.
    const std::optional<std::int64_t> since = secondsSince(m_reservedAt);
    // With a length of 60 and 10 seconds gone, 49 are left; after 59 seconds the result is 0 and
    // the dialog closes, one second before the full length.
    const std::int64_t left = since ? reservedSeatTimeout() - 1 - *since : 0;
    if (left <= 0)
    {
        // Stopped before closing, so that no further tick can ask for the close again.
        killTimer(kSeatTimerId);
        close(0);
        return;
    }
    // Limited to the 32-bit range before the cast, since a reservation time ahead of the clock can
    // make the result larger than the configured length.
    m_seatTimeout->setText(Poker::utils::formatDuration(
        static_cast<std::int32_t>(std::min<std::int64_t>(left, std::numeric_limits<std::int32_t>::max())),
        *this));
}

void CSeatCashDialog::onTimer(Poker::scl::CTimer* timer)
{
    if (timer != nullptr && timer->id() == kRangeTimerId)
    {
        zad::base::callGuarded("CSeatCashDialog::onTimer",
                               [this]
                               {
                                   // Once the range lapses its effect on the limits ends, so the
                                   // amounts are worked out again, which also resets the chosen
                                   // amount. Before that, ticks leave the amount alone.
                                   if (!m_range.isValid())
                                   {
                                       killTimer(kRangeTimerId);
                                       updateAmountControls();
                                   }
                                   // Runs on each tick, including the one that ends the timer, so
                                   // labels and messages also show the lapsed state.
                                   updateCountdownLabel();
                                   updateMessages();
                               });
        // The range timer is finished here, while the seat timer and unknown timers go on to the
        // base class.
        return;
    }
    if (timer != nullptr && timer->id() == kSeatTimerId)
        zad::base::callGuarded("CSeatCashDialog::onTimer", [this] { updateSeatCountdown(); });
    CWidgetPokerDialog::onTimer(timer);
}

// Closes the dialog once the game makes it pointless. In sit-down mode that is when the player no
// longer holds a seat; in add-cash mode only Chinese tables are watched.
void CSeatCashDialog::onGameStateChanged()
{
    const auto state = latestGameState();
    if (!state)
        return;
    if (m_mode == SeatCashMode::SitDown)
    {
        if (state->clientIdx == Poker::CClientGameStateBase::kNoSeat)
            close(0);
        return;
    }
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::CTableInfoPermanent table = model->tables().getTablePermanent(m_tableId);
    if (!Poker::CGameParameters::forGameAndPotType(table.m_gameType, table.m_potType).isChineseGame())
        return;
    // The bounds test also covers a player without a seat whose index lies outside the list, and
    // it must come before the seat is read.
    if (state->tableState != 0 || state->clientIdx >= state->seats.size())
        return;
    const std::uint32_t flags = state->seats[state->clientIdx].flags;
    // Both bits matter: done alone closes the dialog, done together with the second flag keeps it
    // open.
    if ((flags & kChineseSeatDone) != 0 && (flags & kChineseSeatFantasy) == 0)
        close(0);
}

// The currencies are read first because the balances are looked up by their money types, and the
// amounts and messages then need both.
void CSeatCashDialog::onCurrenciesChanged()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    m_tableCurrency =
        model->currencies().currencyByMoneyType(model->tables().getTablePermanent(m_tableId).m_moneyType);
    m_accountCurrency =
        model->currencies().currencyById(model->playerState().getAccountInfo().preferedCurrencyId);
    refreshBalances();
    updateAmountControls();
    updateMessages();
}

// Refreshes the cached data that a notification concerns and then redraws. Table and game
// notifications count only for this dialog's own table.
void CSeatCashDialog::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    zad::base::callGuarded("CSeatCashDialog::dispatchNotification",
                           [&]
                           {
                               switch (notification.type())
                               {
                                   case kBalanceChanged:
                                       refreshBalances();
                                       updateAmountControls();
                                       updateMessages();
                                       break;
                                   case kTableChanged:
                                       if (notification.objectId() == m_tableId)
                                           updateStakesSummary();
                                       break;
                                   case kGameStateChanged:
                                       if (notification.objectId() == m_tableId)
                                           onGameStateChanged();
                                       break;
                                   case kCurrenciesReceived:
                                       onCurrenciesChanged();
                                       break;
                                   case kRatesReceived:
                                       // The rate is looked up only until it is known, and only
                                       // between two different currencies. The redraw after it
                                       // runs in any case.
                                       if (!m_rateKnown && m_accountCurrency.mt() != '_' &&
                                           m_accountCurrency.mt() != m_tableCurrency.mt())
                                       {
                                           if (Poker::cdm::CClientDataModel* model = sink().dataModel())
                                               m_rateKnown = model->exchangeRates().getRate(
                                                   m_accountCurrency.id(), m_tableCurrency.id(),
                                                   m_exchangeRate);
                                       }
                                       updateAmountControls();
                                       updateMessages();
                                       break;
                                   default:
                                       break;
                               }
                           });
    // A handler above may have closed the window, for example after the player lost the seat, and
    // the base class is called only while it still exists.
    if (isValid())
        CWidgetPokerDialog::dispatchNotification(notification);
}

}  // namespace Poker::forms
