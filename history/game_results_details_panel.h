#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "scl/button.h"
#include "scl/date_time_picker.h"
#include "scl/grid_events.h"

namespace Poker
{
class CMessage;
}

namespace Poker::scl
{
class CGrid;
class CWidgetButton;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The details of one club result inside a list of the club game results window (Qt Widgets):
// start, end, duration and totals as captioned values, and the player rows sorted by result.
// It shows its own copy of the record and refreshes itself from the room's answers for its id
// (ClubOwnerHistory and the details answer of its kind). Its Close closes it with 0. GUI thread.
class CGameResultsDetailsPanel : public Poker::gui::CWidgetPokerPanel,
                                 public Poker::gui::CPokerDialogsHolder,
                                 public Poker::scl::IButtonEvents,
                                 public Poker::scl::IGridEvents,
                                 public Poker::scl::IDateTimePickerEvents
{
public:
    static constexpr std::int32_t kPlayersList = 13801;

    ~CGameResultsDetailsPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override;
    void initDialog() override;
    void reloadSkin(bool) override {}
    void handleNotification(const Poker::cdm::CNotification& notification) override;

    void onClick(Poker::scl::IButton* button) override;
    void onDateChanged(Poker::scl::IDateTimePicker*) override {}
    bool isSortEnabled(Poker::scl::CGrid&) override { return false; }
    void sortRows(Poker::scl::CGrid&, const zad::base::CStringUtf8&, bool) override {}
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    // Names are the players' own text.
    bool isCellMarkup(Poker::scl::CGrid&, std::int32_t, const zad::base::CStringUtf8&) override { return false; }

    Poker::scl::CGrid* playersList() const { return m_list.get(); }
    // The value static of the node ("/players-value", ...), or null.
    Poker::scl::CWidgetStatic* valueStatic(const char* node) const;
    Poker::scl::CWidgetButton* closeButton() const { return m_btnClose.get(); }

protected:
    struct Line
    {
        const char* captionNode;
        const char* captionKey;
        const char* valueNode;
    };

    CGameResultsDetailsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& nodeName,
                             const char* defaultNode, std::vector<Line> lines, const char* headerPrefix);

    // Writes every value static and re-reads the list.
    void showValues();
    virtual zad::base::CStringUtf8 valueText(const char* node) const = 0;
    // Refills from the message when it carries this panel's record; true when it did.
    virtual bool applyMessage(const Poker::CMessage& message) = 0;

private:
    zad::base::CStringUtf8 m_nodeName;
    const char* m_defaultNode;
    std::vector<Line> m_lines;
    const char* m_headerPrefix;
    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>> m_captions;
    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>> m_values;
    std::unique_ptr<Poker::scl::CGrid> m_list;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnClose;
};

// A club table's details ("/gameresultstabledetails"). On a table the lobby marks anonymous the
// other players show numbered names and the id 0; a table the lobby no longer lists counts as
// not anonymous (the record has no mark of its own).
class CGameResultsTableDetailsPanel : public CGameResultsDetailsPanel
{
public:
    static constexpr const char* kNode = "/gameresultstabledetails";

    CGameResultsTableDetailsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                  Poker::gui::CPokerDialogsHolder* holder,
                                  const Poker::CClubOwnerHistoryInfoForTable& table,
                                  const zad::base::CStringUtf8& nodeName);

    void refillFrom(const Poker::CClubOwnerHistoryInfoForTable& table);
    // Refills and writes the values.
    void show(const Poker::CClubOwnerHistoryInfoForTable& table);
    const Poker::CClubOwnerHistoryInfoForTable& record() const noexcept { return m_record; }
    bool anonymousTable() const noexcept { return m_anonymous; }

    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;

private:
    zad::base::CStringUtf8 valueText(const char* node) const override;
    bool applyMessage(const Poker::CMessage& message) override;

    Poker::CClubOwnerHistoryInfoForTable m_record;
    bool m_anonymous = false;
};

// A club tournament's details ("/gameresultstournamentdetails").
class CGameResultsTournamentDetailsPanel : public CGameResultsDetailsPanel
{
public:
    static constexpr const char* kNode = "/gameresultstournamentdetails";

    CGameResultsTournamentDetailsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       Poker::gui::CPokerDialogsHolder* holder,
                                       const Poker::CClubOwnerHistoryInfoForTournament& tournament,
                                       const zad::base::CStringUtf8& nodeName);

    void refillFrom(const Poker::CClubOwnerHistoryInfoForTournament& tournament);
    void show(const Poker::CClubOwnerHistoryInfoForTournament& tournament);
    const Poker::CClubOwnerHistoryInfoForTournament& record() const noexcept { return m_record; }

    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;

private:
    zad::base::CStringUtf8 valueText(const char* node) const override;
    bool applyMessage(const Poker::CMessage& message) override;

    Poker::CClubOwnerHistoryInfoForTournament m_record;
};

}  // namespace Poker::forms
