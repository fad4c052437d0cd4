// The poker window's small commands: the avatar manager, the avatar backlight colours, the
// dealer chat and statistics switches, the club-table menu switch, and the club product it buys
// rabbit hunting with.

#include "table/poker/table_dialog_commands.h"

#include <QAction>
#include <QColorDialog>
#include <QWidget>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/table_info.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "services/club_purchasing_service.h"
#include "services/settings.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/info/table_info_panel.h"
#include "table/panels/info/table_tournament_info_panel.h"
#include "table/panels/score_board/tbt_score_board_panel.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The player level's permission to change the avatar.
constexpr std::uint32_t kAllowChangeAvatar = 0x4;
// The backlight of a player without a colour: opaque green.
constexpr std::uint32_t kDefaultBacklight = 0xFF008000u;
// The context menu's club-table switch and the table flag it stands for.
constexpr std::int32_t kClubTableMenuItem = 41721;
constexpr std::uint32_t kClubTableMenuFlag = 0x8000;

// Keeps no state of its own: Qt holds the custom colours for the whole process, so they can be
// read after the dialog has closed.
class CQtColourChooser : public ITableColourChooser
{
public:
    bool chooseColour(QWidget* parent, const QColor& initial, QColor& chosen) override
    {
        const QColor picked = QColorDialog::getColor(initial, parent, QString(), QColorDialog::ColorDialogOptions());
        // Qt reports a cancelled dialog as an invalid colour; returning here leaves the caller's
        // colour untouched.
        if (!picked.isValid())
            return false;
        chosen = picked;
        return true;
    }
    std::vector<QColor> customColours() const override
    {
        std::vector<QColor> out;
        const int count = QColorDialog::customCount();
        for (int i = 0; i < count; ++i)
            out.push_back(QColorDialog::customColor(i));
        return out;
    }
};

// Not owned: whoever installs a chooser must keep it alive until another one, or null, is
// installed.
ITableColourChooser* g_chooser = nullptr;

// The value holds red in its lowest byte, then green, blue and alpha. The default 0xFF008000
// therefore gives red 0, green 128, blue 0 and alpha 255.
QColor colourOfBacklight(std::uint32_t value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 24) & 0xFF));
}

// Packs in the same byte order, with alpha fixed at 255: red 255, green 128 and blue 0 become
// 0xFF0080FF. A stored value with another alpha does not survive the way through both functions.
std::uint32_t backlightOfColour(const QColor& colour)
{
    return 0xFF000000u + static_cast<std::uint32_t>(colour.blue()) * 65536u +
           static_cast<std::uint32_t>(colour.green()) * 256u + static_cast<std::uint32_t>(colour.red());
}

// The window as its information panels see it.
template <typename B>
class CInfoPanelOwnerOf : public IInfoPanelOwner
{
public:
    // Holds a plain reference, so the adapter must not outlive the window; the window keeps it in
    // m_infoPanelOwner.
    explicit CInfoPanelOwnerOf(CTableDialogImpl<B>& window) : m_window(window) {}
    std::int32_t infoWindowKind() const override { return m_window.kind(); }
    Poker::cdm::CClientDataModel* infoDataModel() override { return m_window.sink().dataModel(); }
    Poker::cc::INotificationFeed* infoNotificationFeed() override { return m_window.sink().pump(); }
    Poker::gui::CPokerDialogsHolder* infoDialogsHolder() override { return &m_window; }
    Poker::gui::CGameDataHelperBase* gameDataHelper() override
    {
        return static_cast<Poker::gui::ITableDialogBase&>(m_window).gameData();
    }
    std::int32_t tableLayoutOrientation() const override { return m_window.orientation(); }

private:
    CTableDialogImpl<B>& m_window;
};

}  // namespace

ITableColourChooser& ITableColourChooser::current()
{
    // Created at the first call and kept to the end of the program, so the returned reference
    // stays good. The installed chooser is looked up anew on each call.
    static CQtColourChooser qtChooser;
    return g_chooser != nullptr ? *g_chooser : qtChooser;
}

void ITableColourChooser::install(ITableColourChooser* chooser) noexcept
{
    g_chooser = chooser;
}

template <typename B>
std::uint32_t CTableDialogImpl<B>::rabbitHuntingProductId() const
{
    // Zero stands for no product, so callers need no pointer test.
    return rabbitHuntingProduct != nullptr ? rabbitHuntingProduct->id : 0;
}

// Finds the player id at a seat for the backlight commands. Zero comes back for no seat, no game
// state and a bad index alike; outOfRange tells the last case apart for callers that pass it.
template <typename B>
std::uint32_t CTableDialogImpl<B>::commandSeatPlayer(std::uint32_t seat, bool* outOfRange) const
{
    // Written before the first return, so the caller's flag is defined on each path.
    if (outOfRange != nullptr)
        *outOfRange = false;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (seat == ITableDialogCommon::kNoSeat || helper == nullptr || helper->gameState() == nullptr)
        return 0;
    const Poker::CClientGameStateBase& state = *helper->gameState();
    // With 6 seats the valid indexes are 0 to 5. The kNoSeat value has been dealt with above, so
    // it is not logged as a bad index.
    if (seat >= state.seats.size())
    {
        if (outOfRange != nullptr)
            *outOfRange = true;
        ITableDialogCommon::tableImplLogger().log(zad::base::logging::kLevelWarn,
                                                  "avatar backlight: seat index past the seat list");
        return 0;
    }
    return state.seats[seat].id;
}

template <typename B>
void CTableDialogImpl<B>::showAvatarManager()
{
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // The permission is read at each call, so a change of the player's level counts without
    // reopening the window.
    if (model == nullptr || (model->getPlayerLevelInfo().m_permissionFlags & kAllowChangeAvatar) == 0)
        return;
    if (ITableForms* forms = ITableForms::installed())
        forms->showAvatarManager(*this);
}

template <typename B>
void CTableDialogImpl<B>::chooseAvatarBacklight(std::uint32_t seat)
{
    bool outOfRange = false;
    const std::uint32_t player = commandSeatPlayer(seat, &outOfRange);
    if (seat == ITableDialogCommon::kNoSeat || outOfRange)
        return;
    Poker::gui::CGameOptionsHolder& options = this->masterOptions();
    const auto& colours = options.playerAvatarBacklights();
    const auto found = colours.find(player);
    // The dialog opens on the player's stored colour, or on the default when there is none;
    // looking it up adds no entry.
    const std::uint32_t initial = found != colours.end() ? found->second : kDefaultBacklight;
    ITableColourChooser& chooser = ITableColourChooser::current();
    QColor chosen;
    // The chosen colour is read only after a true answer, since a cancelled dialog leaves it
    // invalid.
    if (chooser.chooseColour(qobject_cast<QWidget*>(B::object()), colourOfBacklight(initial), chosen))
        options.setPlayerAvatarBacklight(player, backlightOfColour(chosen));
    // The dialog's custom colours are kept, chosen or not.
    const std::vector<QColor> custom = chooser.customColours();
    Poker::cc::CSettings settings;
    // Each colour goes under a key with its index, such as CustomColors/Color0, and is written in
    // the #rrggbb form, which carries no alpha.
    for (std::size_t i = 0; i < custom.size(); ++i)
        settings.setString(CStringUtf8("CustomColors/Color") + CStringUtf8::fromUInt32(static_cast<std::uint32_t>(i), 10),
                           CStringUtf8(custom[i].name(QColor::HexRgb).toUtf8().constData()));
}

template <typename B>
void CTableDialogImpl<B>::disableAvatarBacklight(std::uint32_t seat)
{
    // The reason for a zero does not matter here, so no flag is passed: without a player there is
    // no colour to remove.
    const std::uint32_t player = commandSeatPlayer(seat, nullptr);
    if (player != 0)
        this->masterOptions().removePlayerAvatarBacklight(player);
}

template <typename B>
void CTableDialogImpl<B>::toggleDealerChat()
{
    this->setDisableDealerChatMessages(!this->getDisableDealerChatMessages());
}

template <typename B>
void CTableDialogImpl<B>::disableStatistics()
{
    {
        // The inner block ends the settings object's life before the option is switched, so
        // nothing that the switch sets off runs while it is still open.
        Poker::cc::CSettings settings;
        settings.setBool("DisableStatistics", true);
    }
    this->masterOptions().setDisableStatistics(true);
}

// Flips the menu item, brings the table flag into line with it, and asks the model for the update
// with the whole table record. Only a copy is changed here.
template <typename B>
void CTableDialogImpl<B>::toggleClubTableMenuOption()
{
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    Poker::scl::IMenu* menu = this->m_menu.get();
    if (model == nullptr || menu == nullptr)
        return;
    Poker::CTableInfo copy = model->tables().getTableInfo(this->tableKey());
    Poker::scl::IMenuItem* item = menu->findItem(kClubTableMenuItem);
    // The id check makes sure the record found is that of this window's table, so the request
    // cannot carry the data of another. It comes before the item is flipped, so a refusal leaves
    // the check mark alone.
    if (copy.m_id != this->tableKey() || item == nullptr)
        return;
    item->setChecked(!item->isChecked());
    // The flag follows the item's new mark, not its own old value, so the two agree afterwards
    // even if they differed. The other bits are kept: 0x8001 with the mark taken off becomes
    // 0x0001.
    if (item->isChecked())
        copy.m_flags |= kClubTableMenuFlag;
    else
        copy.m_flags &= ~kClubTableMenuFlag;
    model->requestUpdateTableForClub(copy, static_cast<Poker::gui::IPokerDialog*>(this));
}

// Builds the score board and the two information panels, and leaves the other kinds to the base
// class. The casts pass a null instance on as null.
template <typename B>
Poker::gui::IPokerPanel* CTableDialogImpl<B>::createInfoAreaPanel(typename B::InfoAreaPanel kind)
{
    using Kind = typename B::InfoAreaPanel;
    if (kind == Kind::ScoreBoard)
        return dynamic_cast<Poker::gui::IPokerPanel*>(ITbtScoreBoardPanel::createInstance(
            this->kind(), this->sink().dataModel(), this->sink().pump(), this, Poker::gui::ITableDialogBase::gameData(),
            &this->getResLoader(), &this->getSkinStrings(), this->orientation()));
    if (kind != Kind::TableInfo && kind != Kind::TournamentInfo)
        return B::createInfoAreaPanel(kind);
    // Made when the first information panel is asked for, then shared by both kinds. The panels
    // receive a plain pointer, so the adapter must stay in place while one of them uses it.
    if (m_infoPanelOwner == nullptr)
        m_infoPanelOwner = std::make_unique<CInfoPanelOwnerOf<B>>(*this);
    if (kind == Kind::TableInfo)
        return dynamic_cast<Poker::gui::IPokerPanel*>(ITableInfoPanel::createInstance(m_infoPanelOwner.get()));
    return dynamic_cast<Poker::gui::IPokerPanel*>(ITableTournamentInfoPanel::createInstance(m_infoPanelOwner.get()));
}

#define ZAD_POKER_TABLE_COMMANDS(B)                                                                  \
    template std::uint32_t CTableDialogImpl<B>::rabbitHuntingProductId() const;                      \
    template std::uint32_t CTableDialogImpl<B>::commandSeatPlayer(std::uint32_t, bool*) const;       \
    template void CTableDialogImpl<B>::showAvatarManager();                                          \
    template void CTableDialogImpl<B>::chooseAvatarBacklight(std::uint32_t);                         \
    template void CTableDialogImpl<B>::disableAvatarBacklight(std::uint32_t);                        \
    template void CTableDialogImpl<B>::toggleDealerChat();                                           \
    template void CTableDialogImpl<B>::disableStatistics();                                          \
    template void CTableDialogImpl<B>::toggleClubTableMenuOption();                                  \
    template Poker::gui::IPokerPanel* CTableDialogImpl<B>::createInfoAreaPanel(typename B::InfoAreaPanel);

// The bodies are in this source file, so both window bases are instantiated here; other files
// could not link against these members otherwise.
ZAD_POKER_TABLE_COMMANDS(CWidgetTableDialogCommon)
ZAD_POKER_TABLE_COMMANDS(CQuickTableDialogCommon)
#undef ZAD_POKER_TABLE_COMMANDS

}  // namespace Poker::forms
