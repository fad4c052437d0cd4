// The tournament list of the tournament modes brought up to date: refilled from the
// tournaments cache when a new list arrived or the mode changed, and one tournament's fresh
// details taken in. Both keep the grid's selection on the same tournament.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <vector>

#include "app/core_app_manager.h"
#include "datamodel/client_data_model.h"
#include "utils/skin_text_style.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Tournament flag bits of records the lobby never lists.
constexpr std::uint32_t kHiddenFlags = (1u << 2) | (1u << 3);

bool tournamentUpdatesIsRummyGameType(std::int32_t gameType)
{
    return gameType == 'A' || gameType == 'V' || gameType == 'W';
}

// Whether the list of the tournament mode takes the record.
bool modeTakes(std::int32_t mode, const Poker::CTournamentInfo& tournament)
{
    if ((tournament.m_flags & kHiddenFlags) != 0 || tournamentUpdatesIsRummyGameType(tournament.m_gameType))
        return false;
    const std::int32_t type = tournament.m_tournamentType;
    const bool spins = tournament.m_prizeDistribution == 'P';
    switch (mode)
    {
    case LobbyMode::Tournaments:
        return type == 'S' || type == 'M';
    case LobbyMode::SitAndGo:
        return type == 'G' && !spins;
    case LobbyMode::SpinAndGo:
        return spins;
    case LobbyMode::MyTournaments:
        return true;
    default:
        // The lucky-hand list and the tournament positions after it.
        return mode > LobbyMode::MyTournaments && spins;
    }
}

}  // namespace

void CMainLobby::rebuildTournamentList()
{
    const std::int32_t mode = m_currentView;
    if (!isTournamentMode(mode))
        return;
    Poker::scl::CGrid& grid = gridForMode(mode);
    const bool gridShown = grid.isValid();
    const std::int32_t selectedRow = gridShown ? grid.selectedRow() : -1;
    std::uint32_t keptId = 0;
    if (selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < m_tournamentList.view().size())
        keptId = m_tournamentList.at(static_cast<std::size_t>(selectedRow)).m_id;

    m_tournamentList.clear();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model != nullptr)
    {
        // The cache's copies become the list: the records the mode does not take are moved out
        // of the way rather than the others copied once more.
        std::vector<Poker::CTournamentInfo>& records = m_tournamentList.records();
        records = model->tournaments().getAll();
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [mode](const Poker::CTournamentInfo& tournament)
                                     { return !modeTakes(mode, tournament); }),
                      records.end());
        for (const Poker::CTournamentInfo& tournament : records)
        {
            const Poker::utils::CSkinTextStyle style(tournament.m_style);
            if (style.m_valid)
                m_tournamentList.styles()[tournament.m_id] = style;
            else
                m_tournamentList.styles().erase(tournament.m_id);
        }
    }
    m_tournamentList.applyFilter(filterForMode(mode));
    if (gridShown)
        grid.resort();

    if (keptId != 0)
    {
        const std::int32_t row = m_tournamentList.rowOfTournament(keptId);
        if (gridShown)
        {
            if (row >= 0)
                grid.selectRow(row);
            else
                grid.clearSelection();
        }
        onSelChange(grid, row, -1);
    }
    updateLobbyStatistics();

    if (m_selectedTournament.m_id != 0 && model != nullptr)
    {
        const Poker::CTournamentInfoEx cached = model->tournaments().getTournamentInfo(m_selectedTournament.m_id);
        if (cached.m_id != 0 && cached.m_plrs[1] != m_selectedTournament.m_plrs[1])
        {
            if (auto* core = dynamic_cast<Poker::cc::CCoreAppManager*>(appServices()))
                core->requestTournamentLobbyInfo(cached.m_id, static_cast<Poker::gui::IPokerDialog*>(this));
        }
    }
}

void CMainLobby::onTournamentInfoUpdated(const Poker::CTournamentInfoEx& info)
{
    std::vector<Poker::CTournamentInfo>& records = m_tournamentList.records();
    if (records.empty())
        return;
    Poker::CTournamentInfo* record = nullptr;
    for (Poker::CTournamentInfo& candidate : records)
    {
        if (candidate.m_id == info.m_id)
        {
            record = &candidate;
            break;
        }
    }
    if (record == nullptr)
        return;
    *record = static_cast<const Poker::CTournamentInfo&>(info);
    const std::int32_t mode = m_currentView;
    if (!isTournamentMode(mode))
        return;

    Poker::scl::CGrid& grid = gridForMode(mode);
    const bool gridShown = grid.isValid();
    const std::int32_t selectedBefore = gridShown ? grid.selectedRow() : -1;
    const bool wasSelected = selectedBefore >= 0 && m_tournamentList.rowOfTournament(info.m_id) == selectedBefore;

    m_tournamentList.applyFilter(filterForMode(mode));
    if (gridShown)
        grid.resort();

    const std::int32_t row = wasSelected ? m_tournamentList.rowOfTournament(info.m_id)
                                         : (gridShown ? grid.selectedRow() : -1);
    if (row < 0 || static_cast<std::size_t>(row) >= m_tournamentList.view().size())
    {
        if (m_lblComment.isValid())
            m_lblComment.setText(CStringUtf8());
        showCommentCaption(isTournamentMode(mode));
    }
    else
    {
        if (wasSelected)
        {
            grid.selectRow(row);
            onSelChange(grid, row, -1);
        }
        else
        {
            grid.selectRow(row);
        }
        if (m_tournamentList.at(static_cast<std::size_t>(row)).m_id == info.m_id && m_lblComment.isValid())
        {
            const CStringUtf8& comment = info.m_specialPrizeDescription;
            CStringUtf8 shown = comment;
            shown.append("\n");
            // The server's (a club owner's) words: drawn as they stand, never as markup.
            m_lblComment.setPlainTextOnly(true);
            m_lblComment.setText(shown);
            // The tip shows the comment as written: it is the server's (a club owner's) text,
            // and the control escapes a tip's text, so it goes in plain, without a paragraph
            // of markup around it that would show as characters.
            const CStringUtf8& tip = comment;
            m_lblComment.setToolTip(tip);
            showCommentCaption(isTournamentMode(mode));
        }
    }
    updateLobbyStatistics();
    updateTournamentInfoPanel();
}

}  // namespace Poker::forms
