// The life of a dialog after its build: the show and hide announcements, the menu bar's
// height and the full rebuild.
#include <cstdint>
#include <memory>
#include <utility>

#include "base/exception.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "scl/form.h"
#include "scl/window.h"

namespace Poker::gui
{

namespace
{

bool windowValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

}  // namespace

void IPokerDialog::menuBarHeightChanged(std::int32_t oldHeight, std::int32_t newHeight)
{
    const std::int64_t change = std::int64_t{newHeight} - oldHeight;
    if (change == 0)
        return;
    const std::int64_t height = std::int64_t{m_windowMinimumSize.height} + change;
    m_windowMinimumSize.height = static_cast<std::int32_t>(
        height < 0 ? 0 : (height > INT32_MAX ? INT32_MAX : height));
    Poker::scl::IWindow* window = ownWindow();
    if (windowValid(window))
        window->setMinimumSize(m_windowMinimumSize);
}

// ---- Show and hide announcements ----

zad::base::CStringUtf8 IPokerDialog::dialogTag(const IPokerDialog* dialog)
{
    return zad::base::CStringUtf8::fromUInt64(reinterpret_cast<std::uintptr_t>(dialog), 16);
}

IPokerDialog* IPokerDialog::dialogFromTag(const zad::base::CStringUtf8& tag)
{
    try
    {
        auto* dialog = reinterpret_cast<IPokerDialog*>(static_cast<std::uintptr_t>(tag.toUInt64(16)));
        return isAlive(dialog) ? dialog : nullptr;
    }
    catch (const zad::base::EConversionException&)
    {
        return nullptr;
    }
}

void IPokerDialog::setSkinReady(bool ready)
{
    m_postsShowHide = ready;
    Poker::scl::IWindow* window = ownWindow();
    if (!windowValid(window))
        return;
    for (Poker::scl::IWindow* child : window->childWindows())
    {
        if (auto* dialog = dynamic_cast<IPokerDialog*>(child))
            dialog->m_postsShowHide = ready;
    }
}

void IPokerDialog::PostWillShowHide(bool show)
{
    if (!m_postsShowHide || show == m_lastPostedShow)
        return;
    m_lastPostedShow = show;
    Poker::cdm::CClientDataModel* model = m_sink.dataModel();
    if (model == nullptr)
        return;
    const Poker::scl::IWindow* window = ownWindow();
    IPokerDialog* requester = nullptr;
    if (windowValid(window))
    {
        // A top-level window is its own root.
        const Poker::scl::IWindow* root = window->rootWindow(false);
        requester = dynamic_cast<IPokerDialog*>(const_cast<Poker::scl::IWindow*>(root != nullptr ? root : window));
    }
    auto notification = std::make_unique<Poker::cdm::CNotification>(show ? kDialogWillShow : kDialogWillHide);
    notification->setIntParam(windowValid(window) && window->isTopLevel() ? 1 : 0);
    notification->setTag(dialogTag(this));
    notification->setRequester(requester);
    model->notifications().push(std::move(notification));
}

// ---- The full rebuild ----

void IPokerDialog::rebuildFromSkin()
{
    CResLoader& loader = getResLoader();
    Poker::scl::IForm* form = ownForm();
    const bool embedded = isEmbedded();
    setSkinReady(false);
    bool locked = false;
    try
    {
        if (form != nullptr)
        {
            form->lock();
            locked = true;
        }
        applyBorderless();
        applyOriginalSize();
        applyDefaultSize();
        if (form != nullptr)
            form->setDesignSize(Poker::scl::CSize(0, 0));
        m_inSetup = true;
        reloadSkin(false);
        if (!embedded)
        {
            relayoutWith(loader, nullptr);
            if (form != nullptr)
                form->centerOnOwner();
        }
        locked = false;
        if (form != nullptr)
            form->unlock();
        setSkinReady(true);
    }
    catch (...)
    {
        m_inSetup = false;
        if (!embedded)
            relayout(nullptr);
        if (locked)
            form->unlock();
        setSkinReady(true);
        throw;
    }
}

}  // namespace Poker::gui
