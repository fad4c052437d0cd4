/*
 * Keeps a table of named statics for an information panel, places them from the skin and drives
 * the refreshes that fill them. Names must be added before createStatics makes the objects, and
 * those must exist before setupInfoControls styles them; startRefresh then begins the cycle. Timer
 * ticks and matching notifications both end in refreshValues, where a panel reads its record
 * through beginRefresh and writes rows through the text helpers. The display state recorded there
 * tells the host when to replace the panel.
 */
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"

#include <limits>
#include <string>
#include <string_view>

#include "app/ui_idiom.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "lobby/shell/tournament_common_info_panel.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/control.h"
#include "scl/size.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Single-bit masks for the record's m_flags. maxReBuyText joins the two rebuy masks, so either bit
// is enough there.
constexpr std::uint32_t kInfoPanelBaseFlagRebuys = 1u << 12;
constexpr std::uint32_t kInfoPanelBaseFlagDoubleRebuys = 1u << 13;
constexpr std::uint32_t kInfoPanelBaseFlagReEntry = 1u << 21;

// "st-cap-..." and any other name with "cap-" in it.
bool isCaptionName(const CStringUtf8& name)
{
    // The match may be anywhere in the name, so a value static must not contain "cap-": it would
    // be given a skin string and raised with the captions.
    return std::string_view(name.c_str(), name.size()).find("cap-") != std::string_view::npos;
}

// Gives null for a null label as well as for a static that is not a window, so callers test only
// the result.
Poker::scl::IWindow* infoPanelBaseWindowOf(Poker::scl::IStatic* label)
{
    return dynamic_cast<Poker::scl::IWindow*>(label);
}

}  // namespace

// The model is not owned and may be null, which tournamentRecord allows for. Tournament and node
// are fixed for the panel's life.
ITournamentLobbyInfoPanelBase::ITournamentLobbyInfoPanelBase(Poker::cdm::CClientDataModel* model,
                                                             std::uint32_t tournamentId,
                                                             const CStringUtf8& nodePath)
    : m_model(model), m_tournamentId(tournamentId), m_nodePath(nodePath)
{
}

// The statics are destroyed with the table. CTournamentLobbyInfoPanelBaseImpl lists B first among
// its bases, so they go before B, the window they belong to.
ITournamentLobbyInfoPanelBase::~ITournamentLobbyInfoPanelBase() = default;

CStringUtf8 ITournamentLobbyInfoPanelBase::panelSkinNode() const
{
    // A node from the host is used unchanged even on a phone; only the default node gets the
    // suffix.
    if (!m_nodePath.empty())
        return m_nodePath;
    const CStringUtf8 node(defaultNode());
    return Poker::cc::isPhoneIdiom() ? node + "_xphone" : node;
}

// The table keeps ownership, and the pointer is valid only until the next createStatics replaces
// the object.
Poker::scl::IStatic* ITournamentLobbyInfoPanelBase::control(const CStringUtf8& name) const
{
    const auto found = m_controls.find(name);
    return found != m_controls.end() ? found->second.get() : nullptr;
}

void ITournamentLobbyInfoPanelBase::addControl(const char* name)
{
    const CStringUtf8 key(name);
    // A name added twice is listed once. The separate vector keeps the order of adding, which the
    // unordered map would lose.
    if (m_controls.emplace(key, nullptr).second)
        m_names.push_back(key);
}

void ITournamentLobbyInfoPanelBase::createStatics(std::int32_t kind)
{
    // A rebuild from the skin replaces every static; the old ones go with their windows.
    for (const CStringUtf8& name : m_names)
        m_controls[name].reset(Poker::scl::IStatic::createInstance(kind, nullptr));
}

void ITournamentLobbyInfoPanelBase::setupInfoControls()
{
    Poker::gui::IPokerDialog& owner = dialog();
    Poker::gui::CResLoader& loader = owner.getResLoader();
    const CStringUtf8 node = panelSkinNode();
    const CStringUtf8 prefix = getKeyPrefix();
    std::vector<Poker::scl::IWindow*> captions;
    for (const CStringUtf8& name : m_names)
    {
        Poker::scl::IStatic* label = control(name);
        // Statics without a node in this skin are left unstyled, so one table of names can serve
        // skins that show fewer rows.
        if (label == nullptr || !owner.controlHasSkinNode(name, infoPanelBaseWindowOf(label)))
            continue;
        const bool caption = isCaptionName(name);
        // Only captions have a string, found under the prefix joined directly to the name. Values
        // start empty and get their text from refreshValues.
        const CStringUtf8 text = caption ? owner.getString(prefix + name) : CStringUtf8();
        loader.applyStaticProperties(&form(), -1, node + "/" + name, 0, text, *label);
        if (caption)
            captions.push_back(infoPanelBaseWindowOf(label));
        if (!text.empty())
            fitStaticToText(label);
    }
    // Raising waits until every static has been placed, so a value later in the list does not end
    // up above a caption.
    for (Poker::scl::IWindow* caption : captions)
        if (caption != nullptr && caption->isValid())
            caption->raise();
}

void ITournamentLobbyInfoPanelBase::fitStaticToText(Poker::scl::IStatic* label)
{
    if (label == nullptr || label->images().isEmpty())
        return;
    auto* control = dynamic_cast<Poker::scl::IControl*>(label);
    Poker::scl::IWindow* window = infoPanelBaseWindowOf(label);
    if (control == nullptr || window == nullptr || !window->isValid())
        return;
    const CStringUtf8 text = window->text();
    if (text.empty())
        return;
    Poker::scl::CSize measured;
    window->measureText(measured, text, control->designPosition.width, &window->stateFont());
    // Starting from the design position means that only the width changes: with a design width of
    // 120 and a text measuring 45, the static keeps its designed place and becomes 45 wide.
    Poker::scl::CPosition position = control->designPosition;
    position.width = measured.width;
    position.widthGiven = true;
    control->setPosition(position);
}

void ITournamentLobbyInfoPanelBase::startRefresh()
{
    // The reset must come before the refresh, since beginRefresh records a state only while this
    // one is unknown. The timer is set first, so later ticks do not depend on the first refresh
    // succeeding.
    m_displayState = kUnknownState;
    form().setTimer(kRefreshTimerId, kRefreshIntervalMs, true);
    zad::base::callGuarded("ITournamentLobbyInfoPanelBase::startRefresh", [&] { onInfoTimer(); });
}

void ITournamentLobbyInfoPanelBase::onInfoTimer()
{
    refreshValues();
}

CStringUtf8 ITournamentLobbyInfoPanelBase::infoCaptionText() const
{
    return dialog().getString(getKeyPrefix() + "caption");
}

// The notification serves only as a signal: the values are read again from the cache, and changes
// to other tournaments are ignored.
void ITournamentLobbyInfoPanelBase::handleInfoNotification(const Poker::cdm::CNotification& notification)
{
    if ((notification.type() == kTournamentChanged || notification.type() == kTournamentDetails) &&
        notification.objectId() == m_tournamentId)
        refreshValues();
}

Poker::CTournamentInfoEx ITournamentLobbyInfoPanelBase::tournamentRecord() const
{
    // Without a model the rows and the display state come from a default record.
    if (m_model == nullptr)
        return Poker::CTournamentInfoEx();
    return m_model->tournaments().getTournamentInfo(m_tournamentId);
}

Poker::CTournamentInfoEx ITournamentLobbyInfoPanelBase::beginRefresh()
{
    Poker::CTournamentInfoEx record = tournamentRecord();
    // Once known, the state stays until startRefresh, even if the tournament moves on. That
    // lasting difference is what makes rebuildInfoPanel replace the panel, so updating it on each
    // refresh would hide the change from the host.
    if (m_displayState == kUnknownState)
        m_displayState = tournamentDisplayState(record);
    return record;
}

Poker::scl::IWindow* ITournamentLobbyInfoPanelBase::validWindow(const CStringUtf8& name) const
{
    Poker::scl::IWindow* window = infoPanelBaseWindowOf(control(name));
    return window != nullptr && window->isValid() ? window : nullptr;
}

// A name that is not in the table, or whose window is not valid, is skipped silently, so
// refreshValues can write rows the skin does not have.
void ITournamentLobbyInfoPanelBase::setText(const CStringUtf8& name, const CStringUtf8& text)
{
    if (Poker::scl::IWindow* window = validWindow(name))
        window->setText(text);
}

void ITournamentLobbyInfoPanelBase::setVisible(const CStringUtf8& name, bool visible)
{
    if (Poker::scl::IWindow* window = validWindow(name))
        window->setVisible(visible);
}

void ITournamentLobbyInfoPanelBase::setShownText(const CStringUtf8& value, const CStringUtf8& caption,
                                                 const CStringUtf8& text)
{
    // The text is set before the value is shown, so a reappearing row does not show its old text.
    // An empty caption name means the row has no caption to switch.
    setText(value, text);
    setVisible(value, !text.empty());
    if (!caption.empty())
        setVisible(caption, !text.empty());
}

CStringUtf8 ITournamentLobbyInfoPanelBase::noneText() const
{
    return dialog().getString("common-string.none-value");
}

CStringUtf8 ITournamentLobbyInfoPanelBase::orNone(const CStringUtf8& text) const
{
    return text.empty() ? noneText() : text;
}

CStringUtf8 ITournamentLobbyInfoPanelBase::moneyText(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// Chip amounts share the money formatter, under money type 'T'.
CStringUtf8 ITournamentLobbyInfoPanelBase::chipsText(std::int64_t amount)
{
    return moneyText(amount, 'T');
}

CStringUtf8 ITournamentLobbyInfoPanelBase::durationText(std::int64_t seconds) const
{
    // Server times may exceed the formatter's 32 bits; such a period shows as the largest one.
    if (seconds > std::numeric_limits<std::int32_t>::max())
        seconds = std::numeric_limits<std::int32_t>::max();
    // With both ends limited, the cast below cannot change the value: 3000000000 seconds becomes
    // 2147483647 instead of wrapping to a negative period.
    if (seconds < std::numeric_limits<std::int32_t>::min())
        seconds = std::numeric_limits<std::int32_t>::min();
    return Poker::utils::formatDateTimePeriod(dialog(), static_cast<std::int32_t>(seconds), false);
}

CStringUtf8 ITournamentLobbyInfoPanelBase::countText(std::uint32_t count)
{
    return CStringUtf8::fromUInt32(count, 10);
}

CStringUtf8 ITournamentLobbyInfoPanelBase::stringWithIntUnsigned(const CStringUtf8& key, std::int32_t a,
                                                                 std::uint32_t b) const
{
    // The explicit types keep b unsigned, so 4294967295 is not formatted as -1.
    return zad::base::strFormat<std::int32_t, std::uint32_t>(dialog().getString(key), a, b);
}

CStringUtf8 ITournamentLobbyInfoPanelBase::maxReBuyText(const Poker::CTournamentInfoEx& record) const
{
    // maxEntries counts the first entry; a server 0 means no re-entry rather than 4294967295.
    CStringUtf8 reEntries = noneText();
    // The flag alone is not enough: a zero time limit leaves the none text. With both set, 3
    // entries give "2" and 1 entry gives "0".
    if ((record.m_flags & kInfoPanelBaseFlagReEntry) != 0 && record.m_reEntryTimeLimit != 0)
        reEntries = countText(record.m_maxEntries > 0 ? record.m_maxEntries - 1 : 0);
    CStringUtf8 reBuys = noneText();
    // With a rebuy flag set, a count of 0 shows a skin string in place of the number; without a
    // flag the count is ignored.
    if ((record.m_flags & (kInfoPanelBaseFlagRebuys | kInfoPanelBaseFlagDoubleRebuys)) != 0)
        reBuys = record.m_numRebuyAllowed != 0
                     ? countText(record.m_numRebuyAllowed)
                     : dialog().getString("dlg.tournament-lobby.lbl-rebuy-number-value");
    // The skin text takes the re-buys as its first argument and the re-entries as its second.
    return dialog().getStringWithArgs(getKeyPrefix() + "st-max-re-buy", reBuys, reEntries);
}

}  // namespace Poker::forms
