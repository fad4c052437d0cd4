#include "gui/poker_dialog.h"

#include <unordered_set>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "app/ui_idiom.h"
#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "datamodel/notification.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/window.h"

namespace Poker::gui
{

namespace
{

std::unordered_set<const IPokerDialog*>& liveDialogs()
{
    static std::unordered_set<const IPokerDialog*> dialogs;
    return dialogs;
}

std::int32_t currentScreenOrientation()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 2;
    return Poker::cc::orientationOf(screen->orientation());
}

}  // namespace

IPokerDialog::IPokerDialog(CPokerDialogsHolder* holder)
    : m_holder(holder), m_refreshStampMs(zad::base::clock::monotonicMs() - kRefreshExpiryMs)
{
    liveDialogs().insert(this);
}

IPokerDialog::~IPokerDialog()
{
    liveDialogs().erase(this);
}

bool IPokerDialog::isAlive(const IPokerDialog* dialog)
{
    return dialog != nullptr && liveDialogs().count(dialog) != 0;
}

bool IPokerDialog::hasSkinNode(const zad::base::CStringUtf8& name, Poker::scl::IWindow* control)
{
    zad::base::CStringUtf8 path = getSkinNodeName();
    const bool nodeEndsWithSlash = !path.empty() && path.c_str()[path.size() - 1] == '/';
    const bool nameStartsWithSlash = !name.empty() && name.c_str()[0] == '/';
    if (!nodeEndsWithSlash && !nameStartsWithSlash)
        path.append("/");
    path.append(name.c_str());
    const bool found = getResLoader().hasNode(path);
    if (!found && control != nullptr && control->isValid())
        control->destroyWindow();
    return found;
}

void IPokerDialog::restartRefreshClock()
{
    m_refreshStampMs = zad::base::clock::monotonicMs();
}

void IPokerDialog::expireRefreshClock()
{
    m_refreshStampMs = zad::base::clock::monotonicMs() - kRefreshExpiryMs;
    updateCaption();
}

std::int64_t IPokerDialog::millisecondsSinceRefresh() const
{
    return zad::base::clock::monotonicMs() - m_refreshStampMs;
}

void IPokerDialog::runPendingAction()
{
    std::function<void()> action = m_pendingAction;
    clearPendingAction();
    if (action)
        action();
}

CStringBundleHolder& IPokerDialog::getSkinStrings() const
{
    return CClientSkinsManager::instance().getSkinStrings();
}

CResLoader& IPokerDialog::getResLoader()
{
    return CClientSkinsManager::instance().getResLoader();
}

bool IPokerDialog::ApplyDeviceOrientation(std::int32_t)
{
    return false;
}

void IPokerDialog::DeviceOrientationDidChange(std::int32_t orientation)
{
    ApplyDeviceOrientation(orientation);
}

bool IPokerDialog::acceptsScreenNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.type() != kScreenChanged)
        return false;
    switch (notification.intParam())
    {
    case 0:
        return true;
    case 1:
        return getResLoader().hasNode(getSkinNodeName() + "/bg-theme");
    default:
        return false;
    }
}

void IPokerDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    // A handler may destroy the dialog (closing it deletes the window and, with delete-on-close,
    // the dialog): after the dispatch only the guard on the window's object may be read.
    auto* window = dynamic_cast<Poker::scl::IWindow*>(this);
    QPointer<QObject> guard;
    if (window != nullptr)
    {
        if (!window->isValid())
            return;
        guard = window->object();
        if (guard.isNull())
            return;
    }
    // Derived dialogs' handlers throw on server data: the event is dropped, the loop goes on.
    zad::base::callGuarded("IPokerDialog::handleNotification",
                           [this, &notification] { dispatchNotification(notification); });
    if (window != nullptr ? guard.isNull() : !isAlive(this))
        return;
    zad::base::callGuarded("IPokerDialog::updateCaption", [this] { updateCaption(); });
}

void IPokerDialog::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case kDeviceOrientationChanged:
        DeviceOrientationDidChange(currentScreenOrientation());
        break;
    default:
        break;
    }
}

}  // namespace Poker::gui
