/*
 * Gives each player grid its named icons: first a square for every player in the application's
 * mark table, then the country flags for grids with a flag column. The marks are read once, used
 * for the squares and handed back to the caller. The flag part needs the data model and an icon
 * set, and a missing one ends the work early with the marks still returned. Grid cells refer to
 * the icons by name, so the names built here are what the lists must use.
 */
#include "tournaments/lobby/player_list_images.h"

#include <memory>
#include <string>

#include <QString>

#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/records/country_info.h"
#include "scl/grid.h"
#include "scl/image.h"
#include "services/skinned/country_icons.h"
#include "tournaments/lobby/tournament_lobby_app.h"

namespace Poker::forms
{

std::map<std::uint32_t, std::uint32_t> registerPlayerListImages(Poker::gui::IPokerDialog& dialog,
                                                                Poker::cdm::CClientDataModel* model,
                                                                const zad::base::CStringUtf8& panelNode,
                                                                const std::vector<Poker::scl::CGrid*>& lists)
{
    using zad::base::CStringUtf8;
    // Without the application object the map stays empty, the loop below does nothing and an empty
    // map is returned.
    ITournamentLobbyApp* app = tournamentLobbyApp();
    std::map<std::uint32_t, std::uint32_t> marks;
    if (app != nullptr)
        marks = app->avatarBacklights();
    for (const auto& [playerId, colour] : marks)
    {
        // A player without a note keeps an empty tip but still gets the square.
        CStringUtf8 tip;
        CStringUtf8 note;
        CStringUtf8 modified;
        if (app->findPlayerNote(playerId, note, modified))
        {
            const CStringUtf8 format = dialog.getString("dlg.tournament-lobby.date-format");
            const CStringUtf8 date =
                dialog.formatDateTime(modified, QString::fromUtf8(format.c_str(), static_cast<int>(format.size())));
            tip = dialog.getStringWithArgs("dlg.tournament-lobby.player-note-tooltip", note, date);
        }
        // One image is made per player and shared by all the lists.
        auto square = std::make_shared<Poker::scl::CImage>(16, 16, colour);
        const CStringUtf8 name = CStringUtf8("player-") + CStringUtf8(std::to_string(playerId).c_str());
        for (Poker::scl::CGrid* list : lists)
            list->addIcon(Poker::scl::CGridCellData{name, square, tip});
    }

    std::vector<Poker::scl::CGrid*> flagLists;
    for (Poker::scl::CGrid* list : lists)
    {
        if (list->columnIndex("country-flag") >= 0)
            flagLists.push_back(list);
    }
    if (flagLists.empty() || model == nullptr)
        return marks;
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    const CStringUtf8 flagsNode = panelNode + "/country-flags";
    // Owns the panel's icon set until the function returns; `icons` only points at it or at the
    // application's set, so this must outlive the loops below.
    std::unique_ptr<Poker::cc::CCountryIcons> own;
    const Poker::cc::CCountryIcons* icons = nullptr;
    if (loader.hasNode(flagsNode))
    {
        own = std::make_unique<Poker::cc::CCountryIcons>(loader, flagsNode, model->countries());
        icons = own.get();
    }
    else if (app != nullptr)
    {
        icons = app->countryIcons();
    }
    if (icons == nullptr)
        return marks;
    for (const auto& [code, image] : icons->icons())
    {
        const Poker::CCountryInfo country = model->countries().getCountryByCode(code);
        // An id of 0 is taken as a code the countries cache does not know: the flag is added
        // without a tool tip.
        const CStringUtf8 tip = country.m_id != 0 ? country.m_name : CStringUtf8();
        for (Poker::scl::CGrid* list : flagLists)
            list->addIcon(Poker::scl::CGridCellData{code, image, tip});
    }
    if (icons->defaultIcon() != nullptr)
    {
        for (Poker::scl::CGrid* list : flagLists)
            list->addIcon(Poker::scl::CGridCellData{"??", icons->defaultIcon(), CStringUtf8()});
    }
    return marks;
}

}  // namespace Poker::forms
