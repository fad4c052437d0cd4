// The life of a dialog after its build: deferred calls, closing, keys, embedded panels, the
// disconnect panel, the show and hide announcements and the full rebuild.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include "base/exception.h"
#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "scl/timer.h"
#include "scl/window.h"

namespace Poker::gui
{

namespace
{

// One factory shared by all dialogs. As a function-local static it is built on first use, whatever
// the initialisation order of other units.
IPokerDialog::DisconnectPanelFactory& disconnectPanelFactory()
{
    static IPokerDialog::DisconnectPanelFactory factory;
    return factory;
}

bool lifeWindowValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

}  // namespace

// Replaces the earlier factory. With an empty one, onConnectionLost creates no panel.
void IPokerDialog::setDisconnectPanelFactory(DisconnectPanelFactory factory)
{
    disconnectPanelFactory() = std::move(factory);
}

// ---- Deferred calls ----

void IPokerDialog::postDeferredCall(std::function<void()> call, bool onlyWhileWindow)
{
    // Calls queue in posting order and share one timer: while it is pending, a further post only
    // joins the queue. onlyWhileWindow drops a call whose window is no longer valid when its turn
    // comes.
    m_deferredCalls.push_back(DeferredCall{std::move(call), onlyWhileWindow});
    if (m_deferredTimer != nullptr)
        return;
    m_deferredTimer = std::make_unique<Poker::scl::CTimer>(m_deferredTarget.get(), -1);
    m_deferredTimer->start(0, false);
}

bool IPokerDialog::runDeferredTimer(Poker::scl::CTimer* timer)
{
    // Null is refused explicitly, since it would otherwise match the empty m_deferredTimer.
    if (timer == nullptr || timer != m_deferredTimer.get())
        return false;
    // The timer goes first: calls posted from here on start a new one.
    m_deferredTimer.reset();
    // The batch moves into a local, which also outlives the dialog if a call deletes it. With A
    // and B queued, a call C posted by A lands in the emptied member queue and waits for the next
    // timer, while B still runs in this batch.
    std::vector<DeferredCall> calls = std::move(m_deferredCalls);
    m_deferredCalls.clear();
    for (DeferredCall& entry : calls)
    {
        // Tested just before each call, because an earlier call of the same batch may have
        // destroyed the window.
        if (entry.onlyWhileWindow && !lifeWindowValid(ownWindow()))
            continue;
        // Each call reports its own failure; the next one still runs.
        if (entry.call)
            zad::base::callGuarded("IPokerDialog::deferredCall", entry.call);
        // A call that deleted the dialog ends the batch: nothing of it may be read any more.
        if (!isAlive(this))
            return true;
    }
    return true;
}

// ---- Closing ----

void IPokerDialog::postClose(std::int32_t result)
{
    // Closes in stages: message boxes first, then modal child dialogs, then the form. A stage that
    // closed something posts postClose again with the same result and returns, so the form is
    // closed only on a pass that finds neither.
    Poker::scl::IForm* form = ownForm();
    Poker::scl::IWindow* window = ownWindow();
    if (form != nullptr && form->hasMessageBoxes())
    {
        // The boxes go with the window even when it is hidden: a box left open would repost
        // the close on every loop turn.
        form->closeMessageBoxes();
        if (lifeWindowValid(window) && window->isVisible())
            window->setVisible(false);
        postDeferredCall([this, result] { postClose(result); }, true);
        return;
    }
    if (lifeWindowValid(window) && window->kind() == Poker::scl::WindowKindWidgets)
    {
        bool ended = false;
        if (auto* widget = qobject_cast<QWidget*>(window->object()))
        {
            const QList<QDialog*> dialogs = widget->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
            // Guarded copies, because ending one dialog may delete others in the list.
            for (const QPointer<QDialog>& child : QList<QPointer<QDialog>>(dialogs.begin(), dialogs.end()))
            {
                if (!child.isNull() && child->isModal() && child->isVisible())
                {
                    child->done(0);
                    ended = true;
                }
            }
        }
        if (ended)
        {
            postDeferredCall([this, result] { postClose(result); }, true);
            return;
        }
    }
    // The form is looked up again when the call runs, since it may have changed or gone since
    // posting.
    postDeferredCall(
        [this, result] {
            if (Poker::scl::IForm* own = ownForm())
                own->close(result);
        },
        true);
}

// Runs around the form's own close, passed in as formClose: the disconnect panel and the overlap
// counts go first, then the holder is told, then the form closes. A modal dialog is neither
// unregistered nor deleted here.
void IPokerDialog::closeDialogForm(std::int32_t result, const std::function<void()>& formClose)
{
    if (m_disconnectPanel != nullptr)
        destroyPanel(m_disconnectPanel);
    m_overlapCounts.clear();
    Poker::scl::IWindow* window = ownWindow();
    // Must be read before formClose: a window that is no longer valid counts as modeless, so a
    // modal dialog tested afterwards could be taken for one that deletes itself.
    const bool modeless = !lifeWindowValid(window) || !window->isModal();
    if (modeless && m_registered)
    {
        // Cleared before the holder is called, so a close that re-enters from there does not
        // unregister twice.
        m_registered = false;
        if (m_holder != nullptr)
            m_holder->unregisterPokerDialog(this, m_registeredId, result);
    }
    formClose();
    // The self-deletion runs from the timer once the current event is handled, with the
    // window already gone.
    if (modeless)
    {
        // Posted with onlyWhileWindow false, because the window is expected to be gone by then and
        // the call would otherwise be skipped, leaving the dialog undeleted. runDeferredTimer
        // notices the deletion through isAlive and stops.
        postDeferredCall(
            [this] {
                const Poker::scl::IForm* form = ownForm();
                if (form != nullptr && form->autoDelete())
                    delete this;
            },
            false);
    }
}

// ---- Panels ----

IPokerPanel* IPokerDialog::createPanel(Poker::scl::IWindow* parent, const PanelFactory& factory, bool updateSizes,
                                       bool reportErrors)
{
    // Returns a live panel with a valid window, which the caller then owns, or null. Exceptions
    // other than an XML error in the panel's properties reach the caller after the clean-up.
    CResLoader& loader = getResLoader();
    // The loader is switched to the parent's sizes only if it was not scaling already, and
    // relayoutWith follows on both the normal and the failing path. A loader that was already
    // scaling is left as it was found.
    const bool wasNotScaling = updateSizes && !loader.needsScaling();
    if (wasNotScaling)
        updateScreenSizesWith(loader, parent);
    IPokerPanel* panel = nullptr;
    try
    {
        if (!factory)
            throw std::bad_function_call();
        panel = factory();
        if (panel != nullptr)
        {
            // An XML error while the properties are applied ends here: it is shown if reportErrors
            // is set, and the panel is closed. One thrown by the factory itself lies outside this
            // block and is rethrown by the outer handler.
            try
            {
                loader.applyPanelProperties(parent, -1, 0, *panel);
                if (updateSizes)
                    panel->adjustBelowMenuBar(parent);
            }
            catch (const zad::base::xml::EXmlException& error)
            {
                if (reportErrors)
                {
                    if (Poker::scl::IForm* form = ownForm())
                        form->showErrorAsync(getString(zad::base::CStringUtf8(error.what())), "Vantor Poker", nullptr);
                }
                if (IPokerPanel::isAlive(panel) && lifeWindowValid(panel->panelWindow()))
                    panel->panelForm()->close(-1);
            }
        }
    }
    catch (...)
    {
        if (wasNotScaling)
            relayoutWith(loader, parent);
        if (IPokerPanel::isAlive(panel))
            delete panel;
        throw;
    }
    if (wasNotScaling)
        relayoutWith(loader, parent);
    // The panel may have deleted itself when it was closed above, so it is checked for life before
    // its window is asked for.
    if (panel == nullptr || !IPokerPanel::isAlive(panel))
        return nullptr;
    if (lifeWindowValid(panel->panelWindow()))
        return panel;
    delete panel;
    return nullptr;
}

// The caller's pointer is nulled before anything is closed, so code that runs during the close no
// longer finds the panel through it.
void IPokerDialog::destroyPanel(IPokerPanel*& panel)
{
    IPokerPanel* taken = panel;
    panel = nullptr;
    // A panel that deleted itself (delete-on-close) is not touched again.
    if (taken == nullptr || !IPokerPanel::isAlive(taken))
        return;
    if (lifeWindowValid(taken->panelWindow()))
        taken->panelForm()->close(-1);
    if (IPokerPanel::isAlive(taken))
        delete taken;
}

void IPokerDialog::togglePanel(bool animated, IPokerPanel*& panel, const PanelFactory& factory)
{
    // A panel that deleted itself leaves a stale pointer behind; dropping it makes this call open
    // a new panel instead of hiding a dead one.
    if (panel != nullptr && !IPokerPanel::isAlive(panel))
        panel = nullptr;
    if (panel != nullptr)
    {
        // An animated hide leaves the pointer set, while destroyPanel clears it at once.
        if (animated)
            panel->hidePanel(0);
        else
            destroyPanel(panel);
        return;
    }
    Poker::scl::IWindow* window = ownWindow();
    // The panel is created beside this dialog, in the parent of its window, not inside it.
    Poker::scl::IWindow* parent = lifeWindowValid(window) ? window->parentWindow(true) : nullptr;
    panel = createPanel(parent, factory, true, true);
    if (panel == nullptr)
        return;
    Poker::scl::IWindow* root = lifeWindowValid(window) ? window->rootWindow(false) : nullptr;
    if (root != nullptr && Poker::scl::IForm::fromWindow(root) != nullptr)
    {
        if (auto* mainWindow = qobject_cast<QMainWindow*>(root->object()))
        {
            const QWidget* menu = mainWindow->menuWidget();
            if (menu != nullptr && !menu->isHidden())
            {
                Poker::scl::CPosition moved = panel->currentPosition;
                moved.y += menu->height();
                panel->setPosition(moved);
            }
        }
    }
    if (animated)
        panel->showPanel();
    else if (lifeWindowValid(panel->panelWindow()))
        panel->panelWindow()->showWindow(true);
}

// Requires the lobby's notification, a valid top-level window and a disconnect_panel node under
// the dialog's own skin node. Embedded dialogs are thereby excluded and leave the panel to a
// top-level one.
bool IPokerDialog::canShowDisconnectPanel(const Poker::cdm::CNotification& notification)
{
    const Poker::scl::IWindow* window = ownWindow();
    return notification.tag() == "lobby" && lifeWindowValid(window) && window->isTopLevel() &&
           getResLoader().hasNode(getSkinNodeName() + "/disconnect_panel");
}

void IPokerDialog::onConnectionRestored(const Poker::cdm::CNotification& notification)
{
    if (m_disconnectPanel != nullptr && !IPokerPanel::isAlive(m_disconnectPanel))
        m_disconnectPanel = nullptr;
    const Poker::scl::IWindow* window = ownWindow();
    if (notification.tag() != "lobby" || !lifeWindowValid(window) || !window->isTopLevel() || m_disconnectPanel == nullptr)
        return;
    const Poker::scl::IWindow* panelWindow = m_disconnectPanel->panelWindow();
    // A hidden panel is kept, and onConnectionLost shows it again instead of building another.
    if (lifeWindowValid(panelWindow) && !panelWindow->isHidden())
        destroyPanel(m_disconnectPanel);
}

void IPokerDialog::onConnectionLost(const Poker::cdm::CNotification& notification)
{
    // Notifications without a non-zero firstDisconnect are ignored. canShowDisconnectPanel has
    // also checked the window, which is why it is used below without a test.
    if (notification.intValue("firstDisconnect") == 0 || !canShowDisconnectPanel(notification))
        return;
    if (m_disconnectPanel != nullptr && !IPokerPanel::isAlive(m_disconnectPanel))
        m_disconnectPanel = nullptr;
    if (m_disconnectPanel == nullptr)
    {
        Poker::scl::IWindow* window = ownWindow();
        const DisconnectPanelFactory& make = disconnectPanelFactory();
        if (!make)
            return;
        const zad::base::CStringUtf8 node = getSkinNodeName() + "/disconnect_panel";
        const std::int32_t kind = window->kind();
        // The lambda captures locals by reference, which holds because createPanel calls the
        // factory before it returns. If it yields null, the next matching notification tries
        // again.
        m_disconnectPanel = createPanel(
            window, [&] { return make(kind, m_sink.dataModel(), m_sink.pump(), node); }, true, true);
    }
    if (m_disconnectPanel != nullptr)
        m_disconnectPanel->showPanel();
}

// ---- Keys, activation, menu bar, message boxes ----

bool IPokerDialog::handleDialogKey(std::int32_t key, std::int32_t modifiers)
{
    // True means the key is used up and the form's own handling is skipped. The modifiers must
    // equal Control exactly, so Ctrl+Shift+F5 does not reload.
    Poker::scl::IForm* form = ownForm();
    if (!isEmbedded() && modifiers == kControlModifier)
    {
        if (key == kKeyF5)
        {
            // The resources are reloaded first, so that the skin reload after them works from the
            // new ones.
            if (appServices() != nullptr)
                appServices()->reloadResources();
            onSkinReload();
            return true;
        }
        if (key == kKeyF12)
        {
            const std::int32_t current = form != nullptr ? form->orientation() : 0;
            // Orientation 1 becomes 2; anything else, including 0 or a missing form, becomes 1.
            ApplyDeviceOrientation(current == 1 ? 2 : 1);
            return true;
        }
    }
    if (m_closeOnEscape && key == kKeyEscape)
    {
        if (form != nullptr)
            form->close(0);
        return true;
    }
    return false;
}

void IPokerDialog::dialogActivated(bool active)
{
    // The stamp is set back by the whole expiry time, so its age already equals kRefreshExpiryMs.
    // This happens on deactivation too.
    m_refreshStampMs = zad::base::clock::monotonicMs() - kRefreshExpiryMs;
    updateCaption();
    const Poker::scl::IForm* form = ownForm();
    if (active && !isEmbedded() && form != nullptr && form->orientation() != 0 && appServices() != nullptr)
        appServices()->setLayoutOrientation(form->orientation());
}

// The minimum height follows the menu bar: with a minimum of 600, a bar growing from 0 to 24 gives
// 624. The sum is made in 64 bits and kept between 0 and INT32_MAX.
void IPokerDialog::menuBarHeightChanged(std::int32_t oldHeight, std::int32_t newHeight)
{
    const std::int64_t change = std::int64_t{newHeight} - oldHeight;
    if (change == 0)
        return;
    const std::int64_t height = std::int64_t{m_windowMinimumSize.height} + change;
    m_windowMinimumSize.height = static_cast<std::int32_t>(
        height < 0 ? 0 : (height > INT32_MAX ? INT32_MAX : height));
    Poker::scl::IWindow* window = ownWindow();
    if (lifeWindowValid(window))
        window->setMinimumSize(m_windowMinimumSize);
}

void IPokerDialog::playClickSound() const
{
    if (appServices() != nullptr && appServices()->isSoundOn())
        CClientSkinsManager::playSound(kClickSound);
}

// ---- Show and hide announcements ----

zad::base::CStringUtf8 IPokerDialog::dialogTag(const IPokerDialog* dialog)
{
    // The address in hexadecimal, which dialogFromTag parses back in the same base.
    return zad::base::CStringUtf8::fromUInt64(reinterpret_cast<std::uintptr_t>(dialog), 16);
}

// The parsed address is only a candidate until isAlive confirms it; text that is not a number
// gives null like a dead dialog.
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

// Opens or shuts the gate that PostWillShowHide tests, for this dialog and for the dialogs among
// its direct child windows.
void IPokerDialog::setSkinReady(bool ready)
{
    m_postsShowHide = ready;
    Poker::scl::IWindow* window = ownWindow();
    if (!lifeWindowValid(window))
        return;
    for (Poker::scl::IWindow* child : window->childWindows())
    {
        if (auto* dialog = dynamic_cast<IPokerDialog*>(child))
            dialog->m_postsShowHide = ready;
    }
}

void IPokerDialog::PostWillShowHide(bool show)
{
    // Repeating the last announced state posts nothing, so receivers that count see shows and
    // hides of one dialog alternate.
    if (!m_postsShowHide || show == m_lastPostedShow)
        return;
    m_lastPostedShow = show;
    Poker::cdm::CClientDataModel* model = m_sink.dataModel();
    if (model == nullptr)
        return;
    const Poker::scl::IWindow* window = ownWindow();
    IPokerDialog* requester = nullptr;
    if (lifeWindowValid(window))
    {
        // A top-level window is its own root.
        const Poker::scl::IWindow* root = window->rootWindow(false);
        // Null when the root window is not a dialog.
        requester = dynamic_cast<IPokerDialog*>(const_cast<Poker::scl::IWindow*>(root != nullptr ? root : window));
    }
    auto notification = std::make_unique<Poker::cdm::CNotification>(show ? kDialogWillShow : kDialogWillHide);
    // Receivers get 1 for a top-level sender, and WillShowHide then ignores the announcement.
    notification->setIntParam(lifeWindowValid(window) && window->isTopLevel() ? 1 : 0);
    notification->setTag(dialogTag(this));
    notification->setRequester(requester);
    model->notifications().push(std::move(notification));
}

// ---- The full rebuild ----

void IPokerDialog::rebuildFromSkin()
{
    // Rebuilds in place with announcements shut off and the form locked. Both are undone on
    // success and on failure, and a failure is rethrown to the caller.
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
        // Clears the old layout size so that it does not carry over into the new skin's layout.
        if (form != nullptr)
            form->setDesignSize(Poker::scl::CSize(0, 0));
        m_inSetup = true;
        reloadSkin(false);
        // An embedded dialog is not fitted or centred here, as it does not own a top-level window.
        if (!embedded)
        {
            fitWindowToLayout();
            relayoutWith(loader, nullptr);
            if (form != nullptr)
                form->centerOnOwner();
        }
        // Cleared before the unlock, so that an exception thrown by unlock does not make the
        // handler unlock a second time.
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
