// The poker table window over the skin the program ships: made by its factory, it sets itself up
// from the default skin's table node (its controls, action buttons and seat option boxes) and
// draws the table. The picture is kept for a look (ZAD_KEEP_PICTURES).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QImage>
#include <QQuickWindow>
#include <QQuickItem>
#include <QWidget>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skin_gaps.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/window.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/table_dialog_impl_window.h"

namespace
{

using zad::base::CStringUtf8;

void loadDefaultSkin()
{
    zad::test::ensureSceneApplication();
    tablewindowtest::loadTableWindowTestSkins();
    const std::string content = ZAD_CLIENT_CONTENT "/";
    const auto path = [&](const char* folder) { return CStringUtf8((content + folder).c_str()); };
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/table/base"));
    Poker::gui::CClientSkinsManager::instance().loadSkin(path("skins/client/base"));
    Poker::gui::CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path("skins/table_background/base"));
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/felt/base"));
    Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/cards/base"));
    Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/card_back/base"));
}

TEST(PokerTableDefaultSkinTest, TheWindowSetsItselfUpFromTheShippedTableNodeAndDraws)
{
    loadDefaultSkin();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    const Poker::CTableInfo info = tablewindowtest::tableOf(116);
    model.tables().setTablePermanent(info.m_id, info);
    Poker::gui::clearSkinGaps();
    std::unique_ptr<Poker::forms::ITableDialog> window(
        Poker::forms::ITableDialog::createInstance(&model, nullptr, info, 0, &holder));
    auto* form = dynamic_cast<Poker::scl::IForm*>(window.get());
    ASSERT_NE(form, nullptr);
    form->setAutoDelete(false);
    ASSERT_TRUE(zad::test::openHost(*form, QSize(800, 600)));
    QCoreApplication::processEvents();
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    ASSERT_TRUE(native->isValid());
    EXPECT_NE(holder.findPokerDialog("116_e", false), nullptr);
    // The own boxes the skin has are bound (and start hidden); the wait box is ticked by default.
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_chkWaitBigBlind.get()));
    EXPECT_TRUE(window->m_chkWaitBigBlind->isChecked());
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::windowOf(window->m_chkWaitBigBlind.get())->isHidden());
    // Every node the set-up read is in the skin, the poker window's own controls' among them.
    for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
        EXPECT_NE(gap.kind, Poker::gui::SkinGapKind::kNode) << "the default skin lacks the node " << gap.what.c_str();
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_chkMuck.get()));
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_lblDrawHint.get()));

    const QImage picture = pokertabletest::grabTableWindow(*native);
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_default_skin.png");
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
