#pragma once

#include <cstdint>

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
class CGameDataHelperBase;
class CPokerDialogsHolder;
}  // namespace Poker::gui

namespace Poker::forms
{

// What an information panel needs of the table window that opens it: the window's back end, data
// model, notification pump, dialogs holder, game data and layout. The poker table window
// implements it. GUI thread.
class IInfoPanelOwner
{
public:
    virtual ~IInfoPanelOwner();

    // 0 Qt Widgets, 1 Qt Quick.
    virtual std::int32_t infoWindowKind() const = 0;
    virtual Poker::cdm::CClientDataModel* infoDataModel() = 0;
    virtual Poker::cc::INotificationFeed* infoNotificationFeed() = 0;
    virtual Poker::gui::CPokerDialogsHolder* infoDialogsHolder() = 0;
    virtual Poker::gui::CGameDataHelperBase* gameDataHelper() = 0;
    // 1 portrait, anything else landscape.
    virtual std::int32_t tableLayoutOrientation() const = 0;
};

}  // namespace Poker::forms
