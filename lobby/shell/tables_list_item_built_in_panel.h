#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QPoint>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "lobby/shell/list_row_buttons.h"
#include "lobby/shell/list_row_html.h"
#include "scl/button.h"

namespace Poker
{
class CTableInfo;
}

namespace Poker::scl
{
class CWidgetButton;
}

namespace Poker::forms
{

// The words of a table row in the lobby's lists (play, join or leave the wait list, watch,
// favourite): a skin-driven panel whose buttons the lobby draws as a row's rich text
// (rowText) and hits with the row's clicks (clickAt); shown as a panel, its buttons act the
// same. Actions run as deferred calls on `currentTableId`; play and the wait list log in first
// and run again after the login. Qt Widgets only; GUI thread.
class CTablesListItemBuiltInPanel : public Poker::gui::CWidgetPokerPanel,
                                    public Poker::scl::IButtonEvents,
                                    public IAbstractListItemBuiltInPanel,
                                    public ITableRowButtons
{
public:
    static constexpr std::int32_t kPlayId = 10801;
    static constexpr std::int32_t kJoinWaitListId = 10802;
    static constexpr std::int32_t kLeaveWaitListId = 10803;
    static constexpr std::int32_t kWatchId = 10804;
    static constexpr std::int32_t kFavoriteId = 10805;
    // Table flag bits: a password, a fast-fold pool.
    static constexpr std::uint32_t kPasswordFlag = 0x1;
    static constexpr std::uint32_t kFastFoldFlag = 0x100;
    // The join-wait-list request, pending while both wait-list words are disabled.
    static constexpr std::uint32_t kJoinWaitListRequest = 12;
    // The table list changed; one table changed.
    static constexpr std::int32_t kTablesListChanged = 20;
    static constexpr std::int32_t kTableChanged = 17;
    // Any seat for takeSeat.
    static constexpr std::uint32_t kAnySeat = 255;

    using RowSelection = std::function<void(std::uint32_t tableId)>;

    // An empty node selects the default node. `holder` (may be null) is the holder the panel
    // registers with, whose flag word is held at 0 while the panel is built or closed.
    CTablesListItemBuiltInPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
                                std::uint32_t tableId, RowSelection rowSelection);
    ~CTablesListItemBuiltInPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    // "<node>_<table id>".
    zad::base::CStringUtf8 getDialogId() const override;
    void initDialog() override;
    void setupControls() override;
    void close(std::int32_t result) override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    zad::base::CStringUtf8 delimiterTextKey() const override;
    void onClick(Poker::scl::IButton* button) override;

    // The row's words as rich text, the word under `point` (panel coordinates; (-1, -1) for
    // none) underlined.
    zad::base::CStringUtf8 rowText(const Poker::CTableInfo& table, const QPoint& point);
    // A click at `point` in the row: the first listed word holding it acts on the row's table
    // when it is enabled.
    void clickAt(const Poker::CTableInfo& table, const QPoint& point);
    // The same for the lobby's "control" cells, with the point in the cell.
    zad::base::CStringUtf8 rowText(const Poker::CTableInfo& table, const Poker::scl::CPoint& point) override
    {
        return rowText(table, QPoint(point.x, point.y));
    }
    void clickAt(const Poker::CTableInfo& table, const Poker::scl::CPoint& point) override
    {
        clickAt(table, QPoint(point.x, point.y));
    }
    // The buttons set for the table (none: the current table, from the cache).
    void refreshButtons(const Poker::CTableInfo* table);
    // refreshButtons, then the buttons shown, in the order play, join, leave, watch, favourite.
    std::vector<Poker::scl::IButton*> visibleButtons(const Poker::CTableInfo* table);

    // The actions, on the current table.
    void watchTable();
    void playTable();
    void toggleWaitList();
    void toggleFavorite();

    std::uint32_t currentTableId() const noexcept { return m_currentTableId; }
    Poker::scl::CWidgetButton* playButton() const noexcept { return m_play.get(); }
    Poker::scl::CWidgetButton* joinWaitListButton() const noexcept { return m_join.get(); }
    Poker::scl::CWidgetButton* leaveWaitListButton() const noexcept { return m_leave.get(); }
    Poker::scl::CWidgetButton* watchButton() const noexcept { return m_watch.get(); }
    Poker::scl::CWidgetButton* favoriteButton() const noexcept { return m_favorite.get(); }

private:
    // True when logged in; otherwise starts the login and keeps `action` to run after it.
    bool ensureLoggedIn(std::function<void()> action);
    void joinOrLeaveWaitList(bool ok, const zad::base::CStringUtf8& password, const Poker::CTableInfo& table);
    void selectRow();
    void post(void (CTablesListItemBuiltInPanel::*action)());

    zad::base::CStringUtf8 m_node;
    std::uint32_t m_currentTableId;
    RowSelection m_rowSelection;
    // Destroyed favourite first, play last.
    std::unique_ptr<Poker::scl::CWidgetButton> m_play;
    std::unique_ptr<Poker::scl::CWidgetButton> m_join;
    std::unique_ptr<Poker::scl::CWidgetButton> m_leave;
    std::unique_ptr<Poker::scl::CWidgetButton> m_watch;
    std::unique_ptr<Poker::scl::CWidgetButton> m_favorite;
};

}  // namespace Poker::forms
