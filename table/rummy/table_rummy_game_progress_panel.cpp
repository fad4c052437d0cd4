/*
 * Runs a tabbed panel whose tab contents are separate panels, created on demand and then shown or
 * hidden. Clicks, including the simulated one that opens the first tab, go through onClick, which
 * hides the old tab's panel, moves the selection, and creates the new panel if its field is still
 * null. Three raw pointers record the tab panels, and unregisterPokerDialog clears a pointer when
 * its panel goes away. The buttons are created in the constructor and get their skin, ids and
 * texts later in setupProgressControls, which has to come before openFirstTab. The tab panels have
 * to be destroyed while the derived object still exists, since that goes through the virtual
 * dialog().
 */
#include "table/rummy/table_rummy_game_progress_panel.h"

#include "base/logging/call_guarded.h"
#include "gui/poker_panel.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/rummy/rummy_panel_node.h"
#include "table/rummy/rummy_progress_rules.h"
#include "table/rummy/table_dialog_rummy.h"
#include "table/rummy/table_rummy_discarded_cards_panel.h"
#include "table/rummy/table_rummy_results_panel.h"
#include "table/rummy/table_rummy_score_board_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

Poker::gui::IPokerPanel* ITableRummyGameProgressPanel::createInstance(std::int32_t kind,
                                                                      Poker::cdm::CClientDataModel* dataModel,
                                                                      Poker::cc::INotificationFeed* notificationPump,
                                                                      ITableDialogRummy& owner)
{
    // The cast gives null when the owner's dialog is not a dialogs holder, and the panel is then
    // made with a null holder.
    auto* holder = dynamic_cast<Poker::gui::CPokerDialogsHolder*>(owner.ownerDialog());
    if (kind == 0)
        return new CTableRummyGameProgressPanelImpl<Poker::gui::CWidgetPokerPanel>(dataModel, notificationPump, holder,
                                                                                   owner);
    if (kind == 1)
        return new CTableRummyGameProgressPanelImpl<Poker::gui::CQuickPokerPanel>(dataModel, notificationPump, holder,
                                                                                  owner);
    return nullptr;
}

ITableRummyGameProgressPanel::ITableRummyGameProgressPanel(ITableDialogRummy& owner) : m_owner(owner) {}

ITableRummyGameProgressPanel::~ITableRummyGameProgressPanel()
{
    m_closeButton.reset();
    m_resultsButton.reset();
    m_discardedCardsButton.reset();
    m_scoreBoardButton.reset();
    m_tabs.clear();
}

// Each button gets this object as its event receiver, so all clicks arrive in the one onClick and
// are told apart by control id.
void ITableRummyGameProgressPanel::createControls(std::int32_t kind)
{
    m_scoreBoardButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_discardedCardsButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_resultsButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_closeButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

// Returns the address of the field rather than the panel, so that onClick can store a newly made
// panel through it. An id that is no tab, such as kCloseId, gives null.
Poker::gui::IPokerPanel** ITableRummyGameProgressPanel::tabField(std::int32_t tab)
{
    switch (tab)
    {
        case rummy::kDiscardedCardsTab:
            return &m_discardedCardsPanel;
        case rummy::kResultsTab:
            return &m_resultsPanel;
        case rummy::kScoreBoardTab:
            return &m_scoreBoardPanel;
        default:
            return nullptr;
    }
}

Poker::gui::IPokerPanel* ITableRummyGameProgressPanel::tabPanel(std::int32_t tab) const
{
    // The cast only lets this const method share the switch in tabField; the field is read and not
    // changed.
    Poker::gui::IPokerPanel** field = const_cast<ITableRummyGameProgressPanel*>(this)->tabField(tab);
    return field != nullptr ? *field : nullptr;
}

Poker::scl::IButton* ITableRummyGameProgressPanel::tabButton(std::int32_t tab) const
{
    switch (tab)
    {
        case rummy::kDiscardedCardsTab:
            return m_discardedCardsButton.get();
        case rummy::kResultsTab:
            return m_resultsButton.get();
        case rummy::kScoreBoardTab:
            return m_scoreBoardButton.get();
        default:
            return nullptr;
    }
}

void ITableRummyGameProgressPanel::setupProgressControls()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    // The dialog and window interfaces are two sides of the same object, so the window is reached
    // by a cast across.
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = self.getSkinNodeName();
    const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    // Without a helper the type falls back to a value that is neither 'V' nor 'W', so the score
    // board button is not set up.
    const std::int32_t game = helper != nullptr ? helper->tableInfo().m_gameType : 'A';
    auto button = [&](Poker::scl::IButton& control, const char* child, std::int32_t id, const char* text)
    {
        // A skin lacking the child node leaves the button as createControls made it, which is how
        // a skin can drop a tab.
        if (!loader.hasNode(node + child))
            return;
        // The id passed here is what onClick later reads back from the button's window. An empty
        // text key, used for the close button, gives an empty caption instead of a string lookup.
        loader.applyButtonProperties(form, id, node + child, 1, *text != '\0' ? self.getString(text) : CStringUtf8(),
                                     control, CStringUtf8(), true);
    };
    button(*m_discardedCardsButton, "/button-discardedcards", rummy::kDiscardedCardsTab,
           "dlg.table-rummy-discardedcards.btn");
    button(*m_resultsButton, "/button-results", rummy::kResultsTab, "dlg.table-rummy-results.btn");
    // Points rummy has no batch to score.
    if (game == 'V' || game == 'W')
        button(*m_scoreBoardButton, "/button-scoreboard", rummy::kScoreBoardTab, "dlg.table-rummy-scoreboard.btn");
    // The close button stays out of the tab group, so using it does not change which tab is
    // selected.
    button(*m_closeButton, "/button-close", kCloseId, "");
    // A skin reload keeps the group and its selection.
    if (m_tabs.isEmpty())
        m_tabs.addButtons({m_discardedCardsButton.get(), m_resultsButton.get(), m_scoreBoardButton.get()});
}

// Tries the tabs in a fixed order: discarded cards, results, score board. If the first button is
// not live but the second is, the results tab opens; if none is live, nothing is selected. Going
// through onClick gives the first tab the same selecting, creating and showing as a real click.
void ITableRummyGameProgressPanel::openFirstTab()
{
    for (Poker::scl::IButton* button : {m_discardedCardsButton.get(), m_resultsButton.get(), m_scoreBoardButton.get()})
        if (ITableDialogCommon::isLive(button))
        {
            onClick(button);
            return;
        }
}

void ITableRummyGameProgressPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded(
        "ITableRummyGameProgressPanel::onClick",
        [&]
        {
            // The id lives on the button's window, so a button without a valid window cannot be
            // told apart from the others and is ignored.
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            if (window == nullptr || !window->isValid())
                return;
            const std::int32_t id = window->controlId();
            const std::int32_t selected = m_tabs.selectedId();
            if (id == selected)
                return;
            if (id == kCloseId)
            {
                // Only hidden: a panel's hide would close it once out of sight, and the window
                // shows this one again as it was, its tab's panel with it.
                if (auto* self = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
                    self->setVisible(false);
                return;
            }
            // Going from 14001 to 14002 hides the discarded cards panel here, then selects 14002,
            // makes the results panel if its field is null, and shows it. On the very first
            // opening there is no earlier panel to hide.
            if (Poker::gui::IPokerPanel* current = tabPanel(selected))
                if (Poker::scl::IWindow* shown = current->panelWindow())
                    shown->setVisible(false);
            Poker::gui::IPokerPanel** field = tabField(id);
            if (field == nullptr)
                return;
            m_tabs.selectById(id);
            // A tab whose panel could not be made tries again on its next click.
            if (*field == nullptr)
                *field = createTab(id);
            if (*field != nullptr)
                if (Poker::scl::IWindow* shown = (*field)->panelWindow())
                    shown->setVisible(true);
        });
}

// Runs when a dialog registered with this holder goes away. Clearing the matching field keeps
// tabPanel from handing out a dead panel and destroyTabs from destroying it a second time. The
// comparison goes through panelDialog because the fields hold the panel interface and the argument
// is the dialog interface.
void ITableRummyGameProgressPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                                         std::int32_t result)
{
    Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    for (Poker::gui::IPokerPanel** panel : {&m_resultsPanel, &m_discardedCardsPanel, &m_scoreBoardPanel})
        if (*panel != nullptr && dialog != nullptr && (*panel)->panelDialog() == dialog)
            *panel = nullptr;
}

// Reached from both onClose and the destructor, so a field must not keep pointing to a panel that
// is already gone; null fields are skipped.
void ITableRummyGameProgressPanel::destroyTabs()
{
    for (Poker::gui::IPokerPanel** panel : {&m_discardedCardsPanel, &m_resultsPanel, &m_scoreBoardPanel})
        if (*panel != nullptr)
            dialog().destroyPanel(*panel);
}

template <typename B>
CTableRummyGameProgressPanelImpl<B>::CTableRummyGameProgressPanelImpl(Poker::cdm::CClientDataModel* model,
                                                                      Poker::cc::INotificationFeed* pump,
                                                                      Poker::gui::CPokerDialogsHolder* holder,
                                                                      ITableDialogRummy& owner)
    : CRummyTablePanel<B>(model, pump, holder, owner), ITableRummyGameProgressPanel(owner)
{
    // The back end's kind is passed on so that the buttons are of the same toolkit as the panel.
    createControls(B::kind());
}

template <typename B>
CTableRummyGameProgressPanelImpl<B>::~CTableRummyGameProgressPanelImpl()
{
    // This cannot move to the base destructor: destroyTabs calls dialog(), which is pure virtual
    // there and no longer has an implementation once this class's part is destroyed.
    destroyTabs();
}

template <typename B>
CStringUtf8 CTableRummyGameProgressPanelImpl<B>::getSkinNodeName() const
{
    // The cast is needed because getResLoader is not const, while the node name is asked for from
    // const code.
    auto* self = const_cast<CTableRummyGameProgressPanelImpl<B>*>(this);
    const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    // The name is worked out on each call from orientation and phone layout, so it can differ
    // after the orientation changes. The dialog id is the same string and changes with it.
    return rummyPanelNode(self->getResLoader(), CStringUtf8(), kNode, this->orientation(),
                          helper != nullptr && helper->isPhoneLayout());
}

template <typename B>
void CTableRummyGameProgressPanelImpl<B>::initDialog()
{
    B::initDialog();
    // With no valid button there is nothing to select, and the panel stays without a tab.
    if (B::isValid() && m_tabs.hasValidButton())
        openFirstTab();
}

template <typename B>
void CTableRummyGameProgressPanelImpl<B>::onClose(std::int32_t result)
{
    // The tab panels were created with this form as their parent window, so they go while it still
    // exists.
    zad::base::callGuarded("CTableRummyGameProgressPanelImpl::onClose", [&] { destroyTabs(); });
    B::onClose(result);
}

template <typename B>
Poker::gui::IPokerPanel* CTableRummyGameProgressPanelImpl<B>::createTab(std::int32_t tab)
{
    Poker::cdm::CClientDataModel* model = this->sink().dataModel();
    Poker::cc::INotificationFeed* pump = this->sink().pump();
    const std::int32_t kind = B::kind();
    // Passing this panel as the holder makes the tabs report their closing to
    // unregisterPokerDialog above.
    auto* holder = static_cast<Poker::gui::CPokerDialogsHolder*>(this);
    ITableDialogRummy* owner = &m_owner;
    // The prefix is taken when the tab is made and copied into the lambda, so the tab keeps the
    // node of that moment. The other captures are copies too, which leaves the lambda independent
    // of this call's locals.
    const CStringUtf8 prefix = getSkinNodeName();
    return this->createPanel(
        static_cast<Poker::scl::IWindow*>(this),
        [tab, kind, model, pump, holder, owner, prefix]() -> Poker::gui::IPokerPanel*
        {
            switch (tab)
            {
                case rummy::kDiscardedCardsTab:
                    return ITableRummyDiscardedCardsPanel::createInstance(kind, model, pump, holder, *owner, prefix);
                case rummy::kResultsTab:
                    return ITableRummyResultsPanel::createInstance(kind, model, pump, holder, *owner, prefix);
                case rummy::kScoreBoardTab:
                    return ITableRummyScoreBoardPanel::createInstance(kind, model, pump, holder, *owner, prefix);
                default:
                    return nullptr;
            }
        },
        true, true);
}

template class CTableRummyGameProgressPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTableRummyGameProgressPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
