// Skins are outside input: positions and sizes at the ends of the int range (or beyond it) must
// place the real controls of both back ends without an overflow, and ordinary ones exactly as written.
#include <gtest/gtest.h>

#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "base/exception.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/quick_window.h"
#include "scl/widget_window.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_extreme_positions_test
{

using namespace Poker::gui;
using namespace Poker::scl;
using zad::base::CStringUtf8;

namespace
{

// The largest coordinate and size Qt's widget geometry takes.
constexpr std::int32_t kMax = 16777215;
constexpr std::int32_t kIntMax = 2147483647;
constexpr std::int32_t kIntMin = -kIntMax - 1;

struct Case
{
    const char* node;
    const char* pos;  // the attributes of the node's <pos>
    // The window placed, read back: left, top, width, height.
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
    // A number beyond the int range is no position: the reader refuses it.
    bool refused = false;
};

// Rows through a node of their own in the skin written below.
const Case kCases[] = {
    // Ordinary skins are placed exactly as written.
    {"plain", R"(x="10" y="20" w="100" h="30")", 10, 20, 100, 30},
    {"centred", R"(x="200" y="100" w="100" h="30" align="center" valign="bottom")", 150, 70, 100, 30},
    {"negative", R"(x="-40" y="-5" w="60" h="20")", -40, -5, 60, 20},
    // Near and beyond the int limits: held at the widest place Qt takes.
    {"right_edge", R"(x="2147483647" y="2147483600" w="100" h="100")", kMax, kMax, 100, 100},
    {"left_edge", R"(x="-2147483648" y="-2147483648" w="100" h="100")", -kMax, -kMax, 100, 100},
    {"huge_size", R"(x="5" y="6" w="2147483647" h="2147483647")", 5, 6, kMax, kMax},
    {"both_huge", R"(x="2147483000" y="2147483000" w="2147483647" h="2147483647")", kMax, kMax, kMax, kMax},
    {"end_anchor", R"(x="-2147483648" y="0" w="2147483647" h="10" align="right")", -kMax, 0, kMax, 10},
    {"beyond_int", R"(x="99999999999999" y="-99999999999999" w="99999999999" h="7")", 0, 0, 0, 0, true},
    {"negative_size", R"(x="1" y="2" w="-2147483648" h="-5")", 1, 2, 0, 0},
    // Scaled from 1000 x 600 onto 1500 x 900 past the int range.
    {"scaled", R"(x="2000000000" y="1500000000" w="2000000000" h="30")", kMax, kMax, kMax, 45},
};

class ExtremeSkinPositions : public skin_test::ClientSkinTest,
                             public testing::WithParamInterface<std::int32_t>
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        std::string skin = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin><extreme>\n";
        for (const Case& c : kCases)
        {
            const bool scaled = std::string(c.node) == "scaled";
            skin += std::string("<") + c.node + ">" +
                    (scaled ? R"(<original-size w="1000" h="600"/><resize x="K" y="K" w="K" h="K"/>)" : "") +
                    "<pos " + c.pos + "/></" + c.node + ">\n";
        }
        skin += "</extreme></skin>\n";
        QFile file(m_dir.filePath("res.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(skin.c_str(), static_cast<qint64>(skin.size()));
        file.close();
        m_root = CStringUtf8(m_dir.path().toUtf8().constData());
        m_provider.setRoot(m_root);
        m_loader.load(joinPaths(m_root, "res.xml"));
        scaleTo(1000, 600, 1500, 900);
        m_widgetParent.resize(400, 300);
        m_quickParent.resize(400, 300);
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClientSkinTest::TearDown();
    }

    IWindow* form() { return GetParam() == 0 ? static_cast<IWindow*>(&m_widgetForm) : &m_quickForm; }

    QTemporaryDir m_dir;
    QWidget m_widgetParent;
    CWidgetWindow m_widgetForm{&m_widgetParent, false};
    QQuickWindow m_quickParent;
    CQuickWindow m_quickForm{&m_quickParent, false};
};

TEST_P(ExtremeSkinPositions, ButtonsArePlacedWithinTheWidgetRange)
{
    for (const Case& c : kCases)
    {
        std::unique_ptr<IButton> button(IButton::createInstance(GetParam(), nullptr, false, false));
        const CStringUtf8 path = CStringUtf8("/extreme/") + CStringUtf8(c.node);
        if (c.refused)
        {
            EXPECT_THROW(m_loader.applyButtonProperties(form(), 7, path, 0, CStringUtf8("Caption"), *button,
                                                        CStringUtf8("skin"), false),
                         zad::base::EConversionException)
                << c.node;
            continue;
        }
        m_loader.applyButtonProperties(form(), 7, path, 0, CStringUtf8("Caption"), *button,
                                       CStringUtf8("skin"), false);
        IWindow& window = *button->buttonWindow();
        // Placed again from what it reads back, and moved: each reads the placed rectangle first.
        const CPosition first = window.windowRect();
        window.setWindowRect(first);
        window.move(CPoint(first.x, first.y));
        const CPosition placed = window.windowRect();
        EXPECT_EQ(placed.left(), c.left) << c.node;
        EXPECT_EQ(placed.top(), c.top) << c.node;
        EXPECT_EQ(placed.width, c.width) << c.node;
        EXPECT_EQ(placed.height, c.height) << c.node;
        const CPosition client = window.clientRect();
        EXPECT_EQ(client.width, c.width) << c.node;
        EXPECT_EQ(client.height, c.height) << c.node;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExtremeSkinPositions, testing::Values(0, 1));

// Rectangles Qt hands back whose far edge passed the int range still give their true size.
TEST(PositionFromRect, SizesAreComputedWide)
{
    struct RectCase
    {
        QPoint topLeft;
        QPoint bottomRight;
        std::int32_t width;
        std::int32_t height;
    };
    const RectCase cases[] = {
        {QPoint(10, 20), QPoint(109, 49), 100, 30},
        {QPoint(0, 0), QPoint(-1, -1), 0, 0},
        {QPoint(kIntMin, kIntMin), QPoint(kIntMax, kIntMax), kIntMax, kIntMax},
        {QPoint(-5, -5), QPoint(kIntMax, 4), kIntMax, 10},
    };
    for (const RectCase& c : cases)
    {
        const QRect rect(c.topLeft, c.bottomRight);
        const CPosition position(rect);
        EXPECT_EQ(position.x, c.topLeft.x());
        EXPECT_EQ(position.y, c.topLeft.y());
        EXPECT_EQ(position.width, c.width);
        EXPECT_EQ(position.height, c.height);
        EXPECT_EQ(CPosition::fromRect(rect, 1, 2).width, c.width);
    }
    // And a position whose far edge passes the int range gives a rectangle that ends at it.
    const QRect rect = CPosition(kIntMax - 10, 0, 100, 5).toRect();
    EXPECT_EQ(rect.left(), kIntMax - 10);
    EXPECT_EQ(rect.right(), kIntMax);
    EXPECT_EQ(rect.bottom(), 4);
}

}  // namespace

}  // namespace zad_res_loader_extreme_positions_test
