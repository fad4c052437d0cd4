#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "base/string_utf8.h"

class CStringBundleHolder;

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::scl
{
class CViewStackController;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class CResLoader;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::forms
{

// The skin panels a window embeds to let the player pick table-side skins: a chooser of one kind
// of skin, a panel offering the kinds its node lists, and a preview of the table with the picks.
// The options dialog provides them and installs their factories (setSkinChoicePanelFactories) at
// start-up; until it does, or when a factory yields null, the windows go without the panel. The
// interfaces are what the table menu asks of them. GUI thread only.

// A chooser of one kind of skin.
class ISelectSkinPanel
{
public:
    // The kind of skin in every choice.
    enum SkinType : std::int32_t
    {
        kTableBackground = 0,
        kFelt = 1,
        kCardFaces = 2,
        kCardBacks = 3,
    };
    virtual ~ISelectSkinPanel() = default;
    // Shows the skin at the index (of the kind's available skins) as chosen; -1 chooses none.
    virtual void selectIndex(std::int32_t index) = 0;
};

// A panel with a chooser for each kind of skin its node lists; the picks stay pending until
// applied or discarded.
class ITableSkinManagerPanel
{
public:
    virtual ~ITableSkinManagerPanel() = default;
    // Drops the pending picks; its choosers show the current skins again.
    virtual void discardChoices() = 0;
    // Loads the pending picks for every table or for the panel's table, and appends one
    // notification 5 per changed kind (intParam 3 table background, 4 felt, 5 card faces, 6 card
    // backs) to `notifications`; with `post` it pushes them to the data model itself instead.
    virtual void applyChoices(std::vector<std::unique_ptr<Poker::cdm::CNotification>>& notifications, bool allTables,
                              bool post) = 0;
};

// The table drawn with the picked skins, and the player's confirmation or rejection of them.
class ITableSkinPreviewPanel
{
public:
    virtual ~ITableSkinPreviewPanel() = default;
    // The picks are for every table: its "all tables" check box is checked or absent.
    virtual bool appliesToAllTables() const = 0;
    // Each redraws only when the index changes.
    virtual void setTableBackgroundIndex(std::int32_t index) = 0;
    virtual void setFeltIndex(std::int32_t index) = 0;
    virtual void setCardFaceIndex(std::int32_t index) = 0;
    virtual void setCardBackIndex(std::int32_t index) = 0;
};

// A pick in a chooser: the kind of skin and its index among the kind's available skins.
using SkinChosenCallback = std::function<void(std::int32_t skinType, std::int32_t index)>;
// The preview's verdict: true confirmed, false rejected.
using PreviewFinishedCallback = std::function<void(ITableSkinPreviewPanel* preview, bool accepted)>;

struct CSelectSkinPanelArgs
{
    std::int32_t kind = 0;
    Poker::cdm::CClientDataModel* dataModel = nullptr;
    Poker::cc::INotificationFeed* notificationSource = nullptr;
    Poker::gui::CPokerDialogsHolder* dialogsHolder = nullptr;
    SkinChosenCallback onChosen;
    std::int32_t skinType = ISelectSkinPanel::kCardFaces;
    std::int32_t initialIndex = -1;
    bool useHolder = false;
    Poker::gui::CResLoader* resLoader = nullptr;
    CStringBundleHolder* skinStrings = nullptr;
    zad::base::CStringUtf8 nodePath;
};

struct CTableSkinManagerPanelArgs
{
    std::int32_t kind = 0;
    Poker::cdm::CClientDataModel* dataModel = nullptr;
    Poker::cc::INotificationFeed* notificationSource = nullptr;
    Poker::gui::CPokerDialogsHolder* dialogsHolder = nullptr;
    std::uint32_t tableId = 0;
    SkinChosenCallback onChosen;
    Poker::gui::CResLoader* resLoader = nullptr;
    CStringBundleHolder* skinStrings = nullptr;
    zad::base::CStringUtf8 nodePath;
    Poker::scl::CViewStackController* viewStack = nullptr;
    // Empty: the kinds the node lists.
    std::set<std::int32_t> skinTypes;
};

struct CTableSkinPreviewPanelArgs
{
    std::int32_t kind = 0;
    Poker::cdm::CClientDataModel* dataModel = nullptr;
    Poker::cc::INotificationFeed* notificationSource = nullptr;
    zad::base::CStringUtf8 nodePath;
    PreviewFinishedCallback onFinished;
    std::uint32_t tableId = 0;
    bool chinese = false;
    Poker::gui::CResLoader* resLoader = nullptr;
    CStringBundleHolder* skinStrings = nullptr;
};

// The makers of the three panels; each returns a panel that also implements its interface
// above, not yet built from the skin, or null.
struct CSkinChoicePanelFactories
{
    std::function<Poker::gui::IPokerPanel*(const CSelectSkinPanelArgs&)> selectSkin;
    std::function<Poker::gui::IPokerPanel*(const CTableSkinManagerPanelArgs&)> tableSkinManager;
    std::function<Poker::gui::IPokerPanel*(const CTableSkinPreviewPanelArgs&)> tableSkinPreview;
};

// Replaces the installed factories; empty members make no panel.
void setSkinChoicePanelFactories(CSkinChoicePanelFactories factories);
const CSkinChoicePanelFactories& skinChoicePanelFactories();

// The installed factory's panel, or null without one.
Poker::gui::IPokerPanel* createSelectSkinPanel(const CSelectSkinPanelArgs& args);
Poker::gui::IPokerPanel* createTableSkinManagerPanel(const CTableSkinManagerPanelArgs& args);
Poker::gui::IPokerPanel* createTableSkinPreviewPanel(const CTableSkinPreviewPanelArgs& args);

}  // namespace Poker::forms
