#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QPointer>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/font_description.h"
#include "scl/grid_events.h"
#include "scl/image.h"
#include "scl/position.h"
#include "utils/indexed_tournament_list.h"

class QWidget;

namespace Poker::scl
{
class CGrid;
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::utils
{
class CSkinTextStyle;
}

namespace Poker::forms
{

class CMainLobbyTournamentDetailsPanel;

// The look of a row label badge read from the skin ("/tournament-label" below the panel's node):
// the picture, the colour of it that a label's background replaces, where and in which font the
// label text goes. No picture: no badges.
struct CTournamentLabelLook
{
    static constexpr std::uint32_t kDefaultBaseColor = 0xFF0000FFu;

    Poker::scl::CImage image;
    std::uint32_t baseColor = kDefaultBaseColor;
    Poker::scl::CPosition position;
    Poker::scl::CFontDescription font;
};

// The row rules of a server colour mark ("<font flags>#RRGGBB" or "#AARRGGBB"): the text colour
// when the part from the first '#' has one of those lengths (false otherwise), and the font with
// bold (bit 0) and italic (bit 1) of the flags. Flags that are not a decimal number keep the
// default font.
bool colorMarkTextColor(const zad::base::CStringUtf8& mark, std::uint32_t& colour);
Poker::scl::CFontDescription colorMarkFont(const zad::base::CStringUtf8& mark,
                                           const Poker::scl::CFontDescription& defaultFont);
// A colour word as the badge cache keys it: '#' and AARRGGBB.
zad::base::CStringUtf8 labelColorKey(std::uint32_t colour);

// The common body of the player's tournament lists (my tournaments, my Spin&Go tournaments and
// the list shown before a logout or close while registered): a grid of the player's cached
// tournaments that the concrete panel accepts, one unregister button per row, the selected
// tournament's details, a caption with the row count and an unregister-from-all check box that
// acts when the hosting dialog closes with the panel's close code. The hosting dialog shell is
// the fallback receiver of the clicks the panel does not handle. Qt Widgets, GUI thread.
class CMyTournamentsPanelBase : public Poker::gui::CWidgetPokerPanel,
                                public Poker::scl::IButtonEvents,
                                public Poker::scl::IGridEvents,
                                public Poker::scl::ICheckBoxEvents
{
public:
    enum ControlId : std::int32_t
    {
        kGridId = 10701,
        kRowUnregisterId = 10702,
        kUnregisterAllId = 10703,
        kDetailsUnregisterId = 10964,
        kDetailsLobbyId = 12869,
    };
    static constexpr std::int32_t kDetailsDelayMs = 500;

    CMyTournamentsPanelBase(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                            Poker::gui::CPokerDialogsHolder* holder, Poker::scl::IButtonEvents* fallback);
    ~CMyTournamentsPanelBase() override;

    // Whether the concrete panel lists the tournament.
    virtual bool acceptsTournament(const Poker::CTournamentInfo& tournament) const = 0;
    virtual void onTournamentsListChanged(const Poker::cdm::CNotification& notification);
    virtual void onPlayerTournamentsChanged(const Poker::cdm::CNotification& notification);
    virtual void onTournamentChanged(const Poker::cdm::CNotification& notification);
    virtual void onPlayerChanged(const Poker::cdm::CNotification& notification);
    virtual void onLobbyTournamentInfo(const Poker::cdm::CNotification& notification);
    virtual void onUnregisterReply(const Poker::cdm::CNotification& notification);
    // The caption of the unregister-all question and of its failure warning.
    virtual zad::base::CStringUtf8 unregisterAllCaption() const = 0;
    // The close code that unregisters from all when the check box is checked.
    virtual std::int32_t unregisterAllResultCode() const = 0;
    virtual std::int32_t detailsTimerId() const = 0;

    // IPokerDialog and the sink.
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    std::uint32_t getHandledMask() const override { return kShowServerError | kSetRequestsPending; }
    void showServerError(const Poker::cdm::CNotification& notification) override;
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    void destroyWindow() override;
    bool canClose(std::int32_t result) override;
    void onClose(std::int32_t result) override;
    void onTimer(Poker::scl::CTimer* timer) override;

    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox*) override {}

    // IGridEvents
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    std::uint32_t getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                   std::uint32_t defaultColor) override;
    std::uint32_t getCellBackgroundColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                         std::uint32_t defaultColor) override;
    Poker::scl::CFontDescription getCellFont(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                             const Poker::scl::CFontDescription& defaultFont) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    std::vector<Poker::scl::CGridCellData> getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                        const zad::base::CStringUtf8& column) override;
    void adjustCellIcon(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column,
                        Poker::scl::CGridCellData& icon) override;
    void onRefreshBegin(Poker::scl::CGrid& grid) override;
    void onRefreshEnd(Poker::scl::CGrid& grid) override;
    bool isCellMarkup(Poker::scl::CGrid&, std::int32_t, const zad::base::CStringUtf8&) override { return false; }

    // Draws the badge of a row style into `target`: the label picture, recoloured once per
    // background colour, with the style's label text on it. False without a label text or a
    // picture.
    bool renderTournamentLabel(const Poker::utils::CSkinTextStyle& style, Poker::scl::CImage& target);

    // Copies the player's accepted tournaments from the cache and redraws the grid.
    void refreshList();
    // Asks whether to unregister from the record's tournament, then sends one request per entry.
    void askAndUnregister(const Poker::CTournamentInfo& tournament);

    const Poker::CIndexedTournamentList& list() const noexcept { return m_list; }
    std::size_t rowCount() const noexcept { return m_list.view().size(); }
    // The record shown in the row, or null.
    const Poker::CTournamentInfo* recordAt(std::int32_t row) const;
    std::int32_t selectedRow() const;
    std::uint32_t shownTournamentId() const noexcept { return m_shownTournamentId; }
    Poker::scl::CGrid& grid() const { return *m_grid; }
    Poker::scl::CWidgetStatic& listCaption() const { return *m_listCaption; }
    Poker::scl::CWidgetCheckBox& unregisterAllCheckBox() const { return *m_unregisterAll; }
    const std::vector<std::unique_ptr<Poker::scl::CWidgetButton>>& unregisterButtons() const noexcept
    {
        return m_unregisterButtons;
    }
    CMainLobbyTournamentDetailsPanel* detailsPanel() const noexcept { return m_details; }
    const CTournamentLabelLook& labelLook() const noexcept { return m_label; }
    std::size_t cachedLabelCount() const noexcept { return m_labelCache.size(); }
    bool batchRunning() const noexcept { return !m_pending.empty(); }
    bool batchFinished() const noexcept { return m_batchFinished; }
    bool batchFailed() const noexcept { return m_batchFailed; }
    // The entries of the running batch still waiting for their answer, by tournament id.
    const std::map<std::uint32_t, std::vector<std::int32_t>>& pendingUnregisters() const noexcept
    {
        return m_pending;
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;
    void* requester() { return static_cast<Poker::gui::IPokerDialog*>(this); }
    bool exists(const Poker::scl::IWindow* window) const;
    Poker::scl::IButtonEvents* fallback() const noexcept { return m_fallback; }
    void openSelectedLobby();
    void stopDetailsTimer();

private:
    void resetLabel();
    void loadLabel();
    void setupDetailsPanel();
    void destroyDetailsPanel();
    void updateDetailsPanel();
    void deleteUnregisterButtons();
    void rebuildUnregisterButtons();
    bool hasStyleColumn() const;
    const zad::base::CStringUtf8& columnName(std::int32_t column) const;
    const Poker::utils::CSkinTextStyle* rowStyle(std::int32_t row) const;
    void finishBatch(bool failed);

    Poker::CIndexedTournamentList m_list;
    std::vector<std::unique_ptr<Poker::scl::CWidgetButton>> m_unregisterButtons;
    // The cell wrappers of the buttons: the view owns them once placed.
    std::vector<QPointer<QWidget>> m_buttonCells;
    std::uint32_t m_shownTournamentId = 0;
    std::map<std::uint32_t, std::vector<std::int32_t>> m_pending;
    bool m_batchFailed = false;
    bool m_batchFinished = false;
    std::unique_ptr<Poker::scl::CGrid> m_grid;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_listCaption;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_unregisterAll;
    CMainLobbyTournamentDetailsPanel* m_details = nullptr;
    Poker::gui::IPokerPanel* m_detailsPanel = nullptr;
    Poker::scl::IButtonEvents* m_fallback;
    CTournamentLabelLook m_label;
    // Recoloured badges by background colour; one per colour, so bounded by the colours.
    std::unordered_map<zad::base::CStringUtf8, Poker::scl::CImage> m_labelCache;
    // The badges drawn for the grid (colour and text), shared with the cells that show them.
    std::unordered_map<zad::base::CStringUtf8, std::shared_ptr<Poker::scl::CImage>> m_drawnLabels;
};

}  // namespace Poker::forms
