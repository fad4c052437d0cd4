#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/image_list.h"
#include "scl/touched_list_view.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class CViewStackController;
}

namespace Poker::forms
{

// The card picker: the faces of the current card skin as a grid (a column per suit, a row per
// rank), the current card marked "selected". A click reports the card (rank * 4 + suit) with
// the host's context value, then the panel closes. GUI thread only.
class IDeckCardsPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseId = 100001;
    // The result a panel with an owning holder closes with.
    static constexpr std::int32_t kChosenResult = 7;

    using CardChosen = std::function<void(std::int32_t card, std::int32_t context)>;

    // Kind 0 builds the Qt Widgets panel, 1 the Qt Quick one, any other none. Its node is
    // `parentNode` followed by "/deck-cards-panel".
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder,
                                                   const zad::base::CStringUtf8& parentNode,
                                                   Poker::scl::CViewStackController* viewStack,
                                                   std::int32_t contextValue, std::int32_t currentCard,
                                                   CardChosen onCardChosen);

    IDeckCardsPanel() = default;
    ~IDeckCardsPanel() override;
    IDeckCardsPanel(const IDeckCardsPanel&) = delete;
    IDeckCardsPanel& operator=(const IDeckCardsPanel&) = delete;

    std::int32_t getCellCount(Poker::scl::ITouchedListView* view) override;
    std::int32_t getSubCellCount(Poker::scl::ITouchedListView* view) override;
    void fillCell(Poker::scl::ITouchedListView* view, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* view, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;

    // The card a cell at (row, sub-cell) stands for; -1 outside the grid.
    std::int32_t cardAt(std::int32_t row, std::int32_t subCell) const;
    // Pops, posts the close with 7, or hides, as the panel was made.
    virtual void closePanel() = 0;

    Poker::scl::CImageList cardImages;
    std::int32_t contextValue = 0;
    std::int32_t currentCard = -1;
    Poker::scl::CViewStackController* viewStack = nullptr;
    bool closesByPost = false;
    CardChosen onCardChosen;
    std::unique_ptr<Poker::scl::ITouchedListView> list;
    std::unique_ptr<Poker::scl::IButton> closeButton;

protected:
    // On Qt Widgets a horizontal list shows the grid transposed.
    virtual bool transposed() const = 0;
    virtual bool isQuick() const = 0;
};

}  // namespace Poker::forms
