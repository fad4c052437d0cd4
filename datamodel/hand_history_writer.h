#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "config/core/game_parameters.h"
#include "datamodel/games_cache.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"

class CValueTextConverter;

namespace Poker::cdm
{

class CClientDataModel;

// What the summary of one seat says once the hand is over, built while the hand is walked.
struct CHandHistorySeatSummary
{
    zad::base::CStringUtf8 text;  // empty until the seat first acts
    bool hasBet = false;          // put chips in: call, ante, bring-in, blind, bet or raise
    std::int32_t lastAction = 0;  // 10 show cards, 11 muck, 16 hide winning
    zad::base::CStringUtf8 combination;
    std::int64_t collected = 0;
};

// Texts the lines of a hand history use.
namespace hhtext
{
// "Ah", "Td", "##" for the unknown card -1; an empty rank for a code beyond the deck.
zad::base::CStringUtf8 cardText(std::int32_t code);
// "[Ah Kd]".
zad::base::CStringUtf8 cardsText(const std::vector<std::int32_t>& cards);
// 1 to 3999 in subtractive form, larger numbers in decimal, 0 or less empty.
zad::base::CStringUtf8 romanNumeral(std::int64_t value);
// "st", "nd", "rd", "th" (11th to 13th, 111th...).
zad::base::CStringUtf8 ordinalSuffix(std::int64_t value);
// A server or user text as one part of a file name: the characters no file name may hold
// (\ / : * ? ' " < > |) and control characters become "_"; a part that would name the folder
// itself or its parent ("", ".", "..") becomes "_".
zad::base::CStringUtf8 fileNamePart(const zad::base::CStringUtf8& text);
// A server text inside one line: line breaks and other control characters become a space, so a
// name never starts a line of its own.
zad::base::CStringUtf8 oneLine(const zad::base::CStringUtf8& text);
// The export's own converters (English texts), built once per process.
const CValueTextConverter& moneyTypes();
const CValueTextConverter& potTypes();
const CValueTextConverter& gameTypes();
const CValueTextConverter& playerActions();
}  // namespace hhtext

// Writes the hand history of one game as text into the player's hand-history folder: built for
// one received game state (the data model's export seam), used once and dropped. A hand reaches
// its file in two appends: its start when the player's hole cards arrive, the rest when the hand
// ends or the player leaves. It reads the game's record in the games cache and marks it there.
// All its log lines go to "HHW".
class CHandHistoryWriter
{
public:
    // tournament: the table's tournament record, null for a cash table.
    CHandHistoryWriter(CClientDataModel& dataModel, const CTableInfoPermanent& tableInfo,
                       const CTournamentInfoEx* tournamentInfo, std::uint32_t gameId);
    ~CHandHistoryWriter();

    // The run for one applied game state; never throws (errors are logged to "HHW").
    void writeHand(const zad::base::CStringUtf8& folder);
    // Builds the lines of phase 1 (the start of the hand) or 0 (the rest) and appends them to
    // the hand's file; false when the hand was stopped and nothing was written.
    bool writeText(const zad::base::CStringUtf8& folder, int phase);
    // The lines of that phase, walked from the game's first step, without writing them;
    // `separate` tells whether a later hand in the file is set apart. False when stopped.
    bool buildText(int phase, std::vector<zad::base::CStringUtf8>& lines, bool& separate);
    // The file name of the hand, dated by the current UTC time.
    zad::base::CStringUtf8 fileName() const;
    // The player's entry at the table, which a tournament file name shows; the runs take it from
    // the states they read.
    void setPlayerEntryIdx(std::uint32_t entryIdx) { m_entryIdx = entryIdx; }

    // Creates the folder when needed (the owner's alone) and appends the lines (UTF-8, CR LF; a
    // new file starts with the byte order mark, a later hand with two empty lines when
    // `separate`). The name must be one part inside the folder (EOSError otherwise).
    static void writeLinesToFile(const zad::base::CStringUtf8& folder, const zad::base::CStringUtf8& name,
                                 const std::vector<zad::base::CStringUtf8>& lines, bool separate);
    // Deletes the folder's hand-history files ("HH" + yyyymmdd + " ... .txt") older than keepDays
    // whole days; a negative keepDays deletes all of them. Other names are never touched.
    static void cleanupHandHistories(const zad::base::CStringUtf8& folder, std::int32_t keepDays);

    // The folder's path, checked: empty or holding a ".." part or a control character is refused.
    static bool isSafeFolder(const zad::base::CStringUtf8& folder);

private:
    struct Walk;

    bool eligibleStart(const CClientGameState& first) const;
    void buildHeader(Walk& walk, const CClientGameState& state);
    void tableEvents(Walk& walk, const CClientGameState& state, bool& stopped);
    bool actions(Walk& walk, const CClientGameState& state, const CAnimationEvent& event);
    void pots(Walk& walk, const CAnimationEvent& event);
    void streetLine(Walk& walk, const CClientGameState& state);
    void finishingLines(Walk& walk);
    void summaryLines(Walk& walk, const CClientGameState& state);
    void completeSeatLines(Walk& walk, const CClientGameState& state);
    zad::base::CStringUtf8 playerName(const CClientSeat& seat) const;
    zad::base::CStringUtf8 amount(std::int64_t value) const;
    zad::base::CStringUtf8 describeHand(const CClientGameState& state, const CClientSeat& seat) const;
    std::int64_t allInThreshold() const;
    bool isTournament() const { return m_table.m_tour != 0; }

    CClientDataModel& m_model;
    CTableInfoPermanent m_table;
    CTournamentInfoEx m_tournament;
    std::uint32_t m_gameId;
    CGameParameters m_parameters;
    bool m_useDisplayName = false;
    // The entry index of the last state read (the file name's entry suffix).
    std::uint32_t m_entryIdx = 0;
};

// Installs the export into the data model's seam: for every processed state the writer runs with
// the folder that playerFolder answers (the chosen folder plus the login name). That folder, when
// below the chosen one, is made the owner's alone if found open to others.
void installHandHistoryExport(CClientDataModel& model, std::function<zad::base::CStringUtf8()> playerFolder);

}  // namespace Poker::cdm
