#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"

class CStringBundleHolder;

namespace Poker
{
class CInsuranceOffer;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
struct CClubPurchasingProduct;
class INotificationFeed;
}  // namespace Poker::cc

namespace Poker::gui
{
class CGameDataHelperBase;
class CPokerDialogsHolder;
class CResLoader;
}  // namespace Poker::gui

namespace Poker::scl
{
class CImageList;
}

namespace Poker::forms
{

struct CInsuranceSelection;

// What an insurance panel needs of the table window that opens it: the window's back end, data
// model and notification pump, its game data and skin, and the opening of the other insurance
// panel. The poker table window implements it. GUI thread.
class IInsurancePanelOwner
{
public:
    virtual ~IInsurancePanelOwner();

    // 0 Qt Widgets, 1 Qt Quick.
    virtual std::int32_t insuranceWindowKind() const = 0;
    virtual Poker::cdm::CClientDataModel* insuranceDataModel() = 0;
    virtual Poker::cc::INotificationFeed* insuranceNotificationFeed() = 0;
    virtual Poker::gui::CPokerDialogsHolder* insuranceDialogsHolder() = 0;
    virtual Poker::gui::CGameDataHelperBase* gameDataHelper() = 0;
    // The table window's skin and texts: the panels' nodes lie in the table skin.
    virtual Poker::gui::CResLoader& tableResLoader() = 0;
    virtual CStringBundleHolder& tableSkinStrings() = 0;
    // The card faces of the table's graphics data: 13 ranks and the back by 4 suits.
    virtual const Poker::scl::CImageList& tableCardImages() = 0;
    // 1 portrait, anything else landscape.
    virtual std::int32_t tableLayoutOrientation() const = 0;
    // The club products on sale of a kind ("I": insurance time banks), as the club purchasing
    // service lists them; empty without the service.
    virtual std::vector<std::shared_ptr<Poker::cc::CClubPurchasingProduct>> clubProductsOf(
        const zad::base::CStringUtf8& kindLetter) = 0;
    // Opens the mini or the full insurance panel for the offer with the selection; true when one
    // opened.
    virtual bool showInsuranceOffer(const Poker::CInsuranceOffer& offer, bool full,
                                    const CInsuranceSelection& selection) = 0;
};

}  // namespace Poker::forms
