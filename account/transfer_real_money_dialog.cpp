/*
 * Lets the player send real money to another player by nickname. runTransferRealMoneyDialog checks
 * that the player may transfer and runs the dialog; exchangeDialogData moves values between the
 * edits and the members. OK leads through transfer, which validates, asks for confirmation and
 * then sends the request. Answers return through handleNotification, matched by requester, and
 * m_transferPending and m_awaitingBalance keep OK disabled until the outcome or a fresh balance is
 * known. Amounts are checked and sent as whole minor units; the double beside them serves the text
 * in the edit.
 */
#include "account/transfer_real_money_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStringList>
#include <QStringListModel>
#include <QTextBrowser>
#include <QTextCursor>

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "account/transfer_real_money_confirmation_dialog.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/client_utils.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/form.h"
#include "scl/number_text.h"
#include "scl/widget_button.h"
#include "scl/widget_rich_edit.h"
#include "scl/widget_static.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The one reply type whose result codes onTransferResult reads; a reply of another type is handled
// like a time-out.
constexpr std::uint32_t kTransferRealMoneyDialogResultType = 1;
// This number and the next also stand in the confirmation dialog's file, which sends the same
// look-up, and must agree with it.
constexpr std::uint32_t kDialogGetPlayersByPartOfNickType = 288;
constexpr std::uint32_t kDialogPlayerInfoLightListType = 289;
constexpr std::uint32_t kRequestMoneyTransferToPlayerType = 141;
constexpr std::uint32_t kTransferRealMoneyDialogButtonFlags = 0x0B;
constexpr const char* kBoxCaption = "Vantor Poker";
// 2^53: below it every whole number of minor units is exact in a double.
constexpr double kExactDoubleLimit = 9007199254740992.0;

// The plain statics in their set-up order with their text keys.
struct DialogLabelSpec
{
    const char* node;
    const char* key;
};
// Row i belongs to m_labels[i]: the constructor makes one static for each row and setupControls
// pairs them by index.
constexpr DialogLabelSpec kDialogLabels[] = {
    {"/label_amount", "dlg.transfer-real-money.lbl-amount"},
    {"/st_transfer_money", "dlg.transfer-real-money.st-transfer-money"},
    {"/st_details", "dlg.transfer-real-money.st-details"},
    {"/st_rules_caption", "dlg.transfer-real-money.st-rules-caption"},
    {"/st_rules", "dlg.transfer-real-money.st-rules"},
    {"/st_outgoing_limits_caption", "dlg.transfer-real-money.st-outgoing-limits-caption"},
    {"/st_outgoing_limits", "dlg.transfer-real-money.st-outgoing-limits"},
    {"/st_incoming_limits_caption", "dlg.transfer-real-money.st-incoming-limits-caption"},
    {"/st_incoming_limits", "dlg.transfer-real-money.st-incoming-limits"},
    {"/st_limits", "dlg.transfer-real-money.st-limits"},
    {"/st_money_available", "dlg.transfer-real-money.st-money-available"},
    {"/st_enter_money_amount", "dlg.transfer-real-money.st-enter-money-amount"},
    {"/st_recipient_nick", "dlg.transfer-real-money.st-recipient-nick"},
    {"/st_comment", "dlg.transfer-real-money.st-comment"},
    {"/label_nick", "dlg.transfer-real-money.lbl-nick"},
    {"/label_notes", "dlg.transfer-real-money.lbl-notes"},
};

// For 2 the result is 100, for 0 it is 1. The precision must not exceed 18, since 10^19 no longer
// fits in 64 signed bits; both precision() and readTransferAmount see to that.
std::int64_t powerOfTen(std::int32_t precision)
{
    std::int64_t scale = 1;
    for (std::int32_t i = 0; i < precision; ++i)
        scale *= 10;
    return scale;
}

// The language of the strings, "en" when none is set.
CStringUtf8 languageName()
{
    // The amount edit's validator and readTransferAmount both use this language, so the decimal
    // point accepted while typing is the one read afterwards.
    const CStringUtf8 code = ::getLanguageCode();
    return code.empty() ? CStringUtf8("en") : code;
}

// A non-null pointer is not enough: the control objects are made in the dialog's constructor,
// before their windows are set up.
bool transferRealMoneyDialogLive(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// A plain decimal text: sign, digits, one decimal point, digits; false for anything else.
bool readPlainDecimal(const QString& text, QChar point, std::int32_t precision, std::int64_t& minorUnits,
                      bool& outOfRange)
{
    // Works on digits alone, with no double in between, so large amounts stay exact. With
    // precision 2, "12.345" gives 1234 from the first four digits, then the 5 rounds it up to
    // 1235; "12.3" gives 123 and is filled up to 1230. minorUnits is written only for a value in
    // range.
    int at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-')))
        negative = text[at++] == QLatin1Char('-');
    // 128 bits wide, so that one more digit after a value just within the 64-bit limit cannot
    // overflow before the comparison.
    __int128 whole = 0;
    bool digits = false;
    bool tooLarge = false;
    const __int128 limit = static_cast<__int128>(std::numeric_limits<std::int64_t>::max());
    // isDigit also accepts the digits of other scripts, for which subtracting '0' would give
    // nonsense; the test below 128 keeps to ASCII.
    for (; at < text.size() && text[at].isDigit() && text[at].unicode() < 128; ++at)
    {
        digits = true;
        // Once too large, the value is left alone but the scan goes on, so that "999...9x" is
        // still reported as no decimal text and not as out of range.
        if (!tooLarge)
            whole = whole * 10 + (text[at].unicode() - '0');
        tooLarge = tooLarge || whole > limit;
    }
    std::int32_t fractionDigits = 0;
    bool roundUp = false;
    // A plain dot is accepted beside the language's own point: where that is a comma, "1,5" and
    // "1.5" both read as 150 at precision 2.
    if (at < text.size() && (text[at] == point || text[at] == QLatin1Char('.')))
    {
        for (++at; at < text.size() && text[at].isDigit() && text[at].unicode() < 128; ++at)
        {
            digits = true;
            const int digit = text[at].unicode() - '0';
            // Digits within the precision join the number. The first one beyond it decides the
            // rounding and later ones change nothing, so "0.0149" at precision 2 is 1.
            if (fractionDigits < precision)
            {
                if (!tooLarge)
                    whole = whole * 10 + digit;
                tooLarge = tooLarge || whole > limit;
            }
            else if (fractionDigits == precision)
                roundUp = digit >= 5;
            ++fractionDigits;
        }
    }
    // Refuses leftover characters, and also a lone sign or point, which has no digit.
    if (at != text.size() || !digits)
        return false;
    // Fills up missing decimals: "7" at precision 2 becomes 700.
    for (; fractionDigits < precision && !tooLarge; ++fractionDigits)
    {
        whole *= 10;
        tooLarge = whole > limit;
    }
    if (roundUp && !tooLarge)
        ++whole;
    // The second test catches a value exactly at the limit that the rounding has just pushed over
    // it.
    if (tooLarge || whole > limit)
    {
        outOfRange = true;
        return true;
    }
    // The sign is applied after rounding, so halves go away from zero: "-12.345" becomes -1235.
    minorUnits = static_cast<std::int64_t>(negative ? -whole : whole);
    return true;
}

}  // namespace

// Tries the exact decimal reading first and falls back to a floating-point one. On kUnreadable and
// kOutOfRange minorUnits keeps its old value, so callers must look at the result before using it.
TransferAmountRead readTransferAmount(const CStringUtf8& text, const CStringUtf8& language, std::int32_t precision,
                                      std::int64_t& minorUnits)
{
    // 0 to 18 is the range powerOfTen can serve; anything else counts as a currency without
    // decimals.
    if (precision < 0 || precision > 18)
        precision = 0;
    const QString typed = Poker::common::toQString(text).trimmed();
    if (typed.isEmpty())
    {
        // An empty text is a valid zero here; validateTransfer is what refuses it, as an amount
        // that is not positive.
        minorUnits = 0;
        return TransferAmountRead::kOk;
    }
    bool outOfRange = false;
    std::int64_t exact = 0;
    if (readPlainDecimal(typed, QLocale(Poker::common::toQString(language)).decimalPoint(), precision, exact,
                         outOfRange))
    {
        // The text was a proper decimal, so it is not tried again through a double, which would
        // lose digits.
        if (outOfRange)
            return TransferAmountRead::kOutOfRange;
        minorUnits = exact;
        return TransferAmountRead::kOk;
    }
    double value = 0.0;
    try
    {
        // Gives text in another notation a second chance; an exception here means that it cannot
        // be read.
        value = Poker::scl::strToFloat(std::string(Poker::common::fromQString(typed).c_str()));
    }
    catch (const std::exception&)
    {
        return TransferAmountRead::kUnreadable;
    }
    const double scaled = value * static_cast<double>(powerOfTen(precision));
    // Infinities and NaN are refused too, and the limit keeps the cast below defined as well as
    // exact.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kExactDoubleLimit)
        return TransferAmountRead::kOutOfRange;
    // std::round takes halves away from zero, as the decimal reading does.
    minorUnits = static_cast<std::int64_t>(std::round(scaled));
    return TransferAmountRead::kOk;
}

// ---- The nickname edit ----

namespace
{

// The completer's list closes at a press outside it and keeps the press to itself: a click on the
// note (or on OK) while the matching nicks were listed only closed the list, and the keys typed
// next went on into the nickname. Once the list is gone the press goes on to what it was aimed at.
class CListClickThrough : public QObject
{
public:
    // The filter is made without a QObject parent; the nickname edit owns it through m_listClicks.
    explicit CListClickThrough(QWidget* list) : m_list(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_list || event->type() != QEvent::MouseButtonPress)
            return false;
        bool taken = false;
        zad::base::callGuarded("CListClickThrough::eventFilter", [&] {
            const auto* press = static_cast<const QMouseEvent*>(event);
            const QPoint global = press->globalPos();
            // A press inside the list is left to it, so that picking a nickname works as usual.
            if (!m_list->isVisible() || m_list->rect().contains(m_list->mapFromGlobal(global)))
                return;
            // Hidden before widgetAt is asked, or the list itself could still be found under the
            // pointer.
            m_list->hide();
            // Decided here, before the press is sent on: the original is consumed even if there
            // turns out to be no widget to receive it.
            taken = true;
            QWidget* aimed = QApplication::widgetAt(global);
            if (aimed == nullptr || aimed == m_list || m_list->isAncestorOf(aimed))
                return;
            // A press sent on is no press from the window system: the focus a click gives is given
            // here, as the application gives it (the first widget up from the one under the
            // pointer that takes the focus by a click).
            for (QWidget* w = aimed; w != nullptr; w = w->parentWidget())
            {
                // Compares the whole flag, so StrongFocus and WheelFocus, which contain
                // ClickFocus, qualify as well, while TabFocus does not.
                if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
                {
                    w->setFocus(Qt::MouseFocusReason);
                    break;
                }
                // The search ends at the window, so a click in a dialog does not give the focus to
                // the window that owns it.
                if (w->isWindow())
                    break;
            }
            // The position is converted to the receiving widget's coordinates; button and
            // modifiers are kept as they were.
            QMouseEvent again(QEvent::MouseButtonPress, aimed->mapFromGlobal(global), global, press->button(),
                              press->buttons(), press->modifiers());
            // sendEvent delivers before it returns, so the event may live on the stack.
            QCoreApplication::sendEvent(aimed, &again);
        });
        return taken;
    }

private:
    // Not owned: it is the completer's popup.
    QWidget* m_list;
};

}  // namespace

// The edit listens to its own changes by passing itself as the event receiver. The requester is
// the dialog's, so answers to the searches go to the dialog, which hands the nicknames back
// through setNickNames.
CEditNickNameAutoComplete::CEditNickNameAutoComplete(Poker::cdm::CClientDataModel* model, void* requester)
    : CWidgetEdit(static_cast<Poker::scl::IEditEvents*>(this), false),
      m_model(model),
      m_requester(requester),
      m_nicks(std::make_unique<QStringListModel>()),
      m_completer(std::make_unique<QCompleter>())
{
    m_completer->setModel(m_nicks.get());
    // Letters typed in either case match: "an" lists "Anna".
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
}

CEditNickNameAutoComplete::~CEditNickNameAutoComplete()
{
    // The base class part is destroyed after this class's members, so its line must let go of the
    // completer first. A completer set by someone else is left in place.
    if (QLineEdit* line = lineEdit(); line != nullptr && line->completer() == m_completer.get())
        line->setCompleter(nullptr);
}

// Called from initDialog, once the controls have been built; without a line it does nothing.
void CEditNickNameAutoComplete::attachCompleter()
{
    if (QLineEdit* line = lineEdit())
    {
        line->setCompleter(m_completer.get());
        // The line must not delete the completer this edit owns.
        m_completer->setParent(nullptr);
        // The filter is installed once, even if the completer is attached again. Qt runs the
        // filter installed last first, so this one sees a press before the completer's own filter
        // on its popup.
        if (!m_listClicks)
        {
            QAbstractItemView* list = m_completer->popup();
            m_listClicks = std::make_unique<CListClickThrough>(list);
            list->installEventFilter(m_listClicks.get());
        }
    }
}

void CEditNickNameAutoComplete::onChange(Poker::scl::IEdit*)
{
    zad::base::callGuarded("CEditNickNameAutoComplete::onChange", [this] {
        const QString typed = Poker::common::toQString(text());
        // Counts code points, so a character made of two UTF-16 units counts once.
        if (typed.toUcs4().size() < kMinSearchLength)
            return;
        // A nickname already in the list, for instance one just picked from it, needs no new
        // search. The comparison minds the case, unlike the completer's.
        if (m_nicks->stringList().contains(typed, Qt::CaseSensitive))
            return;
        if (m_model != nullptr)
            m_model->requestPlayersByPartOfNick(Poker::common::fromQString(typed), m_requester);
    });
}

void CEditNickNameAutoComplete::setNickNames(const std::vector<CStringUtf8>& nicks)
{
    QStringList list;
    for (const CStringUtf8& nick : nicks)
        list.push_back(Poker::common::toQString(nick));
    // Replaces the earlier nicknames, so the list reflects the latest answer.
    m_nicks->setStringList(list);
    // The answer comes after the letters that asked for it: the list drops down for the text as
    // it stands, without waiting for the next letter typed.
    if (QLineEdit* line = lineEdit(); line != nullptr && line->completer() == m_completer.get())
    {
        m_completer->setCompletionPrefix(line->text());
        // Without the focus the player has moved on, and a list dropping down would get in the
        // way; with no match there is nothing to show.
        if (line->hasFocus() && m_completer->completionCount() > 0)
            m_completer->complete();
    }
}

// ---- The dialog ----

CTransferRealMoneyDialog::CTransferRealMoneyDialog(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_comment(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_amountEdit(std::make_unique<Poker::scl::CWidgetEdit>(static_cast<Poker::scl::IEditEvents*>(this), false)),
      m_nickEdit(std::make_unique<CEditNickNameAutoComplete>(model, requester())),
      m_notesEdit(std::make_unique<Poker::scl::CWidgetRichEdit>(static_cast<Poker::scl::IRichEditEvents*>(this))),
      m_outgoingLink(Poker::scl::IHyperLink::createInstance(0, static_cast<Poker::scl::IHyperLinkEvents*>(this))),
      m_incomingLink(Poker::scl::IHyperLink::createInstance(0, static_cast<Poker::scl::IHyperLinkEvents*>(this))),
      m_ok(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    for (std::size_t i = 0; i < sizeof(kDialogLabels) / sizeof(kDialogLabels[0]); ++i)
        m_labels.push_back(std::make_unique<Poker::scl::CWidgetStatic>(nullptr));
    // 100 in currency units, or the whole balance when it is smaller.
    m_amountMinor = 100 * powerOfTen(precision());
    // With precision 2 the wish is 10000 minor units; a balance of 2550 lowers it to 2550, shown
    // as 25.5.
    const std::int64_t available = balance();
    if (available < m_amountMinor)
        m_amountMinor = available;
    // Called even though m_amountMinor already holds the value, because it also derives m_amount,
    // which initDialog writes into the edit.
    setAmountMinorUnits(m_amountMinor);
}

CTransferRealMoneyDialog::~CTransferRealMoneyDialog() = default;

CStringUtf8 CTransferRealMoneyDialog::getSkinNodeName() const
{
    // The phone variant only where the skin has one.
    const CStringUtf8 phone("/transfer_real_money_xphone");
    if (Poker::cc::isPhoneIdiom() && const_cast<CTransferRealMoneyDialog*>(this)->getResLoader().hasNode(phone))
        return phone;
    return CStringUtf8("/transfer_real_money");
}

CStringUtf8 CTransferRealMoneyDialog::caption() const
{
    return getString("dlg.transfer-real-money.caption");
}

std::int64_t CTransferRealMoneyDialog::balance() const
{
    Poker::cdm::CClientDataModel* model = const_cast<CTransferRealMoneyDialog*>(this)->sink().dataModel();
    // Without a data model the balance counts as 0, so validateTransfer lets no amount through.
    return model != nullptr ? model->playerState().getBalance(kMoneyType) : 0;
}

std::int32_t CTransferRealMoneyDialog::precision() const
{
    Poker::cdm::CClientDataModel* model = const_cast<CTransferRealMoneyDialog*>(this)->sink().dataModel();
    if (model == nullptr)
        return 2;
    // The accepted range is the one powerOfTen can serve.
    const std::int32_t read = model->currencies().currencyByMoneyType(kMoneyType).prec();
    // A record's precision is a small count; anything else reads as none.
    return read >= 0 && read <= 18 ? read : 0;
}

// The one place that sets both forms of the amount, so that they agree: 2550 at precision 2 gives
// 25.5. The checks and the request use the whole number.
void CTransferRealMoneyDialog::setAmountMinorUnits(std::int64_t minorUnits)
{
    m_amountMinor = minorUnits;
    m_amount = static_cast<double>(minorUnits) / static_cast<double>(powerOfTen(precision()));
}

void CTransferRealMoneyDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(caption());
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    loader.applyEditProperties(this, kAmountId, node + "/ed_amount", 0, CStringUtf8(), *m_amountEdit);
    m_amountEdit->setDoubleValidator(true, languageName(), 2);
    // Set before a text is applied, as the properties below bring the first one.
    m_comment->setPlainTextOnly(true);
    loader.applyStaticProperties(this, -1, node + "/label_comment", 0, getString("dlg.transfer-real-money.lbl-comment"),
                                 *m_comment);
    for (std::size_t i = 0; i < m_labels.size(); ++i)
    {
        // A closing line feed lets a long text wrap inside its box.
        loader.applyStaticProperties(this, -1, node + kDialogLabels[i].node, 0,
                                     ::ensureTrailingNewline(getString(kDialogLabels[i].key)), *m_labels[i]);
    }
    loader.applyHyperLinkProperties(this, kIncreaseOutgoingId, node + "/lnk_increase_outgoing_limits", 0,
                                    getString("dlg.transfer-real-money.lnk-increase-outgoing-limits"),
                                    *m_outgoingLink);
    loader.applyHyperLinkProperties(this, kIncreaseIncomingId, node + "/lnk_increase_incoming_limits", 0,
                                    getString("dlg.transfer-real-money.lnk-increase-incoming-limits"),
                                    *m_incomingLink);
    loader.applyEditProperties(this, kNickId, node + "/ed_nick", 0, CStringUtf8(), *m_nickEdit);
    loader.applyRichEditProperties(this, kNotesId, node + "/ed_notes", 0, *m_notesEdit, {});
    loader.applyButtonProperties(this, kOkId, node + "/btn_ok", kTransferRealMoneyDialogButtonFlags, getString("common-string.button.ok"),
                                 *m_ok, CStringUtf8(), true);
    loader.applyButtonProperties(this, kCancelId, node + "/btn_cancel", kTransferRealMoneyDialogButtonFlags,
                                 getString("common-string.button.cancel"), *m_cancel, CStringUtf8(), true);
    // The label was set up with the raw string; this puts the balance and the fee into it.
    updateCommentText();
}

void CTransferRealMoneyDialog::initDialog()
{
    // Stays false if the base class throws; the second step needs its finished controls and is
    // then left out.
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    initDialogReportingErrors([this] {
        // Puts the members into the edits: the starting amount, the nickname and the note.
        exchangeDialogData(false);
        if (transferRealMoneyDialogLive(m_notesEdit.get()))
        {
            m_notesEdit->setReadOnly(false);
            m_notesEdit->showVerticalScrollBar(true);
            m_notesEdit->showHorizontalScrollBar(false);
            // Runs the length check on the note just filled in, as for typed text.
            onChange(m_notesEdit.get());
        }
        if (transferRealMoneyDialogLive(m_amountEdit.get()))
        {
            m_amountEdit->setFocus();
            // With the whole amount selected, the first key typed replaces it.
            m_amountEdit->selectAll();
        }
        m_nickEdit->attachCompleter();
    });
}

// With save false the members go to the edits, with save true the edits to the members. Controls
// without a window are passed over and their members keep their values.
bool CTransferRealMoneyDialog::exchangeDialogData(bool save)
{
    if (!save)
    {
        if (transferRealMoneyDialogLive(m_amountEdit.get()))
            m_amountEdit->setText(Poker::scl::floatToStr(m_amount));
        if (transferRealMoneyDialogLive(m_nickEdit.get()))
            m_nickEdit->setText(m_nick);
        if (transferRealMoneyDialogLive(m_notesEdit.get()))
            if (QTextBrowser* browser = m_notesEdit->browser())
                browser->setPlainText(Poker::common::toQString(m_notes));
        return true;
    }
    // Nickname and note are taken over before the amount is read, so they are up to date even when
    // the amount is refused.
    if (transferRealMoneyDialogLive(m_nickEdit.get()))
        m_nick = m_nickEdit->text();
    if (transferRealMoneyDialogLive(m_notesEdit.get()))
        if (QTextBrowser* browser = m_notesEdit->browser())
            m_notes = Poker::common::fromQString(browser->toPlainText());
    if (!transferRealMoneyDialogLive(m_amountEdit.get()))
        return true;
    std::int64_t minorUnits = 0;
    const TransferAmountRead read = readTransferAmount(m_amountEdit->text(), languageName(), precision(), minorUnits);
    if (read != TransferAmountRead::kOk)
    {
        reportInvalidValue(kAmountId);
        // The amount held before stays as it was; validateTransfer stops on this result.
        return false;
    }
    setAmountMinorUnits(minorUnits);
    return true;
}

CStringUtf8 CTransferRealMoneyDialog::commentText() const
{
    Poker::cdm::CClientDataModel* model = const_cast<CTransferRealMoneyDialog*>(this)->sink().dataModel();
    // Without a data model the default settings are used.
    const CMiniConfigValues values = model != nullptr ? model->miniConfig().values() : CMiniConfigValues();
    const CStringUtf8 balanceText =
        Poker::utils::formatAmountInCurrentCurrency(balance(), kMoneyType, true, true, false);
    if (values.P2PTransferFeeEnabled && values.P2PTransferFeePart != 0.0)
    {
        // The setting is a fraction and the text wants percent: 0.015 becomes 1.5.
        const CStringUtf8 fee = CStringUtf8::fromDouble(values.P2PTransferFeePart * 100.0);
        // A maximum of 0 means that the text names no upper limit for the fee.
        if (values.P2PTransferFeeMaxFunds != 0)
            return getStringWithArgs(
                "dlg.transfer-real-money.lbl-comment-with-fee-and-limit", balanceText, fee,
                Poker::utils::formatAmountInCurrentCurrency(values.P2PTransferFeeMaxFunds, kMoneyType, true, true, false));
        return getStringWithArgs("dlg.transfer-real-money.lbl-comment-with-fee", balanceText, fee);
    }
    return getStringWithArg("dlg.transfer-real-money.lbl-comment", balanceText);
}

// Run at set-up and again from onBalanceChanged, so the balance in the text follows the account.
void CTransferRealMoneyDialog::updateCommentText()
{
    if (transferRealMoneyDialogLive(m_comment.get()))
        m_comment->setText(::ensureTrailingNewline(commentText()));
}

// OK follows from the two flags alone. Code that changes either of them must call this afterwards,
// or the button shows the old state.
void CTransferRealMoneyDialog::updateOkButton()
{
    if (transferRealMoneyDialogLive(m_ok.get()))
        m_ok->setEnabled(!m_transferPending && !m_awaitingBalance);
}

void CTransferRealMoneyDialog::onChange(Poker::scl::IRichEdit* edit)
{
    // setPlainText below reports a change itself; m_cutting stops that call from entering again.
    if (edit != m_notesEdit.get() || m_cutting)
        return;
    zad::base::callGuarded("CTransferRealMoneyDialog::onChange", [this] {
        QTextBrowser* browser = m_notesEdit->browser();
        if (browser == nullptr)
            return;
        const QString text = browser->toPlainText();
        // The length is in UTF-16 units, as QString counts.
        if (text.size() <= kMaxNotesLength)
            return;
        // Typed or pasted past the limit: the first characters stay, a surrogate pair whole.
        int end = kMaxNotesLength;
        // If the last unit kept is the first half of a pair, it goes too, and the note ends one
        // unit below the limit.
        if (text.at(end - 1).isHighSurrogate())
            --end;
        m_cutting = true;
        browser->setPlainText(text.left(end));
        // setPlainText puts the cursor at the start; the next letter typed belongs at the end.
        browser->moveCursor(QTextCursor::End);
        m_cutting = false;
    });
}

bool CTransferRealMoneyDialog::onHyperLinkClicked(Poker::scl::IHyperLink* link)
{
    // For other links false leaves the click unhandled; the two limit links are answered here with
    // a message and return true.
    if (link != m_outgoingLink.get() && link != m_incomingLink.get())
        return false;
    zad::base::callGuarded("CTransferRealMoneyDialog::onHyperLinkClicked",
                           [this] { showWarning(getString("dlg.cashier.coming-soon"), kBoxCaption); });
    return true;
}

// Used by the checks in validateTransfer: tells the reason, then leads the player back to the edit
// to be corrected.
void CTransferRealMoneyDialog::refuse(const CStringUtf8& text, Poker::scl::IWindow& focus)
{
    showInformation(text, caption());
    // The dialog may have been closed while the message was up.
    if (!isValid() || !focus.isValid())
        return;
    focus.setFocus();
    if (auto* edit = dynamic_cast<Poker::scl::IEdit*>(&focus))
        edit->selectAll();
}

// Checks amount, balance and nickname in this order and stops at the first failure, so the player
// sees one reason at a time. On true the members hold what was typed.
bool CTransferRealMoneyDialog::validateTransfer()
{
    // The edits are read first, so the comparison sees the amount just typed. An empty amount
    // reads as 0 and is refused here.
    if (!exchangeDialogData(true) || m_amountMinor <= 0)
    {
        refuse(getString("error-message.table.negative-cash"), *m_amountEdit);
        return false;
    }
    const std::int64_t available = balance();
    // An amount equal to the balance passes: everything may be sent.
    if (m_amountMinor > available)
    {
        refuse(getStringWithArg("dlg.transfer-real-money.error.large-amount",
                                Poker::utils::formatAmountInCurrentCurrency(available, kMoneyType, true, true, false)),
               *m_amountEdit);
        return false;
    }
    if (m_nick.empty())
    {
        refuse(getString("error-message.player-search.no-nick"), *m_nickEdit);
        return false;
    }
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const CStringUtf8 own = model != nullptr ? model->playerState().getAccountInfo().nickName : CStringUtf8();
    // Ignores the case, so the own nickname is also recognised when typed as "ANNA" for "Anna".
    if (m_nick.toLower() == own.toLower())
    {
        refuse(getString("dlg.transfer-real-money.error.self-nick"), *m_nickEdit);
        return false;
    }
    return true;
}

std::int32_t CTransferRealMoneyDialog::runConfirmation(CTransferRealMoneyConfirmationDialog& confirmation)
{
    // Returns the result the confirmation closed with; transfer goes on only with 1.
    return confirmation.runModal(this, true);
}

void CTransferRealMoneyDialog::transfer()
{
    // A click while a confirmation runs, a transfer waits or a time-out's balance is awaited
    // sends nothing: one transfer per confirmation.
    if (m_confirming || m_transferPending || m_awaitingBalance)
        return;
    if (!validateTransfer())
        return;
    // What is confirmed is what is sent: the amount read once, the nickname as typed.
    const std::int64_t amount = m_amountMinor;
    const CStringUtf8 nick = m_nick;
    const CStringUtf8 notes = m_notes;
    // If the latest search holds the exact nickname, its full record goes to the confirmation.
    // Otherwise the record has just the nickname, and the confirmation can look the player up
    // itself.
    Poker::CPlayerInfoLight recipient;
    recipient.m_nick = nick;
    for (const Poker::CPlayerInfoLight& player : m_players)
    {
        if (player.m_nick == nick)
        {
            recipient = player;
            break;
        }
    }
    std::int32_t result = 0;
    m_confirming = true;
    {
        CTransferRealMoneyConfirmationDialog confirmation(sink().dataModel(), sink().pump(), recipient, amount, notes);
        // The confirmation lives on the stack, so the framework must not delete it on closing. The
        // block ends its life before the request is sent.
        confirmation.setAutoDelete(false);
        result = runConfirmation(confirmation);
    }
    m_confirming = false;
    if (result != 1 || !Poker::gui::IPokerDialog::isAlive(this) || !isValid())
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // Set before the request goes out, so that a reply, however early, finds the flag up and
    // clears it for good.
    m_transferPending = true;
    updateOkButton();
    // Sends the copies made before the confirmation: onBalanceChanged may have lowered
    // m_amountMinor while it was open, and the player agreed to the amount shown there.
    model->requestMoneyTransferToPlayer(amount, nick, kMoneyType, notes, requester());
}

void CTransferRealMoneyDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTransferRealMoneyDialog::onClick", [&] {
        const auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        // Goes by the control id; a click on another button starts nothing here.
        if (window != nullptr && window->isValid() && window->controlId() == kOkId)
            transfer();
    });
}

// ---- Replies and notifications ----

void CTransferRealMoneyDialog::onPlayersList(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    if (reply == nullptr || reply->type() != kDialogPlayerInfoLightListType)
        return;
    using Players = Poker::CVectorFieldDescriptor<Poker::CPlayerInfoLight>::Holder;
    const Players& received = reply->holderAs<Players>("players");
    // transfer searches these records for the recipient, so they are replaced together with the
    // nicknames offered in the edit.
    m_players.clear();
    std::vector<CStringUtf8> nicks;
    for (std::size_t i = 0; i < received.count(); ++i)
    {
        m_players.push_back(received.at(i));
        nicks.push_back(received.at(i).m_nick);
    }
    if (transferRealMoneyDialogLive(m_nickEdit.get()))
        m_nickEdit->setNickNames(nicks);
}

// Sorts the answer into three cases. Code 0 closes the dialog, another code frees OK for a new
// try, and a time-out or unreadable answer keeps OK disabled until a new balance arrives.
void CTransferRealMoneyDialog::onTransferResult(const Poker::cdm::CNotification& notification)
{
    m_transferPending = false;
    const Poker::CMessage* reply = notification.message();
    // A missing reply or one of another type says nothing about the money and counts as a
    // time-out.
    bool timedOut = reply == nullptr || reply->type() != kTransferRealMoneyDialogResultType;
    std::int32_t code = -1;
    if (!timedOut)
    {
        try
        {
            // The further fields are read only for code 1. All three must fit, so a refusal by the
            // room that merely shares the code is not taken for a time-out.
            code = reply->valueHolder<int>("resultCode").value();
            // The data model's own answer to a request the room never answered.
            timedOut = code == 1 && reply->valueHolder<int>("resultCodeExt").value() == -1 &&
                       reply->valueHolder<CStringUtf8>("text").value() ==
                           CStringBundle::getGlobalText("error-message.request-timeout-expired");
        }
        catch (...)
        {
            // An unreadable answer tells as little as none: the money may have moved.
            m_awaitingBalance = true;
            updateOkButton();
            if (Poker::cdm::CClientDataModel* model = sink().dataModel())
                model->requestBalance(requester());
            // Passed on to the guard in handleNotification once OK is blocked and the balance
            // requested.
            throw;
        }
    }
    if (timedOut)
    {
        // The transfer may have gone through: OK waits for a fresh balance to check the amount.
        m_awaitingBalance = true;
        updateOkButton();
        if (Poker::cdm::CClientDataModel* model = sink().dataModel())
            model->requestBalance(requester());
        return;
    }
    updateOkButton();
    // The transfer was refused: the dialog stays open with its entries and OK is usable again.
    if (code != 0)
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Requested before the message and the closing, so the new balance is already on its way.
    if (model != nullptr)
        model->requestBalance(requester());
    const bool immediately =
        model != nullptr && model->miniConfig().get(&CMiniConfigValues::P2PMoneyTranferRecipientBalanceChangeImmediately);
    // The success message is left out when the setting says that the recipient's balance changes
    // immediately.
    if (!immediately)
        showInformation(getString("dlg.transfer-real-money.success"), caption());
    if (Poker::gui::IPokerDialog::isAlive(this))
        postClose(0);
}

void CTransferRealMoneyDialog::onBalanceChanged()
{
    updateCommentText();
    const std::int64_t available = balance();
    // Keeps the offered amount within the account: with 10000 held and a new balance of 4000,
    // amount and edit drop to 4000 minor units.
    if (m_amountMinor > available)
    {
        setAmountMinorUnits(available);
        if (transferRealMoneyDialogLive(m_amountEdit.get()))
        {
            m_amountEdit->setText(Poker::scl::floatToStr(m_amount));
            m_amountEdit->selectAll();
        }
    }
    // Ends the wait after a time-out. It comes after the amount has been lowered, so OK returns
    // with an amount the balance covers.
    if (m_awaitingBalance)
    {
        m_awaitingBalance = false;
        updateOkButton();
    }
}

void CTransferRealMoneyDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (isValid())
        zad::base::callGuarded("CTransferRealMoneyDialog::handleNotification", [&] {
            // Taken whoever caused it, without a look at the requester, since the text and the
            // amount depend on the balance in any case.
            if (notification.type() == Poker::cdm::NTPlayerDetails)
            {
                onBalanceChanged();
                return;
            }
            // The confirmation dialog and others may share the data model, so replies to their
            // requests are told apart by the requester and ignored.
            if (notification.type() != Poker::cdm::NTRequestReply || notification.requester() != requester() ||
                notification.request() == nullptr)
                return;
            const std::uint32_t type = notification.request()->type();
            if (type == kDialogGetPlayersByPartOfNickType)
                onPlayersList(notification);
            else if (type == kRequestMoneyTransferToPlayerType)
                onTransferResult(notification);
        });
    // The base class gets the notification whether or not it was used above.
    CWidgetPokerDialog::handleNotification(notification);
}

void runTransferRealMoneyDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                                Poker::cc::INotificationFeed* pump)
{
    zad::base::callGuarded("runTransferRealMoneyDialog", [&] {
        // Without a data model the stricter rule holds: verification is demanded and cannot be
        // shown, so the dialog does not open.
        const bool verifiedOnly =
            model == nullptr || model->miniConfig().get(&CMiniConfigValues::P2PMoneyTransferOnlyForVerifiedPlayer);
        const bool verified = model != nullptr && model->playerState().getAccountInfo().verified;
        if (verifiedOnly && !verified)
        {
            const CStringUtf8 text = CStringBundle::getGlobalText("error-message.transfer.player-not-verified");
            // Without an owner there is no window to show the reason, and the run ends silently.
            if (owner != nullptr)
                owner->showWarning(text, kBoxCaption);
            return;
        }
        CTransferRealMoneyDialog dialog(model, pump);
        // This run owns the dialog: the framework must not delete it when it closes.
        dialog.setAutoDelete(false);
        dialog.runModal(owner, true);
    });
}

}  // namespace Poker::forms
