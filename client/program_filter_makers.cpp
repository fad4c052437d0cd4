#include "client/program_filter_makers.h"

#include <QtGlobal>

#include <memory>
#include <utility>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "gui/poker_dialog.h"
#include "lobby/filters/chinese_tables_filter_panel.h"
#include "lobby/filters/rapid_table_filter_panel.h"
#include "lobby/filters/sit_and_go_view_filter_skinnable_dialog.h"
#include "lobby/filters/tables_view_filter_skinnable_dialog.h"
#include "lobby/filters/tournaments_view_filter_panel.h"
#include "lobby/filters/tournaments_view_filter_skinnable_dialog.h"
#include "lobby/lobby_panel_factories.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::main
{

namespace
{

using Factories = Poker::forms::CLobbyPanelFactories;

Poker::cc::INotificationFeed* programPump()
{
    auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    return app != nullptr ? app->notificationPump() : nullptr;
}

// A view-filter dialog as the lobby runs it: once, modally over its form, then deleted.
class CViewFilterDialogRun : public Poker::forms::IViewFilterDialog
{
public:
    explicit CViewFilterDialogRun(std::unique_ptr<Poker::forms::CViewFilterSkinnableDialogBase> dialog)
        : m_dialog(std::move(dialog))
    {
    }

    std::int32_t runModal(Poker::scl::IForm* owner) override { return m_dialog->runModal(owner, true); }
    bool showRegistering() const override
    {
        const Poker::forms::CTournamentsViewFilterPanel* panel = m_dialog->filtersPanel();
        return panel != nullptr && panel->isShowRegisteringChecked();
    }
    bool hidePlayMoney() const override
    {
        const Poker::forms::CTournamentsViewFilterPanel* panel = m_dialog->filtersPanel();
        return panel != nullptr && panel->isHidePlayMoneyChecked();
    }

private:
    std::unique_ptr<Poker::forms::CViewFilterSkinnableDialogBase> m_dialog;
};

Factories::ViewFilterDialog wrap(std::unique_ptr<Poker::forms::CViewFilterSkinnableDialogBase> dialog)
{
    return std::make_unique<CViewFilterDialogRun>(std::move(dialog));
}

// A filter of another kind than the dialog edits is the lobby's fault: nothing is shown.
template <typename Kind>
Kind* filterOf(Poker::utils::TTFilter* filter, const char* dialog)
{
    auto* kind = dynamic_cast<Kind*>(filter);
    if (kind == nullptr)
        qWarning("The %s view filter got no filter of its kind; nothing is shown", dialog);
    return kind;
}

}  // namespace

void addFilterMakers(Factories& factories)
{
    factories.chineseTablesFilter = [](Factories::Model model, Factories::Pump pump,
                                       Factories::FilterChanged onFilterChanged) {
        return Factories::Panel(new Poker::forms::CChineseTablesFilterPanel(model, pump, std::move(onFilterChanged)));
    };
    factories.rapidTableFilter = [](Factories::Model model, Factories::Pump pump,
                                    Factories::FilterChanged onFilterChanged) {
        return Factories::Panel(new Poker::forms::CRapidTableFilterPanel(model, pump, std::move(onFilterChanged)));
    };
    factories.tablesViewFilter = [](Factories::Model model, Factories::Holder, Poker::utils::TTFilter* filter,
                                    std::int32_t gameType) -> Factories::ViewFilterDialog {
        auto* tables = filterOf<Poker::utils::TTFilterTables>(filter, "tables");
        if (tables == nullptr)
            return nullptr;
        return wrap(std::make_unique<Poker::forms::CTablesViewFilterSkinnableDialog>(model, programPump(), tables,
                                                                                     gameType));
    };
    factories.tournamentsViewFilter = [](Factories::Model model, Factories::Holder,
                                         Poker::utils::TTFilter* filter) -> Factories::ViewFilterDialog {
        auto* tournaments = filterOf<Poker::utils::TTFilterTournaments>(filter, "tournaments");
        if (tournaments == nullptr)
            return nullptr;
        return wrap(
            std::make_unique<Poker::forms::CTournamentsViewFilterSkinnableDialog>(model, programPump(), tournaments));
    };
    factories.sitAndGoViewFilter = [](Factories::Model model, Factories::Holder, bool myTournaments,
                                      Poker::utils::TTFilter* filter) -> Factories::ViewFilterDialog {
        auto* tournaments = filterOf<Poker::utils::TTFilterTournaments>(filter, "Sit&Go");
        if (tournaments == nullptr)
            return nullptr;
        return wrap(std::make_unique<Poker::forms::CSitAndGoViewFilterSkinnableDialog>(model, programPump(),
                                                                                      myTournaments, tournaments));
    };
}

}  // namespace Poker::main
