// The selected tournament's area of the lobby: its controls bound from the skin (or the embedded
// details panel that replaces them), the values redrawn at each selection, update and clock tick,
// and the prize distribution reply that gives the paid places.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/logging/logger.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby_binding.h"
#include "lobby/main_lobby_tournament_cells.h"
#include "lobby/shell/main_lobby_tournament_details_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/static.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/time_texts.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_tournamentPanelLogger("GUI.MainLobby.TournamentPanel");

constexpr std::uint32_t kPrizeDistributionResponse = 196;
constexpr std::uint32_t kFlagLateRegistration = 1u << 9;
constexpr std::uint32_t kFlagRapid = 1u << 20;
constexpr std::uint32_t kFlagReEntry = 1u << 21;
constexpr const char* kZeroDateTime = "0000-00-00 00:00:00";

using namespace tournamentarea;

struct CellNode
{
    const char* path;
    const char* textKey;  // the caption's key; null for a value
    bool optional;
};

constexpr CellNode kCells[] = {
    {"/st_prize_pool_caption", "dlg.mainlobby.selected-tournament-info.prize-pool", false},
    {"/st_prize_pool", nullptr, false},
    {"/st_players_registered_caption", "dlg.mainlobby.selected-tournament-info.players-registered", false},
    {"/st_players_registered", nullptr, false},
    {"/st_prize_positions_caption", "dlg.mainlobby.selected-tournament-info.prize-positions", false},
    {"/st_prize_positions", nullptr, false},
    {"/st_start_caption", "dlg.mainlobby.selected-tournament-info.start", false},
    {"/st_start", nullptr, false},
    {"/st_start_utc", nullptr, false},
    {"/st_registration_start_caption", "dlg.mainlobby.selected-tournament-info.registration-start", false},
    {"/st_registration_start", nullptr, false},
    {"/st_registration_start_utc", nullptr, false},
    {"/st_game_type_caption", "dlg.mainlobby.selected-tournament-info.game-type", false},
    {"/st_game_type", nullptr, false},
    {"/st_speed_caption", "dlg.mainlobby.selected-tournament-info.speed", false},
    {"/st_speed", nullptr, false},
    {"/st_knockout_caption", "dlg.mainlobby.selected-tournament-info.knockout", true},
    {"/st_knockout", nullptr, true},
    {"/st_progressive_knockout_caption", "dlg.mainlobby.selected-tournament-info.progressive-knockout", true},
    {"/st_progressive_knockout", nullptr, true},
    {"/st_late_registration_caption", "dlg.mainlobby.selected-tournament-info.late-reg", true},
    {"/st_late_registration", nullptr, true},
    // The end row shares the caption key of the late registration row.
    {"/st_late_registration_end_caption", "dlg.mainlobby.selected-tournament-info.late-reg", true},
    {"/st_late_registration_end", nullptr, true},
};
static_assert(sizeof(kCells) / sizeof(kCells[0]) == kCellCount, "one node per cell");

// The nine mandatory values and the seven mandatory captions.
constexpr Cell kValues[] = {kPrizePool, kPlayers, kPositions, kStart, kStartUtc, kRegStart, kRegStartUtc, kGameType, kSpeed};
constexpr Cell kCaptions[] = {kPrizePoolCaption, kPlayersCaption,  kPositionsCaption, kStartCaption,
                              kRegStartCaption,  kGameTypeCaption, kSpeedCaption};
constexpr Cell kOptionalCells[] = {kKnockoutCaption, kKnockout,   kProgressiveCaption, kProgressive,
                                   kLateRegCaption,  kLateReg,    kLateRegEndCaption,  kLateRegEnd};

bool isSet(const CStringUtf8& dateTime)
{
    return !dateTime.empty() && dateTime != CStringUtf8(kZeroDateTime);
}

CStringUtf8 tournamentPanelDecimal(std::uint64_t value)
{
    CStringUtf8 text;
    text << value;
    return text;
}

CStringUtf8 tournamentPanelMoney(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// The knockout's progressive part of the bounty, truncated toward zero; a product outside the
// amounts (a server's odd part) stops at the nearest end, a part that is no number gives 0.
std::int64_t progressiveAmount(std::int64_t value, double part)
{
    const double product = static_cast<double>(value) * part;
    if (std::isnan(product))
        return 0;
    // 2^63 as a double: anything at or above it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (product >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (product <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(product);
}

std::int32_t clampSeconds(std::int64_t seconds)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool paysSomething(const Poker::CTournamentPrizeDistribution& row)
{
    return row.m_mainPrizeAmount != 0 || row.m_secondPrizeAmount != 0 || row.m_satteliteTicket ||
           row.m_tokenPrize || row.m_specialPrize;
}

}  // namespace

std::uint32_t countPaidPlaces(const std::vector<Poker::CTournamentPrizeDistribution>& rows, std::uint32_t registered)
{
    // Places beyond the registered players pay nobody; overlapping rows count a place once. The
    // places are walked up to the registered count at most, whatever range a row names.
    std::vector<bool> paid(registered, false);
    std::uint32_t count = 0;
    for (const Poker::CTournamentPrizeDistribution& row : rows)
    {
        if (!paysSomething(row) || row.m_placeFrom > row.m_placeTo)
            continue;
        const std::uint32_t first = std::max<std::uint32_t>(row.m_placeFrom, 1);
        const std::uint32_t last = std::min(row.m_placeTo, registered);
        for (std::uint32_t place = first; place <= last; ++place)
        {
            if (!paid[place - 1])
            {
                paid[place - 1] = true;
                ++count;
            }
        }
    }
    return count;
}

Poker::scl::CWidgetStatic& CMainLobby::tournamentPanelCell(std::size_t index)
{
    return m_selectedTournamentCaptions.at(index);
}

std::vector<Poker::scl::CWidgetStatic*> CMainLobby::tournamentPanelStatics()
{
    // The background, the five optional labels and the captions and values, in set-up order.
    std::vector<Poker::scl::CWidgetStatic*> statics = {&m_stSelectedTournamentInfoBackground, &m_lblTournamentDetails,
                                                      &m_lblTournamentAnnouncements,         &m_lblTournamentName,
                                                      &m_lblTournamentInfo,                  &m_lblTournamentGtdInfo};
    for (CPlainStatic& cell : m_selectedTournamentCaptions)
        statics.push_back(&cell);
    return statics;
}

void CMainLobby::destroyTournamentPanelControls()
{
    for (Poker::scl::CWidgetStatic* label : tournamentPanelStatics())
    {
        if (label->isValid())
            label->destroyWindow();
    }
    for (Poker::scl::CWidgetButton* button : {&m_btnGotoTournamentLobby, &m_btnRegisterForTournament,
                                              &m_btnUnregisterFromTournament, &m_btnReentryForTournament})
    {
        if (button->isValid())
            button->destroyWindow();
    }
}

void CMainLobby::setupTournamentInfoPanel()
{
    destroyPanel(m_selectedTournamentInfoPanel);

    // The details panel names its own node when it is given none; a probe asks it which.
    const CLobbyPanelFactories& makers = lobbyPanelFactories();
    CLobbyPanelFactories::Panel probe;
    if (makers.tournamentDetails)
        probe = makers.tournamentDetails(sink().dataModel(), sink().pump(), this, CStringUtf8());
    Poker::gui::IPokerDialog* probeDialog = probe ? probe->panelDialog() : nullptr;
    const CStringUtf8 detailsNode = probeDialog != nullptr ? probeDialog->getSkinNodeName() : CStringUtf8();
    if (probeDialog != nullptr && !detailsNode.empty() && getResLoader().hasNode(detailsNode))
    {
        if (m_stSelectedTournamentInfoBackground.isValid())
            destroyTournamentPanelControls();
        // The factory takes the probe out of the slot; one it did not take is still ours.
        Poker::gui::IPokerPanel* handed = probe.release();
        struct SlotGuard
        {
            Poker::gui::IPokerPanel*& slot;
            ~SlotGuard() { delete slot; }
        } guard{handed};
        // Made inside the set-up, before the menu bar is put back: installing the bar moves every
        // child below it, this panel too, so the panel does not move itself below the bar of the
        // previous set-up (a skin or language reload would place it a bar's height too low).
        m_selectedTournamentInfoPanel = createPanel(this, handOver(handed), false, true);
        if (m_selectedTournamentInfoPanel != nullptr)
        {
            if (Poker::scl::IWindow* window = m_selectedTournamentInfoPanel->panelWindow())
            {
                CStringUtf8 tag;
                if (!getResLoader().tryGetAttribute(detailsNode, "auto-adjust", tag))
                    tag = CStringUtf8();
                window->setTag(tag);
            }
        }
        return;
    }
    probe.reset();

    const CLobbyBinder bind(*this);
    Poker::gui::CResLoader& loader = bind.loader();
    const auto bindStatic = [&](const char* path, std::uint32_t style, const char* textKey, bool optional,
                                Poker::scl::CWidgetStatic& label) {
        if (optional && !controlHasSkinNode(path, &label))
            return;
        loader.applyStaticProperties(bind.form(), -1, bind.path(path), style,
                                     textKey != nullptr ? bind.text(textKey) : CStringUtf8(), label);
        applyAutoAdjustTag(path, label);
    };
    const auto bindButton = [&](std::int32_t id, const char* path, const char* textKey, bool optional,
                                Poker::scl::CWidgetButton& button) {
        if (optional && !controlHasSkinNode(path, &button))
            return;
        loader.applyButtonProperties(bind.form(), id, bind.path(path), kLobbyButton, bind.text(textKey), button,
                                     CStringUtf8(), true);
        // The button's node is not needed for the button itself, but the area is not complete
        // without it: the set-up ends as it does for a missing static.
        if (!bind.hasNode(path))
            throw zad::base::xml::EXmlNullNode();
        applyAutoAdjustTag(path, button);
    };

    bindStatic("/st_selected_tournament_info_background", kLobbyShown, nullptr, false,
               m_stSelectedTournamentInfoBackground);
    bindStatic("/lbltournamentdetails", kLobbyHidden, "dlg.mainlobby.lbltournamentdetails", true,
               m_lblTournamentDetails);
    bindStatic("/lbltournamentannouncements", kLobbyHidden, "dlg.mainlobby.lbltournamentannouncements", true,
               m_lblTournamentAnnouncements);
    bindStatic("/lbltournamentname", kLobbyHidden, nullptr, true, m_lblTournamentName);
    bindStatic("/lbltournamentinfo", kLobbyHidden, nullptr, true, m_lblTournamentInfo);
    bindStatic("/lbltournamentgtdinfo", kLobbyHidden, nullptr, true, m_lblTournamentGtdInfo);
    for (std::size_t i = 0; i < kCellCount; ++i)
    {
        const CellNode& node = kCells[i];
        bindStatic(node.path, node.optional ? kLobbyHidden : kLobbyShown, node.textKey, node.optional,
                   tournamentPanelCell(i));
    }
    bindButton(12869, "/btn_goto_tournament_lobby", "dlg.mainlobby.btn-goto-tournament-lobby", true,
               m_btnGotoTournamentLobby);
    bindButton(10963, "/btn_register_for_tournament", "dlg.mainlobby.btn-register-for-tournament", false,
               m_btnRegisterForTournament);
    bindButton(10964, "/btn_unregister_from_tournament", "dlg.mainlobby.btn-unregister-from-tournament", false,
               m_btnUnregisterFromTournament);
    bindButton(12870, "/btn_reentry_for_tournament", "dlg.mainlobby.btn-reentry-for-tournament", true,
               m_btnReentryForTournament);
}

void CMainLobby::updateTournamentInfoPanel()
{
    const std::int32_t mode = m_currentView;
    const bool shown = isTournamentMode(mode) && [&] {
        Poker::scl::CGrid& grid = gridForMode(mode);
        return grid.isValid() && grid.selectedRow() >= 0;
    }();

    if (m_selectedTournamentInfoPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_selectedTournamentInfoPanel))
    {
        if (Poker::scl::IWindow* window = m_selectedTournamentInfoPanel->panelWindow())
            window->showWindow(shown);
        // The panel follows the selected row at once, not only once the room's details of it came:
        // the list's record already says which buttons the tournament offers, so they stand from
        // the selection on and a click on one as the details come meets the same button.
        if (auto* details = dynamic_cast<CMainLobbyTournamentDetailsPanel*>(m_selectedTournamentInfoPanel))
        {
            std::uint32_t id = 0;
            if (shown)
            {
                const std::int32_t row = gridForMode(mode).selectedRow();
                if (static_cast<std::size_t>(row) < m_tournamentList.view().size())
                    id = m_tournamentList.at(static_cast<std::size_t>(row)).m_id;
            }
            details->setTournament(id);
        }
        return;
    }
    if (!m_stSelectedTournamentInfoBackground.isValid())
        return;

    const auto put = [this](Cell cell, const CStringUtf8& text) {
        Poker::scl::CWidgetStatic& label = tournamentPanelCell(cell);
        if (label.isValid())
            label.setText(text);
    };
    const auto show = [this](Cell cell, bool visible) {
        Poker::scl::CWidgetStatic& label = tournamentPanelCell(cell);
        if (label.isValid())
            label.showWindow(visible);
    };
    const auto exists = [this](Cell cell) { return tournamentPanelCell(cell).isValid(); };

    for (Cell cell : kValues) put(cell, CStringUtf8());
    for (Cell cell : {kKnockout, kProgressive, kLateReg, kLateRegEnd}) put(cell, CStringUtf8());

    m_stSelectedTournamentInfoBackground.showWindow(shown);
    for (Cell cell : kCaptions) show(cell, shown);
    for (Cell cell : kValues) show(cell, shown);
    if (!shown)
    {
        for (Cell cell : kOptionalCells) show(cell, false);
        return;
    }

    const Poker::CTournamentInfoEx& t = m_selectedTournament;
    const std::uint32_t id = t.m_id;
    show(kKnockoutCaption, id != 0 && t.m_bntyUseKnockout != 0);
    show(kKnockout, id != 0 && t.m_bntyUseKnockout != 0);
    show(kProgressiveCaption, id != 0 && t.m_bntyUseProgressiveKnockout != 0);
    show(kProgressive, id != 0 && t.m_bntyUseProgressiveKnockout != 0);

    const bool lateRegOpen = (t.m_flags & kFlagLateRegistration) != 0;
    const bool lateRunning = id != 0 && t.m_tournamentType == 'S' && t.m_lateRegistrationTimeLimit != 0 &&
                             t.m_state == 'R' && lateRegOpen;
    if (exists(kLateRegEndCaption))
    {
        show(kLateRegEndCaption, lateRunning);
        show(kLateRegCaption, !lateRunning);
        const bool startShown = id == 0 || t.m_state == 'A' || t.m_state == 'G';
        for (Cell cell : {kStartCaption, kStart, kStartUtc}) show(cell, startShown);
    }
    else
    {
        show(kLateRegCaption, true);
    }
    // Whether the two late registration values are drawn, as decided here (a window not yet on
    // screen reports no visibility of its own).
    const bool lateRegEndShown = exists(kLateRegEnd) && lateRunning;
    const bool lateRegShown = exists(kLateReg) && !lateRegEndShown;
    if (exists(kLateRegEnd))
        show(kLateRegEnd, lateRunning);
    show(kLateReg, lateRegShown);
    if (id == 0)
        return;

    // Each value is made on its own: a date the server sent that does not read leaves its own
    // values empty and no other, and the clock's next tick tries again without a fault.
    const auto field = [&](Cell cell, const auto& make) {
        try
        {
            put(cell, make());
        }
        catch (const zad::base::EException&)
        {
            put(cell, CStringUtf8());
        }
    };
    // The server's dates count down on the room's clock: ours moved back by the offset that the
    // room's configuration gave.
    Poker::cdm::CClientDataModel* clockModel = sink().dataModel();
    const std::int64_t clockOffset = clockModel != nullptr ? clockModel->miniConfig().serverClockOffset() : 0;
    const std::int32_t back = clampSeconds(clockOffset);
    const CStringUtf8 now = zad::base::addSeconds(
        zad::base::utcNowAsString(), back == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -back);
    const bool sitAndGoLike = mode > LobbyMode::Tournaments;
    const std::uint32_t registered = t.m_plrs[1];
    const CStringUtf8 sitAndGoText =
        Poker::scl::escapeMnemonics(getString("dlg.mainlobby.selected-tournament-info.sit-and-go"));
    const auto lateRegistrationEnd = [&] {
        const std::int64_t shift = std::int64_t{t.m_lateRegistrationTimeLimit} + std::int64_t{t.m_seatTime};
        return zad::base::addSeconds(t.m_start, clampSeconds(shift));
    };
    // The player's own count-down when the server reported one for the last entry.
    const auto playerRemaining = [&](std::int32_t& seconds) {
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        if (model == nullptr)
            return false;
        std::uint32_t entries = model->getPlayerTournamentNumber(id);
        if (entries == 0)
            entries = 1;
        const Poker::cdm::CPlayerTournamentStatus status = model->tournaments().getPlayerStatus(id, entries - 1);
        if (status.tournamentId != id)
            return false;
        seconds = Poker::cdm::CTournamentsCache::remainingLateRegistrationSeconds(status);
        return true;
    };
    const auto period = [&](std::int32_t seconds) { return Poker::utils::formatDateTimePeriod(*this, seconds, false); };

    field(kPrizePool, [&] { return Poker::utils::spinAndGoPrizeText(t); });
    put(kPlayers, tournamentPanelDecimal(registered));
    put(kPositions, tournamentPanelDecimal(countPaidPlaces(m_prizeDistribution, registered)));
    field(kStart, [&] {
        if (sitAndGoLike || t.m_state == 'C' || t.m_state == 'D' || !isSet(t.m_start))
            return CStringUtf8();
        const std::int32_t left = zad::base::timeDiff(t.m_start, now);
        return left < 0 ? getString("dlg.mainlobby.selected-tournament-info.already-started")
                        : Poker::utils::secondsToString(static_cast<std::uint32_t>(left), 2);
    });
    field(kStartUtc, [&] { return sitAndGoLike ? sitAndGoText : formatSpecialDateTime(t.m_start); });
    field(kRegStart, [&] {
        const bool counts = t.m_state == 'A' || t.m_state == 'G' || t.m_state == 'S' || (t.m_state == 'R' && lateRegOpen);
        if (!isSet(t.m_regDate) || !counts)
            return CStringUtf8();
        const std::int32_t left = zad::base::timeDiff(t.m_regDate, now);
        return left < 0 ? getString("dlg.mainlobby.selected-tournament-info.registration-already-started")
                        : Poker::utils::secondsToString(static_cast<std::uint32_t>(left), 2);
    });
    field(kRegStartUtc, [&] { return sitAndGoLike ? sitAndGoText : formatSpecialDateTime(t.m_regDate); });
    field(kGameType, [&] {
        CStringUtf8 line;
        static constexpr char kNoPotType[] = {'F', 'U', 'I', 'L', 'M', '#', 'V', 'A', 'W'};
        if (std::find(std::begin(kNoPotType), std::end(kNoPotType), t.m_gameType) == std::end(kNoPotType))
            line = ::PotType.item(t.m_potType).text + " ";
        line += ::GameType.item(t.m_gameType).text;
        if ((t.m_flags & kFlagRapid) != 0)
            line += getString("dlg.mainlobby.selected-tournament-info.rapid");
        if ((t.m_flags & kFlagReEntry) != 0)
            line += getStringWithArg("dlg.mainlobby.selected-tournament-info.re-entry",
                                     tournamentPanelDecimal(t.m_maxEntries > 0 ? t.m_maxEntries - 1 : 0));
        else if (t.m_maxEntries > 1)
            line += getStringWithArg("dlg.mainlobby.selected-tournament-info.multi-entry", tournamentPanelDecimal(t.m_maxEntries));
        return line;
    });
    field(kSpeed, [&] { return Poker::utils::tournamentSpeedText(t); });
    if (exists(kKnockout))
        field(kKnockout, [&] {
            return getStringWithArg("dlg.mainlobby.selected-tournament-info.knockout.value",
                                    tournamentPanelMoney(t.m_bntyKnockoutValue, t.m_bntyMoneyType));
        });
    if (exists(kProgressive))
        field(kProgressive, [&] {
            return getStringWithArg(
                "dlg.mainlobby.selected-tournament-info.progressive-knockout.value",
                tournamentPanelMoney(progressiveAmount(t.m_bntyKnockoutValue, t.m_bntyProgressiveKnockoutPart), t.m_bntyMoneyType));
        });
    if (lateRegShown)
        field(kLateReg, [&] {
            if (t.m_tournamentType != 'S' || t.m_lateRegistrationTimeLimit == 0)
                return getString("common-string.none-value");
            if (t.m_state == 'R' && lateRegOpen)
            {
                std::int32_t seconds = 0;
                if (!playerRemaining(seconds))
                    seconds = zad::base::timeDiff(lateRegistrationEnd(), now);
                return getStringWithArg("dlg.mainlobby.selected-tournament-info.late-reg.ends", period(seconds));
            }
            if (t.m_state == 'R' || t.m_state == 'D' || t.m_state == 'C')
                return getString("dlg.mainlobby.selected-tournament-info.late-reg.ended");
            // Both texts in the library's own form: their first ten characters are the UTC day.
            const CStringUtf8 start = isSet(t.m_start) ? zad::base::addSeconds(t.m_start, 0) : CStringUtf8();
            if (start.size() >= 10 && now.size() >= 10 && std::equal(start.c_str(), start.c_str() + 10, now.c_str()))
                return getStringWithArg("dlg.mainlobby.selected-tournament-info.late-reg.till",
                                        formatSpecialTime(lateRegistrationEnd()));
            return getStringWithArg("dlg.mainlobby.selected-tournament-info.late-reg.period",
                                    period(clampSeconds(t.m_lateRegistrationTimeLimit)));
        });
    if (lateRegEndShown)
        field(kLateRegEnd, [&] {
            std::int32_t seconds = 0;
            if (!(t.m_state == 'R' && lateRegOpen && playerRemaining(seconds) && seconds >= 0))
                seconds = zad::base::timeDiff(lateRegistrationEnd(), now);
            return getStringWithArg("dlg.mainlobby.selected-tournament-info.late-reg.ends", period(seconds));
        });
}

void CMainLobby::onTournamentPrizeDistribution(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    if (reply == nullptr || reply->type() != kPrizeDistributionResponse)
        return;
    m_prizeDistribution.clear();
    using Rows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
    const Rows* rows = nullptr;
    try
    {
        rows = &reply->holderAs<Rows>("distributionTable");
    }
    catch (const zad::base::ELogicError& error)
    {
        // A reply of another shape shows no places rather than ending the notification.
        const std::string text = std::string("Prize distribution not read: ") + error.what();
        g_tournamentPanelLogger.log(zad::base::logging::kLevelError, text.c_str());
        updateTournamentInfoPanel();
        return;
    }
    for (const Poker::CTournamentPrizeDistribution& row : rows->values()) m_prizeDistribution.push_back(row);
    updateTournamentInfoPanel();
}

}  // namespace Poker::forms
