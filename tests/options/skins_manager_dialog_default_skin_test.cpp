// The table themes page of the options dialog on the skin and content the program ships: each of
// its one-kind choosers offers every skin of its kind that the content holds.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "options/options_dialog.h"
#include "options/options_opener.h"
#include "options/select_skin_panel.h"
#include "options/skins_manager_dialog.h"
#include "scl/button.h"
#include "scl/list_box.h"
#include "scl/static.h"
#include "scl/window.h"
#include "tests/options/options_page_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skins_manager_dialog_default_skin_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::spinUntil;
using Poker::forms::COptionsDialog;
using Poker::forms::CSkinsManagerDialog;

// Ends in a slash because the folder names are appended to it directly. The macro has to be a
// string literal, since the compiler joins the two literals.
const std::string kContent = ZAD_CLIENT_CONTENT "/";

// Hands the options code the shipped content folder and a holder of its own for dialog windows.
class ShippedContentApplication : public optionstest::RecordingApplication
{
public:
    CStringUtf8 contentPath() override { return CStringUtf8(kContent.c_str()); }
    Poker::gui::CPokerDialogsHolder* dialogsHolder() override { return &holder; }

    Poker::gui::CPokerDialogsHolder holder;
};

class ShippedSkinChoosersTest : public optionstest::OptionPageTest
{
protected:
    void SetUp() override
    {
        optionstest::OptionPageTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked about here before its model and ini path are used.
        if (HasFatalFailure())
            return;
        // The application is filled in completely before it is installed, so the options code does
        // not meet it without a model or settings path.
        shipped.model = model.get();
        shipped.path = iniPath;
        shipped.recording.setGameOptionsSettingsPath(iniPath.c_str());
        Poker::forms::setOptionsApplication(&shipped);
        using namespace Poker::gui;
        const auto folder = [](const char* kind) { return CStringUtf8((kContent + "skins/" + kind + "/base").c_str()); };
        // The client skin has one manager for the whole process. The table-side kinds have a
        // registry of managers by owner, where the null owner is the shared default.
        CClientSkinsManager::instance().loadSkin(folder("client"));
        CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(folder("table"));
        CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(folder("felt"));
        CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(folder("table_background"));
        CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(folder("cards"));
        CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(folder("card_back"));
        // The choosers offer what the catalogues list, so loading the skins above is not enough
        // without this scan.
        scanSkinCatalogues(CStringUtf8(kContent.c_str()));
    }
    void TearDown() override
    {
        optionstest::OptionPageTest::TearDown();
        using namespace Poker::gui;
        // The registries are process-wide singletons, so managers made for an owner would
        // otherwise still be there in the next test.
        CClientTableSkinsManager::instance().removeOwnedManagers();
        CClientFeltSkinsManager::instance().removeOwnedManagers();
        CClientTableBackgroundSkinsManager::instance().removeOwnedManagers();
        CClientCardsSkinsManager::instance().removeOwnedManagers();
        CClientCardBackSkinsManager::instance().removeOwnedManagers();
        // Scanning a folder that does not exist leaves the catalogues empty, so the shipped skins
        // do not show up in a later test.
        scanSkinCatalogues(CStringUtf8("/nonexistent/"));
    }

    // The options dialog opened at its table themes page; null when either is missing.
    static CSkinsManagerDialog* openThemesPage()
    {
        COptionsDialog* dialog = Poker::forms::showOptionsDialog(COptionsDialog::kTableThemesId);
        if (dialog == nullptr)
            return nullptr;
        spinFor(30);
        // The cast gives null both for a missing page and for a page of another type, so callers
        // need one check.
        return dynamic_cast<CSkinsManagerDialog*>(dialog->page(COptionsDialog::kTableThemesId));
    }

    ShippedContentApplication shipped;
};

// Goes through the kinds on one open page, so each round has to leave no popup behind for the
// next.
TEST_F(ShippedSkinChoosersTest, EachChooserOffersEverySkinOfItsKind)
{
    CSkinsManagerDialog* page = openThemesPage();
    ASSERT_NE(page, nullptr);
    const struct
    {
        CSkinsManagerDialog::Kind kind;
        const char* name;
    } kinds[] = {
        {CSkinsManagerDialog::kFelt, "felt"},
        {CSkinsManagerDialog::kBackground, "table background"},
        {CSkinsManagerDialog::kCardFace, "card face"},
        {CSkinsManagerDialog::kCardBack, "card back"},
    };
    for (const auto& each : kinds)
    {
        SCOPED_TRACE(each.name);
        const auto& buttons = page->chooserButtons(each.kind);
        // Guards the buttons[0] below: a kind whose chooser is embedded in the page has no
        // buttons.
        ASSERT_FALSE(buttons.empty());
        page->onClick(buttons[0].get());
        auto* chooser = dynamic_cast<Poker::forms::CSelectSkinPanel*>(page->popupChooser());
        ASSERT_NE(chooser, nullptr);
        std::vector<std::string> offered;
        for (std::size_t i = 0; i < chooser->slotCount(); ++i)
        {
            CStringUtf8 text;
            chooser->caption(i).staticWindow()->getText(text);
            offered.push_back(text.c_str());
        }
        // Compares number, order and text at once. A skin added to the shipped content, or a
        // renamed one, needs this list changed for the four kinds.
        EXPECT_EQ(offered, (std::vector<std::string>{"Default", "Midnight"}));
        spinFor(20);
        saveGrab((std::string("options_table_themes_chooser_") + std::to_string(each.kind)).c_str());
        // An unset variable reads as empty, and then no picture of the chooser on its own is
        // written.
        const QByteArray folder = qgetenv("ZAD_DIALOG_GRABS");
        if (auto* widget = qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow*>(chooser)->object());
            widget != nullptr && !folder.isEmpty())
            widget->grab().save(QString::fromUtf8(folder) + "/options_table_themes_chooser_alone_" +
                                QString::number(each.kind) + ".png");
        // The same button hides it again.
        page->onClick(buttons[0].get());
        // The popup stays registered for a while after the hiding click. Without this wait the
        // next kind's click could meet the old popup instead of opening its own.
        ASSERT_TRUE(spinUntil([&] { return page->popupChooser() == nullptr; }));
    }
}

// The client skins list: below its one row the page's own colour shows, as it does around the
// list; the system's white list ground showed there before.
TEST_F(ShippedSkinChoosersTest, TheClientSkinsListShowsThePageBelowItsRows)
{
    CSkinsManagerDialog* page = openThemesPage();
    ASSERT_NE(page, nullptr);
    auto* list = qobject_cast<QWidget*>(page->clientSkinsList().object());
    auto* pageWidget = qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow*>(page)->object());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(pageWidget, nullptr);
    // Both sample points are read from this one picture of the page, so they show the same moment.
    const QImage picture = pageWidget->grab().toImage();
    saveGrab("options_table_themes_client_skins");
    // Six pixels above the list's bottom edge, halfway across. In a list of 200 x 100 that is
    // (100, 94), moved into page coordinates because the picture is of the page. The point must
    // lie below the last row, so a list filled with rows would break the test.
    const QPoint below = list->mapTo(pageWidget, QPoint(list->width() / 2, list->height() - 6));
    // Four pixels left of the list at half its height, where the page's own ground shows.
    const QPoint beside = list->mapTo(pageWidget, QPoint(-4, list->height() / 2));
    const QColor under = picture.pixelColor(below);
    // The comparison with the page colour below is the real demand; this one names the likeliest
    // failure in plain words.
    EXPECT_NE(under, QColor(Qt::white)) << "the list's ground is white";
    EXPECT_EQ(under, picture.pixelColor(beside)) << under.name().toStdString();
}

}  // namespace

}  // namespace zad_skins_manager_dialog_default_skin_test
