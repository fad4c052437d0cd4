#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"

namespace Poker::scl
{
class IBanner;
class IForm;
}  // namespace Poker::scl

namespace Poker::gui
{

// The part of a window that shows up to two web banners (the main lobby, the table windows,
// the replay and preview windows, the tournament lobby): it owns them, makes each for the back
// end of the window it is mixed into and dresses it from the client skin. Creating a banner
// again replaces and deletes the old one.
class CBannerContainer
{
public:
    CBannerContainer() = default;
    CBannerContainer(const CBannerContainer&) = delete;
    CBannerContainer& operator=(const CBannerContainer&) = delete;
    // The second banner goes first, then the first.
    virtual ~CBannerContainer();

    // Dresses the banner from the client skin when the skin has the node; else nothing.
    virtual void applyBannerSkin(Poker::scl::IForm* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                 Poker::scl::IBanner* banner);
    virtual void createFirstBanner(Poker::scl::IForm* form, std::int32_t id, const zad::base::CStringUtf8& path);
    virtual void createSecondBanner(Poker::scl::IForm* form, std::int32_t id, const zad::base::CStringUtf8& path);

    Poker::scl::IBanner* firstBanner() const noexcept { return m_firstBanner.get(); }
    Poker::scl::IBanner* secondBanner() const noexcept { return m_secondBanner.get(); }

protected:
    std::unique_ptr<Poker::scl::IBanner> m_firstBanner;
    std::unique_ptr<Poker::scl::IBanner> m_secondBanner;

private:
    void createBanner(std::unique_ptr<Poker::scl::IBanner>& slot, Poker::scl::IForm* form, std::int32_t id,
                      const zad::base::CStringUtf8& path);
};

}  // namespace Poker::gui
