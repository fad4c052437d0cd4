/*
 * Builds the tables layout popup and its three buttons on an owner window, and turns clicks and
 * menu choices into calls on a layout service. A click is first offered to the owner, then its
 * action is queued through the owner's deferred calls; opening the menu checks the login, rebuilds
 * the items and pops the menu up at the layout button. Choices come back through the menu events
 * and go to the service or to one of two installable dialogs. The count of saved layouts is set
 * while the menu is built and read again when saving, so the limit reflects the last build. Unless
 * a service was passed in, calls reach the application manager, and without a manager they do
 * nothing or give back false, zero or empty results.
 */
#include "table/panels/layout_menu/table_layout_menu_container.h"

#include <QMenu>

#include <utility>

#include "app/manager/app_manager.h"
#include "app/table_layouts.h"
#include "base/critical_section.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The application manager as the menu's service.
class CApplicationLayoutService : public ITablesLayoutService
{
public:
    bool isPlayerLoggedIn() override
    {
        Poker::cc::CAppManager* app = manager();
        // The order of the tests matters: each pointer is checked before it is followed, so a
        // missing manager or data model counts as logged out.
        return app != nullptr && app->dataModel() != nullptr && app->dataModel()->loginState().isLoggedIn();
    }
    bool requestLogin(Poker::gui::IPokerDialog* owner) override
    {
        Poker::cc::CAppManager* app = manager();
        return app != nullptr && app->requestLogin(owner);
    }
    void arrangeTablesTile() override
    {
        if (Poker::cc::CAppManager* app = manager())
            app->arrangeTablesTile();
    }
    void arrangeTablesCascade() override
    {
        if (Poker::cc::CAppManager* app = manager())
            app->arrangeTablesCascade();
    }
    bool saveTablesLayout(const CStringUtf8& name) override
    {
        Poker::cc::CAppManager* app = manager();
        return app != nullptr && app->saveTableLayout(name);
    }
    bool applyTablesLayout(const CStringUtf8& name) override
    {
        Poker::cc::CAppManager* app = manager();
        return app != nullptr && app->loadTablePlacement(name);
    }
    void revalidateTablesLayout() override
    {
        if (Poker::cc::CAppManager* app = manager())
            app->checkLayoutIntact(nullptr);
    }
    std::vector<CStringUtf8> loadTablesLayouts() override
    {
        Poker::cc::CAppManager* app = manager();
        return app != nullptr ? app->loadTablesLayouts() : std::vector<CStringUtf8>();
    }
    std::int32_t tablesLayoutKind() override
    {
        Poker::cc::CAppManager* app = manager();
        return app != nullptr ? static_cast<std::int32_t>(app->tableLayouts().mode()) : 0;
    }
    CStringUtf8 currentTablesLayoutName() override
    {
        Poker::cc::CAppManager* app = manager();
        return app != nullptr ? app->tableLayouts().currentLayoutName() : CStringUtf8();
    }

private:
    static Poker::cc::CAppManager* manager()
    {
        // Looked up afresh on each call and never cached, so a manager that appears or goes away
        // later is noticed. The cast gives null when the services object is of another type or
        // absent, which is why each caller tests the result.
        return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    }
};

CTablesLayoutDialogs& installedDialogs()
{
    // Built on first use, so an install during start-up does not depend on the order in which
    // other statics are initialised. Both functions start out empty.
    static CTablesLayoutDialogs dialogs;
    return dialogs;
}

// The global text of the key when the global strings hold it (in the current language).
bool globalText(const char* key, CStringUtf8& text)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    // Held over both the lookup and the read, so the bundle and the language suffix cannot change
    // between them for anyone else who takes this lock. When the key is missing, the caller's text
    // is left untouched.
    zad::base::CCriticalSectionLock lock(holder.lock);
    if (!holder.bundle.hasText(CStringUtf8(key), holder.suffix))
        return false;
    text = holder.bundle.getText(CStringUtf8(key), holder.suffix);
    return true;
}

Poker::scl::IWindow* windowOf(Poker::scl::IButton* button)
{
    return button != nullptr ? button->buttonWindow() : nullptr;
}

}  // namespace

ITablesLayoutService::~ITablesLayoutService() = default;

ITablesLayoutService& ITablesLayoutService::application()
{
    static CApplicationLayoutService service;
    return service;
}

void CTablesLayoutDialogs::install(CTablesLayoutDialogs dialogs)
{
    // Replaces both dialogs at once; a function left empty in the argument also clears the one
    // installed before.
    installedDialogs() = std::move(dialogs);
}

const CTablesLayoutDialogs& CTablesLayoutDialogs::installed()
{
    return installedDialogs();
}

CTableLayoutMenuContainer::CTableLayoutMenuContainer(Poker::gui::IPokerDialog* owner, ITablesLayoutService* service)
    : m_owner(owner), m_service(service)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(owner);
    // An owner that is null or not a window falls back to kind 0. The menu and the buttons must
    // share one kind, and the menu items later take theirs from the menu.
    const std::int32_t kind = window != nullptr ? window->kind() : 0;
    // The members own what was made, so a failed creation leaves nothing behind.
    m_menu.reset(Poker::scl::IMenu::createInstance(kind, false));
    m_btnLayout.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_btnTile.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_btnCascade.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

CTableLayoutMenuContainer::~CTableLayoutMenuContainer()
{
    // The buttons were given this object as their event receiver, so they are destroyed here,
    // while it is still whole, and before the menu.
    m_btnCascade.reset();
    m_btnTile.reset();
    m_btnLayout.reset();
    m_menu.reset();
}

ITablesLayoutService& CTableLayoutMenuContainer::service()
{
    // Decided at each call. A service passed in is not owned and has to outlive the container.
    return m_service != nullptr ? *m_service : ITablesLayoutService::application();
}

void CTableLayoutMenuContainer::post(std::function<void()> call)
{
    // Without an owner the call is dropped. The queued lambdas hold a plain pointer to this
    // container, so it must still be alive when the owner runs them.
    if (m_owner != nullptr)
        m_owner->postDeferredCall(std::move(call), true);
}

void CTableLayoutMenuContainer::setupButtons(bool chinese)
{
    if (m_owner == nullptr)
        return;
    Poker::gui::CResLoader& loader = m_owner->getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(m_owner);
    const CStringUtf8 node = m_owner->getSkinNodeName();
    CStringUtf8 text;

    // A window skin without the layout button keeps it unplaced rather than failing its binding.
    if (loader.hasNode(node + "/btn_tables_layout"))
        loader.applyButtonProperties(form, kLayoutButtonId, node + "/btn_tables_layout", 10, CStringUtf8(),
                                     *m_btnLayout, CStringUtf8(), true);
    Poker::scl::IWindow* layoutWindow = windowOf(m_btnLayout.get());
    // An unplaced layout button has no window to label, so its tip and text are skipped, but the
    // side buttons are still set up because they have skin nodes of their own.
    if (layoutWindow == nullptr || !layoutWindow->isValid())
        return setupSideButtons(chinese);
    if (m_owner->hasString("dlg.table.btn-layout-tables.info-tip"))
        m_btnLayout->buttonControl()->setToolTip(m_owner->getString("dlg.table.btn-layout-tables.info-tip"));
    // Comes after the properties are applied, so the Chinese text replaces whatever the skin set.
    // The && keeps the lookup from running for other languages.
    if (chinese && globalText("dlg.table.btn-layout-tables-chinese", text))
        windowOf(m_btnLayout.get())->setText(text);
    setupSideButtons(chinese);
}

void CTableLayoutMenuContainer::setupSideButtons(bool chinese)
{
    // The owner is used unchecked here; setupButtons, the caller, has already returned for a null
    // one.
    Poker::gui::CResLoader& loader = m_owner->getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(m_owner);
    const CStringUtf8 node = m_owner->getSkinNodeName();
    CStringUtf8 text;
    struct Side
    {
        Poker::scl::IButton* button;
        std::int32_t id;
        const char* node;
        const char* text;
        const char* tip;
        const char* chinese;
    };
    // One row per button, so both go through the same steps; the Chinese key is the plain text key
    // with a suffix.
    const Side sides[] = {
        {m_btnTile.get(), kTileButtonId, "/btn-tables-tile", "dlg.table.btn-tile-tables",
         "dlg.table.tooltip-tile-tables", "dlg.table.btn-tile-tables-chinese"},
        {m_btnCascade.get(), kCascadeButtonId, "/btn-tables-cascade", "dlg.table.btn-cascade-tables",
         "dlg.table.tooltip-cascade-tables", "dlg.table.btn-cascade-tables-chinese"},
    };
    for (const Side& side : sides)
    {
        // Each button is optional in the skin by itself: a skin with only the tile node places
        // that button and leaves the cascade one alone.
        if (!loader.hasNode(node + side.node))
            continue;
        loader.applyButtonProperties(form, side.id, node + side.node, 9, CStringUtf8(), *side.button,
                                     m_owner->getString(side.text), true);
        side.button->buttonControl()->setToolTip(m_owner->getString(side.tip));
        if (chinese && globalText(side.chinese, text))
            windowOf(side.button)->setText(text);
    }
}

void CTableLayoutMenuContainer::onClick(Poker::scl::IButton* button)
{
    // The owner sees the click before the container acts on it, and also gets clicks whose id is
    // not handled below.
    if (auto* events = dynamic_cast<Poker::scl::IButtonEvents*>(m_owner))
        events->onClick(button);
    Poker::scl::IWindow* window = windowOf(button);
    if (window == nullptr)
        return;
    switch (window->controlId())
    {
    case kLayoutButtonId:
        // Queued rather than run here, so the click handler can return before a menu opens or
        // table windows are moved.
        post([this] { showMenu(); });
        break;
    case kTileButtonId:
        post([this] { service().arrangeTablesTile(); });
        break;
    case kCascadeButtonId:
        post([this] { service().arrangeTablesCascade(); });
        break;
    default:
        break;
    }
}

void CTableLayoutMenuContainer::showMenu()
{
    if (!service().isPlayerLoggedIn())
    {
        // The pending action calls this method again, so the login is tested anew before the menu
        // appears. If no login was started, nothing is left pending.
        if (service().requestLogin(m_owner) && m_owner != nullptr)
            m_owner->setPendingAction([this] { showMenu(); });
        return;
    }
    // Must come before the popup position is worked out, since the menu's width depends on its
    // items.
    buildMenu();
    Poker::scl::IWindow* button = windowOf(m_btnLayout.get());
    if (button == nullptr || !button->isValid())
        return;
    Poker::scl::IWindow* parent = button->parentWindow(false);
    const Poker::scl::CPosition rect = button->windowRect();
    Poker::scl::CPoint anchor(rect.right(), rect.bottom());
    // The button's rectangle is relative to its parent, while the popup needs screen coordinates.
    if (parent != nullptr)
        anchor = parent->mapToGlobal(anchor);
    if (QMenu* menu = m_menu->qmenu())
        anchor.x -= menu->sizeHint().width();
    m_menu->popup(anchor);
}

void CTableLayoutMenuContainer::buildMenu()
{
    m_menu->clear();
    ITablesLayoutService& layouts = service();
    // Has to run before the kind is read below, or a table moved by hand would leave a check mark
    // on an arrangement that no longer holds.
    layouts.revalidateTablesLayout();
    const std::int32_t kind = m_menu->kind();
    auto append = [&](const CStringUtf8& text, std::int32_t id, const char* keys)
    {
        m_menu->appendItem(Poker::scl::IMenuItem::createInstance(kind, text, id, CStringUtf8(keys), false));
    };
    // Without an owner the key itself becomes the item's text.
    auto text = [&](const char* key) { return m_owner != nullptr ? m_owner->getString(key) : CStringUtf8(key); };
    const std::int32_t mode = layouts.tablesLayoutKind();
    append(text("dlg.table.context-menu.tables-tile"), kTileItem, "Ctrl+9");
    m_menu->setItemChecked(kTileItem, mode == Poker::cc::CTableLayouts::kTileLayout);
    append(text("dlg.table.context-menu.tables-cascade"), kCascadeItem, "Ctrl+0");
    m_menu->setItemChecked(kCascadeItem, mode == Poker::cc::CTableLayouts::kCascadeLayout);
    append(text("dlg.table.context-menu.save-tables-layout"), kSaveItem, "");
    append(text("dlg.table.context-menu.manage-tables-layouts"), kManageItem, "");

    m_savedLayoutItemCount = 0;
    const CStringUtf8 current = layouts.currentTablesLayoutName();
    for (const CStringUtf8& name : layouts.loadTablesLayouts())
    {
        if (m_savedLayoutItemCount >= kMaxSavedLayouts)
            break;
        // Ids follow the list order from kFirstLayoutItem: the third layout, with the count at 2,
        // gets 47690. The limit of seven keeps the last one at 47694, inside the range
        // onMenuCommand accepts.
        const std::int32_t id = kFirstLayoutItem + m_savedLayoutItemCount;
        append(name, id, "");
        // The name alone is not enough: a layout is checked only while a saved layout is the
        // arrangement in force, not when tile or cascade is.
        m_menu->setItemChecked(id, mode == Poker::cc::CTableLayouts::kSavedLayout && name == current);
        ++m_savedLayoutItemCount;
    }
    // Called once all items are in, so the owner gets the complete menu.
    if (m_owner != nullptr)
        m_owner->setupMenu(m_menu.get());
    m_menu->setEvents(this);
}

void CTableLayoutMenuContainer::onMenuCommand(Poker::scl::IMenu* menu, Poker::scl::IMenuItem* item, std::int32_t id)
{
    (void)item;
    if (menu != m_menu.get())
        return;
    zad::base::callGuarded("CTableLayoutMenuContainer::onMenuCommand",
                           [&]
                           {
                               if (id == kTileItem)
                                   service().arrangeTablesTile();
                               else if (id == kCascadeItem)
                                   service().arrangeTablesCascade();
                               else if (id == kSaveItem)
                                   saveLayout();
                               else if (id == kManageItem)
                                   manageLayouts();
                               else if (id >= kFirstLayoutItem && id <= kLastLayoutItem)
                               {
                                   // The layout is applied by the item's text, so that text must
                                   // stay exactly the layout's name. An id in the range but
                                   // without an item is ignored: with two saved layouts, 47690
                                   // finds nothing.
                                   if (Poker::scl::IMenuItem* chosen = m_menu->findItem(id))
                                       service().applyTablesLayout(chosen->text());
                               }
                           });
}

void CTableLayoutMenuContainer::saveLayout()
{
    auto* form = dynamic_cast<Poker::scl::IForm*>(m_owner);
    // Uses the count from the last buildMenu, which is zero before the first. At seven the save is
    // refused before a name is asked for, even when no form is there to show the error.
    if (m_savedLayoutItemCount >= kMaxSavedLayouts)
    {
        if (form != nullptr)
            form->showError(CStringBundle::getGlobalText("error-message.table.tables-layouts-save-limit-exceeded"),
                            CStringUtf8("Vantor Poker"));
        return;
    }
    const CTablesLayoutDialogs& dialogs = CTablesLayoutDialogs::installed();
    if (!dialogs.askLayoutName || m_owner == nullptr)
    {
        zad::base::guardLogger().log(zad::base::logging::kLevelWarn, "tables layout: no layout name dialog");
        return;
    }
    CStringUtf8 name;
    // Any result other than 1 counts as a cancel, and the name is then discarded.
    if (dialogs.askLayoutName(*m_owner, name) == 1)
        service().saveTablesLayout(name);
}

void CTableLayoutMenuContainer::manageLayouts()
{
    const CTablesLayoutDialogs& dialogs = CTablesLayoutDialogs::installed();
    if (!dialogs.manageLayouts || m_owner == nullptr)
    {
        zad::base::guardLogger().log(zad::base::logging::kLevelWarn, "tables layout: no layout management dialog");
        return;
    }
    dialogs.manageLayouts(*m_owner);
}

std::unique_ptr<CTableLayoutMenuContainer> createTableLayoutMenuContainer(Poker::gui::IPokerDialog* owner)
{
    // No service is passed, so this container works on the application's one.
    return std::make_unique<CTableLayoutMenuContainer>(owner);
}

}  // namespace Poker::forms
