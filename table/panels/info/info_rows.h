#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "scl/touched_list_view.h"

namespace Poker::gui
{
class CGameDataHelperBase;
class CResLoader;
class CTableSkinsManager;
class IPokerDialog;
}  // namespace Poker::gui

class CStringBundleHolder;

namespace Poker::scl
{
class IButton;
class IButtonEvents;
class IStatic;
class IWindow;
}  // namespace Poker::scl

namespace Poker::forms
{

// One row of an information panel: its key (which also names the list's cell template when the
// skin has one), what fills its cell and what a click on it does (nothing when empty).
struct CInfoRow
{
    zad::base::CStringUtf8 key;
    std::function<void(Poker::scl::CTouchedListViewCellData&)> fill;
    std::function<void()> click;
};

// The text of a cell item, when the cell has that item.
void setCellText(Poker::scl::CTouchedListViewCellData& data, const char* item,
                 const zad::base::CStringUtf8& text);

// "%1" and "%2" of a template replaced; any other character after "%" copied without the "%", a
// "%" at the end dropped.
zad::base::CStringUtf8 fillTemplate(const zad::base::CStringUtf8& pattern,
                                    const zad::base::CStringUtf8& first,
                                    const zad::base::CStringUtf8& second = zad::base::CStringUtf8());

// The table's own skin: the registry's manager of the table (the Chinese poker registry for a
// Chinese poker table), else its default one; null without either.
Poker::gui::CTableSkinsManager* tableSkinsOf(const Poker::gui::CGameDataHelperBase* helper);

// The panel's node: base, "_vertical" in portrait when the skin has it, "_xphone" in the phone
// idiom.
zad::base::CStringUtf8 infoPanelNode(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& base,
                                     std::int32_t orientation);

// The controls every information panel has and their part of the list's questions.
class CInfoPanelControls
{
public:
    void create(std::int32_t kind, Poker::scl::ITouchedListViewEvents* listEvents,
                Poker::scl::IButtonEvents* buttonEvents);
    // The text background, the list and the close button from the node (the button only when the
    // skin has it, if optionalClose).
    // The text background goes under the caption control when there is one.
    void setup(Poker::gui::IPokerDialog& dialog, const zad::base::CStringUtf8& node, bool optionalClose,
               Poker::scl::IStatic* caption);
    // Whether the point (form coordinates) lies inside the text background.
    bool insideTextBackground(const Poker::scl::CPoint& point) const;
    bool listValid() const;
    void refreshList();
    // The row's key when the list has a template of that name, else the first template's name.
    zad::base::CStringUtf8 layoutFor(const zad::base::CStringUtf8& key);

    std::unique_ptr<Poker::scl::IStatic> textBg;
    std::unique_ptr<Poker::scl::ITouchedListView> list;
    std::unique_ptr<Poker::scl::IButton> closeButton;
};

}  // namespace Poker::forms
