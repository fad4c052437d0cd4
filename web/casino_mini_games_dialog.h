#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "gui/attached_window.h"
#include "scl/position.h"
#include "web/bannered_form_impl.h"

namespace Poker::forms
{

// The table rectangles the mini games window is placed from (all window rectangles).
struct CMiniGamesPlacement
{
    Poker::scl::CPosition table;       // the table window
    Poker::scl::CPosition tableFrame;  // its native frame
    Poker::scl::CPosition own;         // the mini games window
    Poker::scl::CPosition ownFrame;    // its native frame
    Poker::scl::CPosition screen;      // the available area of the table's screen
    bool widthRule = false;            // the web view's skin rule changes its width
    bool tableInSizeMove = false;      // the player drags or sizes the table window
};

// Where the mini games window goes: the table's top and height, wider in proportion under a width
// rule, its frame against the table's right frame edge, pushed left onto the screen unless the
// table is being dragged.
Poker::scl::CPosition miniGamesRect(const CMiniGamesPlacement& placement);

// The mini games page's address items for a money type letter: its decimal code, none for an
// unknown type ('_' or no printable letter).
std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>> miniGamesAddressItems(char moneyType);

// The table money type as the mini games page knows it: '_' for a value that is no letter.
char miniGamesMoneyType(std::int32_t moneyType);

// The room's mini games page (node "/casino-mini-games" of the table's skin, widget "mini-games",
// Qt Widgets only) in a small window that belongs to one table window: registered with it, laid
// out and worded by its skin, kept against its right edge (followTable), closed on logout. The
// table window makes it hidden, shows it with showAttached and forgets it when it unregisters.
class CCasinoMiniGamesDialog : public CWidgetBanneredDialog, public Poker::gui::IAttachedWindow
{
public:
    // The window's first placement waits for its native window this many times, then gives up.
    static constexpr std::int32_t kMaxPlacementRetries = 50;

    CCasinoMiniGamesDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           Poker::gui::IPokerDialog* tableWindow, char moneyType);
    ~CCasinoMiniGamesDialog() override;

    char moneyType() const noexcept { return m_moneyType; }

    // IAttachedWindow
    void showAttached() override;
    void followTable(bool resizeStep) override;
    // followTable, repeated from the deferred calls until the native window exists, at most
    // kMaxPlacementRetries times after a showAttached (then logged and left).
    void placeNextToTable();
    // Hides the window and closes the dialog with 0.
    void closeMiniGames();
    // The repeats since the last showAttached.
    std::int32_t placementRetries() const noexcept { return m_placementRetries; }

    // The dialog framework: the table window's skin and texts.
    Poker::gui::CResLoader& getResLoader() override;
    CStringBundleHolder& getSkinStrings() const override;
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    // The window has no sizing frame whatever the skin says: followTable sizes it.
    void applyFixedSizeMode(bool manualResize) override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    bool canClose(std::int32_t result) override;
    // The window is placed before it first shows: its first size is laid out too.
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override;
    bool formResizing(const Poker::scl::CPosition& current, Poker::scl::CPosition& proposed,
                      std::int32_t edge) override;
    void onClose(std::int32_t result) override;

protected:
    IBanneredFormBase::Parameters pageAddressItems() const override;

private:
    Poker::gui::IPokerDialog* table() const;
    void detachFromTable();
    // Only the close box: no system menu, minimise, maximise or help button.
    void dropWindowButtons();
    // The controls laid out from the skin's places for the form's size `size`.
    void layOutFromDesign(const Poker::scl::CSize& size);
    // The web view's skin rule changes its width.
    bool viewScalesWidth() const;

    Poker::gui::IPokerDialog* m_table;
    char m_moneyType;
    std::int32_t m_placementRetries = 0;
};

// The table window's maker of its mini games window: the dialog with its form made as a top-level
// window owned by the table's form, registered with the table, not yet shown; null when the
// window could not be made.
CCasinoMiniGamesDialog* makeCasinoMiniGamesDialog(Poker::gui::IPokerDialog& tableWindow, char moneyType);

}  // namespace Poker::forms
