/*
 * Creates the personal statistics dialog on one of two window toolkits. The Qt Widgets version is
 * built first because its resource loader and node name are needed to look up the window kind;
 * only kind 1 replaces it with Qt Quick.
 */
#include "table/dialogs/game_personal_statistics_dialog.h"

#include "gui/poker_dialog.h"

namespace Poker::forms
{

namespace
{

// The desktop client draws its dialogs with Qt Widgets unless a node asks for Qt Quick.
constexpr std::int32_t kDefaultWindowKind = 0;

}  // namespace

IGamePersonalStatisticsDialog::~IGamePersonalStatisticsDialog() = default;

IGamePersonalStatisticsDialog* IGamePersonalStatisticsDialog::createInstance(
    Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    Poker::gui::CPokerDialogsHolder* parent, const zad::base::CStringUtf8& node)
{
    auto widgets = std::make_unique<CGamePersonalStatisticsDialogImpl<Poker::gui::CWidgetPokerDialog>>(
        model, pump, parent, node);
    const std::int32_t kind =
        Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), kDefaultWindowKind);
    if (kind != 1)
        return widgets.release();
    // Destroyed before the replacement is built, so the two versions do not exist together.
    widgets.reset();
    return new CGamePersonalStatisticsDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, parent, node);
}

}  // namespace Poker::forms
