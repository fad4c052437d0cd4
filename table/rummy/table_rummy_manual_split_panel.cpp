/*
 * Lets a player accept or refuse a proposed prize split and shows how each listed player has
 * answered. fillRows turns the game state into rows and decides whether the two answer buttons are
 * enabled; the list callbacks then read those rows. A click sends a game command through the data
 * model and disables the buttons, and the next game event for this table leads back to fillRows.
 * When the table leaves the results state, the panel asks to be closed. Skin and texts come from
 * the dialog that holds the panel, if there is one.
 */
#include "table/rummy/table_rummy_manual_split_panel.h"

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/rummy/rummy_panel_node.h"
#include "table/rummy/rummy_table_rules.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Combines the liveness test and the window lookup, so callers have a single pointer to check
// before they use a control.
Poker::scl::IWindow* manualSplitPanelLiveWindow(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) ? ITableDialogCommon::windowOf(control) : nullptr;
}

// Null covers three cases alike: no helper, no state yet, and a state that is not a rummy state.
const Poker::CRummyClientGameState* rummyStateOf(const Poker::gui::CGameDataHelperRummy* helper)
{
    return helper != nullptr ? dynamic_cast<const Poker::CRummyClientGameState*>(helper->gameState().get()) : nullptr;
}

// The dialog whose skin and texts the panel takes: the results panel that holds it.
Poker::gui::IPokerDialog* skinSourceOf(Poker::gui::CPokerDialogsHolder* holder)
{
    // A null holder, or a holder that is not itself a dialog, gives null, and the callers then
    // fall back to the back end's own resources.
    return dynamic_cast<Poker::gui::IPokerDialog*>(holder);
}

}  // namespace

Poker::gui::IPokerPanel* ITableRummyManualSplitPanel::createInstance(std::int32_t kind,
                                                                     Poker::cdm::CClientDataModel* dataModel,
                                                                     Poker::cc::INotificationFeed* notificationPump,
                                                                     std::int32_t orientation,
                                                                     Poker::gui::CGameDataHelperRummy* gameData,
                                                                     Poker::gui::CPokerDialogsHolder* dialogsHolder)
{
    Poker::gui::IPokerPanel* panel = nullptr;
    if (kind == 0)
        panel = new CTableRummyManualSplitPanelImpl<Poker::gui::CWidgetPokerPanel>(dataModel, notificationPump,
                                                                                   dialogsHolder, gameData);
    else if (kind == 1)
        panel = new CTableRummyManualSplitPanelImpl<Poker::gui::CQuickPokerPanel>(dataModel, notificationPump,
                                                                                  dialogsHolder, gameData);
    // The orientation is set here, after construction, because the constructors do not take it.
    // The skin node name depends on it, so it has to be in place before the skin is applied. An
    // unknown kind leaves the pointer null and skips this.
    if (panel != nullptr)
        if (Poker::scl::IForm* form = panel->panelForm())
            form->setOrientation(orientation);
    return panel;
}

ITableRummyManualSplitPanel::ITableRummyManualSplitPanel(Poker::gui::CGameDataHelperRummy* gameData)
    : m_gameData(gameData)
{
}

// The controls were given this object as their event receiver, so they are released here while its
// members still exist.
ITableRummyManualSplitPanel::~ITableRummyManualSplitPanel()
{
    m_statusImages.clear();
    m_closeButton.reset();
    m_noButton.reset();
    m_yesButton.reset();
    m_helpText.reset();
    m_listView.reset();
}

void ITableRummyManualSplitPanel::createControls(std::int32_t kind)
{
    m_listView.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
    // The help text gets no event receiver, unlike the list and the buttons, since nothing here
    // reacts to it.
    m_helpText.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_yesButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_noButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_closeButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

// The phone layout is used only if the game data says so; without game data the ordinary layout is
// assumed.
CStringUtf8 ITableRummyManualSplitPanel::skinNodeFor(const Poker::gui::CResLoader& loader, std::int32_t orientation) const
{
    return rummyPanelNode(loader, CStringUtf8(), kNode, orientation, m_gameData != nullptr && m_gameData->isPhoneLayout());
}

void ITableRummyManualSplitPanel::setupSplitControls()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = self.getSkinNodeName();
    Poker::scl::ITouchedListView* list = m_listView.get();
    loader.setupTouchedListView(form, -1, node + "/list-view", 0, list);
    // Emptied before loading, so that setting up again does not keep pictures from an earlier
    // skin. If nothing is loaded, fillCell leaves the status cell without an image.
    m_statusImages.clear();
    loader.loadImageMatrix(node + "/list-view", m_statusImages, "status-imgm");
    loader.applyStaticProperties(form, -1, node + "/st-help", 0,
                                 self.getString("dlg.table-rummy-manual-split.st-help"), *m_helpText);
    // The three ids given to the buttons are the ones onClick compares with, so both places have
    // to change together.
    loader.applyButtonProperties(form, kYesId, node + "/btn-yes", 0, self.getString("common-string.button.yes"),
                                 *m_yesButton, CStringUtf8(), true);
    loader.applyButtonProperties(form, kNoId, node + "/btn-no", 0, self.getString("common-string.button.no"),
                                 *m_noButton, CStringUtf8(), true);
    loader.applyButtonProperties(form, kCloseId, node + "/btn-close", 0,
                                 self.getString("common-string.button.close"), *m_closeButton, CStringUtf8(), true);
}

// Rebuilds everything from the current state, so it can be called for each new state. The buttons
// are decided afresh as well: sendAnswer disables them, and if the following state does not yet
// show the player's own answer, they are enabled again here.
void ITableRummyManualSplitPanel::fillRows()
{
    m_rows.clear();
    bool ownAnswered = false;
    if (const Poker::CRummyClientGameState* state = rummyStateOf(m_gameData))
        m_rows = rummy::splitRowsOf(*state, &ownAnswered);
    for (Poker::scl::IButton* button : {m_yesButton.get(), m_noButton.get()})
        if (Poker::scl::IWindow* window = manualSplitPanelLiveWindow(button))
            window->setEnabled(!ownAnswered);
    // The rows are replaced even when the list is not live; only the redraw is left out.
    if (manualSplitPanelLiveWindow(m_listView.get()) != nullptr)
        m_listView->refresh();
}

std::int32_t ITableRummyManualSplitPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    (void)list;
    return static_cast<std::int32_t>(m_rows.size());
}

void ITableRummyManualSplitPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                                           bool selected, Poker::scl::CTouchedListViewCellData& data)
{
    (void)list;
    (void)subCell;
    (void)selected;
    zad::base::callGuarded(
        "ITableRummyManualSplitPanel::fillCell",
        [&]
        {
            // An index outside the rows, for example 2 when there are two rows, leaves the cell as
            // the list passed it in.
            if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
                return;
            const rummy::CSplitRow& entry = m_rows[static_cast<std::size_t>(row)];
            // The money type decides how the prize is formatted; a fixed type stands in when there
            // is no game data.
            const std::int32_t money = m_gameData != nullptr ? m_gameData->tableInfo().m_moneyType : 'P';
            // The skin decides which items a cell has, so they are matched by name and an item
            // with another name is left alone.
            for (Poker::scl::CTouchedListViewCellItem& item : data.items)
            {
                // The status image appears only for players who have answered: index 1 for
                // accepted, 0 for refused. Index 1 exists only when the matrix has at least two
                // rows, hence the test for more than one. A player who has not answered gets no
                // image, which keeps waiting distinct from refusing.
                if (item.name == CStringUtf8("name"))
                    item.text = entry.name;
                else if (item.name == CStringUtf8("prize"))
                    item.text = Poker::utils::formatAmountInCurrentCurrency(entry.prize, money, true, true, false);
                else if (item.name == CStringUtf8("status") && m_statusImages.rows() > 1 && entry.answered)
                    item.image = m_statusImages.at(0, entry.accepted ? 1 : 0);
            }
        });
}

void ITableRummyManualSplitPanel::fillHeaderCell(Poker::scl::ITouchedListView* list, std::int32_t column,
                                                 Poker::scl::CTouchedListViewHeaderCellData& data)
{
    (void)list;
    (void)column;
    zad::base::callGuarded("ITableRummyManualSplitPanel::fillHeaderCell",
                           [&]
                           {
                               // The text key is built from the item's name, so an item called
                               // "prize" takes "dlg.table-rummy-manual-split.list-hdr.prize". A
                               // new column in the skin therefore needs a string under its own
                               // name.
                               for (Poker::scl::CTouchedListViewCellItem& item : data.items)
                                   item.text = dialog().getString(
                                       CStringUtf8("dlg.table-rummy-manual-split.list-hdr.") + item.name);
                           });
}

void ITableRummyManualSplitPanel::sendAnswer(std::int32_t command)
{
    Poker::cdm::CClientDataModel* model = m_gameData != nullptr ? m_gameData->dataModel() : nullptr;
    // Leaving here also skips the disabling below, so the buttons do not look answered when
    // nothing was sent.
    if (model == nullptr)
        return;
    // The command is addressed by table id and the player's entry index, and this dialog is passed
    // along as the requester.
    model->requestPlayerGameCommand(m_gameData->tableInfo().m_id, m_gameData->playerEntryIdx(), command,
                                    static_cast<Poker::gui::IPokerDialog*>(&dialog()));
    // One answer per offer: the buttons wait for the server's next state.
    for (Poker::scl::IButton* button : {m_yesButton.get(), m_noButton.get()})
        if (Poker::scl::IWindow* window = manualSplitPanelLiveWindow(button))
            window->setEnabled(false);
}

void ITableRummyManualSplitPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("ITableRummyManualSplitPanel::onClick",
                           [&]
                           {
                               Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
                               // A button without a window gets -1, the id setupSplitControls also
                               // gives to controls that are not buttons, and so triggers nothing.
                               const std::int32_t id = window != nullptr ? window->controlId() : -1;
                               if (id == kYesId)
                                   sendAnswer(rummy::kAcceptSplitCommand);
                               else if (id == kNoId)
                                   sendAnswer(rummy::kRefuseSplitCommand);
                               else if (id == kCloseId)
                                   dialog().postClose(kCloseId);
                           });
}

void ITableRummyManualSplitPanel::onTableState(const Poker::cdm::CNotification& notification)
{
    // Game events of other tables arrive here too and are dropped by id. The null test has to
    // stand before the comparison that reads the table info.
    if (notification.type() != Poker::cdm::NTGameEvent || m_gameData == nullptr ||
        notification.objectId() != m_gameData->tableInfo().m_id)
        return;
    // The notification only says that something changed; the state itself is read from the helper.
    // While the results state lasts, each event refills the rows, so other players' answers
    // appear. Any other state, or none, means the offer is over and the panel posts its own close.
    const Poker::CRummyClientGameState* state = rummyStateOf(m_gameData);
    if (state != nullptr && state->rummyState == rummy::kStateResults)
        fillRows();
    else
        dialog().postClose(0);
}

template <typename B>
CTableRummyManualSplitPanelImpl<B>::~CTableRummyManualSplitPanelImpl() = default;

template <typename B>
CStringUtf8 CTableRummyManualSplitPanelImpl<B>::getSkinNodeName() const
{
    // The loader used is the one chosen by getResLoader below, so the node is looked up in the
    // same skin that the controls are later loaded from.
    auto* self = const_cast<CTableRummyManualSplitPanelImpl<B>*>(this);
    return skinNodeFor(self->getResLoader(), this->orientation());
}

template <typename B>
CStringUtf8 CTableRummyManualSplitPanelImpl<B>::getCaptionText() const
{
    return this->getString("dlg.table-rummy-manual-split.caption");
}

template <typename B>
Poker::gui::CResLoader& CTableRummyManualSplitPanelImpl<B>::getResLoader()
{
    // Taking the holder's loader makes this panel follow the skin of the dialog it belongs to.
    // getSkinStrings makes the same choice, and the two have to agree, or nodes and texts would
    // come from different sources.
    if (Poker::gui::IPokerDialog* source = skinSourceOf(this->holder()))
        return source->getResLoader();
    return B::getResLoader();
}

template <typename B>
CStringBundleHolder& CTableRummyManualSplitPanelImpl<B>::getSkinStrings() const
{
    if (Poker::gui::IPokerDialog* source = skinSourceOf(this->holder()))
        return source->getSkinStrings();
    return B::getSkinStrings();
}

template <typename B>
void CTableRummyManualSplitPanelImpl<B>::handleNotification(const Poker::cdm::CNotification& notification)
{
    // Nothing is handled once the panel is no longer valid, since onTableState works on its
    // controls.
    if (!B::isValid())
        return;
    zad::base::callGuarded("CTableRummyManualSplitPanelImpl::handleNotification",
                           [&] { onTableState(notification); });
    // Validity is asked again because onTableState may have asked for the panel to close in the
    // meantime.
    if (B::isValid())
        B::handleNotification(notification);
}

// These lines generate the template's members for the two back ends that createInstance can
// choose, so a new kind there needs a line here too.
template class CTableRummyManualSplitPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTableRummyManualSplitPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
