/*
 * Supplies a real, created static window that also answers as an IBanner, so code that needs a
 * banner gets a valid control with an id while the page operations do nothing.
 */
#pragma once

// A banner of the lobby by its control id, for the lobby's banner events; it shows no page.

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/banner.h"
#include "scl/timers_holder.h"
#include "scl/widget_static.h"

namespace zad::test
{

class StandInBanner : public Poker::scl::CWidgetStatic, public Poker::scl::IBanner
{
public:
    StandInBanner(Poker::scl::IWindow* parent, std::int32_t id) : CWidgetStatic(nullptr)
    {
        // The base starts without a parent and is created here, so the control has its parent and
        // id once the constructor returns.
        CWidgetStatic::create(parent, Poker::scl::CPosition(0, 0, 10, 10), zad::base::CStringUtf8(),
                              Poker::scl::CFontDescription(), 0, id);
    }
    // Runs while m_timers still exists, since members are destroyed after this body.
    ~StandInBanner() override { markDestroyed(); }
    void grabPage(Poker::scl::CImage&) override {}
    zad::base::CStringUtf8 runJavaScript(const zad::base::CStringUtf8&, bool) override
    {
        return zad::base::CStringUtf8();
    }
    void navigate(const zad::base::CStringUtf8&) override {}
    void setHtml(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&) override {}

protected:
    Poker::scl::CTimersHolder& bannerTimers() override { return m_timers; }

private:
    Poker::scl::CTimersHolder m_timers;
};

}  // namespace zad::test
