#pragma once

#include <cstdint>

#include <QPoint>

namespace Poker
{
class CTableInfo;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CGameDataHelperBase;
class CPokerDialogsHolder;
class CTableGraphicsDataBase;
class CTableQuickSceneBase;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::forms
{

// A small copy of a poker table drawn with the table scene inside the lobby's preview container
// (table_preview_container_panel.h): a still picture of the lobby's player rows, or the live
// game while the player has the table's own window open. A press and release on a free seat
// opens the table and takes that seat. The container makes one per table look, re-points it at
// other tables of that look (`refresh`) and destroys it. GUI thread only.
class ITablePreviewDialog
{
public:
    // The preview of the table on the back end `kind` (0 Qt Widgets, 1 Qt Quick; null for any
    // other kind, for a table without seats and for a game type the client does not know),
    // registering with `holder` once built. Not yet built from the skin: the caller embeds it
    // (panel()), shows it and destroys it.
    static ITablePreviewDialog* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                               Poker::cc::INotificationFeed* notificationSource,
                                               const Poker::CTableInfo& table, Poker::gui::CPokerDialogsHolder* holder);

    virtual ~ITablePreviewDialog() = default;

    // Points the preview at another table (or the same one again) and redraws it. False, with
    // nothing changed, when the table is not of the preview's look (seat count, game type, a
    // mixed game).
    virtual bool refresh(const Poker::CTableInfo& table) = 0;
    // Whether the player has the table's own window open (the application's dialogs holder).
    virtual bool isTableWindowOpen() const = 0;
    // The still picture from the lobby's player rows of the table; each filled seat queues a
    // notification 27 so that its player's avatar is loaded.
    virtual void rebuildFromLobby() = 0;

    virtual Poker::gui::IPokerPanel* panel() = 0;
    virtual Poker::gui::CGameDataHelperBase* previewGameData() const = 0;
    virtual Poker::gui::CTableGraphicsDataBase* previewGraphicsData() const = 0;
    virtual Poker::gui::CTableQuickSceneBase* previewScene() const = 0;
    // The table shown and its look.
    virtual std::uint32_t previewTableId() const = 0;
    virtual std::int32_t previewGameType() const = 0;
    virtual std::uint32_t previewSeatCount() const = 0;

    // Where the left and the right button were last pressed; (-1, -1) before any press.
    QPoint leftPressPoint() const noexcept { return m_leftPress; }
    QPoint rightPressPoint() const noexcept { return m_rightPress; }

protected:
    ITablePreviewDialog() = default;

    QPoint m_leftPress{-1, -1};
    QPoint m_rightPress{-1, -1};
};

}  // namespace Poker::forms
