#pragma once

#include "table/gamedata/game_data_helper_base.h"

namespace Poker::gui
{

// The game data helper of rummy table windows: rummy skin nodes ("/table_rummy",
// "/table_rummy_preview") and every table counts as a tournament table.
class CGameDataHelperRummy : public CGameDataHelperBase
{
public:
    using CGameDataHelperBase::CGameDataHelperBase;
    ~CGameDataHelperRummy() override;

    bool isTournamentTable() const override { return true; }
    // Whether the skin has the rummy variant of a node for the orientation (1 vertical,
    // 2 horizontal); never without the rummy skin.
    bool hasRummyVariant(std::int32_t orientation, const CResLoader& skin, const zad::base::CStringUtf8& basePath) const;
    bool hasRummySkin() const { return m_hasRummySkin; }

protected:
    zad::base::CStringUtf8 tableNodeBase(bool preview) const override;

private:
    bool m_hasRummySkin = false;
};

}  // namespace Poker::gui
