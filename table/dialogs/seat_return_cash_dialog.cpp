/*
 * Lets a player choose how much table cash to take back, by typing or by slider, and checks the
 * choice before the dialog closes. The limit is recomputed from the data model on each use and
 * steers the slider range, the visible labels and the final check. Edit and slider follow each
 * other: onChange moves the slider, onValueChanged rewrites the edit. Whether m_formatter exists
 * decides both how an amount is written and how it is read, so updateState has to run before
 * setAmount. The result stays in m_amount for the opener.
 */
#include "table/dialogs/seat_return_cash_dialog.h"

#include <exception>
#include <limits>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "protocol/records/table_info.h"
#include "scl/number_text.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "scl/widget_track_bar.h"
#include "table/dialogs/seat_cash_rules.h"
#include "table/dialogs/seat_money_edit.h"
#include "utils/skinned/display_amounts.h"
#include "utils/skinned/edit_control_currency_formatter.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

// Passed with the warning that initDialog shows when the base initialisation throws.
constexpr const char* kSeatReturnCashDialogProductName = "Vantor Poker";
constexpr std::uint32_t kSeatReturnCashDialogButtonStyle = 3;
// Used for both the single and the page step, in the slider's own units.
constexpr std::int32_t kReturnCashDialogSliderStep = 100;

// Decides whether a game outside the Chinese and blinds branches shows ante and bring-in. A type
// that is not listed gives false, and setupControls then leaves both stakes at the none text.
bool isStudFamilyOrAnte(std::int32_t gameType)
{
    switch (gameType)
    {
        case 'S':
        case 'T':
        case 'R':
        case '\\':
        case '_':
        case '`':
        case 'a':
            return true;
        default:
            return false;
    }
}

// The own row's cash at the table, 0 without a row.
std::int64_t ownCashAt(Poker::cdm::CClientDataModel& model, std::uint32_t tableId)
{
    const std::uint32_t own = model.currentPlayerId();
    // Id 0 means no current player. Without this exit, a row whose m_playerId is 0 would be taken
    // for the own one.
    if (own == 0)
        return 0;
    for (const Poker::CTablePlayerInfo& row : model.tables().getTablePlayerList(tableId))
    {
        if (row.m_playerId == own)
            return row.m_cash;
    }
    return 0;
}

}  // namespace

// The slider, the edit and the buttons get this dialog as their handler, so their events arrive in
// onValueChanged, onChange and onClick; the labels get none. The members exist from here on, but
// their windows do not, which is why later methods ask isValid() before they touch a control.
CSeatReturnCashDialog::CSeatReturnCashDialog(Poker::cdm::CClientDataModel* dataModel,
                                             Poker::cc::INotificationFeed* pump,
                                             Poker::gui::CPokerDialogsHolder* tableWindow,
                                             std::uint32_t tableId)
    : CWidgetPokerDialog(dataModel, pump, tableWindow, true),
      m_tableId(tableId),
      m_blinds(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_comment(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_slider(std::make_unique<Poker::scl::CWidgetTrackBar>(this)),
      m_gameType(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_balance(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_balanceValue(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_notEnoughMoney(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_moneyEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_okButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancelButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // Without a data model the currency keeps its default value, and later formatting and parsing
    // use that one's money type.
    if (dataModel != nullptr)
        m_tableCurrency = dataModel->currencies().currencyByMoneyType(
            dataModel->tables().getTablePermanent(tableId).m_moneyType);
}

// Defined here and not in the header, which only forward-declares the widget and formatter types:
// unique_ptr needs the complete types to delete them.
CSeatReturnCashDialog::~CSeatReturnCashDialog() = default;

// Also serves as the dialog id and as the prefix of each control's node in setupControls, so both
// skin nodes need the same child names.
CStringUtf8 CSeatReturnCashDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/seat_return_cash_xphone" : "/seat_return_cash";
}

// Nothing is cached, so a change of the own cash or of the buy-in range shows at the next call.
// For example, cash 5000 with a minimum buy-in of 2000 gives 3000, and cash 1500 gives 0. Without
// a model there is nothing to return.
std::int64_t CSeatReturnCashDialog::availableAmount() const
{
    Poker::cdm::CClientDataModel* model = const_cast<CSeatReturnCashDialog*>(this)->sink().dataModel();
    if (model == nullptr)
        return 0;
    return returnableAmount(ownCashAt(*model, m_tableId), model->tables().getBuyInRange(m_tableId).first);
}

CStringUtf8 CSeatReturnCashDialog::moneyText(std::int64_t amount) const
{
    return Poker::utils::moneyText(amount, m_tableCurrency.mt());
}

// Builds the stakes and game texts first, then binds each control to its skin node, and fills in
// amounts and visibility last. A missing model leads to a default table record and a minimum of 0,
// so the dialog can still be built.
void CSeatReturnCashDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.seat-return-cash.caption"));
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const Poker::CTableInfo table =
        model != nullptr ? model->tables().getTableInfo(m_tableId) : Poker::CTableInfo();
    const std::int64_t tableMin = model != nullptr ? model->tables().getBuyInRange(m_tableId).first : 0;
    // Never throws: stakes it does not take leave it partly set.
    const Poker::CGameParameters game(table.m_gameType, table.m_potType, table.m_blinds[0], table.m_blinds[1],
                                      table.m_ante);
    // This ante type shuts the blinds branch even for a game that counts as a blinds game; such a
    // table shows ante and bring-in if its type is listed, else the none text twice.
    const bool anteOnly = table.m_gameAnteType == 'D';
    const CStringUtf8 none = getString("common-string.none-value");
    // Both parts start as the none text, because a branch may fill only one of them: a Chinese
    // game sets the first and keeps the second.
    CStringUtf8 first = none;
    CStringUtf8 second = none;
    if (Poker::CGameParameters::isChineseGame(table.m_gameType))
    {
        // The point value is the server's: 0 gives 0 points.
        CStringUtf8 points;
        const std::int64_t smallBlind = table.m_blinds[0];
        // The points are the minimum buy-in divided by the first blind, so 2000 and 100 give 20.
        // Two divisors need care: 0, and -1 with the lowest 64-bit value, whose quotient does not
        // fit in 64 bits. Both give 0 points.
        zad::base::toDecimalString(
            points,
            smallBlind == 0 || (smallBlind == -1 && tableMin == std::numeric_limits<std::int64_t>::min())
                ? 0
                : tableMin / smallBlind);
        first = points;
    }
    else if (game.isBlindsGame() && !anteOnly)
    {
        first = moneyText(game.smallBlind());
        second = moneyText(game.bigBlind());
    }
    else if (isStudFamilyOrAnte(table.m_gameType))
    {
        first = moneyText(game.ante());
        second = moneyText(game.bringIn());
    }
    CStringUtf8 gameText = ::GameType.item(table.m_gameType).text;
    // The pot type goes in front of the game name, separated by a space, only for games where the
    // rule asks for it.
    if (gameLineShowsPotType(table.m_gameType))
        gameText = ::PotType.item(table.m_potType).text + " " + gameText;

    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    loader.applyStaticProperties(this, kBlindsId, node + "/label_blinds", 0,
                                 zad::base::strFormat(CStringUtf8("%1/%2"), first, second), *m_blinds);
    loader.applyStaticProperties(this, kCommentId, node + "/label-comment", 0,
                                 getString("dlg.seat-return-cash.lbl-comment"), *m_comment);
    loader.applyTrackBarProperties(this, kSliderId, node + "/money_slider", 0, *m_slider);
    loader.applyStaticProperties(this, kGameTypeId, node + "/label_game_type_val", 0, gameText, *m_gameType);
    loader.applyStaticProperties(this, kBalanceId, node + "/label_balance", 0,
                                 getString("dlg.seat-return-cash.lbl-balance"), *m_balance);
    loader.applyStaticProperties(this, kBalanceValueId, node + "/label_balance_val", 0,
                                 getString("dlg.seat-return-cash.lbl-balance-value"), *m_balanceValue);
    // Starts empty; updateState sets the text when there is nothing to return.
    loader.applyStaticProperties(this, kNotEnoughMoneyId, node + "/label-not-enough-money", 0, CStringUtf8(),
                                 *m_notEnoughMoney);
    loader.applyEditProperties(this, kMoneyEditId, node + "/edt_money", 0, CStringUtf8(), *m_moneyEdit);
    // The ids 1 and 0 equal the close results that onClick posts for these buttons.
    loader.applyButtonProperties(this, 1, node + "/btn_ok", kSeatReturnCashDialogButtonStyle,
                                 getString("common-string.button.ok"), *m_okButton, CStringUtf8(), true);
    loader.applyButtonProperties(this, 0, node + "/btn_cancel", kSeatReturnCashDialogButtonStyle,
                                 getString("common-string.button.cancel"), *m_cancelButton, CStringUtf8(),
                                 true);
    // Has to follow the apply calls above, since both updates skip controls that are not valid
    // yet.
    updateAmountControls();
    updateState();
}

void CSeatReturnCashDialog::initDialog()
{
    try
    {
        CWidgetPokerDialog::initDialog();
    }
    catch (const std::exception& error)
    {
        // The exception text is used as a string key for the warning. The dialog is closed with 0
        // only if it is still valid after the warning, and the rest of the initialisation is
        // skipped.
        zad::base::callGuarded("CSeatReturnCashDialog::initDialog",
                               [&]
                               {
                                   showWarning(getString(CStringUtf8(error.what())), kSeatReturnCashDialogProductName);
                                   if (isValid())
                                       close(0);
                               });
        return;
    }
    if (!isValid())
        return;
    // The order matters: first the slider range, then the formatter, then the amount, which needs
    // both. The dialog opens with the whole returnable amount preset.
    updateAmountControls();
    updateState();
    const std::int64_t available = availableAmount();
    setAmount(available, true);
    // With nothing to return the edit is hidden, so it gets no focus. The focus call is deferred,
    // and the edit is checked again when it runs because its window may be gone by then.
    if (available > 0)
        postDeferredCall(
            [this]
            {
                if (m_moneyEdit->isValid())
                    m_moneyEdit->setFocus();
            },
            true);
}

void CSeatReturnCashDialog::updateAmountControls()
{
    const std::int64_t available = availableAmount();
    if (m_balanceValue->isValid())
        m_balanceValue->setText(moneyText(available));
    if (m_slider->isValid())
    {
        m_slider->setMinimum(0);
        // Amounts are 64-bit while the slider reports 32-bit positions, so each amount passes
        // through toSliderValue on its way to the slider.
        m_slider->setMaximum(toSliderValue(available));
        m_slider->setSingleStep(kReturnCashDialogSliderStep);
        m_slider->setPageStep(kReturnCashDialogSliderStep);
    }
}

// Switches between two looks. With 0 available the not-enough-money label replaces the comment,
// the edit is hidden and OK is disabled; with more than 0 it is the other way round.
void CSeatReturnCashDialog::updateState()
{
    const std::int64_t available = availableAmount();
    if (m_notEnoughMoney->isValid())
    {
        if (available == 0)
            m_notEnoughMoney->setText(getString("dlg.seat-return-cash.label-not-enough-money-to-out"));
        m_notEnoughMoney->showWindow(available == 0);
    }
    if (m_comment->isValid())
        m_comment->showWindow(available != 0);
    if (m_moneyEdit->isValid())
    {
        // A currency without decimals takes whole numbers within the 32-bit range and has no
        // formatter, so setAmount writes plain digits and readMoneyEdit parses a plain number.
        // Otherwise the formatter serves writing, reading and the validator alike.
        if (m_tableCurrency.prec() < 1)
        {
            m_formatter.reset();
            m_moneyEdit->setIntValidator(true, ::getLanguageCode(), std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
        }
        else
        {
            m_formatter = std::make_unique<Poker::utils::CEditControlCurrencyFormatter>(
                m_moneyEdit.get(), sink().dataModel(), m_tableCurrency);
            m_moneyEdit->setDigitsValidator(true, ::getLanguageCode(), m_formatter.get(),
                                            m_tableCurrency.precShow());
        }
        m_moneyEdit->showWindow(available > 0);
        m_moneyEdit->setEnabled(available > 0);
    }
    if (m_okButton->isValid())
        m_okButton->setEnabled(available > 0);
}

// Writes the amount into the edit and, if asked, moves the slider too. Callers that react to the
// slider pass false, so that its own event does not set it again.
void CSeatReturnCashDialog::setAmount(std::int64_t amount, bool moveSlider)
{
    if (!m_moneyEdit->isValid())
        return;
    CStringUtf8 text;
    if (m_formatter != nullptr)
        text = Poker::utils::formatAmountInCurrentCurrency(amount, m_tableCurrency.mt(), false, true, false);
    else
        zad::base::toDecimalString(text, amount);
    showMoneyEditText(*m_moneyEdit, text, m_placeholderMode);
    if (moveSlider && m_slider->isValid())
        m_slider->setValue(toSliderValue(amount));
}

// Leaves the caller's amount untouched unless the text reads. The fixed false means the text is
// parsed as it stands, focused or not.
bool CSeatReturnCashDialog::readMoneyEdit(std::int64_t& amount, bool report)
{
    if (!m_moneyEdit->isValid())
        return false;
    const std::optional<std::int64_t> typed =
        Poker::forms::readMoneyEdit(*m_moneyEdit, m_placeholderMode, m_formatter.get(), false, m_tableCurrency.mt(),
                                    report, this, [this] { reportInvalidValue(kMoneyEditId); });
    if (!typed)
        return false;
    amount = *typed;
    return true;
}

bool CSeatReturnCashDialog::canClose(std::int32_t result)
{
    // Only result 1 needs a valid amount; cancelling closes whatever the edit holds.
    if (result != 1)
        return true;
    // Starts as false, so leaving the guarded block before the amount is accepted keeps the dialog
    // open.
    bool closes = false;
    zad::base::callGuarded("CSeatReturnCashDialog::canClose",
                           [&]
                           {
                               std::int64_t typed = 0;
                               if (!readMoneyEdit(typed, true))
                                   return;
                               // Taken afresh, because the cash may have changed since the
                               // controls were filled.
                               const std::int64_t available = availableAmount();
                               const std::int32_t moneyType = m_tableCurrency.mt();
                               if (checkReturnAmount(typed, available,
                                                     [moneyType](std::int64_t gap)
                                                     { return Poker::utils::isAmountShown(gap, moneyType); }))
                               {
                                   m_amount = typed;
                                   closes = true;
                                   return;
                               }
                               m_amount = typed;
                               showWarningAsync(
                                   zad::base::strFormat(getString("dlg.seat-return-cash.msg-out-only-range"),
                                                        moneyText(0), moneyText(available)),
                                   getString("dlg.messagebox-caption.error"), [](std::int32_t, bool) {});
                               // After a refusal the whole entry is selected, so the next
                               // keystroke replaces it.
                               if (m_moneyEdit->isValid())
                               {
                                   m_moneyEdit->setFocus();
                                   m_moneyEdit->selectAll();
                               }
                           });
    return closes;
}

void CSeatReturnCashDialog::onClick(Poker::scl::IButton* button)
{
    if (button == static_cast<Poker::scl::IButton*>(m_okButton.get()))
        postClose(1);
    else if (button == static_cast<Poker::scl::IButton*>(m_cancelButton.get()))
        postClose(0);
}

// Reads without reporting, since a half-typed number is normal here. While the text does not read,
// the slider stays where it was.
void CSeatReturnCashDialog::onChange(Poker::scl::IEdit* edit)
{
    if (edit != static_cast<Poker::scl::IEdit*>(m_moneyEdit.get()))
        return;
    zad::base::callGuarded("CSeatReturnCashDialog::onChange",
                           [this]
                           {
                               std::int64_t typed = 0;
                               if (readMoneyEdit(typed, false) && m_slider->isValid())
                                   m_slider->setValue(toSliderValue(typed));
                           });
}

void CSeatReturnCashDialog::onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value)
{
    if (trackBar != static_cast<Poker::scl::ITrackBar*>(m_slider.get()))
        return;
    zad::base::callGuarded(
        "CSeatReturnCashDialog::onValueChanged",
        [&] { setAmount(sliderAmount(value, m_slider->minimum(), m_slider->maximum(), false), false); });
}

}  // namespace Poker::forms
