/*
 * Keeps the comment label and the four hosted panels in step with one tournament's record. Opening
 * the tab and a change of this tournament run the same two steps: updateComment, then
 * updateInfoPanels. That order matters, because updateComment settles commentAtTop and
 * positionInfoPanel reads it to pick the skin node for each panel. The hosted panels are held as
 * plain pointers, which the template has destroyInfoPanels release before the base class handles
 * the close.
 */
#include "tournaments/lobby/tournament_lobby_status_panel.h"

#include <exception>

#include "app/ui_idiom.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/control.h"
#include "scl/form.h"
#include "services/notification_sink.h"
#include "tournaments/lobby/prize_level_rows.h"
#include "tournaments/lobby/tournament_lobby_info_hosting.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

ITournamentLobbyStatusPanel* ITournamentLobbyStatusPanel::createInstance(std::int32_t kind,
                                                                         Poker::cdm::CClientDataModel* model,
                                                                         Poker::cc::INotificationFeed* pump,
                                                                         std::uint32_t tournamentId,
                                                                         const CStringUtf8& nodeName)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbyStatusPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump,
                                                                                      tournamentId, nodeName);
        case 1:
            return new CTournamentLobbyStatusPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump,
                                                                                     tournamentId, nodeName);
        default:
            return nullptr;
    }
}

ITournamentLobbyStatusPanel::ITournamentLobbyStatusPanel(std::uint32_t id, const CStringUtf8& node)
    : tournamentId(id), nodeName(node)
{
}

ITournamentLobbyStatusPanel::~ITournamentLobbyStatusPanel() = default;

CStringUtf8 ITournamentLobbyStatusPanel::statusNodeName() const
{
    if (!nodeName.empty())
        return nodeName;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/tournamentstatuspanel_xphone")
                                     : CStringUtf8("/tournamentstatuspanel");
}

// With this empty text updateComment hides the label and commentAtTop stays false; an override
// that returns text brings both the label and the at-top form into play.
CStringUtf8 ITournamentLobbyStatusPanel::tournamentComment(const Poker::CTournamentInfoEx&) const
{
    return CStringUtf8();
}

std::int32_t ITournamentLobbyStatusPanel::backEndKind()
{
    // Hosted panels are built for the same back end as the tab's own window.
    return static_cast<std::int32_t>(window().kind());
}

void ITournamentLobbyStatusPanel::initStatus()
{
    updateComment();
    updateInfoPanels(true);
}

void ITournamentLobbyStatusPanel::handleStatusNotification(const Poker::cdm::CNotification& notification)
{
    // Changes of other tournaments arrive here too and are dropped by their object id.
    if (notification.type() != kTournamentChanged || notification.objectId() != tournamentId)
        return;
    updateComment();
    updateInfoPanels(true);
}

void ITournamentLobbyStatusPanel::updateComment()
{
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    // Without a model a default record stands in, so the steps below need no separate case.
    const Poker::CTournamentInfoEx record =
        model != nullptr ? model->tournaments().getTournamentInfo(tournamentId) : Poker::CTournamentInfoEx();
    const CStringUtf8 comment = tournamentComment(record);
    const bool atTop = !comment.empty() && record.m_state == 'A';
    // The same object seen through its window interface; commentLabel keeps the ownership. An
    // empty commentLabel gives null here, and the method ends.
    auto* label = dynamic_cast<Poker::scl::IWindow*>(commentLabel.get());
    if (label == nullptr)
        return;
    // The label is laid out only when it has no window or its form changes. A commented tournament
    // going from 'A' to 'G' turns atTop from true to false and gets a new layout; the next change
    // within 'G' only renews text and tip.
    if (!label->isValid() || atTop != commentAtTop)
    {
        // Only the window goes; the label object stays and is set up again from the other node.
        if (label->isValid())
            label->destroyWindow();
        Poker::gui::CResLoader& loader = dialog().getResLoader();
        const CStringUtf8 node = statusNodeName() + (atTop ? "/lblinfotourncomment[atTop=true]"
                                                           : "/lblinfotourncomment[atTop=false]");
        const bool unscaled = !loader.needsScaling();
        try
        {
            // For a loader that needs no scaling, the setup is bracketed by updateScreenSizes
            // before and relayout after.
            if (unscaled)
                dialog().updateScreenSizes(&window());
            Poker::scl::IStatic* shown = commentLabel.get();
            loader.setupStatic(&window(), -1, node, 0, CStringUtf8(), shown);
            if (unscaled)
                dialog().relayout(&window());
        }
        catch (const std::exception& error)
        {
            // The closing half of the bracket runs on failure too. The exception ends here, so the
            // callers still go on to the hosted panels.
            if (unscaled)
                dialog().relayout(&window());
            if (auto* form = dynamic_cast<Poker::scl::IForm*>(&window()))
                form->showErrorAsync(CStringBundle::getGlobalText(CStringUtf8(error.what())), "Vantor Poker",
                                     nullptr);
        }
        // Recorded after a failed setup as well, so the panels follow the new form. If the label
        // was left without a window, the next update tries again through the isValid test.
        commentAtTop = atTop;
    }
    if (!label->isValid())
        return;
    // The comment is the server's text: drawn as it stands, never as markup.
    commentLabel->setPlainTextOnly(true);
    label->setText(tournamentCommentText(comment));
    // Without a comment its strip would stand empty across the panel.
    label->setVisible(!comment.empty());
    // The tip takes its text as plain text and escapes it itself: the comment goes in as it is.
    if (auto* control = dynamic_cast<Poker::scl::IControl*>(commentLabel.get()))
        control->setToolTip(comment);
}

void ITournamentLobbyStatusPanel::updateInfoPanels(bool updateSizes)
{
    updateInfoPanel(prizePoolPanel, "/prize-pool-info-panel", "prize-pool-info-panel-pos", updateSizes);
    updateInfoPanel(entriesPanel, "/entries-info-panel", "entries-info-panel-pos", updateSizes);
    updateInfoPanel(levelPanel, "/level-info-panel", "level-info-panel-pos", updateSizes);
    updateInfoPanel(stacksPanel, "/stacks-info-panel", "stacks-info-panel-pos", updateSizes);
}

void ITournamentLobbyStatusPanel::updateInfoPanel(Poker::gui::IPokerPanel*& panel, const char* name,
                                                  const char* positionName, bool updateSizes)
{
    InfoPanelMaker make;
    // The reference is compared by address to tell which member was passed; the pointer values
    // would not do, as all four start out null. Anything but the first three gets the stacks
    // maker, so pass only these members, not a local copy.
    if (&panel == &prizePoolPanel)
        make = prizePoolInfoPanelMaker(dialog(), tournamentId);
    else if (&panel == &entriesPanel)
        make = entriesInfoPanelMaker(dialog(), tournamentId);
    else if (&panel == &levelPanel)
        make = levelInfoPanelMaker(dialog(), tournamentId);
    else
        make = stacksInfoPanelMaker(dialog(), tournamentId);
    rebuildInfoPanel(dialog(), window(), backEndKind(), tournamentId, panel, name, make, updateSizes);
    // The rebuild can leave no panel, and then there is nothing to place or show.
    if (panel == nullptr)
        return;
    // Repeated on every update, even for a panel that was kept, because commentAtTop may have
    // changed since it was last placed.
    positionInfoPanel(positionName, panel);
    showInfoPanel(panel);
}

void ITournamentLobbyStatusPanel::positionInfoPanel(const char* positionName, Poker::gui::IPokerPanel* panel)
{
    moveInfoPanelTo(dialog(), window(), atTopPositionNode(statusNodeName(), positionName, commentAtTop),
                    panel);
}

void ITournamentLobbyStatusPanel::destroyInfoPanels()
{
    // The loop runs over the addresses of the members, so the reset below reaches the members
    // themselves and a second call finds nothing left to destroy.
    for (Poker::gui::IPokerPanel** panel : {&prizePoolPanel, &entriesPanel, &levelPanel, &stacksPanel})
    {
        if (*panel != nullptr)
            dialog().destroyPanel(*panel);
        *panel = nullptr;
    }
}

}  // namespace Poker::forms
