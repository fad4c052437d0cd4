/*
 * Holds what the limit pages share: text blocks from the skin, conversion between typed units and
 * whole amounts, and the path from edited controls to sent requests. exchangeDialogData(true)
 * takes the controls' values into the page and may refuse them, while false writes the page's
 * values into the controls. A derived page sends through sendLimitChanges, which names the page as
 * requester; handleNotification recognises replies by that same address and passes them to the
 * listener the dialog installed.
 */
#include "account/responsible_gaming_dialog_page.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "scl/number_text.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

const char* const kProductCaption = "Vantor Poker";
constexpr std::int32_t kMaxTextLines = 99;
constexpr std::size_t kShownAmountLength = 40;

// 10 to the currency's precision; 1 for tournament chips or an unknown currency.
double scaleOf(std::int32_t moneyType)
{
    if (moneyType == 'T')
        return 1.0;
    const Poker::cc::CAppManager* manager =
        dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    if (manager == nullptr || manager->dataModel() == nullptr)
        return 1.0;
    const std::int32_t precision = manager->dataModel()->currencies().currencyByMoneyType(moneyType).prec();
    // A record's precision is a small count; anything else is read as none.
    if (precision <= 0 || precision > 18)
        return 1.0;
    return std::pow(10.0, precision);
}

CStringUtf8 numbered(const CStringUtf8& text, std::int32_t index)
{
    return zad::base::strFormat(text, index);
}

}  // namespace

CResponsibleGamingDialogPage::CResponsibleGamingDialogPage(Poker::cdm::CClientDataModel* model,
                                                           Poker::cc::INotificationFeed* pump,
                                                           const CStringUtf8& nodePath)
    : CWidgetPokerPanel(model, pump, nullptr, true), m_nodePath(nodePath)
{
    // The dialog deletes its pages.
    setAutoDelete(false);
    m_info = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_notes = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
}

CResponsibleGamingDialogPage::~CResponsibleGamingDialogPage()
{
    killAllTimers();
}

// This base version sends nothing: 0 means the input was accepted, -1 that it was refused. Pages
// that send return their number of requests instead, which the dialog adds to its awaited replies.
std::int32_t CResponsibleGamingDialogPage::applyChanges()
{
    return exchangeDialogData(true) ? 0 : -1;
}

// Returns whether the type really changed, so a caller can skip reloading its values when it did
// not.
bool CResponsibleGamingDialogPage::setMoneyType(std::int32_t moneyType)
{
    if (moneyType == m_moneyType)
        return false;
    m_moneyType = moneyType;
    return true;
}

bool CResponsibleGamingDialogPage::validate(std::int32_t)
{
    return true;
}

// If setup throws, the exception's text is looked up as a string key, shown, and the page closed
// with 0. The early return matters: the exchange below needs controls that setup may not have
// finished.
void CResponsibleGamingDialogPage::initDialog()
{
    try
    {
        CWidgetPokerPanel::initDialog();
    }
    catch (const std::exception& error)
    {
        showError(getString(CStringUtf8(error.what())), kProductCaption);
        if (isValid())
            close(0);
        return;
    }
    exchangeDialogData(false);
    updateCaption();
}

// Supports two skin layouts. If the skin has the node itself, the numbered texts are joined into
// that one label; otherwise each numbered node, such as "/lbl-info1", becomes its own label. With
// the key "lbl-info.%1" the texts are looked up as prefix + "lbl-info.1", "lbl-info.2" and so on.
void CResponsibleGamingDialogPage::setupLines(const char* node, const char* key,
                                              std::unique_ptr<Poker::scl::CWidgetStatic>& single,
                                              std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>>& lines)
{
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 prefix = getKeyPrefix();
    const CStringUtf8 nodeName = m_nodePath + node;
    // Labels from an earlier setup are dropped, so a skin reload does not add a second set.
    lines.clear();
    if (loader.hasNode(nodeName))
    {
        loader.applyStaticProperties(this, -1, nodeName, 0, CStringUtf8(), *single);
        CStringUtf8 joined;
        for (std::int32_t i = 1; i <= kMaxTextLines; ++i)
        {
            CStringUtf8 text;
            // The first missing number ends the text, so the numbering must have no gaps: with 1,
            // 2 and 4 defined, 4 is not shown.
            if (!findString(numbered(prefix + key, i), text))
                break;
            joined += text;
            joined += "\n";
        }
        single->setText(joined);
        return;
    }
    // Here the skin nodes decide how many lines there are; a node without a text still gets an
    // empty label.
    for (std::int32_t i = 1; i <= kMaxTextLines && loader.hasNode(numbered(nodeName + "%1", i)); ++i)
    {
        auto line = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        CStringUtf8 text;
        if (!findString(numbered(prefix + key, i), text))
            text = CStringUtf8();
        loader.applyStaticProperties(this, -1, numbered(nodeName + "%1", i), 0, text, *line);
        lines.push_back(std::move(line));
    }
}

void CResponsibleGamingDialogPage::setupControls()
{
    CWidgetPokerPanel::setupControls();
    setupLines("/lbl-info", "lbl-info.%1", m_info, m_infoLines);
    setupLines("/lbl-notes", "lbl-note.%1", m_notes, m_noteLines);
}

void CResponsibleGamingDialogPage::handleNotification(const Poker::cdm::CNotification& notification)
{
    // The address is formed by the same casts as the requester in sendLimitChanges; another base's
    // address would not compare equal.
    const void* self = static_cast<const Poker::cc::IQueuedNotificationSink*>(static_cast<const IPokerDialog*>(this));
    if (notification.type() == Poker::cdm::NTRequestReply && notification.requester() == self && m_replyListener)
    {
        // A copy: the listener may close the dialog, which deletes the page later.
        const ReplyListener listener = m_replyListener;
        zad::base::callGuarded("CResponsibleGamingDialogPage::handleNotification",
                               [&] { listener(notification); });
    }
    CWidgetPokerPanel::handleNotification(notification);
}

// Makes the owning dialog work out again whether Send is enabled, so pages need to call it after
// an edit changes what hasChanges returns.
void CResponsibleGamingDialogPage::notifyOwner()
{
    Poker::scl::IWindow* parent = parentWindow(true);
    if (auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(parent))
        dialog->updateCaption();
}

Poker::cc::CAppManager* CResponsibleGamingDialogPage::app()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

bool CResponsibleGamingDialogPage::useResponsibleGaming()
{
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    return config != nullptr && config->useResponsibleGaming();
}

// Without the application object the result is a default record that still carries the requested
// money type.
Poker::CPlayerLimitsInfo CResponsibleGamingDialogPage::storedLimits(std::int32_t moneyType)
{
    if (Poker::cc::CAppManager* manager = app())
        return manager->getPlayerLimits(moneyType);
    Poker::CPlayerLimitsInfo none;
    none.m_moneyType = moneyType;
    return none;
}

CStringUtf8 CResponsibleGamingDialogPage::languageName()
{
    const CStringUtf8 code = ::getLanguageCode();
    return code.empty() ? CStringUtf8("en") : code;
}

CStringUtf8 CResponsibleGamingDialogPage::moneyText(std::int32_t moneyType, std::int64_t amount)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

CStringUtf8 CResponsibleGamingDialogPage::unitsText(double units)
{
    return Poker::scl::floatToStr(units);
}

// The inverse of unitsToAmount: with precision 2, an amount of 1250 gives 12.5.
double CResponsibleGamingDialogPage::amountToUnits(std::int32_t moneyType, std::int64_t amount)
{
    return static_cast<double>(amount) / scaleOf(moneyType);
}

// Rounds to the nearest whole amount, halves upwards: with precision 2, 12.5 becomes 1250; with
// scale 1, 2.5 becomes 3 and -2.5 becomes -2. Infinite, NaN or out-of-range values return false
// and leave `amount` unchanged. The range is checked before the cast because converting such a
// double to an integer is undefined.
bool CResponsibleGamingDialogPage::unitsToAmount(std::int32_t moneyType, double units, std::int64_t& amount)
{
    const double scaled = units * scaleOf(moneyType);
    if (!std::isfinite(scaled))
        return false;
    const double rounded = std::floor(scaled + 0.5);
    // 2^63 is the first double past the range; the lowest value is exactly representable.
    if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0)
        return false;
    amount = static_cast<std::int64_t>(rounded);
    return true;
}

void CResponsibleGamingDialogPage::reportAmountTooLarge(std::int32_t controlId)
{
    if (!isValid())
        return;
    std::string typed;
    if (Poker::scl::IWindow* control = findChildById(controlId))
    {
        control->setFocus();
        typed = control->text().c_str();
    }
    // The player's own text, cut short: the edit may hold more than a box shows.
    if (typed.size() > kShownAmountLength)
    {
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so that a character is not split. If
        // a two-byte character occupies bytes 39 and 40, the cut moves from 40 to 39 and the whole
        // character is left out.
        std::size_t cut = kShownAmountLength;
        while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80)
            --cut;
        typed = typed.substr(0, cut) + "...";
    }
    std::string text = getString("dlg.responsible-gaming.amount-too-large").c_str();
    // The search resumes behind the inserted text. Starting again at the same place would loop
    // forever if the player had typed "%1".
    for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + typed.size()))
        text.replace(at, 2, typed);
    showWarningAsync(CStringUtf8(text.c_str()), getCaptionText(), nullptr);
}

// `units` is written only on success, so a failed read keeps the caller's old value. With `report`
// false the failure is silent.
bool CResponsibleGamingDialogPage::readUnits(Poker::scl::CWidgetEdit& edit, double& units, bool report)
{
    try
    {
        const double read = Poker::scl::strToFloat(std::string(edit.text().c_str()));
        std::int64_t amount = 0;
        if (unitsToAmount(moneyType(), read, amount))
        {
            units = read;
            return true;
        }
        // A positive number that does not convert is too large and gets its own message. Negative
        // overflow and NaN fall through to the invalid-value report, as does text that makes
        // strToFloat throw.
        if (read > 0)
        {
            if (report)
                reportAmountTooLarge(edit.controlId());
            return false;
        }
    }
    catch (const std::exception&)
    {
    }
    if (report)
        reportInvalidValue(edit.controlId());
    return false;
}

// A label the skin does not define is simply left unplaced. `key` may be null for a label whose
// text is set later.
void CResponsibleGamingDialogPage::applyPageLabel(std::int32_t id, const char* name, const char* key,
                                                  Poker::scl::CWidgetStatic& label)
{
    const CStringUtf8 path = getSkinNodeName() + name;
    if (getResLoader().hasNode(path))
        getResLoader().applyStaticProperties(this, id, path, 0, key != nullptr ? getString(key) : CStringUtf8(), label);
}

void CResponsibleGamingDialogPage::applyPageCheckBox(std::int32_t id, const char* name, std::uint32_t flags,
                                                     const char* key, Poker::scl::CWidgetCheckBox& box)
{
    const CStringUtf8 path = getSkinNodeName() + name;
    if (getResLoader().hasNode(path))
        getResLoader().applyCheckBoxProperties(this, id, path, flags, getString(key), box);
}

void CResponsibleGamingDialogPage::applyAmountEdit(std::int32_t id, const char* name, Poker::scl::CWidgetEdit& edit)
{
    const CStringUtf8 path = getSkinNodeName() + name;
    // Leaves before the validator is set, as an edit that was not placed has nothing to validate.
    if (!getResLoader().hasNode(path))
        return;
    getResLoader().applyEditProperties(this, id, path, 0, CStringUtf8(), edit);
    edit.setDoubleValidator(true, languageName(), 2);
}

// The edits are read while the old type is still set, because readUnits checks values against
// moneyType(); changing the type first would apply the new currency's precision to the old
// entries. The qualified setMoneyType call bypasses overrides, so an override can call this
// without recursing.
bool CResponsibleGamingDialogPage::switchMoneyType(std::int32_t type)
{
    if (type != moneyType() && isValid())
        exchangeDialogData(true);
    return CResponsibleGamingDialogPage::setMoneyType(type);
}

void CResponsibleGamingDialogPage::showEdits()
{
    if (isValid())
    {
        exchangeDialogData(false);
        updateCaption();
    }
}

// Returns -1 if the controls' values are refused, 0 if there is nothing to send to, else the
// sender's count. The qualified applyChanges call runs the base version, so a page's own
// applyChanges can use this helper without calling itself.
std::int32_t CResponsibleGamingDialogPage::sendLimitChanges(const LimitSender& send)
{
    if (CResponsibleGamingDialogPage::applyChanges() < 0)
        return -1;
    Poker::cc::CAppManager* manager = app();
    if (!useResponsibleGaming() || manager == nullptr)
        return 0;
    void* requester = static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(this));
    return send(*manager, requester);
}

// For callers that need a number in any case: a value unitsToAmount rejects becomes the largest
// 64-bit amount.
std::int64_t CResponsibleGamingDialogPage::unitsToAmountOrMax(std::int32_t moneyType, double units)
{
    std::int64_t amount = 0;
    return unitsToAmount(moneyType, units, amount) ? amount : std::numeric_limits<std::int64_t>::max();
}

}  // namespace Poker::forms
