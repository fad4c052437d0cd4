// The poker window's offer panels: the insurance mini and full panels and the run-it-twice panel
// the room's offers open, the insurance status panel after each drawn game state, the room's
// offer messages, and the layout reload a changed seat count asks for.

#include <algorithm>
#include <string>
#include <vector>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/v_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/insurance_offer.h"
#include "protocol/records/run_it_twice_offer.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "scl/image_list.h"
#include "scl/window.h"
#include "services/club_purchasing_service.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/insurance/insurance_full_panel.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/panels/insurance/insurance_panel_owner.h"
#include "table/panels/insurance/insurance_rules.h"
#include "table/panels/insurance/insurance_status_panel.h"
#include "table/panels/insurance/run_it_twice_panel.h"
#include "table/poker/table_dialog.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// onOfferMessage reacts only to this type and kRunItTwiceOfferType, and leaves every other message
// alone.
constexpr std::uint32_t kInsuranceOfferType = 604;
constexpr std::uint32_t kRunItTwiceOfferType = 674;
// A client index of 255 means the client has no seat. It is ruled out before the comparison with
// an offer's seat, so a watcher is never taken for the player the offer is meant for.
constexpr std::uint32_t kDialogOffersNoSeat = 255;

// Used by destroyOfferPanels to choose what to close. A listed panel that implements neither
// interface stays open.
bool isOfferPanel(Poker::gui::IPokerPanel* panel)
{
    return dynamic_cast<IInsuranceMiniPanel*>(panel) != nullptr || dynamic_cast<IRunItTwicePanel*>(panel) != nullptr;
}

// The window's parts the insurance panels reach: its back end, data model, pump, skin, card
// faces and orientation, the club's products, and the opening of the next insurance panel.
class CTableOfferPanelOwner final : public IInsurancePanelOwner
{
public:
    // Keeps a plain reference to the window. That holds because the window owns this object
    // through m_offerOwner and hands it only to its own panels.
    explicit CTableOfferPanelOwner(ITableDialog& window) : m_window(window) {}

    // Gives -1 when the table object is not a window.
    std::int32_t insuranceWindowKind() const override
    {
        const auto* window = dynamic_cast<const Poker::scl::IWindow*>(&m_window);
        return window != nullptr ? window->kind() : -1;
    }
    Poker::cdm::CClientDataModel* insuranceDataModel() override
    {
        Poker::gui::IPokerDialog* dialog = m_window.pokerDialog();
        return dialog != nullptr ? dialog->sink().dataModel() : nullptr;
    }
    Poker::cc::INotificationFeed* insuranceNotificationFeed() override
    {
        Poker::gui::IPokerDialog* dialog = m_window.pokerDialog();
        return dialog != nullptr ? dialog->sink().pump() : nullptr;
    }
    Poker::gui::CPokerDialogsHolder* insuranceDialogsHolder() override
    {
        // The table window keeps its panels: a closing panel leaves its list.
        return dynamic_cast<ITableDialogCommon*>(&m_window);
    }
    Poker::gui::CGameDataHelperBase* gameDataHelper() override { return m_window.gameDataHelper(); }
    // Returns a reference, so a poker dialog must exist. The methods that open offer panels check
    // pokerDialog() before they hand this owner to a panel.
    Poker::gui::CResLoader& tableResLoader() override { return m_window.pokerDialog()->getResLoader(); }
    CStringBundleHolder& tableSkinStrings() override { return m_window.pokerDialog()->getSkinStrings(); }
    const Poker::scl::CImageList& tableCardImages() override
    {
        // Static because a reference is returned: a local empty list would be gone by the time the
        // panel read it.
        static const Poker::scl::CImageList none;
        const Poker::gui::CTableGraphicsDataBase* drawing = m_window.tableGraphicsData();
        return drawing != nullptr ? drawing->smallFaces : none;
    }
    std::int32_t tableLayoutOrientation() const override
    {
        const auto* form = dynamic_cast<const Poker::scl::IForm*>(&m_window);
        return form != nullptr ? form->orientation() : 0;
    }
    std::vector<std::shared_ptr<Poker::cc::CClubPurchasingProduct>> clubProductsOf(const CStringUtf8& kindLetter) override
    {
        const Poker::cc::CClubPurchasingService* service = m_window.clubPurchasingService();
        if (service == nullptr)
            return {};
        return service->getProductsOf(kindLetter);
    }
    // Lets an open panel ask for the next one, such as the full panel from the mini one, carrying
    // over the selection already made.
    bool showInsuranceOffer(const Poker::CInsuranceOffer& offer, bool full,
                            const CInsuranceSelection& selection) override
    {
        return m_window.showInsuranceOffer(offer, full, selection);
    }

private:
    ITableDialog& m_window;
};

// The panel the factory made, shown and listed with the window's open panels; null when the
// framework could not build it.
Poker::gui::IPokerPanel* openListedPanel(ITableDialogCommon& common, Poker::gui::IPokerDialog& dialog,
                                         const Poker::gui::IPokerDialog::PanelFactory& factory)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    if (window == nullptr)
        return nullptr;
    Poker::gui::IPokerPanel* panel = dialog.createPanel(window, factory, false, false);
    if (panel == nullptr)
        return nullptr;
    // Listed before it is shown, so that code running during showPanel already finds the panel
    // among the window's open ones.
    common.m_panels.push_back(panel);
    panel->showPanel();
    return panel;
}

// Without a helper the ordinary, non-phone layout is assumed.
bool isPhone(const Poker::gui::CGameDataHelperBase* helper)
{
    return helper != nullptr && helper->isPhoneLayout();
}

}  // namespace

// Built at the first request and then shared by all the insurance and run-it-twice panels of this
// window, so the reference stays good as long as the window keeps it.
IInsurancePanelOwner& ITableDialog::offerPanelOwner()
{
    if (m_offerOwner == nullptr)
        m_offerOwner = std::make_unique<CTableOfferPanelOwner>(*this);
    return *m_offerOwner;
}

// Opens the mini or the full panel and returns true only if one was really opened. onOfferMessage
// relies on false to answer in the player's place, so each failure must be reported that way.
bool ITableDialog::showInsuranceOffer(const Poker::CInsuranceOffer& offer, bool full,
                                      const CInsuranceSelection& selection)
{
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    Poker::gui::IPokerDialog* dialog = pokerDialog();
    Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    if (common == nullptr || dialog == nullptr || helper == nullptr)
        return false;
    // The mini panel being replaced leaves the list (it closes itself).
    std::vector<Poker::gui::IPokerPanel*>& panels = common->m_panels;
    // The old mini panel is only taken off the list, not destroyed here. This happens before the
    // skin is checked, so it is off the list even when no new panel can be opened.
    const auto mini = std::find_if(panels.begin(), panels.end(), [](Poker::gui::IPokerPanel* panel)
                                   { return dynamic_cast<IInsuranceMiniPanel*>(panel) != nullptr; });
    if (mini != panels.end())
        panels.erase(mini);

    const Poker::CClientGameStateBase* state = currentGameState();
    // True when the offer is for the client's own seat: client index 3 and offer seat 3 match,
    // while 255 never does.
    const bool own = state != nullptr && state->clientIdx != kDialogOffersNoSeat && offer.m_favSeatIdx == state->clientIdx;
    Poker::gui::CResLoader& loader = dialog->getResLoader();
    IInsurancePanelOwner& owner = offerPanelOwner();
    const std::int32_t orientation = owner.tableLayoutOrientation();
    const bool phone = isPhone(helper);
    // The mini panel is used only for the client's own offer, when full was not asked for and the
    // skin has a mini node. An offer to another seat gets the full panel, and so does an own offer
    // under a skin without the mini node.
    const bool useFull =
        !own || full || !loader.hasNode(IInsuranceMiniPanel::nodeName(loader, "mini", orientation, phone));
    // Checks the node of the kind just chosen. A mini choice has already passed this test, so in
    // practice it fails when the full node is missing.
    if (!loader.hasNode(IInsuranceMiniPanel::nodeName(loader, useFull ? "full" : "mini", orientation, phone)))
    {
        const std::string text = "no skin node for the insurance panel of table " +
                                 std::to_string(helper->tableInfo().m_id);
        ITableDialogCommon::tableImplLogger().log(zad::base::logging::kLevelWarn, text.c_str());
        return false;
    }
    return openListedPanel(*common, *dialog,
                           [&]() -> Poker::gui::IPokerPanel*
                           {
                               // The factory returns the panel's own interface, so it is cast
                               // across to the general panel type that openListedPanel can list
                               // and show.
                               if (useFull)
                                   return dynamic_cast<Poker::gui::IPokerPanel*>(
                                       IInsuranceFullPanel::createInstance(&owner, offer, selection));
                               return dynamic_cast<Poker::gui::IPokerPanel*>(
                                   IInsuranceMiniPanel::createInstance(&owner, offer, selection));
                           }) != nullptr;
}

// A new offer replaces an open run-it-twice panel, whereas a second insurance offer only restarts
// the countdown of an open mini panel. False means no panel is open for this offer.
bool ITableDialog::showRunItTwiceOffer(const Poker::CRunItTwiceOffer& offer)
{
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    Poker::gui::IPokerDialog* dialog = pokerDialog();
    if (common == nullptr || dialog == nullptr || gameDataHelper() == nullptr)
        return false;
    std::vector<Poker::gui::IPokerPanel*>& panels = common->m_panels;
    const auto open = std::find_if(panels.begin(), panels.end(), [](Poker::gui::IPokerPanel* panel)
                                   { return dynamic_cast<IRunItTwicePanel*>(panel) != nullptr; });
    if (open != panels.end())
    {
        // The pointer is copied first because erase invalidates the iterator. Taking the panel off
        // the list before destroying it means the list never holds a destroyed panel.
        Poker::gui::IPokerPanel* previous = *open;
        panels.erase(open);
        dialog->destroyPanel(previous);
    }
    Poker::gui::CResLoader& loader = dialog->getResLoader();
    IInsurancePanelOwner& owner = offerPanelOwner();
    // The earlier panel is already gone at this point, so a skin without the node leaves no panel
    // and the caller refuses the offer.
    if (!loader.hasNode(IRunItTwicePanel::nodeName(loader, owner.tableLayoutOrientation(), isPhone(gameDataHelper()))))
        return false;
    return openListedPanel(*common, *dialog,
                           [&]() -> Poker::gui::IPokerPanel* {
                               return dynamic_cast<Poker::gui::IPokerPanel*>(
                                   IRunItTwicePanel::createInstance(&owner, offer));
                           }) != nullptr;
}

// Returns true when the message was an offer for this table and has been dealt with, whether by a
// panel, a restarted countdown or an automatic answer. Other types and other tables give false and
// change nothing.
bool ITableDialog::onOfferMessage(const Poker::CMessage& message)
{
    const std::uint32_t type = message.type();
    // Tested before any field is read, because only offer messages are expected to carry the table
    // id and the offer.
    if (type != kInsuranceOfferType && type != kRunItTwiceOfferType)
        return false;
    Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    auto* form = dynamic_cast<Poker::scl::IForm*>(this);
    auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(this);
    if (helper == nullptr || common == nullptr || form == nullptr || base == nullptr ||
        message.uintHolder("tableId").value() != helper->tableInfo().m_id)
        return false;
    if (type == kRunItTwiceOfferType)
    {
        const Poker::CRunItTwiceOffer& offer = message.holderAs<Poker::CSelfHolder<Poker::CRunItTwiceOffer>>("offer").value();
        // If no panel could be opened, the refusal is sent at once, so that the room does not wait
        // for an answer the player has no way to give.
        if (showRunItTwiceOffer(offer))
            form->bringToFront(true);
        else
            sendPlayerCommand(IRunItTwicePanel::kRefuseCommand);
        base->moveToNextStep(false);
        return true;
    }
    const Poker::CInsuranceOffer& offer = message.holderAs<Poker::CSelfHolder<Poker::CInsuranceOffer>>("offer").value();
    for (Poker::gui::IPokerPanel* panel : common->m_panels)
    {
        if (auto* mini = dynamic_cast<IInsuranceMiniPanel*>(panel))
        {
            // Another offer while the panel is open: only its countdown starts again.
            mini->updateTimeout(offer.m_timeout);
            // Leaves without raising the window or moving to the next step, as no new panel was
            // opened.
            return true;
        }
    }
    if (showInsuranceOffer(offer, false, CInsuranceSelection{}))
    {
        form->bringToFront(true);
    }
    else
    {
        // Without a panel the client's own offer is passed at once: the hand must go on.
        const Poker::CClientGameStateBase* state = currentGameState();
        Poker::cdm::CClientDataModel* model = helper->dataModel();
        // Only the player the offer is for may answer it. When the offer belongs to another seat,
        // or the client has no seat, nothing is sent.
        if (state != nullptr && model != nullptr && state->clientIdx != kDialogOffersNoSeat &&
            offer.m_favSeatIdx == state->clientIdx)
        {
            // A negative out is no card: it is not sent back as a huge unsigned code.
            std::vector<std::uint32_t> outs;
            // Outs of 12, -1 and 30 are sent as 12 and 30. Cast to unsigned, the -1 would become
            // 4294967295.
            for (std::int32_t code : offer.m_outs)
                if (code >= 0)
                    outs.push_back(static_cast<std::uint32_t>(code));
            model->requestInsuranceDecision(helper->tableInfo().m_id, offer.m_potIdx, 0, 0, outs,
                                            static_cast<Poker::cc::IQueuedNotificationSink*>(pokerDialog()));
        }
    }
    // Reached with or without a panel, so that the table's queue of steps goes on after the offer
    // in both cases.
    base->moveToNextStep(false);
    return true;
}

// Builds the status panel from the same owner object the offer panels use, and returns null when
// the window lacks a dialog or helper. The panel is neither shown nor added to m_panels here.
Poker::gui::IPokerPanel* ITableDialog::createInsuranceStatusPanel()
{
    Poker::gui::IPokerDialog* dialog = pokerDialog();
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(this);
    if (dialog == nullptr || window == nullptr || gameDataHelper() == nullptr)
        return nullptr;
    IInsurancePanelOwner& owner = offerPanelOwner();
    IInsuranceStatusPanel* made = IInsuranceStatusPanel::createInstance(
        window->kind(), owner.insuranceDataModel(), owner.insuranceNotificationFeed(), owner.insuranceDialogsHolder(),
        gameDataHelper(), owner.tableLayoutOrientation());
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
    // An object that is not a general panel cannot be returned, so it is deleted here or it would
    // leak. Deleting null does nothing, which covers a failed creation.
    if (panel == nullptr)
        delete made;
    return panel;
}

void ITableDialog::updateInsuranceStatus()
{
    Poker::gui::IPokerPanel* open = insuranceStatusPanel;
    // The stored pointer may outlive its panel, so it is checked before the dynamic_cast, which
    // would read the object.
    if (open == nullptr || !Poker::gui::IPokerPanel::isAlive(open))
        return;
    auto* panel = dynamic_cast<IInsuranceStatusPanel*>(open);
    const auto* state = dynamic_cast<const Poker::CClientGameState*>(currentGameState());
    if (panel == nullptr || state == nullptr)
        return;
    // The full qualification is needed: inside the class the plain name finds this member, which
    // takes no arguments and hides the free function.
    Poker::forms::updateInsuranceStatus(*panel, *state, tableFlags());
}

bool ITableDialog::needsOtherLayout() const
{
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::gui::CTableGraphicsDataBase* drawing = tableGraphicsData();
    // Compares the seats in the state with those the current drawing was made for, such as 6
    // against 9. With either one missing there is nothing to compare, and the layout is kept.
    return state != nullptr && drawing != nullptr && static_cast<std::int64_t>(state->seats.size()) != drawing->seatCount();
}

void ITableDialog::checkLayoutChange()
{
    Poker::gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr || !needsOtherLayout())
        return;
    // The reload is posted, not called directly, so that it does not replace the layout while the
    // current call is still working with it.
    dialog->postDeferredCall([dialog] { dialog->onSkinReload(); }, true);
}

// Closes the offer panels in three steps: collect them, take them off the list, then destroy them.
// Walking a separate copy keeps the loop valid even if destroying a panel changes m_panels.
void ITableDialog::destroyOfferPanels()
{
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    Poker::gui::IPokerDialog* dialog = pokerDialog();
    if (common == nullptr || dialog == nullptr)
        return;
    std::vector<Poker::gui::IPokerPanel*> offers;
    for (Poker::gui::IPokerPanel* panel : common->m_panels)
        if (isOfferPanel(panel))
            offers.push_back(panel);
    // The remaining panels keep their order.
    common->m_panels.erase(std::remove_if(common->m_panels.begin(), common->m_panels.end(), isOfferPanel),
                           common->m_panels.end());
    // Checked again for each panel, since destroying an earlier one may have taken this one with
    // it.
    for (Poker::gui::IPokerPanel* panel : offers)
        if (Poker::gui::IPokerPanel::isAlive(panel))
            dialog->destroyPanel(panel);
}

}  // namespace Poker::forms
