#include "gui/banner_container.h"

#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/banner.h"
#include "scl/form.h"
#include "scl/window.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

CBannerContainer::~CBannerContainer()
{
    m_secondBanner.reset();
    m_firstBanner.reset();
}

void CBannerContainer::applyBannerSkin(Poker::scl::IForm* form, std::int32_t id, const CStringUtf8& path,
                                       Poker::scl::IBanner* banner)
{
    CResLoader& loader = CClientSkinsManager::instance().getResLoader();
    if (banner == nullptr || !loader.hasNode(path))
        return;
    loader.applyBannerProperties(form != nullptr ? form->formWindow() : nullptr, id, path, 0, *banner);
}

void CBannerContainer::createFirstBanner(Poker::scl::IForm* form, std::int32_t id, const CStringUtf8& path)
{
    createBanner(m_firstBanner, form, id, path);
}

void CBannerContainer::createSecondBanner(Poker::scl::IForm* form, std::int32_t id, const CStringUtf8& path)
{
    createBanner(m_secondBanner, form, id, path);
}

void CBannerContainer::createBanner(std::unique_ptr<Poker::scl::IBanner>& slot, Poker::scl::IForm* form,
                                    std::int32_t id, const CStringUtf8& path)
{
    // The back end of the window this container is part of; a container that is no window
    // takes its form's.
    const Poker::scl::IWindow* window = dynamic_cast<const Poker::scl::IWindow*>(this);
    if (window == nullptr && form != nullptr)
        window = form->formWindow();
    const std::int32_t kind = window != nullptr ? static_cast<std::int32_t>(window->kind()) : 0;
    // The new banner is in place before the old one goes.
    std::unique_ptr<Poker::scl::IBanner> old(slot.release());
    slot.reset(Poker::scl::IBanner::createInstance(kind));
    old.reset();
    applyBannerSkin(form, id, path, slot.get());
}

}  // namespace Poker::gui
