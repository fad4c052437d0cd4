// A table window's scene as the program's first Qt Quick window, where the environment names no
// scene graph (as the client starts): the scene graph is chosen before the scene's widget is made,
// so that the scene draws wherever the program runs. A process of its own: the choice is made once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdlib>
#include <memory>

#include "gui/poker_dialog.h"
#include "scl/form.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_first_quick_window_test
{

namespace
{

TEST(FirstQuickWindow, AWidgetsTablesSceneChoosesTheSceneGraphBeforeItsWidgetIsMade)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr) << "the test needs a process of its own";
    // The shared test main asks for the software renderer; the program itself does not.
    unsetenv("QT_QUICK_BACKEND");
    unsetenv("QMLSCENE_DEVICE");
    static int argc = 1;
    static char name[] = "test_table_scene_first_quick_window";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);
    zad::test::ensureSceneApplication();
    const QSize size(zad::test::kTableWidth, zad::test::kTableHeight);
    zad::test::CSceneTable table(0, 1);
    zad::test::CWidgetSceneHost host(size);
    ASSERT_TRUE(zad::test::openHost(host, size));
    Poker::gui::CTableQuickSceneBase scene(dynamic_cast<Poker::gui::IPokerDialog*>(&host), table.data.get());
    scene.initScene();
    ASSERT_NE(scene.quickWidget(), nullptr);
    // It draws: the table's background, not an empty frame.
    const QImage picture = scene.quickWidget()->grabFramebuffer();
    ASSERT_FALSE(picture.isNull());
    const QColor middle(picture.pixel(picture.width() / 2, picture.height() / 2));
    EXPECT_NE(middle, QColor(Qt::black)) << "the scene drew nothing";
    // And with the scene graph chosen for this platform: the widget's window was made after the
    // choice (made after it, the choice would not reach it).
    const QSGRendererInterface* renderer = scene.quickWidget()->quickWindow()->rendererInterface();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->graphicsApi() == QSGRendererInterface::Software,
              QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
        << "chosen: '" << QQuickWindow::sceneGraphBackend().toStdString() << "'";
    scene.clearScene();
    if (Poker::scl::IWindow* window = host.formWindow())
        window->destroyWindow();
}

}  // namespace

}  // namespace zad_first_quick_window_test
