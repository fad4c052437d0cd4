// The table menu's skins tab with the real skin panels the program installs, over the test
// skin's table menu: a felt picked in the menu's skin manager is previewed and, when the preview's
// Save is pressed, applied to the menu's table alone or, with the box checked, to every table.
#include <QDir>
#include <QFile>
#include <QSettings>

#include <memory>
#include <string>
#include <vector>

#include "app/core_simple_app_manager.h"
#include "options/select_skin_panel.h"
#include "options/skin_panel_factories.h"
#include "options/table_skin_manager_panel.h"
#include "options/table_skin_preview_panel.h"
#include "tests/table/panels/menu/menu_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_menu_skin_panels_test
{

namespace
{

using menutest::kTable;
using menutest::spinFor;
using menutest::spinUntil;
using menutest::str;
using Poker::forms::ISelectSkinPanel;
using Poker::forms::ITableMenuPanel;
using zad::base::CStringUtf8;

// One object has to be both the options application the menu tests expect and the manager that
// knows the content folder, because setAppServices takes a single pointer. The folders go to the
// manager base alone.
class ContentApp : public menutest::AppOptions, public Poker::cc::CCoreSimpleAppManager
{
public:
    ContentApp(const CStringUtf8& folder, const QString& runtime) : Poker::cc::CCoreSimpleAppManager(folder, runtime) {}
};

// Two felts, "a" (every table's) and "b", in the application's content; the real panels installed.
class TableMenuSkinPanelsTest : public menutest::TableMenuTest
{
public:
    void SetUp() override
    {
        TableMenuTest::SetUp();
        // Kept so that TearDown can put it back. A variable that was unset returns as an empty
        // one, which the XDG rules treat the same way.
        m_dataHome = qgetenv("XDG_DATA_HOME");
        // Set before the application object is built, so that user data looked up through this
        // variable falls inside the test's own folder.
        qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
        m_content = std::make_unique<ContentApp>(CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()),
                                                 m_dir.path() + "/run");
        Poker::gui::IPokerDialog::setAppServices(m_content.get());
        const QString content = QString::fromUtf8(m_content->contentPath().c_str());
        // The tests count on the scan listing "a" at index 0 and "b" at index 1.
        for (const char* name : {"a", "b"})
        {
            const QString folder = content + "skins/felt/" + name;
            ASSERT_TRUE(QDir().mkpath(folder));
            write(folder + "/description.xml", std::string("<?xml version=\"1.0\"?><skin-description><title value=\"Felt ") +
                                                   name + "\"/><setup src=\"setup.exe\"/></skin-description>");
            write(folder + "/res.xml", "<?xml version=\"1.0\"?><skin/>");
        }
        // The list of felts is shared by the whole process, so it is filled from this test's
        // content here and scanned again in TearDown.
        Poker::gui::CFeltSkinsManager::availableSkins().scan(m_content->contentPath());
        ASSERT_EQ(Poker::gui::CFeltSkinsManager::availableSkins().skins().size(), 2U);
        // The null key stands for the felt of every table. Loading "a" there makes a later pick of
        // "b" a real change.
        felts().getOrCreate(nullptr).loadSkin(felt(0));
        // Must come before a menu is opened: pickSecondFelt casts the menu's panels to the real
        // classes and gives null for others.
        Poker::forms::installSkinPanelFactories();
        useTable(menutest::cashTable());
    }
    void TearDown() override
    {
        // Objects waiting in deleteLater go first, while the factories, the services and the
        // content they may still use exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::removeSkinPanelFactories();
        // Drops the felts loaded for single tables, so that the next test again finds the default
        // manager under its table's key.
        felts().removeOwnedManagers();
        TableMenuTest::TearDown();
        // The global pointer is cleared before the object behind it is destroyed; the other order
        // would leave it dangling.
        Poker::gui::IPokerDialog::setAppServices(nullptr);
        m_content.reset();
        qputenv("XDG_DATA_HOME", m_dataHome);
        // A scan of a folder that the test never creates takes this test's felts out of the shared
        // list.
        Poker::gui::CFeltSkinsManager::availableSkins().scan(CStringUtf8((m_dir.path() + "/none/").toUtf8().constData()));
    }
    // Returns void because ASSERT_TRUE needs it. The text is written up to its first zero byte, so
    // this is for text only.
    static void write(const QString& name, const std::string& text)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.c_str());
    }
    static Poker::gui::CClientFeltSkinsManager& felts() { return Poker::gui::CClientFeltSkinsManager::instance(); }
    // The index is not checked; SetUp has asserted that there are exactly two felts, so 0 and 1
    // are valid.
    static CStringUtf8 felt(std::size_t index) { return Poker::gui::CFeltSkinsManager::availableSkins().skins()[index].path; }
    // Empties the model's queue and keeps only notifications of type 5, each as object id and
    // parameter: "0/4" is object 0 with parameter 4. Other types are dropped for good, so a second
    // call sees only what was posted in between.
    std::vector<std::string> posted()
    {
        std::vector<std::string> all;
        while (std::unique_ptr<Poker::cdm::CNotification> taken = m_model->notifications().take())
            if (taken->type() == 5)
                all.push_back(std::to_string(taken->objectId()) + "/" + std::to_string(taken->intParam()));
        return all;
    }

    // A table window with its menu open on the table skins tab, a felt picked in the menu's real
    // skin manager; the preview, or null.
    template <typename End>
    Poker::forms::CTableSkinPreviewPanel* pickSecondFelt(std::unique_ptr<menutest::Window<End>>& table)
    {
        // Handed to the caller through the reference, because the menu and the returned preview
        // live only as long as this window.
        table = window<End>();
        menutest::Menu<End>* opened = open(*table);
        if (opened == nullptr)
            return nullptr;
        menutest::Menu<End>& menu = *opened;
        m_menu = opened;
        // Throws away what opening the window and the menu posted, so that the tests later see
        // only what Save causes.
        posted();
        menu.onClick(menu.button(ITableMenuPanel::kTableThemesTab));
        auto* manager = dynamic_cast<Poker::forms::CTableSkinManagerPanel*>(menu.tableSkinPanel());
        auto* preview = dynamic_cast<Poker::forms::CTableSkinPreviewPanel*>(menu.previewPanel());
        // Exactly two choosers are expected, with the felt second. Any other set gives null, so
        // that a test fails at its assertion instead of picking the wrong kind of skin.
        if (manager == nullptr || preview == nullptr || manager->choosers().size() != 2)
            return nullptr;
        auto* feltChooser = dynamic_cast<Poker::forms::CSelectSkinPanel*>(manager->choosers()[1]);
        if (feltChooser == nullptr || feltChooser->skinType() != ISelectSkinPanel::kFelt)
            return nullptr;
        // Slot 1 is felt "b". The second argument makes the box report the change, as a player's
        // click would; without the report the manager would not learn of the pick.
        feltChooser->checkBox(1).setChecked(true, true);
        spinFor(5);
        return preview;
    }

    QByteArray m_dataHome;
    std::unique_ptr<ContentApp> m_content;
    // Not owned: it points into the window held by the test and is valid only while that window
    // lives.
    Poker::forms::ITableMenuPanel* m_menu = nullptr;
};

TEST_F(TableMenuSkinPanelsTest, SaveAppliesTheFeltToTheMenusTableAlone)
{
    std::unique_ptr<menutest::Window<menutest::WidgetsEnd>> table;
    Poker::forms::CTableSkinPreviewPanel* preview = pickSecondFelt(table);
    ASSERT_NE(preview, nullptr);
    // The preview follows the pick at once, from felt 0 to felt 1, although nothing has been
    // applied.
    EXPECT_EQ(preview->layerIndex(Poker::forms::CTableSkinPreviewPanel::kFeltLayer), 1);
    EXPECT_FALSE(preview->appliesToAllTables());
    // The pick waits for Save.
    spinFor(100);
    EXPECT_TRUE(table->results.empty());
    // The same manager under both keys means that the table has no felt of its own yet and still
    // uses the shared one.
    EXPECT_EQ(felts().findManager(key(kTable)), felts().findManager(nullptr));

    preview->saveButton().click();
    // The result comes through the event loop, so the test waits for it before looking at the
    // felts.
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(table->results, std::vector<std::int32_t>{1});
    EXPECT_EQ(str(felts().get(key(kTable)).skinFolder()), str(felt(1)));
    EXPECT_EQ(str(felts().get(nullptr).skinFolder()), str(felt(0)));
    // The notification names this table, with 4 as the parameter for a change of felt.
    EXPECT_EQ(posted(), std::vector<std::string>{std::to_string(kTable) + "/4"});
    // A felt for one table is not written to the settings; only a choice for every table is, as
    // the next test shows.
    EXPECT_FALSE(QSettings().contains("SelectedFeltSkin"));
}

TEST_F(TableMenuSkinPanelsTest, WithTheBoxCheckedSaveAppliesTheFeltToEveryTableAndStoresIt)
{
    std::unique_ptr<menutest::Window<menutest::QuickEnd>> table;
    Poker::forms::CTableSkinPreviewPanel* preview = pickSecondFelt(table);
    ASSERT_NE(preview, nullptr);
    // The box is checked after the pick and before Save, so the choice between one table and all
    // of them can still change while a pick is pending.
    preview->applyToAllTables().setChecked(true, true);
    preview->saveButton().click();
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_EQ(str(felts().get(nullptr).skinFolder()), str(felt(1)));
    // Object id 0 addresses every table instead of one.
    EXPECT_EQ(posted(), std::vector<std::string>{"0/4"});
    // The stored path is relative to the content folder, without the test's own folder in front.
    EXPECT_EQ(QSettings().value("SelectedFeltSkin").toString().toStdString(), "skins/felt/b");
}

TEST_F(TableMenuSkinPanelsTest, ResetInThePreviewDropsThePick)
{
    std::unique_ptr<menutest::Window<menutest::WidgetsEnd>> table;
    Poker::forms::CTableSkinPreviewPanel* preview = pickSecondFelt(table);
    ASSERT_NE(preview, nullptr);
    preview->resetButton().click();
    spinFor(20);
    // Looked up again through the menu, since pickSecondFelt returns only the preview.
    auto* manager = dynamic_cast<Poker::forms::CTableSkinManagerPanel*>(m_menu->tableSkinPanel());
    ASSERT_NE(manager, nullptr);
    // In the menu a reset leaves nothing pending at all, not index 0 for each chooser as when the
    // manager works with a preview of its own.
    EXPECT_TRUE(manager->pendingChoices().empty());
    EXPECT_EQ(preview->layerIndex(Poker::forms::CTableSkinPreviewPanel::kFeltLayer), 0);
    preview->saveButton().click();
    // Save still closes with a result when nothing is pending; it just posts nothing and gives the
    // table no felt of its own.
    ASSERT_TRUE(spinUntil([&] { return !table->results.empty(); }, 5000));
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(felts().findManager(key(kTable)), felts().findManager(nullptr));
}

}  // namespace

}  // namespace zad_table_menu_skin_panels_test
