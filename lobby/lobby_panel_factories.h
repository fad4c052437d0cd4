#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/string_utf8.h"
#include "lobby/view_filter_dialog.h"
#include "scl/window_kind.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker
{
class CTournamentInfoEx;
}

namespace Poker::scl
{
class IButtonEvents;
class IForm;
class IMenuEvents;
}

class QWidget;

namespace Poker::utils
{
class TTFilter;
}

namespace Poker::forms
{

class ITournamentSearchDialog;
struct CTournamentEntryChoice;

// The makers of the lobby's panels that other parts of the client build (the banner panels of
// the lobby shell, the Spin&Go registration panel, the casino games list page, the button panels,
// the list rows' buttons, the preview container and two filter bars). The program
// installs them at start-up, tests install stand-ins; a maker not installed answers none and the
// lobby goes without that panel. Each answer belongs to the caller, who deletes it through its
// virtual destructor. A maker may throw: the lobby under construction then unwinds. GUI thread.
struct CLobbyPanelFactories
{
    using Panel = std::unique_ptr<Poker::gui::IPokerPanel>;
    using Model = Poker::cdm::CClientDataModel*;
    using Pump = Poker::cc::INotificationFeed*;

    // The casino games list page: (window kind, model, pump, the callback the page tells a new
    // category selection, node path, the selected categories, "-1" for all).
    using CategoriesCallback = std::function<void(const zad::base::CStringUtf8& categories)>;
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, CategoriesCallback onCategories,
                        const zad::base::CStringUtf8& node, const zad::base::CStringUtf8& selectedCategories)>
        casinoGamesList;
    // The sports-book banner: (window kind, model, pump, node path).
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, const zad::base::CStringUtf8& node)>
        sportsBookBanner;
    // The promotion-list banner: (window kind, model, pump, owner node; the panel binds its own
    // node below it, opaque value the panel keeps).
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, const zad::base::CStringUtf8& ownerNode,
                        void* opaque)>
        promoBanner;
    // A plain promotions page panel on the node path (the lobby's promotions and rewards panels).
    std::function<Panel(Model model, Pump pump, const zad::base::CStringUtf8& node)> promotionsBanner;
    // The Spin&Go registration panel, with the call it makes when the shown list should be asked
    // again.
    std::function<Panel(Model model, Pump pump, std::function<void()> onRegistered)> spinAndGo;

    // The panels the lobby makes through the dialog framework (createPanel): the lobby checks
    // their skin nodes where it must and owns what it keeps. `Holder` is the dialogs holder a
    // panel registers with and reports its closing to (null: none).
    using Holder = Poker::gui::CPokerDialogsHolder*;
    // The cashier button: (model, pump).
    std::function<Panel(Model model, Pump pump)> cashierButton;
    // The language and the info buttons: (window kind, model, pump, node path).
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, const zad::base::CStringUtf8& node)>
        languageButton;
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, const zad::base::CStringUtf8& node)>
        infoButton;
    // The more-menu pop-up: (model, pump, owner holder, the receiver of its menu commands, text).
    std::function<Panel(Model model, Pump pump, Holder owner, Poker::scl::IMenuEvents* receiver,
                        const zad::base::CStringUtf8& text)>
        moreMenu;
    // The wallet pop-up: (window kind, model, pump, owner holder, text).
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, Holder owner,
                        const zad::base::CStringUtf8& text)>
        wallet;
    // The banner of a game type: (model, pump, node path).
    std::function<Panel(Model model, Pump pump, const zad::base::CStringUtf8& node)> gameTypeBanner;
    // The table preview container: (window kind, model, pump, node path).
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, const zad::base::CStringUtf8& node)>
        tablePreviewContainer;
    // The buttons of a table list row: (model, pump, owner holder, node path, table id (0 for the
    // panel shared by every row), the call the panel makes with its table id before it acts on a
    // row). The tournament list's: the same with a window kind first and tournament ids.
    using RowSelect = std::function<void(std::uint32_t id)>;
    std::function<Panel(Model model, Pump pump, Holder owner, const zad::base::CStringUtf8& node,
                        std::uint32_t tableId, RowSelect onRowSelect)>
        tablesListRow;
    std::function<Panel(Poker::scl::WindowKind kind, Model model, Pump pump, Holder owner,
                        const zad::base::CStringUtf8& node, std::uint32_t tournamentId, RowSelect onRowSelect)>
        tournamentsListRow;
    // The filter bars of the Chinese and the rapid table lists: (model, pump, the call the bar
    // makes with its filter model when it changed it).
    using FilterChanged = std::function<void(Poker::utils::TTFilter* filter)>;
    using FilterMaker = std::function<Panel(Model model, Pump pump, FilterChanged onFilterChanged)>;
    FilterMaker chineseTablesFilter;
    FilterMaker rapidTableFilter;
    // The tournament details panel: (model, pump, the receiver of the clicks it does not handle
    // itself, node path; empty for the default node). The owner calls its setTournament.
    std::function<Panel(Model model, Pump pump, Poker::scl::IButtonEvents* owner, const zad::base::CStringUtf8& node)>
        tournamentDetails;
    // The find-tournament dialog, not yet shown: the caller runs it modally and deletes it.
    using Dialog = std::unique_ptr<Poker::gui::IPokerDialog>;
    std::function<Dialog(Model model, Pump pump)> findTournament;

    // The filter dialogs of the lists, not yet shown: the lobby runs one modally, reads its
    // answer and deletes it. Each edits the filter model it is given. Tables: (model, holder,
    // filter model, game-type letter of the list, 0 for all); tournaments: (model, holder, filter
    // model); Sit&Go: (model, holder, whether it filters the player's own tournaments, filter
    // model).
    using ViewFilterDialog = std::unique_ptr<IViewFilterDialog>;
    std::function<ViewFilterDialog(Model model, Holder holder, Poker::utils::TTFilter* filter, std::int32_t gameType)>
        tablesViewFilter;
    std::function<ViewFilterDialog(Model model, Holder holder, Poker::utils::TTFilter* filter)> tournamentsViewFilter;
    std::function<ViewFilterDialog(Model model, Holder holder, bool myTournaments, Poker::utils::TTFilter* filter)>
        sitAndGoViewFilter;

    // The dialogs of the lobby's menu commands that other parts of the client build (the
    // account, verification, referral and about dialogs come through the main menu's makers).
    // A dialog answered not yet shown: the lobby runs it modally over its form and deletes it.
    using Form = std::unique_ptr<Poker::scl::IForm>;
    // The registration web page: (model, holder).
    std::function<Form(Model model, Holder holder)> newAccountWeb;
    // The social sign-in dialog over the lobby: (lobby, node, provider, make an account); it lives
    // on its own.
    std::function<void(Poker::gui::IPokerDialog* lobby, const zad::base::CStringUtf8& node,
                       const zad::base::CStringUtf8& providerName, bool createAccount)>
        oauthDialog;
    // The personal statistics: (model, holder, node; empty for the dialog's default node).
    std::function<Form(Model model, Holder holder, const zad::base::CStringUtf8& node)> personalStatistics;
    // A dialog hosting the web page of the skin node's banner (the two-factor settings): (model,
    // holder, node).
    std::function<Form(Model model, Holder holder, const zad::base::CStringUtf8& node)> banneredDialog;
    // The plain find-tournament dialog: (model, holder, parent widget or null); executed once.
    std::function<std::unique_ptr<ITournamentSearchDialog>(Model model, Holder holder, QWidget* parent)>
        tournamentSearch;
    // Single windows their subsystems keep: the answer (not owned; null: none) is brought to the
    // front. The table skins manager: (owner key, 0 for the client-wide skins; parameter); the hot
    // keys: (parameter).
    std::function<Poker::scl::IForm*(std::int32_t ownerKey, const zad::base::CStringUtf8& parameter)> skinsManager;
    std::function<Poker::scl::IForm*(const zad::base::CStringUtf8& parameter)> hotKeys;
    // The tournament registration dialog, built, run modally over `owner` and destroyed:
    // (model, holder, owner, tournament, the choice to fill); true when the player chose to
    // register, the choice then filled in. A maker not installed registers nothing.
    std::function<bool(Model model, Holder holder, Poker::gui::IPokerDialog* owner,
                       const Poker::CTournamentInfoEx& tournament, CTournamentEntryChoice& choice)>
        registerForTournament;
    // The player's Spin&Go tournaments dialog on the node path, without a window: (model,
    // holder, node). The lobby keeps the one it made and shows it again.
    std::function<Dialog(Model model, Holder holder, const zad::base::CStringUtf8& node)> mySpinTournaments;
    // A web page in a dialog of its own, made, placed on its node, shown without blocking and
    // owned by the maker until the player closes it: (model, holder, node, complete address,
    // owner form).
    std::function<void(Model model, Holder holder, const zad::base::CStringUtf8& node,
                       const zad::base::CStringUtf8& url, Poker::scl::IForm* owner)>
        webPageDialog;
    // The single support chat dialog, made on first use and brought to the front: (model, holder).
    std::function<void(Model model, Holder holder)> supportChat;

    // The dialogs and single windows of the lobby's launchers. A modal one is answered not yet
    // shown: the lobby runs it over its form and deletes it. A single window is kept by its
    // maker (not owned; null: none): the lobby makes its top-level window when it has none and
    // brings it to the front.
    using FormMaker = std::function<Form(Model model, Pump pump, Holder holder)>;
    // The player search: (model, pump, holder, nick).
    std::function<Form(Model model, Pump pump, Holder holder, const zad::base::CStringUtf8& nick)> playerSearch;
    // The skin's hand-number dialog on the node, which asks for the hand's report itself; it may
    // throw, and the plain dialog stands in then.
    std::function<Form(Model model, Pump pump, Holder holder, const zad::base::CStringUtf8& node)> handByNumber;
    // The plain hand-number dialog, executed once over the parent widget (or none): true when
    // accepted, the typed hand number then filled in.
    std::function<bool(Model model, QWidget* parent, std::uint32_t& handNumber)> plainHandByNumber;
    // The skin's hands-history options on the node (empty: the dialog's default node), and the
    // plain options dialog executed once over the parent widget (or none).
    std::function<Form(Model model, Pump pump, Holder holder, const zad::base::CStringUtf8& node)> handsHistory;
    std::function<void(Model model, QWidget* parent)> plainHandsHistoryOptions;
    FormMaker avatarManager;
    // The connection states: (model, pump, holder, with the game server's line, game type).
    std::function<Form(Model model, Pump pump, Holder holder, bool gameServer, std::int32_t gameType)>
        connectionState;
    FormMaker quickSeatingAndAutoRebuy;
    FormMaker ratesSlider;
    FormMaker responsibleGaming;
    FormMaker support;
    // Single windows: the game results and the hand history.
    std::function<Poker::scl::IForm*(Model model, Pump pump)> gameResults;
    std::function<Poker::scl::IForm*(Model model, Pump pump)> handHistory;
    // The player's tournaments on the node; the account information with (player id, avatar,
    // level name, full name), the values of the first opening kept while it lives.
    std::function<Poker::scl::IForm*(Model model, Pump pump, Holder holder, const zad::base::CStringUtf8& node)>
        myTournaments;
    std::function<Poker::scl::IForm*(Model model, Pump pump, Holder holder, std::uint32_t playerId,
                                     std::int32_t avatar, const zad::base::CStringUtf8& levelName,
                                     const zad::base::CStringUtf8& fullName)>
        accountInformation;
    // The single unregister-from-tournaments dialog, run modally by the lobby: (model, pump,
    // holder, whether the client is closing (false: a logout), node). Result 1 lets the close or
    // the logout go on.
    std::function<Poker::scl::IForm*(Model model, Pump pump, Holder holder, bool closing,
                                     const zad::base::CStringUtf8& node)>
        unregisterFromTournaments;
};

// Replaces the installed makers; an empty set takes them all back.
void setLobbyPanelFactories(CLobbyPanelFactories factories);
const CLobbyPanelFactories& lobbyPanelFactories();

// Fills the makers of the launchers' dialogs that the lobby's own dialogs answer (the player
// search, the connection states, the support form); the other makers stay as they are.
void addLobbyDialogMakers(CLobbyPanelFactories& factories);

}  // namespace Poker::forms
