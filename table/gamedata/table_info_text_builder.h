#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{
class CTournamentInfoEx;
}

namespace Poker::gui
{
class CGameDataHelperBase;
class CResLoader;
class CSkinLS;
}  // namespace Poker::gui

namespace Poker::scl
{
class IRichEdit;
}

namespace Poker::utils
{

// Writes a table window's information view. At a tournament table: the current stakes, the
// player's place, the additional time, when the next level comes and at which stakes (or that
// seating is going on), and that more is in the tournament lobby. At a cash table: the skin's
// table-information text, in which one marker stands for the additional time. A mixed game's
// list of games ends both. The table window owns one beside its statistics processor and makes
// a new one with each new game data helper; nothing is kept between builds. GUI thread.
class CTableInfoTextBuilder
{
public:
    CTableInfoTextBuilder(const Poker::gui::CGameDataHelperBase& helper,
                          const Poker::gui::CResLoader& resLoader, const Poker::gui::CSkinLS& texts,
                          Poker::scl::IRichEdit& infoView);

    // Rewrites the whole view, keeping its scroll position; nothing while the view is not created.
    void build();

private:
    // The lines of a known tournament; gives its mixed game's name.
    void appendTournamentLines(const Poker::CTournamentInfoEx& tournament);
    void appendCashLines();
    void appendMixedGames(const zad::base::CStringUtf8& name);
    zad::base::CStringUtf8 stakesText(std::int64_t first, std::int64_t second, std::int64_t ante) const;
    void appendLine(const zad::base::CStringUtf8& text);

    const Poker::gui::CGameDataHelperBase& m_helper;
    const Poker::gui::CResLoader& m_resLoader;
    const Poker::gui::CSkinLS& m_texts;
    Poker::scl::IRichEdit& m_infoView;
};

}  // namespace Poker::utils
