#pragma once

// The table menu tests' fixture: the table test skin as the table's own skin, a stand-in table
// window on either back end (a form with a menu of command items and check boxes of its own, its
// clicks and commands recorded), the application's options, and skin panels that stand in for
// the options dialog's (built from the menu's nodes, recording what the menu asks of them).

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_options_holder.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "scl/form.h"
#include "scl/window.h"
#include "datamodel/notification.h"
#include "gui/skins_manager.h"
#include "scl/check_box.h"
#include "scl/font_description.h"
#include "scl/menu.h"
#include "scl/menu_events.h"
#include "scl/menu_item.h"
#include "tests/table/panels/insurance/insurance_test_support.h"
#include "table/panels/menu/skin_choice_panels.h"
#include "table/panels/menu/table_menu_panel.h"

namespace menutest
{

using insurancetest::spinFor;
using insurancetest::spinUntil;
using insurancetest::str;
using zad::base::CStringUtf8;

// Doubles as the key of the table's skin managers and as the object id of notifications meant for
// this table alone.
constexpr std::uint32_t kTable = insurancetest::kTable;

// The application's options as the dialogs find them (IPokerDialog::appServices).
class AppOptions : public Poker::gui::IDialogAppServices, public Poker::gui::CGameOptionsHolder
{
public:
    bool useGoogleAnalytics() const override { return false; }
    void reportScreenView(const CStringUtf8&) override {}
};

// The table window: the clicks it is handed, the commands of its menu (an item flips its check
// mark, as the window's handler does), and the toggles of its own check boxes.
template <typename Base>
class TableWindow : public insurancetest::HostDialog<Base>,
                    public Poker::scl::IButtonEvents,
                    public Poker::scl::ICheckBoxEvents,
                    public Poker::gui::CGameOptionsHolder
{
public:
    explicit TableWindow(insurancetest::SkinAccess skin) : insurancetest::HostDialog<Base>(skin)
    {
        menu.reset(Poker::scl::IMenu::createInstance(0, false));
        menu->setEvents(static_cast<Poker::scl::IMenuEvents*>(this));
    }
    ~TableWindow() override
    {
        // Members are destroyed in reverse order of declaration, so without this the record
        // vectors and onCommand would go before the controls whose events write to them.
        boxes.clear();
        buttons.clear();
    }
    void addItem(std::int32_t id, bool checked, bool enabled = true)
    {
        Poker::scl::IMenuItem* item =
            Poker::scl::IMenuItem::createInstance(0, CStringUtf8("item"), id, CStringUtf8(), false);
        menu->appendItem(item);
        // A QAction starts out not checkable, so this has to come before the check mark is set.
        if (QAction* action = item->action())
            action->setCheckable(true);
        item->setChecked(checked);
        item->setEnabled(enabled);
    }
    Poker::scl::ICheckBox* addBox(std::int32_t id, bool checked, const char* text = "own box")
    {
        boxes.emplace_back(Poker::scl::ICheckBox::createInstance(Base::kind(), this));
        Poker::scl::ICheckBox* box = boxes.back().get();
        // The size already counts the new box, so the first one sits at y = 10 + 24 * 1 = 34 and
        // the second at 58. With a height of 20 they do not overlap, and the buttons have a column
        // of their own at x = 700.
        box->create(this, Poker::scl::CPosition(600, 10 + 24 * static_cast<std::int32_t>(boxes.size()), 80, 20),
                    CStringUtf8(text), Poker::scl::CFontDescription(), 0, id, nullptr);
        box->setChecked(checked, false);
        return box;
    }
    Poker::scl::IButton* addButton(std::int32_t id)
    {
        buttons.emplace_back(Poker::scl::IButton::createInstance(Base::kind(), this, false, false));
        Poker::scl::IButton* made = buttons.back().get();
        made->create(this, Poker::scl::CPosition(700, 10 + 24 * static_cast<std::int32_t>(buttons.size()), 80, 20),
                     CStringUtf8("own button"), Poker::scl::CFontDescription(), 0, id, nullptr, nullptr);
        return made;
    }
    void onClick(Poker::scl::IButton* button) override
    {
        clicks.push_back(button->buttonWindow()->controlId());
        // Runs last, after the click is recorded, because a test's callback may destroy the panel
        // that is still passing this click on.
        if (onCommand)
            onCommand(button->buttonWindow()->controlId());
    }
    void onCheck(Poker::scl::ICheckBox* box) override
    {
        toggles.push_back(dynamic_cast<Poker::scl::IWindow*>(box)->controlId());
    }
    void onMenuCommand(Poker::scl::IMenu*, Poker::scl::IMenuItem* item, std::int32_t id) override
    {
        commands.push_back(id);
        // The flip gives the menu a changed state to read back: an item added as checked is
        // unchecked after one command.
        if (item != nullptr)
            item->setChecked(!item->isChecked());
        if (onCommand)
            onCommand(id);
    }

    std::unique_ptr<Poker::scl::IMenu> menu;
    std::vector<std::unique_ptr<Poker::scl::ICheckBox>> boxes;
    std::vector<std::unique_ptr<Poker::scl::IButton>> buttons;
    std::vector<std::int32_t> clicks;
    std::vector<std::int32_t> toggles;
    std::vector<std::int32_t> commands;
    // Called with the id after a click or a menu command, but not for toggles of the window's own
    // boxes. Left empty, it is skipped.
    std::function<void(std::int32_t)> onCommand;
};

// What the stand-in skin panels were asked.
struct PanelLog
{
    // One entry per call, made of panel name, method and index, such as "preview.cardFace 1";
    // calls without an index end in 0. Creating the chooser adds "chooser initial" and its index.
    // Order is kept, so a test can compare the whole list.
    std::vector<std::string> calls;
    bool allTables = true;
    // Notifications the table skin panel hands back on apply (intParams).
    std::vector<std::int32_t> pending;
    // The latest panel made for each role, not owned. The address is that of the StandInPanel
    // object, so it may only be cast back to that exact type.
    std::map<std::string, void*> made;
    // The menu's own callbacks, kept so that a test can make the pick. A new panel of the same
    // role replaces the earlier callback.
    Poker::forms::SkinChosenCallback chooserPick;
    Poker::forms::SkinChosenCallback tablePick;
    Poker::forms::PreviewFinishedCallback previewVerdict;
    // Passed to previewVerdict so that the menu recognises its own preview. Not owned, and
    // replaced when another preview is made.
    Poker::forms::ITableSkinPreviewPanel* preview = nullptr;
};

// One class plays the chooser, the table and card panels and the preview, so it implements all
// three interfaces at once; m_name tells the roles apart in the log.
template <typename B>
class StandInPanel : public B,
                     public Poker::forms::ISelectSkinPanel,
                     public Poker::forms::ITableSkinManagerPanel,
                     public Poker::forms::ITableSkinPreviewPanel
{
public:
    StandInPanel(PanelLog& log, std::string name, const CStringUtf8& node, Poker::gui::CResLoader* loader,
                 CStringBundleHolder* strings)
        : B(nullptr, nullptr, nullptr, false), m_log(log), m_name(std::move(name)), m_node(node), m_loader(loader),
          m_strings(strings)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return *m_loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_strings; }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }

    void selectIndex(std::int32_t index) override { record("selectIndex", index); }
    void discardChoices() override { record("discardChoices", 0); }
    void applyChoices(std::vector<std::unique_ptr<Poker::cdm::CNotification>>& out, bool allTables, bool post) override
    {
        record(std::string("applyChoices ") + (allTables ? "all" : "table") + (post ? " post" : ""), 0);
        // With pending = {3} and allTables false this yields one notification for kTable with
        // parameter 3; with allTables true its object id is 0. The list is not cleared, so each
        // panel asked hands back the same changes.
        for (std::int32_t param : m_log.pending)
        {
            out.push_back(std::make_unique<Poker::cdm::CNotification>(5, allTables ? 0U : kTable));
            out.back()->setIntParam(param);
        }
    }
    bool appliesToAllTables() const override { return m_log.allTables; }
    void setTableBackgroundIndex(std::int32_t index) override { record("background", index); }
    void setFeltIndex(std::int32_t index) override { record("felt", index); }
    void setCardFaceIndex(std::int32_t index) override { record("cardFace", index); }
    void setCardBackIndex(std::int32_t index) override { record("cardBack", index); }

private:
    void record(const std::string& what, std::int32_t index)
    {
        m_log.calls.push_back(m_name + "." + what + " " + std::to_string(index));
    }
    PanelLog& m_log;
    std::string m_name;
    CStringUtf8 m_node;
    Poker::gui::CResLoader* m_loader;
    CStringBundleHolder* m_strings;
};

// The lambdas keep a reference to log, so it has to live until the factories are replaced, which
// TableMenuTest::TearDown does. Each hands the new panel to its caller as a raw pointer and logs a
// non-owning copy.
template <typename B>
Poker::forms::CSkinChoicePanelFactories standInFactories(PanelLog& log)
{
    Poker::forms::CSkinChoicePanelFactories factories;
    factories.selectSkin = [&log](const Poker::forms::CSelectSkinPanelArgs& args) -> Poker::gui::IPokerPanel*
    {
        log.chooserPick = args.onChosen;
        log.calls.push_back("chooser initial " + std::to_string(args.initialIndex));
        auto* made = new StandInPanel<B>(log, "chooser", args.nodePath, args.resLoader, args.skinStrings);
        log.made["chooser"] = made;
        return made;
    };
    factories.tableSkinManager = [&log](const Poker::forms::CTableSkinManagerPanelArgs& args) -> Poker::gui::IPokerPanel*
    {
        // One factory serves both skin tabs, and the node path alone tells them apart. The pick
        // callback of the cards panel is not kept.
        const bool tables = str(args.nodePath).find("/table_skin_panel") != std::string::npos;
        if (tables)
            log.tablePick = args.onChosen;
        auto* made = new StandInPanel<B>(log, tables ? "tables" : "cards", args.nodePath, args.resLoader,
                                         args.skinStrings);
        log.made[tables ? "tables" : "cards"] = made;
        return made;
    };
    factories.tableSkinPreview = [&log](const Poker::forms::CTableSkinPreviewPanelArgs& args) -> Poker::gui::IPokerPanel*
    {
        log.previewVerdict = args.onFinished;
        auto* made = new StandInPanel<B>(log, "preview", args.nodePath, args.resLoader, args.skinStrings);
        log.preview = made;
        log.made["preview"] = made;
        return made;
    };
    return factories;
}

// Pairs the dialog and panel classes of one back end with its kind number, so a templated check
// gets a matching set from one argument.
struct WidgetsEnd
{
    using Base = Poker::gui::CWidgetPokerDialog;
    using Panel = Poker::gui::CWidgetPokerPanel;
    static constexpr std::int32_t kKind = 0;
};
struct QuickEnd
{
    using Base = Poker::gui::CQuickPokerDialog;
    using Panel = Poker::gui::CQuickPokerPanel;
    static constexpr std::int32_t kKind = 1;
};

// The table window that also records the results its panels close with.
template <typename End>
class Window : public TableWindow<typename End::Base>
{
public:
    using TableWindow<typename End::Base>::TableWindow;
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result) override
    {
        // Recorded before the base class handles the closing. In these tests 0 is a menu closed
        // with nothing applied and 1 one that applied its skin choices.
        results.push_back(result);
        TableWindow<typename End::Base>::unregisterPokerDialog(dialog, id, result);
    }
    std::vector<std::int32_t> results;
};

// The menu with its message boxes answered at once and recorded.
template <typename End>
class Menu : public Poker::forms::CTableMenuPanelImpl<typename End::Panel>
{
public:
    using Poker::forms::CTableMenuPanelImpl<typename End::Panel>::CTableMenuPanelImpl;
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(str(text) + " | " + str(caption));
        // Answers without a modal box, which would leave the test waiting for a user.
        return 1;
    }
    std::vector<std::string> boxes;
};

class TableMenuTest : public insurancetest::InsuranceFixture
{
public:
    void SetUp() override
    {
        InsuranceFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // QSettings::setPath affects only objects created afterwards, so both formats are
        // redirected before a menu can save an option.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(key(kTable)).loadSkin(skinRoot());
        Poker::gui::IPokerDialog::setAppServices(&m_app);
    }
    void TearDown() override
    {
        // Objects handed to deleteLater go first, while the services, skins and helper they may
        // still use exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setSkinChoicePanelFactories({});
        Poker::gui::IPokerDialog::setAppServices(nullptr);
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        Poker::gui::CClientCardsSkinsManager::instance().removeOwnedManagers();
        m_tableHelper.reset();
        InsuranceFixture::TearDown();
    }
    // Turns the id into a pointer-sized key and nothing more; it points at no object and must not
    // be dereferenced.
    static const void* key(std::uint32_t id) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id)); }
    static CStringUtf8 skinRoot()
    {
        return CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str());
    }
    Poker::gui::CGameDataHelper& useTable(const Poker::CTableInfo& table, bool phone = false)
    {
        // The record enters the model before the helper is built. A second call replaces the
        // helper, so windows and menus using the earlier one must be gone by then.
        m_model->tables().setTablePermanent(table.m_id, table);
        m_tableHelper = std::make_unique<Poker::gui::CGameDataHelper>(table, 0, m_model.get(), false, false);
        m_tableHelper->setPhoneLayout(phone);
        return *m_tableHelper;
    }
    template <typename End>
    std::unique_ptr<Window<End>> window()
    {
        auto made = std::make_unique<Window<End>>(skin());
        made->createTopLevel(nullptr);
        made->showWindow(true);
        return made;
    }
    // Needs useTable first, as the helper is passed on as it stands. Orientation 0 leaves the
    // window's setting alone; another value is applied before the menu is built, because the skin
    // node depends on it. Returns null if no panel was created; otherwise the pointer is only
    // borrowed, and destroyPanel on the table window ends the menu.
    template <typename End>
    Menu<End>* open(Window<End>& table, const char* node = "/popupmenu", std::int32_t orientation = 0)
    {
        if (orientation != 0)
            table.setOrientation(orientation);
        Poker::gui::IPokerPanel* made = table.createPanel(
            &table,
            [&]() -> Poker::gui::IPokerPanel*
            { return new Menu<End>(m_model.get(), nullptr, &table, m_tableHelper.get(), table.menu.get(), node); },
            false, false);
        if (made == nullptr)
            return nullptr;
        made->showPanel();
        made->panelWindow()->showWindow(true);
        return dynamic_cast<Menu<End>*>(made);
    }

    QTemporaryDir m_dir;
    AppOptions m_app;
    std::unique_ptr<Poker::gui::CGameDataHelper> m_tableHelper;
};

inline Poker::CTableInfo cashTable(std::uint32_t flags = 0)
{
    Poker::CTableInfo info = insurancetest::InsuranceFixture::tableInfo();
    // Replaces the fixture's flags rather than adding to them, so the bits given are the only ones
    // set.
    info.m_flags = flags;
    return info;
}

}  // namespace menutest
