#include "web/game_type_banner_panel.h"

#include <vector>

#include "base/logging/call_guarded.h"
#include "datamodel/notification.h"
#include "scl/timer.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CGameTypeBannerPanel::CGameTypeBannerPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                           const CStringUtf8& node)
    : CWidgetBanneredPanel(model, pump, node, false, nullptr, CStringUtf8(), nullptr, CStringUtf8())
{
}

void CGameTypeBannerPanel::setPanelType(const CStringUtf8& type)
{
    setValue(m_panelType, type);
}

void CGameTypeBannerPanel::setJackPot(const CStringUtf8& amount)
{
    setValue(m_jackPot, amount);
}

void CGameTypeBannerPanel::setValue(CPushedValue& value, const CStringUtf8& text)
{
    if (text == value.text)
        return;
    value.text = text;
    // Without a window the set-up pushes it.
    if (isValid())
        push(value);
}

void CGameTypeBannerPanel::push(CPushedValue& value)
{
    // The retry runs until the page answers for this text; a page that has not loaded yet, or
    // a skin without the script, keeps it running.
    setTimer(value.timerId, kRetryMs, true);
    // Only the room's page, once loaded, has the functions: the local page shown while it comes
    // (or the error page) would answer each call with a script error.
    if (!isPageLoaded())
        return;
    const int timerId = value.timerId;
    const CStringUtf8 text = value.text;
    runScriptAsync(value.scriptId, {text}, [this, timerId, text](const CStringUtf8& result) {
        zad::base::callGuarded("CGameTypeBannerPanel::scriptAnswered", [&] {
            const CPushedValue* answered = valueOfTimer(timerId);
            // A late answer for an earlier text leaves the newer one's retry alone.
            if (result.empty() || answered == nullptr || answered->text != text || !isValid())
                return;
            killTimer(timerId);
        });
    });
}

CGameTypeBannerPanel::CPushedValue* CGameTypeBannerPanel::valueOfTimer(int id)
{
    if (id == m_panelType.timerId)
        return &m_panelType;
    if (id == m_jackPot.timerId)
        return &m_jackPot;
    return nullptr;
}

void CGameTypeBannerPanel::setupControls()
{
    CWidgetBanneredPanel::setupControls();
    pushAgainLater();
}

void CGameTypeBannerPanel::handleNotification(const Poker::cdm::CNotification& notification)
{
    CWidgetBanneredPanel::handleNotification(notification);
    zad::base::callGuarded("CGameTypeBannerPanel::handleNotification", [&] {
        if (notification.type() == kConfigurationApplied && isValid())
            pushAgainLater();
    });
}

void CGameTypeBannerPanel::pushAgainLater()
{
    // A page built or loaded again has lost what it was told: the known values go again once it
    // is there.
    for (const CPushedValue* value : {&m_panelType, &m_jackPot})
    {
        if (!value->text.empty())
            setTimer(value->timerId, kAfterSetupMs, true);
    }
}

void CGameTypeBannerPanel::onTimer(Poker::scl::CTimer* timer)
{
    CPushedValue* value = timer != nullptr ? valueOfTimer(timer->id()) : nullptr;
    if (value == nullptr)
    {
        CWidgetBanneredPanel::onTimer(timer);
        return;
    }
    zad::base::callGuarded("CGameTypeBannerPanel::onTimer", [&] { push(*value); });
}

}  // namespace Poker::forms
