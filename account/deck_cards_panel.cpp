/*
 * Shows a grid of card images in a touch list and reports the clicked card to a callback as rank *
 * 4 + column. Set-up loads the image matrix, and the list then asks for cell counts, fills cells
 * and reports clicks through the back-end-neutral methods. These turn a row and sub-cell into a
 * column and rank, swapping the two when a Qt Widgets list runs horizontally. After a choice the
 * panel closes itself in the way its host needs: by popping the view stack, posting a result or
 * hiding.
 */
#include "account/deck_cards_panel.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <vector>

#include "account/account_information_panel.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "base/xml/xml_elem.h"
#include "gui/guarded_init_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "scl/view_stack_controller.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CDeckCardsPanel : public B, public IDeckCardsPanel
{
public:
    CDeckCardsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                    Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& parentNode,
                    Poker::scl::CViewStackController* stack, std::int32_t context, std::int32_t current,
                    CardChosen chosen)
        : B(model, pump, holder, false), m_parentNode(parentNode)
    {
        contextValue = context;
        currentCard = current;
        viewStack = stack;
        // With a dialogs holder the panel ends by posting a result; without one closePanel only
        // hides it. A view stack takes precedence over both.
        closesByPost = holder != nullptr;
        onCardChosen = std::move(chosen);
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        list.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
        closeButton.reset(
            Poker::scl::IButton::createInstance(kind, static_cast<Poker::scl::IButtonEvents*>(this), false, false));
    }
    ~CDeckCardsPanel() override
    {
        // Cleared before the window is torn down, so nothing that runs during the teardown can
        // still reach the opener's callback.
        onCardChosen = nullptr;
        if (B::isValid())
            B::destroyWindow();
    }

    CStringUtf8 getSkinNodeName() const override { return m_parentNode + "/deck-cards-panel"; }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

    void setupControls() override
    {
        B::setupControls();
        const CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = B::getResLoader();
        // The list is the panel: without its node the set-up fails and the panel closes.
        const zad::base::xml::CXmlElem element = loader.findNode(node + "/list");
        if (element.isNull())
            throw zad::base::xml::EXmlNullNode();
        loader.applyTouchedListViewProperties(this, -1, node + "/list", 0, *list);
        // Only the exact text "true" makes the list horizontal; any other value makes it vertical.
        // Without the attribute the list keeps the direction it already has.
        if (element.hasAttribute("horizontal"))
            list->setHorizontal(element.attribute("horizontal").value() == CStringUtf8("true"));
        if (B::controlHasSkinNode("/btn-close", closeButton->buttonWindow()))
            loader.applyButtonProperties(this, kCloseId, node + "/btn-close", 0, CStringUtf8(), *closeButton,
                                         CStringUtf8(), true);
        // Emptied first, so a skin without the cards set does not leave the images of an earlier
        // set-up in place.
        cardImages.clear();
        const CStringUtf8 face = cardImagePath(loader, "/face/", node + "/cards/set", "img");
        if (loader.hasNode(node + "/cards/set"))
            loader.loadImageMatrix(node + "/cards", cardImages, "set", face);
        // Comes last because the cell counts and images the list asks for are taken from the
        // matrix loaded just above.
        list->refresh();
    }

    // A start that fails (no "/list" node) shows its error and closes the panel with 0.
    void initDialog() override
    {
        Poker::gui::guardedInitDialog(*this, [this] {
            B::initDialog();
            if (B::isValid())
                B::exchangeDialogData(false);
        });
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CDeckCardsPanel::onClick", [&] {
            if (button != nullptr && button == closeButton.get())
                closePanel();
        });
    }

    void closePanel() override
    {
        if (viewStack != nullptr)
        {
            const std::vector<Poker::scl::IWindow*> views = viewStack->views();
            // Pops only while this panel is the top view, as pop would otherwise remove a view
            // that lies above it. When it is not on top, nothing happens at all: the return below
            // also keeps the other two ways of closing out.
            if (!views.empty() && views.back() == static_cast<Poker::scl::IWindow*>(this))
                viewStack->pop(true);
            return;
        }
        if (closesByPost)
        {
            // The close button ends here with the same result as a chosen card, so the result
            // alone does not tell them apart; only a choice runs the callback.
            B::postClose(kChosenResult);
            return;
        }
        B::hidePanel(0);
    }

protected:
    // Only a horizontal Qt Widgets list counts as transposed; on Qt Quick the row and sub-cell
    // keep their meaning in either direction.
    bool transposed() const override { return !isQuick() && list && list->isHorizontal(); }
    bool isQuick() const override { return B::kind() == Poker::scl::WindowKindQuick; }

private:
    CStringUtf8 m_parentNode;
};

}  // namespace

Poker::gui::IPokerPanel* IDeckCardsPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump,
                                                         Poker::gui::CPokerDialogsHolder* holder,
                                                         const CStringUtf8& parentNode,
                                                         Poker::scl::CViewStackController* viewStack,
                                                         std::int32_t contextValue, std::int32_t currentCard,
                                                         CardChosen onCardChosen)
{
    if (kind == 0)
        return new CDeckCardsPanel<Poker::gui::CWidgetPokerPanel>(model, pump, holder, parentNode, viewStack,
                                                                  contextValue, currentCard, std::move(onCardChosen));
    if (kind == 1)
        return new CDeckCardsPanel<Poker::gui::CQuickPokerPanel>(model, pump, holder, parentNode, viewStack,
                                                                 contextValue, currentCard, std::move(onCardChosen));
    return nullptr;
}

IDeckCardsPanel::~IDeckCardsPanel() = default;

// One matrix row is not counted as cards: 4 columns and 14 rows give 4 * 13 = 52 cells, and fewer
// than two rows give none. The product is taken in 64 bits and clamped, so a huge matrix cannot
// overflow into a negative count.
std::int32_t IDeckCardsPanel::getCellCount(Poker::scl::ITouchedListView* view)
{
    const std::int32_t columns = cardImages.columns();
    const std::int32_t rows = cardImages.rows();
    if (view != list.get() || rows < 2 || columns < 1)
        return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{columns} * (rows - 1), 0x7FFFFFFF));
}

// The number of cells that make up one list row. With 4 columns and 14 matrix rows a row holds 4
// sub-cells normally and 13 when transposed; getCellCount stays at 52 either way.
std::int32_t IDeckCardsPanel::getSubCellCount(Poker::scl::ITouchedListView*)
{
    if (transposed())
        return cardImages.rows() < 2 ? 0 : cardImages.rows() - 1;
    return cardImages.columns();
}

// Turns a list position into a card code, or -1 where there is no card. Row 3, sub-cell 2 gives 3
// * 4 + 2 = 14; in a transposed list the same card sits at row 2, sub-cell 3, and the swap brings
// it back to 14.
std::int32_t IDeckCardsPanel::cardAt(std::int32_t row, std::int32_t subCell) const
{
    std::int32_t column = subCell;
    std::int32_t rank = row;
    if (transposed())
        std::swap(column, rank);
    // Codes are rank * 4 + suit: a grid of another width offers its first four columns only.
    const std::int32_t columns = std::min(cardImages.columns(), 4);
    if (column < 0 || rank < 0 || column >= columns || rank >= cardImages.rows())
        return -1;
    // Computed in 64 bits because rank * 4 can leave the 32-bit range: rank 536870911 with column
    // 3 gives exactly 2147483647, and the next rank answers -1.
    const std::int64_t code = std::int64_t{rank} * 4 + column;
    return code > 0x7FFFFFFF ? -1 : static_cast<std::int32_t>(code);
}

void IDeckCardsPanel::fillCell(Poker::scl::ITouchedListView* view, std::int32_t row, std::int32_t subCell, bool,
                               Poker::scl::CTouchedListViewCellData& data)
{
    if (view != list.get())
        return;
    std::int32_t column = subCell;
    std::int32_t rank = row;
    if (transposed())
        std::swap(column, rank);
    // The cell arrives with its "selected" picture; it is blanked for cells whose code differs
    // from currentCard, which leaves the mark on the current one.
    if (std::int64_t{rank} * 4 + column != currentCard)
    {
        if (Poker::scl::CTouchedListViewCellItem* item = data.item("selected"))
            item->image = Poker::scl::CImage();
    }
    // A position outside the matrix leaves the "card" item as it came, since reading the matrix
    // there would be out of range.
    if (column >= 0 && rank >= 0 && column < cardImages.columns() && rank < cardImages.rows())
    {
        if (Poker::scl::CTouchedListViewCellItem* item = data.item("card"))
            item->image = cardImages.at(column, rank);
    }
}

void IDeckCardsPanel::onCellClick(Poker::scl::ITouchedListView* view, std::int32_t row, std::int32_t subCell,
                                  const Poker::scl::CPoint&)
{
    if (view != list.get())
        return;
    zad::base::callGuarded("IDeckCardsPanel::onCellClick", [&] {
        const std::int32_t card = cardAt(row, subCell);
        if (card < 0)
            return;
        // A local copy is called, so the running callback stays alive even if it causes
        // onCardChosen to be cleared, as the destructor does.
        if (onCardChosen)
        {
            // The callback may replace this panel: it is called last but for the close.
            CardChosen chosen = onCardChosen;
            chosen(card, contextValue);
        }
        // Runs with or without a callback. If the callback has pushed another view onto the stack,
        // closePanel finds this panel no longer on top and leaves the stack alone.
        closePanel();
    });
}

}  // namespace Poker::forms
