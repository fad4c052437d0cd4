/*
 * A web page dialog on either back end is turned into a table window that shows one casino game.
 * The constructor settles the orientation, setupControls dresses the buttons from the skin and
 * then loads the page, and pageAddressItems gives that page the game, the money type and the demo
 * flag. Orientation is the state the parts share: it picks the skin node, so a turn sets it first
 * and rebuilds the form after. The application moves and shows the window through the ITableWindow
 * calls and the nested LayoutWindow, which work through the form.
 */
#pragma once

#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <exception>
#include <memory>

#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "app/table_layouts.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/panels/layout_menu/table_layout_menu_container.h"
#include "web/bannered_form_impl.h"
#include "web/casino_game_html_dialog.h"
#include "web/casino_games_list_html_panel.h"

namespace Poker::forms
{

// A line of the casino windows' log (debug level).
void logCasinoGame(const zad::base::CStringUtf8& text);

// The casino game window on one back end: T is CWidgetBanneredDialog or
// CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>. It is a table window to the application
// object (counted, placed and arranged with them), of casino kind.
template <typename T>
class CCasinoGameHTMLDialogImpl : public T, public ICasinoGameHTMLDialog, public Poker::cc::ITableWindow
{
public:
    // Root of the skin paths here. getSkinNodeName and hasPortraitVariant both add "_vertical"
    // first and "_xphone" second; if the orders differed, the test would ask for a node that is
    // not the one used.
    static constexpr const char* kNode = "/casino-game";
    static constexpr const char* kWidgetType = "casino-game";
    static constexpr std::int32_t kPortrait = 1;
    static constexpr std::int32_t kLandscape = 2;

    // The buttons and the layout menu are created on the form's own back end, taken from kind().
    // They get their texts and pictures later, in setupControls.
    CCasinoGameHTMLDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& gameId,
                              const zad::base::CStringUtf8& title, bool isDemo)
        : T(model, pump, kNode, zad::base::CStringUtf8(), nullptr, kWidgetType, holder),
          m_gameId(gameId),
          m_title(title),
          m_isDemo(isDemo),
          m_viewLobbyButton(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()), this,
                                                                false, false)),
          m_toggleOrientationButton(Poker::scl::IButton::createInstance(
              static_cast<std::int32_t>(this->kind()), this, false, false)),
          m_leaveButton(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()), this, false,
                                                            false)),
          m_tablesLayoutMenu(createTableLayoutMenuContainer(this))
    {
        // The main window's orientation, else the screen's; portrait only where the skin has it.
        std::int32_t orientation = Poker::cc::getScreenOrientation();
        if (Poker::cc::CAppManager* app = appManager())
        {
            // The cast also gives null when there is no main window, and then the screen's
            // orientation stands.
            if (auto* form = dynamic_cast<Poker::scl::IForm*>(app->mainDialog()))
                orientation = form->orientation();
        }
        // Anything but a usable portrait becomes landscape, so the window starts with 1 or 2:
        // portrait (1) without a vertical node gives 2, and so does a value such as 0.
        if (orientation != kPortrait || !hasPortraitVariant())
            orientation = kLandscape;
        // Set on the base directly: there is no rebuild to run yet and the application's layout
        // orientation is left alone, unlike in ApplyDeviceOrientation.
        T::setOrientation(orientation);
    }
    // m_layoutWindow is not reset by hand. It goes with the members after this body and before the
    // base, so its reference to this window does not outlast the window.
    ~CCasinoGameHTMLDialogImpl() override
    {
        // The controls go before the form's window.
        m_tablesLayoutMenu.reset();
        m_leaveButton.reset();
        m_toggleOrientationButton.reset();
        m_viewLobbyButton.reset();
    }

    // ---- The game ----
    const zad::base::CStringUtf8& gameId() const override { return m_gameId; }
    const zad::base::CStringUtf8& title() const override { return m_title; }
    bool isDemo() const override { return m_isDemo; }
    void setDemo(bool isDemo) override
    {
        // An unchanged flag must not reload the page, since that would restart the game. Before
        // the banner window exists the flag is just stored, and pageAddressItems reads it when the
        // address is made.
        if (isDemo == m_isDemo)
            return;
        m_isDemo = isDemo;
        if (this->bannerWindowExists())
            applyGameParameters();
    }
    // The parameters travel in the page's address, so a change reaches the page by a reload and
    // not by a script.
    void applyGameParameters() override { this->reloadPage(); }

    // These accessors lend pointers that stay owned by the window and end with its destructor.
    Poker::scl::IButton* viewLobbyButton() const noexcept { return m_viewLobbyButton.get(); }
    Poker::scl::IButton* toggleOrientationButton() const noexcept { return m_toggleOrientationButton.get(); }
    Poker::scl::IButton* leaveButton() const noexcept { return m_leaveButton.get(); }
    CTableLayoutMenuContainer* tablesLayoutMenu() const noexcept { return m_tablesLayoutMenu.get(); }

    // ---- The dialog framework ----
    // The default table skin's layout and texts (the client's when no table skin is loaded).
    Poker::gui::CResLoader& getResLoader() override
    {
        // Looked up on each call and not kept, so a table skin loaded or dropped later is
        // respected.
        if (Poker::gui::CTableSkinsManager* skins = Poker::gui::CClientTableSkinsManager::instance().find(nullptr))
            return skins->getResLoader();
        return T::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        // The same choice as in getResLoader, so that the texts and the layout come from one skin.
        if (Poker::gui::CTableSkinsManager* skins = Poker::gui::CClientTableSkinsManager::instance().find(nullptr))
            return skins->getSkinStrings();
        return T::getSkinStrings();
    }
    // "/casino-game", then "_vertical" in portrait where the skin has it, then "_xphone" on phones.
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        zad::base::CStringUtf8 node(kNode);
        // A phone in portrait whose skin has the node gets "/casino-game_vertical_xphone"; without
        // that node it gets "/casino-game_xphone".
        if (T::orientation() == kPortrait && hasPortraitVariant())
            node.append("_vertical");
        node.append(phoneSuffix());
        return node;
    }
    // Made from the game id alone: the title and the demo flag do not tell two windows apart here.
    zad::base::CStringUtf8 getDialogId() const override { return casinoGameDialogId(m_gameId); }

    void setupControls() override
    {
        T::setupControls();
        Poker::gui::CResLoader& loader = getResLoader();
        // Taken once for all three buttons, from the orientation at this moment. A turn therefore
        // has to set the orientation before it comes here.
        const zad::base::CStringUtf8 node = getSkinNodeName();
        loader.applyButtonProperties(this, kViewLobbyButtonId, node + "/btngoto", 0,
                                     this->getString("dlg.table.btn-view-lobby"), *m_viewLobbyButton,
                                     zad::base::CStringUtf8(), true);
        auto* toggle = dynamic_cast<Poker::scl::IWindow*>(m_toggleOrientationButton.get());
        if (this->hasSkinNode("btn-toggle-ui-orientation", toggle))
        {
            // The button is offered where a turn can succeed: from portrait there is landscape to
            // go to, while landscape needs the vertical node. Otherwise its window is destroyed
            // but the button object stays, so the member is still there for the next setup.
            if (T::orientation() == kPortrait || hasPortraitVariant())
                loader.applyButtonProperties(this, kToggleOrientationButtonId, node + "/btn-toggle-ui-orientation", 3,
                                             this->getString("dlg.table.btn-toggle-ui-orientation"),
                                             *m_toggleOrientationButton, zad::base::CStringUtf8(), true);
            else if (toggle != nullptr && toggle->isValid())
                toggle->destroyWindow();
        }
        loader.applyButtonProperties(this, kLeaveButtonId, node + "/btnleave", 10,
                                     this->getString("dlg.table.btn-leave-table"), *m_leaveButton,
                                     zad::base::CStringUtf8(), true);
        if (m_tablesLayoutMenu)
            m_tablesLayoutMenu->setupButtons(false);
        // Comes after the controls are ready. Each run of setupControls reloads the page, so a
        // rebuild that passes through here starts the game's page again.
        applyGameParameters();
    }

    // The game's title and the product's name, as plain text.
    void updateCaption() override
    {
        T::updateCaption();
        zad::base::CStringUtf8 product;
        // Without a data model, or with an empty configured title, the built-in name below fills
        // the caption's second argument.
        if (Poker::cdm::CClientDataModel* model = this->sink().dataModel())
            product = model->miniConfig().get(&CMiniConfigValues::ClientTitle);
        if (product.empty())
            product = zad::base::CStringUtf8("Vantor Poker");
        const zad::base::CStringUtf8 caption =
            this->getStringWithArgs(zad::base::CStringUtf8("dlg.table.window-caption.base"), m_title, product);
        // Compared first, so that an unchanged caption does not touch the window.
        if (T::isValid() && T::text() != caption)
            T::setText(caption);
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CCasinoGameHTMLDialogImpl::onClick", [&] {
            const auto* control = dynamic_cast<const Poker::scl::IWindow*>(button);
            // A button that is not a window has no control id and counts as -1.
            const std::int32_t id = control != nullptr ? control->controlId() : -1;
            if (id == kLeaveButtonId)
            {
                // Posted, so that the window does not close while its own button's click is still
                // being handled.
                this->postClose(0);
            }
            else if (id == kViewLobbyButtonId)
            {
                bringLobbyToFront();
            }
            else if (id == kToggleOrientationButtonId)
            {
                // Deferred because the turn rebuilds the form, and setupControls may destroy the
                // window of the very button being clicked. The target is worked out when the call
                // runs, so two clicks queued together turn the window there and back.
                this->postDeferredCall(
                    [this] { ApplyDeviceOrientation(T::orientation() == kPortrait ? kLandscape : kPortrait); },
                    true);
            }
        });
    }

    // Returns true after a completed turn, and false both for a request that changes nothing and
    // for a rebuild that threw.
    bool ApplyDeviceOrientation(std::int32_t orientation) override
    {
        // Replaced before the comparison: a landscape window asked for portrait (1) without a
        // vertical node gets 2, equals its present state and is left alone.
        if (orientation == kPortrait && !hasPortraitVariant())
            orientation = kLandscape;
        if (orientation == T::orientation())
        {
            logCasinoGame("CCasinoGameHTMLDialogImpl<TBanneredDialogImpl>::ApplyDeviceOrientation: ignore!");
            return false;
        }
        // Qt stacks override cursors, so this one needs its own restore on the failing path as
        // well as on the good one.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        T::lockUpdates(true);
        // The rebuild may delete the window's object, which turns this pointer null. Updates are
        // unlocked after it just when the object still belongs to this window.
        QPointer<QObject> guard = T::object();
        try
        {
            // Must precede the rebuild, because getSkinNodeName and setupControls read the
            // orientation to choose the node and the toggle button.
            T::setOrientation(orientation);
            Poker::gui::IPokerDialog::rebuildFromSkin();
        }
        catch (const std::exception& error)
        {
            if (Poker::scl::IWindow::fromObject(guard.data()) == this)
                T::lockUpdates(false);
            QGuiApplication::restoreOverrideCursor();
            // The exception's text serves as the string key of the message. The old orientation is
            // not put back; the window closes with -1, and its validity is tested after the
            // message for that reason.
            zad::base::callGuarded("CCasinoGameHTMLDialogImpl::ApplyDeviceOrientation", [&] {
                T::showError(this->getString(zad::base::CStringUtf8(error.what())),
                             zad::base::CStringUtf8("Vantor Poker"));
                if (T::isValid())
                    T::close(-1);
            });
            return false;
        }
        // Told after the rebuild has succeeded, so a failed turn does not change the orientation
        // used for laying out tables.
        if (Poker::cc::CAppManager* app = appManager())
            static_cast<Poker::cc::CCoreSimpleAppManager*>(app)->setLayoutOrientation(T::orientation());
        if (Poker::scl::IWindow::fromObject(guard.data()) == this)
            T::lockUpdates(false);
        QGuiApplication::restoreOverrideCursor();
        return true;
    }
    // The screen turned: only the active window follows, and only while the player lets tables turn.
    void DeviceOrientationDidChange(std::int32_t orientation) override
    {
        // Logged as unsigned, so -1 would read 4294967295.
        logCasinoGame(zad::base::CStringUtf8("CCasinoGameHTMLDialogImpl<TBanneredDialogImpl>::DeviceOrientationDidChange: ") +
                      zad::base::CStringUtf8::fromUInt32(static_cast<std::uint32_t>(orientation)));
        Poker::cc::CAppManager* app = appManager();
        // Without an application object there is no lock to ask, and the active window turns.
        if (!T::isActiveForm(false) || (app != nullptr && app->getLockTableOrientation()))
            return;
        ApplyDeviceOrientation(orientation);
    }

    // The last table-like window closing while active hands the focus to the lobby.
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CCasinoGameHTMLDialogImpl::onClose", [&] {
            Poker::cc::CAppManager* app = appManager();
            // This window is still in the count, so 1 means that no other is open and 2 leaves the
            // focus alone. The test stands before the base's onClose because it needs the window
            // still valid and active.
            if (app != nullptr && T::isValid() && T::isActiveForm(false) && app->countTableDialogs(false) < 2)
                bringLobbyToFront();
        });
        T::onClose(result);
    }

    // ---- The application's table window ----
    Poker::cc::TableWindowKind tableWindowKind() const override
    {
        // Only the casino mark is set; the other marks keep their defaults.
        Poker::cc::TableWindowKind kind;
        kind.casino = true;
        return kind;
    }
    // A casino game has no table or entry number, so both are 0 for each such window and cannot
    // serve to find one.
    std::uint32_t windowTableId() const override { return 0; }
    std::uint32_t windowEntryIndex() const override { return 0; }
    Poker::cc::ILayoutTableWindow* layoutWindow() override
    {
        if (!T::isValid())
            return nullptr;
        // Made on the first request and kept. Callers borrow it, and once the form is invalid they
        // get null even if it was made before.
        if (!m_layoutWindow)
            m_layoutWindow = std::make_unique<LayoutWindow>(*this);
        return m_layoutWindow.get();
    }
    void showTableWindow() override
    {
        if (!T::isValid())
            return;
        // In Qt, asking for winId() creates the native window, here before the first show. An
        // object that is not a QWidget skips this.
        if (auto* widget = qobject_cast<QWidget*>(T::object()))
            static_cast<void>(widget->winId());
        T::showWindow(true);
    }
    void setPlacement(const QRect& rect) override
    {
        // The rectangle is passed as position and size, not as two corners.
        if (T::isValid())
            T::setFormRect(Poker::scl::CPosition(rect.x(), rect.y(), rect.width(), rect.height()));
    }
    // Seats, replays, entries, tournament results and the suppressed leave mean nothing to a
    // casino game, so those calls of the interface are accepted and do nothing.
    void setOptionFlags(std::uint32_t) override {}
    void takeSeat(std::uint32_t, std::int32_t) override {}
    void prepareReplay(std::uint32_t) override {}
    void closeTableWindow(std::int32_t result) override
    {
        if (T::isValid())
            T::close(result);
    }
    void switchEntry(std::uint32_t) override {}
    void setLeaveSuppressed(bool) override {}
    void showTournamentResult(const zad::base::CStringUtf8&, bool) override {}
    void setCasinoDemo(bool isDemo) override { setDemo(isDemo); }

protected:
    // The game's items, each one encoded item whatever the page's ids hold.
    IBanneredFormBase::Parameters pageAddressItems() const override
    {
        auto* self = const_cast<CCasinoGameHTMLDialogImpl*>(this);
        // Built afresh for each call, so a reload picks up a changed demo flag or preferred
        // currency. A real-money game without a data model gives moneyType "82" and isDemo
        // "false".
        return {{zad::base::CStringUtf8("widget-casino-game[gameId]"), m_gameId},
                {zad::base::CStringUtf8("widget-casino-game[moneyType]"), casinoMoneyTypeValue(self->sink().dataModel())},
                {zad::base::CStringUtf8("widget-casino-game[isDemo]"),
                 zad::base::CStringUtf8(m_isDemo ? "true" : "false")}};
    }

private:
    // The window as the tables layouts move it.
    class LayoutWindow final : public Poker::cc::ILayoutTableWindow
    {
    public:
        explicit LayoutWindow(CCasinoGameHTMLDialogImpl& owner) : m_owner(owner) {}
        QRect windowRect() const override
        {
            // For a widget this is the top-level window with its frame; otherwise the form's own
            // rectangle is used.
            if (const QWidget* widget = topWidget())
                return widget->frameGeometry();
            const Poker::scl::CPosition r = m_owner.T::windowRect();
            return QRect(r.x, r.y, r.width, r.height);
        }
        QRect clientRect() const override
        {
            const Poker::scl::CPosition r = m_owner.T::clientRect();
            return QRect(r.x, r.y, r.width, r.height);
        }
        QSize minimumClientSize() const override
        {
            const Poker::scl::CSize size = m_owner.getWindowMinimumSize();
            return QSize(size.width, size.height);
        }
        // The frame is not added: the client's minimum also serves as the window's.
        QSize minimumWindowSize() const override { return minimumClientSize(); }
        // A default QSize is -1 by -1, which Qt treats as invalid, and not 0 by 0.
        QSize extraSize() const override { return QSize(); }
        void showNormal() override { m_owner.T::showNormal(); }
        void setRect(const QRect& rect) override { m_owner.setPlacement(rect); }
        void moveToScreen(int) override {}
        void raise() override
        {
            // Changes the stacking order of a widget window and does nothing on other objects;
            // bringToFront goes through the form instead.
            if (QWidget* widget = topWidget())
                widget->raise();
        }
        void bringToFront() override { m_owner.T::bringToFront(true); }

    private:
        QWidget* topWidget() const
        {
            auto* widget = qobject_cast<QWidget*>(m_owner.T::object());
            // window() climbs to the top-level widget, which may be the form's object itself.
            return widget != nullptr ? widget->window() : nullptr;
        }
        CCasinoGameHTMLDialogImpl& m_owner;
    };

    static Poker::cc::CAppManager* appManager()
    {
        // Null when the services are absent or of another type, so each caller tests the result.
        return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    }
    static const char* phoneSuffix() { return Poker::cc::isPhoneIdiom() ? "_xphone" : ""; }
    bool hasPortraitVariant() const
    {
        auto* self = const_cast<CCasinoGameHTMLDialogImpl*>(this);
        // Asks for the exact node this device would use: on a phone "/casino-game_vertical_xphone"
        // must exist, and "/casino-game_vertical" alone does not count.
        return self->getResLoader().hasNode(zad::base::CStringUtf8(kNode) + "_vertical" + phoneSuffix());
    }
    static void bringLobbyToFront()
    {
        Poker::cc::CAppManager* app = appManager();
        // Does nothing without an application object or a main window that is a form.
        if (auto* lobby = dynamic_cast<Poker::scl::IForm*>(app != nullptr ? app->mainDialog() : nullptr))
            lobby->bringToFront(true);
    }

    zad::base::CStringUtf8 m_gameId;
    zad::base::CStringUtf8 m_title;
    // Changed after construction by setDemo alone, which also reloads a page already open.
    bool m_isDemo;
    std::unique_ptr<Poker::scl::IButton> m_viewLobbyButton;
    std::unique_ptr<Poker::scl::IButton> m_toggleOrientationButton;
    std::unique_ptr<Poker::scl::IButton> m_leaveButton;
    std::unique_ptr<CTableLayoutMenuContainer> m_tablesLayoutMenu;
    std::unique_ptr<LayoutWindow> m_layoutWindow;
};

}  // namespace Poker::forms
