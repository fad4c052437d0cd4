/*
 * Shows a rummy game's discards as a touch list, one row per entry, with a name and a single
 * picture of overlapping cards. buildRows copies the game state into two parallel vectors, rows
 * and pictures, and refreshes the list; the list callbacks then answer from those vectors and
 * never read the game state. What is shown therefore stays as it was until buildRows runs again.
 * The controls have to be set up before buildRows, because the picture size comes from the list's
 * cell layout. The template part at the end ties this to a back end and starts buildRows from
 * initDialog.
 */
#include "table/rummy/table_rummy_discarded_cards_panel.h"

#include <QPixmap>

#include "base/logging/call_guarded.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "scl/form.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/table_dialog_rummy.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

Poker::gui::IPokerPanel* ITableRummyDiscardedCardsPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* notificationPump,
    Poker::gui::CPokerDialogsHolder* dialogsHolder, ITableDialogRummy& owner, const CStringUtf8& nodePrefix)
{
    if (kind == 0)
        return new CTableRummyDiscardedCardsPanelImpl<Poker::gui::CWidgetPokerPanel>(dataModel, notificationPump,
                                                                                     dialogsHolder, owner, nodePrefix);
    if (kind == 1)
        return new CTableRummyDiscardedCardsPanelImpl<Poker::gui::CQuickPokerPanel>(dataModel, notificationPump,
                                                                                    dialogsHolder, owner, nodePrefix);
    return nullptr;
}

// The prefix is the progress panel's own skin node, so this tab's node is looked up beneath it.
ITableRummyDiscardedCardsPanel::ITableRummyDiscardedCardsPanel(ITableDialogRummy& owner, CStringUtf8 nodePrefix)
    : ITableRummyProgressTab(owner, std::move(nodePrefix), kNode)
{
}

ITableRummyDiscardedCardsPanel::~ITableRummyDiscardedCardsPanel() = default;

void ITableRummyDiscardedCardsPanel::setupDiscardControls()
{
    setupTabControls(0);
}

void ITableRummyDiscardedCardsPanel::buildRows()
{
    // Both vectors are emptied together because a picture belongs to a row only by having the same
    // index.
    m_rows.clear();
    m_images.clear();
    const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    // A missing state and a state of another game both end as null here. The rows then stay empty,
    // and the list is still refreshed below.
    const auto* state =
        helper != nullptr ? dynamic_cast<const Poker::CRummyClientGameState*>(helper->gameState().get()) : nullptr;
    if (state != nullptr)
        m_rows = rummy::discardRowsOf(*state);
    const Poker::gui::CTableGraphicsDataRummy* graphics = m_owner.rummyGraphicsData();
    // Card 0 serves only as a measure: its width and height go into the strip calculation and it
    // is not drawn for its own sake.
    const Poker::scl::CImage* reference = graphics != nullptr ? graphics->cardImage(0) : nullptr;
    Poker::scl::CTouchedListViewSubCell layout;
    if (m_listView != nullptr)
        layout = m_listView->findCellLayout(CStringUtf8());
    // Without a list, or with a layout that has no such item, both sizes become 0 and each row
    // keeps an empty picture.
    const Poker::scl::CTouchedListViewItemLayout* area = layout.item("leftImage");
    const std::int32_t width = area != nullptr ? area->position.width : 0;
    const std::int32_t height = area != nullptr ? area->position.height : 0;
    for (const rummy::CDiscardRow& row : m_rows)
    {
        // Each row adds a picture even if nothing could be drawn, otherwise later pictures would
        // slip to the wrong row.
        Poker::scl::CImage picture;
        if (width > 0 && height > 0)
            picture = Poker::scl::CImage(width, height);
        const rummy::CDiscardStrip strip =
            rummy::discardStripOf(row.cards.size(), width, height, reference != nullptr ? reference->width() : 0,
                                  reference != nullptr ? reference->height() : 0);
        // Cards are drawn opaque from first to last, so a later card covers the part of an earlier
        // one that it overlaps.
        for (std::size_t i = 0; i < strip.lefts.size(); ++i)
        {
            const Poker::scl::CImage* card = graphics->cardImage(row.cards[i]);
            // A card without a picture leaves its place empty; the others keep their positions,
            // which were computed beforehand.
            if (card == nullptr || card->isNull())
                continue;
            Poker::scl::CImage scaled;
            card->scaled(static_cast<std::int32_t>(strip.cardWidth), height, scaled);
            scaled.drawToWithOpacity(strip.lefts[i], 0, picture, 255);
        }
        m_images.push_back(std::move(picture));
    }
    if (ITableDialogCommon::isLive(m_listView.get()))
        m_listView->refresh();
}

std::int32_t ITableRummyDiscardedCardsPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    (void)list;
    return static_cast<std::int32_t>(m_rows.size());
}

void ITableRummyDiscardedCardsPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row,
                                              std::int32_t subCell, bool selected,
                                              Poker::scl::CTouchedListViewCellData& data)
{
    (void)subCell;
    (void)selected;
    zad::base::callGuarded("ITableRummyDiscardedCardsPanel::fillCell",
                           [&]
                           {
                               // With three rows, 0 to 2 pass, while -1 and 3 leave the cell data
                               // untouched.
                               if (list != m_listView.get() || row < 0 ||
                                   static_cast<std::size_t>(row) >= m_rows.size())
                                   return;
                               const std::size_t index = static_cast<std::size_t>(row);
                               if (Poker::scl::CTouchedListViewCellItem* name = data.item("leftText"))
                                   name->text = m_rows[index].name;
                               // The pictures have a bounds check of their own because buildRows
                               // fills all rows first and adds the pictures one by one.
                               if (Poker::scl::CTouchedListViewCellItem* image = data.item("leftImage"))
                                   if (index < m_images.size())
                                       image->image = m_images[index];
                           });
}

void ITableRummyDiscardedCardsPanel::fillHeaderCell(Poker::scl::ITouchedListView* list, std::int32_t column,
                                                    Poker::scl::CTouchedListViewHeaderCellData& data)
{
    (void)column;
    zad::base::callGuarded(
        "ITableRummyDiscardedCardsPanel::fillHeaderCell",
        [&]
        {
            if (list != m_listView.get())
                return;
            // The header keys say "discardcards", the caption and node "discardedcards".
            if (Poker::scl::CTouchedListViewCellItem* text = data.item("text"))
                text->text = dialog().getString("dlg.table-rummy-discardcards.list-view.hdr.username");
            if (Poker::scl::CTouchedListViewCellItem* right = data.item("rightText"))
                right->text = dialog().getString("dlg.table-rummy-discardcards.list-view.hdr.cards");
        });
}

template <typename B>
CStringUtf8 CTableRummyDiscardedCardsPanelImpl<B>::getCaptionText() const
{
    const Poker::gui::CGameDataHelperRummy* helper = this->m_owner.gameDataHelper();
    // The caption shows game number 0 while there is no helper or no state.
    const std::uint32_t game = helper != nullptr && helper->gameState() != nullptr ? helper->gameState()->gameId : 0;
    return this->getStringWithArg("dlg.table-rummy-discardedcards.caption", CStringUtf8(std::to_string(game).c_str()));
}

template <typename B>
void CTableRummyDiscardedCardsPanelImpl<B>::initDialog()
{
    B::initDialog();
    // Validity is asked after the base set-up, so a panel that did not come out of it valid builds
    // no rows.
    if (B::isValid())
        zad::base::callGuarded("CTableRummyDiscardedCardsPanelImpl::initDialog", [&] { this->buildRows(); });
}

// The member bodies are in this file, so other sources can link only the back ends instantiated
// here. A further back end needs its own line.
template class CTableRummyDiscardedCardsPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTableRummyDiscardedCardsPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
