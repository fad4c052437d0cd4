#pragma once

#include <cstdint>

class CStringBundleHolder;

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
class CResLoader;
}  // namespace Poker::gui

namespace Poker::scl
{
class IEditEvents;
class ITrackBarEvents;
}  // namespace Poker::scl

namespace Poker::forms
{

class IStakeSource;
struct CStakeControlsOptions;

// What the stake controls panel needs of the table window that owns it: the window's back end,
// data model and notification pump, the table skin, its layout, the stake source and options,
// and the window's own edit and slider events. The poker table window implements it. GUI thread.
class IStakeControlsOwner
{
public:
    virtual ~IStakeControlsOwner();

    // 0 Qt Widgets, 1 Qt Quick.
    virtual std::int32_t stakeWindowKind() const = 0;
    virtual Poker::cdm::CClientDataModel* stakeDataModel() = 0;
    virtual Poker::cc::INotificationFeed* stakeNotificationFeed() = 0;
    virtual Poker::gui::CPokerDialogsHolder* stakeDialogsHolder() = 0;
    virtual Poker::gui::CResLoader& tableResLoader() = 0;
    virtual CStringBundleHolder& tableSkinStrings() = 0;
    // 1 portrait, anything else landscape.
    virtual std::int32_t tableLayoutOrientation() const = 0;
    virtual bool isPhoneIdiom() const = 0;
    virtual const IStakeSource* stakeSource() const = 0;
    virtual CStakeControlsOptions stakeOptions() const = 0;
    // May be null.
    virtual Poker::scl::IEditEvents* stakeEditEvents() = 0;
    virtual Poker::scl::ITrackBarEvents* stakeSliderEvents() = 0;
};

}  // namespace Poker::forms
