/*
 * Shows the player's VIP level, the balance collected so far and one line per level of the rate
 * table, as a modal dialog opened by the free function at the end. The constructor only creates
 * the controls; setupControls binds them to skin nodes, decides how many level lines exist and
 * ends with updateStatus. updateStatus then rereads rate, balance and table from the data model
 * and rewrites the texts and pictures, both at setup and when a relevant notification arrives. The
 * arithmetic for a line sits in free functions without dialog state, while lineText turns their
 * result into words.
 */
#include "account/vip_status_dialog.h"

#include <limits>
#include <string>

#include "app/ui_idiom.h"
#include "base/date_time.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/value_text_converters.h"
#include "config/desktop/desktop_utils.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/player_state.h"
#include "gui/res_loader.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kCloseButtonStyle = 3;
constexpr std::size_t kMonthDigits = 5;  // "YYYY-MM-...": the month's two digits start here

// The label objects exist from the constructor on, so a non-null pointer alone doesn't mean there
// is a window to write to; the window must also report itself valid.
bool vipStatusDialogLive(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// Gives the two month digits, "03" for "2024-03-15". A text shorter than seven characters gives an
// empty string instead of letting substr throw or return half a month.
CStringUtf8 monthOf(const CStringUtf8& dateTime)
{
    const std::string text(dateTime.c_str());
    return text.size() >= kMonthDigits + 2 ? CStringUtf8(text.substr(kMonthDigits, 2).c_str()) : CStringUtf8();
}

// Narrows without wrapping: the limits are widened to 128 bits for the comparison, and a value
// that doesn't fit becomes nullopt, which lineText shows as the "none" text.
std::optional<std::int64_t> toInt64(__int128 value) noexcept
{
    if (value < std::numeric_limits<std::int64_t>::min() || value > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

}  // namespace

// Steps forward a day at a time until the next day falls in another month, so month lengths and
// leap years are left to addSeconds. From 27 February 2024 it moves to the 28th and the 29th, sees
// March next and returns the 29th, with the time of day unchanged.
CStringUtf8 vipLastDayOfMonth(const CStringUtf8& utcNow)
{
    CStringUtf8 current = utcNow;
    // Thirty steps lead from the 1st to the 31st and one more finds the new month, so 31 passes
    // cover the longest month. The bound also ends the loop if the month never changes, as when
    // both texts are too short and compare as empty.
    for (int day = 0; day < 31; ++day)
    {
        const CStringUtf8 next = zad::base::addSeconds(current, 86400);
        if (monthOf(next) != monthOf(current))
            break;
        current = next;
    }
    return current;
}

// Decides what a level's line says. A level with no positive threshold returns the default line; a
// level above the player's rate gets the amount still lacking, and the player's own level or a
// lower one gets its full threshold. The balance must be in the minor units that factor produces.
CVipLevelLine vipLevelLine(const CRateTableItem& item, std::int32_t rate, std::int64_t balance,
                           std::int64_t factor) noexcept
{
    CVipLevelLine line;
    if (item.amountFrom <= 0)
        return line;
    // Widened before multiplying, because the threshold times the factor may exceed 64 bits; the
    // subtraction below stays in 128 bits too, and only the final result is narrowed.
    const __int128 levelAmount = static_cast<__int128>(item.amountFrom) * factor;
    if (static_cast<std::int64_t>(rate) < static_cast<std::int64_t>(item.level))
    {
        line.kind = CVipLevelLine::Kind::kNext;
        // With a threshold of 500, a factor of 100 and a balance of 12000, this is 50000 - 12000 =
        // 38000 minor units still to collect.
        line.amount = toInt64(levelAmount - balance);
    }
    else
    {
        line.kind = CVipLevelLine::Kind::kPrevious;
        line.amount = toInt64(levelAmount);
    }
    return line;
}

CVipStatusDialog::CVipStatusDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_currentCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_currentLevel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_currentPicture(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_monthCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_monthAmount(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_infoLink(Poker::scl::IHyperLink::createInstance(0, static_cast<Poker::scl::IHyperLinkEvents*>(this))),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

CVipStatusDialog::~CVipStatusDialog()
{
    // The level lines go first, the last one first.
    while (!m_lines.empty())
        m_lines.pop_back();
}

CStringUtf8 CVipStatusDialog::getSkinNodeName() const
{
    // The phone variant only where the skin has one.
    const CStringUtf8 phone("/vip_status_xphone");
    // The const_cast is needed because this const getter calls the non-const getResLoader. Every
    // control's node path is built on the name returned here, so choosing the variant switches the
    // whole layout.
    if (Poker::cc::isPhoneIdiom() && const_cast<CVipStatusDialog*>(this)->getResLoader().hasNode(phone))
        return phone;
    return CStringUtf8("/vip_status");
}

CStringUtf8 CVipStatusDialog::getCaptionText() const
{
    return getString("dlg.vip-status.st-caption");
}

std::vector<CRateTableItem> CVipStatusDialog::rateTable() const
{
    Poker::cdm::CClientDataModel* model = const_cast<CVipStatusDialog*>(this)->sink().dataModel();
    return model != nullptr ? model->miniConfig().get(&CMiniConfigValues::rateTable) : std::vector<CRateTableItem>();
}

// Minor units per currency unit, used to bring table thresholds to the scale of the balance.
// Without a model it is 1, which leaves the thresholds as they are.
std::int64_t CVipStatusDialog::moneyFactor() const
{
    Poker::cdm::CClientDataModel* model = const_cast<CVipStatusDialog*>(this)->sink().dataModel();
    return model != nullptr ? model->currencies().currencyByMoneyType(kMoneyType).precisionFactor() : 1;
}

// A level outside the loaded names falls back to the first name: with three names, level 2 gives
// the last one and level 5 gives names[0]. An empty string comes back only when no names were
// loaded or the chosen name is itself empty.
CStringUtf8 CVipStatusDialog::levelName(std::int64_t level) const
{
    const std::vector<CStringUtf8>& names = m_ratings.names();
    if (level >= 0 && static_cast<std::uint64_t>(level) < names.size())
        return names[static_cast<std::size_t>(level)];
    return names.empty() ? CStringUtf8() : names.front();
}

CStringUtf8 CVipStatusDialog::amountText(std::int64_t amount) const
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, kMoneyType, true, true, false);
}

// Replaces the label's picture and tooltip together. If the rating images aren't valid or the
// label has no live window, both stay untouched.
void CVipStatusDialog::showLevelPicture(Poker::scl::CWidgetStatic& label, std::int64_t level)
{
    if (!m_ratings.images().isValid() || !vipStatusDialogLive(label.staticWindow()))
        return;
    // The range is checked before the cast to 32 bits, so a huge level can't wrap round to the
    // picture of another one. Level 0 and below have no picture, but still get a tooltip.
    const Poker::scl::CImage* cell =
        level > 0 && level <= std::numeric_limits<std::uint32_t>::max()
            ? m_ratings.imageFor(static_cast<std::uint32_t>(level), -1)
            : nullptr;
    // Cleared even when there is no new picture, so that a level without one doesn't keep showing
    // the previous image.
    label.images().clear();
    if (cell != nullptr && !cell->isNull())
        label.images().load(*cell, 1, 1);
    label.updateImage();
    label.updatePosition();
    label.setToolTip(levelName(level));
}

void CVipStatusDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.vip-status.caption"));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // Starts from an empty set, so running setup again doesn't mix new pictures and names with
    // those of an earlier run.
    m_ratings = Poker::gui::CRatingImages();
    m_ratings.loadImages(loader, node + "/vip_statuses_img");
    m_ratings.loadNames(*this);

    for (auto* label : {m_currentLevel.get(), m_monthAmount.get()})
        label->setPlainTextOnly(true);
    loader.applyStaticProperties(this, -1, node + "/st_current_vip_status_caption", 0,
                                 getString("dlg.vip-status.st-current-vip-status-caption"), *m_currentCaption);
    loader.applyStaticProperties(this, -1, node + "/st_current_vip_status", 0, CStringUtf8(), *m_currentLevel);
    loader.applyStaticProperties(this, -1, node + "/st_current_vip_status_img", 0, CStringUtf8(),
                                 *m_currentPicture);
    loader.applyStaticProperties(this, -1, node + "/st_this_month_caption", 0,
                                 getString("dlg.vip-status.st-this-month-caption"), *m_monthCaption);
    loader.applyStaticProperties(this, -1, node + "/st_this_month", 0, CStringUtf8(), *m_monthAmount);

    // One line per level, as far as the skin has line nodes: the table comes from the server
    // and may be longer than any skin.
    const std::vector<CRateTableItem> table = rateTable();
    std::size_t made = 0;
    for (; made < table.size(); ++made)
    {
        const CStringUtf8 line = node + "/st_vip_status" + CStringUtf8::fromUInt32(static_cast<std::uint32_t>(made + 1));
        // A level needs both its picture node and its "_info" node, and the first gap ends the
        // search. With six table entries and nodes numbered 1 to 4, four lines are made.
        if (!loader.hasNode(line) || !loader.hasNode(line + "_info"))
            break;
        // Lines left from an earlier setup are reused, and a new pair is added only past the end.
        if (made == m_lines.size())
            m_lines.push_back({std::make_unique<Poker::scl::CWidgetStatic>(nullptr),
                               std::make_unique<Poker::scl::CWidgetStatic>(nullptr)});
        m_lines[made].info->setPlainTextOnly(true);
        loader.applyStaticProperties(this, -1, line, 0, CStringUtf8(), *m_lines[made].picture);
        loader.applyStaticProperties(this, -1, line + "_info", 0, CStringUtf8(), *m_lines[made].info);
    }
    // Drops lines that the current table or skin no longer supports; updateStatus walks m_lines
    // and relies on this count.
    while (m_lines.size() > made)
        m_lines.pop_back();

    loader.applyHyperLinkProperties(this, kInfoLinkId, node + "/lnk_info", 0,
                                    getString("dlg.vip-status.btn-buy-jqx.lnk-info"), *m_infoLink);
    loader.applyButtonProperties(this, kCloseId, node + "/btn_close", kCloseButtonStyle,
                                 getString("common-string.button.close"), *m_close, CStringUtf8(), true);
    // Must come last: the labels were given empty texts above, and the level lines it fills have
    // to exist.
    updateStatus();
}

void CVipStatusDialog::initDialog()
{
    initDialogReportingErrors([this] { CWidgetPokerDialog::initDialog(); });
}

// Builds the text for one level from the figures updateStatus read once for all lines. An amount
// that didn't fit 64 bits is replaced by the "none" string.
CStringUtf8 CVipStatusDialog::lineText(const CRateTableItem& item, std::int32_t rate, std::int64_t balance,
                                       std::int64_t factor, const CStringUtf8& monthEnd) const
{
    const CVipLevelLine line = vipLevelLine(item, rate, balance, factor);
    const CStringUtf8 amount = line.amount ? amountText(*line.amount) : getString("common-string.none-value");
    switch (line.kind)
    {
    case CVipLevelLine::Kind::kInitial:
        return getString("dlg.vip-status.st-initial-vip-status-info");
    case CVipLevelLine::Kind::kNext:
        return getStringWithArgs("dlg.vip-status.st-vip-status-info", amount, monthEnd,
                                 ::PlayerRate.itemByKey(item.name).text);
    case CVipLevelLine::Kind::kPrevious:
        // Leaves the switch for the return below it, so a kind outside the three cases also ends
        // with a text.
        break;
    }
    return zad::base::formatArg1(getString("dlg.vip-status.st-prev-vip-status-info"), amount);
}

// Without a data model, rate and balance count as 0 and the table is empty, so the existing lines
// get blank texts.
void CVipStatusDialog::updateStatus()
{
    if (!isValid())
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const std::int32_t rate = model != nullptr ? model->playerState().getPlayerRate() : 0;
    const std::int64_t balance = model != nullptr ? model->playerState().getBalance(kMoneyType) : 0;

    if (vipStatusDialogLive(m_currentLevel.get()))
        m_currentLevel->setText(levelName(rate));
    showLevelPicture(*m_currentPicture, rate);
    if (vipStatusDialogLive(m_monthAmount.get()))
        m_monthAmount->setText(zad::base::formatArg1(getString("dlg.vip-status.st-this-month"), amountText(balance)));

    const std::vector<CRateTableItem> table = rateTable();
    const std::int64_t factor = moneyFactor();
    const CStringUtf8 monthEnd = formatDateTime(vipLastDayOfMonth(zad::base::utcNowAsString()), "d/MMM/yy");
    for (std::size_t i = 0; i < m_lines.size(); ++i)
    {
        Line& line = m_lines[i];
        // The table is read afresh here and may have become shorter than at setup. Lines past its
        // end lose their text, while entries beyond the existing lines stay unshown until
        // setupControls runs again.
        if (i >= table.size())
        {
            if (vipStatusDialogLive(line.info.get()))
                line.info->setText(CStringUtf8());
            continue;
        }
        showLevelPicture(*line.picture, table[i].level);
        if (vipStatusDialogLive(line.info.get()))
            line.info->setText(lineText(table[i], rate, balance, factor, monthEnd));
    }
}

// The dialog's own reaction needs a valid window, but the base class receives the notification in
// either case, also after a close was requested.
void CVipStatusDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (isValid())
        zad::base::callGuarded("CVipStatusDialog::handleNotification", [&] {
            switch (notification.type())
            {
            case Poker::cdm::NTPlayerChanged:
            {
                Poker::cdm::CClientDataModel* model = sink().dataModel();
                // A player change matters only when it leaves nobody logged in; the status shown
                // would then belong to no one, so the dialog closes.
                if (model == nullptr || !model->loginState().isLoggedIn())
                    postClose(0);
                break;
            }
            case Poker::cdm::NTPlayerDetails:
            case Poker::cdm::NTGameOptionsChanged:
                updateStatus();
                break;
            default:
                break;
            }
        });
    CWidgetPokerDialog::handleNotification(notification);
}

// Returns true for the dialog's own link even when there is no model and nothing opens, and false
// for a link that isn't its own.
bool CVipStatusDialog::onHyperLinkClicked(Poker::scl::IHyperLink* link)
{
    if (link != m_infoLink.get())
        return false;
    zad::base::callGuarded("CVipStatusDialog::onHyperLinkClicked", [this] {
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        if (model != nullptr)
            ::openExternalUrl(model->miniConfig().httpEndpointUrl("VIPStatusInfoURL"));
    });
    return true;
}

void runVipStatusDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                        Poker::cc::INotificationFeed* pump)
{
    zad::base::callGuarded("runVipStatusDialog", [&] {
        // The dialog lives on the stack inside the guarded call, so its construction is covered as
        // well as its modal run, and it is destroyed once runModal returns.
        CVipStatusDialog dialog(model, pump);
        // This run owns the dialog: the framework must not delete it when it closes.
        dialog.setAutoDelete(false);
        dialog.runModal(owner, true);
    });
}

}  // namespace Poker::forms
