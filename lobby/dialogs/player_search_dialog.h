#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "datamodel/server_ref.h"
#include "datamodel/small_caches.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/grid_events.h"
#include "utils/indexed_table_list.h"

namespace Poker::scl
{
class CGrid;
class CWidgetButton;
class CWidgetEdit;
class CWidgetStatic;
}

namespace Poker::forms
{

// The modal dialog that finds a player by nick and lists the cash tables the player sits at;
// from the list the player opens a table, invites the found player to a tournament or opens the
// player's profile page. Qt Widgets only. The main lobby and the lobby chat build it on their
// stack, run it with runModal and destroy it. The nick of the last search is the process-wide
// Poker::utils::playerSearchNick, which the grid's "nick" column shows. GUI thread only.
class CPlayerSearchDialog : public Poker::gui::CWidgetPokerDialog,
                            public Poker::scl::IButtonEvents,
                            public Poker::scl::IGridEvents,
                            public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kNickLabelId = 11501;
    static constexpr std::int32_t kNickEditId = 11502;
    static constexpr std::int32_t kResultLabelId = 11504;
    static constexpr std::int32_t kGridId = 11505;
    static constexpr std::int32_t kFindId = 1;
    static constexpr std::int32_t kInviteId = 11506;
    static constexpr std::int32_t kProfileId = 11507;
    static constexpr std::int32_t kOpenTableId = 11508;
    static constexpr std::int32_t kCloseId = 0;
    static constexpr std::int32_t kMaxNickLength = 128;
    static constexpr const char* kNode = "/player-search";

    // The nick may be empty; a longer one than the edit takes is cut to its 128 characters.
    CPlayerSearchDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        const zad::base::CStringUtf8& nick);
    ~CPlayerSearchDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return kNode; }
    zad::base::CStringUtf8 getDialogId() const override { return kNode; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void initDialog() override;
    void updateCaption() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // Find (result 1) searches and keeps the dialog; any other result closes it.
    bool canClose(std::int32_t result) override;
    void onClose(std::int32_t result) override;

    void onClick(Poker::scl::IButton* button) override;

    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    // Every cell holds the room's texts: none is drawn as markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;

    // Sends GetPlayerTablesByNick for the nick; only the reply to the last search fills the grid.
    void search(const zad::base::CStringUtf8& nick);
    // The commands of the buttons.
    void openSelectedTable();
    void invitePlayer();
    void openProfilePage();

    const zad::base::CStringUtf8& nick() const noexcept { return m_nick; }
    std::uint32_t requestId() const noexcept { return m_requestId; }
    std::uint32_t foundPlayerId() const noexcept { return m_foundPlayerId; }
    const Poker::CIndexedTableList& rows() const noexcept { return m_rows; }
    std::size_t replyTableCount() const noexcept { return m_playerTables.size(); }
    bool holdsServer() const noexcept { return static_cast<bool>(m_server); }
    Poker::scl::CWidgetEdit* nickEdit() const noexcept { return m_nickEdit.get(); }
    Poker::scl::CGrid* grid() const noexcept { return m_grid.get(); }
    Poker::scl::CWidgetButton* findButton() const noexcept { return m_find.get(); }
    Poker::scl::CWidgetButton* inviteButton() const noexcept { return m_invite.get(); }
    Poker::scl::CWidgetButton* profileButton() const noexcept { return m_profile.get(); }
    Poker::scl::CWidgetButton* openTableButton() const noexcept { return m_openTable.get(); }
    Poker::scl::CWidgetButton* closeButton() const noexcept { return m_close.get(); }

private:
    void onPlayerTables(std::uint32_t requestId);
    // The row's table as the tables cache knows it (id 0 when it does not).
    Poker::CTableInfo cachedTable(std::int32_t row) const;
    bool canOpenSelectedTable() const;
    void* requester();

    std::unique_ptr<Poker::scl::CWidgetStatic> m_heading;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_nickLabel;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_nickEdit;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_resultLabel;
    std::unique_ptr<Poker::scl::CGrid> m_grid;
    std::unique_ptr<Poker::scl::CWidgetButton> m_find;
    std::unique_ptr<Poker::scl::CWidgetButton> m_invite;
    std::unique_ptr<Poker::scl::CWidgetButton> m_profile;
    std::unique_ptr<Poker::scl::CWidgetButton> m_openTable;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;

    zad::base::CStringUtf8 m_nick;
    std::uint32_t m_requestId = 0;
    std::uint32_t m_foundPlayerId = 0;
    std::vector<Poker::cdm::CPlayerTableEntries> m_playerTables;
    Poker::CIndexedTableList m_rows;
    Poker::cdm::CServerRef m_server;
};

}  // namespace Poker::forms
