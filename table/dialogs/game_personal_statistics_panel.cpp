#include "table/dialogs/game_personal_statistics_panel.h"

#include <QSignalBlocker>

#include <algorithm>
#include <vector>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_record.h"
#include "utils/game_type_lists.h"
#include "utils/skinned/stat_rows.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Draw games and the Chinese-poker family keep no flop or street figures worth showing.
constexpr std::int32_t kSkipped[] = {'B', 'C', 'D', 'E', 'K', 'Q', '^', 'F', 'I', 'L', 'M', 'N', 'U'};
constexpr std::int32_t kHoldemFamily[] = {'6', 'G', 'H', 'J', 'O', 'P', 'X', 'Y', 'Z', '[', ']'};
constexpr std::int32_t kStudFamily[] = {'R', 'S', 'T', '_', 'a', '\\', '`'};

template <std::size_t N>
bool contains(const std::int32_t (&codes)[N], std::int32_t code)
{
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

void appendLine(Poker::scl::IRichEdit& edit, const CStringUtf8& text, bool bold)
{
    edit.setBold(bold);
    CStringUtf8 line(text);
    line.append("\n");
    edit.appendText(line);
}

}  // namespace

IGamePersonalStatisticsPanel::~IGamePersonalStatisticsPanel() = default;

bool hasStatistics(const Poker::cdm::CTableSessionStats& record)
{
    return record.smallBlindHands != 0 || record.bigBlindHands != 0 || record.otherHands != 0 ||
           record.fourCards != 0 || record.fiveCards != 0 || record.sixCards != 0 || record.sevenCards != 0;
}

void IGamePersonalStatisticsPanel::refresh()
{
    Poker::scl::IRichEdit* edit = m_richEdit.get();
    if (edit == nullptr || !edit->richEditWindow()->isValid())
        return;
    edit->saveScrollPosition();
    const QSignalBlocker blocker(edit->richEditWindow()->object());
    edit->clear();

    Poker::cdm::CTableSessionStats holdem;
    Poker::cdm::CTableSessionStats stud;
    if (const Poker::cdm::CClientDataModel* model = statisticsModel())
    {
        for (const std::int32_t gameType : Poker::utils::gameTypesDisplayOrder())
        {
            if (contains(kSkipped, gameType))
                continue;
            const bool toHoldem = contains(kHoldemFamily, gameType);
            const bool toStud = contains(kStudFamily, gameType);
            if (!toHoldem && !toStud)
                continue;
            // Entry 0: the figures of every seat the player held.
            const Poker::cdm::CTableSessionStats record = model->getStatisticsForGameType(gameType, 0);
            (toHoldem ? holdem : stud) += record;
        }
    }

    appendLine(*edit, CStringBundle::getGlobalText("dlg.game-personal-statistic.stat.caption.holdem"), true);
    appendFamilyBlock(holdem, true);
    edit->setBold(true);
    edit->appendText(CStringUtf8("\n") +
                     CStringBundle::getGlobalText("dlg.game-personal-statistic.stat.caption.stud") + "\n");
    appendFamilyBlock(stud, false);

    Poker::cdm::CTableSessionStats total = holdem;
    total += stud;
    if (hasStatistics(total))
    {
        // The empty line keeps the boldness the last line left.
        edit->appendText("\n");
        std::vector<Poker::utils::StatRow> rows;
        Poker::utils::tableWonPotsStatRows(statisticsTexts(), rows, total);
        for (const Poker::utils::StatRow& row : rows) appendLine(*edit, row.text, row.bold);
    }
    edit->restoreScrollPosition();
}

void IGamePersonalStatisticsPanel::appendFamilyBlock(const Poker::cdm::CTableSessionStats& record,
                                                     bool holdemFamily)
{
    Poker::scl::IRichEdit& edit = *m_richEdit;
    if (!hasStatistics(record))
    {
        const char* key =
            ::hasString("dlg.player.stat") ? "dlg.player.stat" : "dlg.table.stat.still-collecting";
        appendLine(edit, CStringBundle::getGlobalText(key), false);
        return;
    }
    std::vector<Poker::utils::StatRow> rows;
    Poker::utils::tableFlopStatRows(statisticsTexts(), rows, holdemFamily, false, record);
    for (const Poker::utils::StatRow& row : rows) appendLine(edit, row.text, row.bold);
}

IGamePersonalStatisticsPanel* IGamePersonalStatisticsPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    Poker::gui::CPokerDialogsHolder* parent, const CStringUtf8& node)
{
    switch (kind)
    {
        case 0:
            return new CGamePersonalStatisticsPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, parent,
                                                                                       node);
        case 1:
            return new CGamePersonalStatisticsPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, parent,
                                                                                      node);
        default:
            return nullptr;
    }
}

}  // namespace Poker::forms
