/*
 * Loads banners and combo boxes from the test skin and checks the sizes, addresses, colours and
 * picture rows the loader gives them. Banners use PlainBanner, which keeps the real banner logic
 * but puts an empty widget where the web view would be, so the results are read from the banner's
 * fields. Combo boxes run on a Widgets form and on a Quick form, and one test draws the field and
 * reads its pixels. The layout sizes live in the loader and outlast a load, so cases that need
 * none clear them first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "scl/banner_impl.h"
#include "scl/combo_box.h"
#include "scl/control.h"
#include "scl/image.h"
#include "scl/quick_window.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_control.h"
#include "scl/widget_window.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_banner_test
{

using namespace Poker::gui;
using namespace Poker::scl;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

// A banner of the Widgets back end whose view is a plain widget: the page side of the banner is
// real, no engine runs.
class PlainBanner : public CBannerImpl<CWidgetControl>
{
public:
    // The state is taken before the widget is attached, because attachControl needs it, and the
    // position is applied last, when there is a widget to place.
    void create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id) override
    {
        IBanner::create(parentForm, position, style, id);
        CStateList state = saveState(style);
        // A missing form, or one whose object is no QWidget, gives a null parent, and the view
        // then becomes a widget without a parent.
        QWidget* parent = parentForm != nullptr ? qobject_cast<QWidget*>(parentForm->object()) : nullptr;
        attachControl(new QWidget(parent), id, state);
        finishCreate(position);
        // Kept so that a test can see which style bits the loader passed at creation.
        createdStyle = style;
    }
    void navigate(const CStringUtf8& address) override { navigated.push_back(skin_test::text(address)); }
    void setHtml(const CStringUtf8&, const CStringUtf8&) override {}
    CStringUtf8 runJavaScript(const CStringUtf8&, bool) override { return {}; }
    void grabPage(CImage&) override {}

    std::uint32_t createdStyle = 0;
    std::vector<std::string> navigated;
};

class Banners : public skin_test::ClientSkinTest
{
protected:
    Banners() { m_parent.resize(400, 300); }
    // Runs pending deleteLater calls while m_parent and m_form still exist. The Quick members of
    // ComboBoxes are already gone by then, as a derived class is destroyed first.
    ~Banners() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    std::string skinFile(const char* relative) { return "file://" + text(m_root) + "/" + relative; }

    QWidget m_parent;
    CWidgetWindow m_form{&m_parent, false};
};

TEST_F(Banners, SizeFromThePicture)
{
    // The scaled cases double both axes, 2000/1000 and 1200/600, so 40 x 60 becomes 80 x 120, but
    // only where the picture has a resize rule.
    const struct
    {
        const char* path;
        bool scaled;
        CPosition position;
    } cases[] = {
        {"/banners/sized", false, CPosition(0, 0, 40, 60)},
        {"/banners/half", false, CPosition(3, 4, 50, 60)},
        {"/banners/scaled", false, CPosition(0, 0, 40, 60)},
        {"/banners/scaled", true, CPosition(0, 0, 80, 120)},
        {"/banners/sized", true, CPosition(0, 0, 40, 60)},  // no rule on the picture
    };
    for (const auto& c : cases)
    {
        // Set or cleared for every case, so the order of the table does not matter.
        if (c.scaled)
            scaleTo(1000, 600, 2000, 1200);
        else
            m_loader.clearLayoutSizes();
        PlainBanner banner;
        m_loader.applyBannerProperties(&m_form, 4, c.path, 0, banner);
        EXPECT_EQ(banner.designPosition, c.position) << c.path << " scaled " << c.scaled;
    }
}

TEST_F(Banners, AddressFromTheParameters)
{
    // The mark "webview=true" appears once in an address: after "?" when it stands alone, after
    // "&" when another parameter such as "b=1" comes first. Pages with a base address or an
    // options key do not get it.
    const struct
    {
        const char* path;
        std::string url;
        std::string base;
        std::string key;
        bool scrollBars;
        bool navigation;  // switched on before: only "enable-navigation" changes it
    } cases[] = {
        // A page of the skin becomes a file address, marked for the page as every other.
        {"/banners/local", skinFile("pages/banner.html") + "?webview=true", "", "", true, true},
        {"/banners/query", "https://example.test/a?b=1&webview=true", "", "", false, false},
        {"/banners/marked", "https://example.test/a?webview=true", "", "", false, true},
        // The base address beats the options key; the page is used as written.
        {"/banners/based", "lobby.html", "https://rooms.test/", "", false, true},
        {"/banners/keyed", "lobby.html", "", "lobby.key", false, true},
        {"/banners/no_url", "https://rooms.test/", "https://rooms.test/", "", false, true},
        // Without parameters the enclosing element's "url" names the page.
        {"/banners/page/view", skinFile("pages/page.html") + "?webview=true", "", "", false, true},
        {"/banners/remote_page/view", "http://example.test/p?webview=true", "", "", false, true},
        {"/banners/no_page/view", "", "", "", false, true},
    };
    for (const auto& c : cases)
    {
        PlainBanner banner;
        banner.navigationEnabled = true;
        // Old values, put in to show that a load also empties these two when the node has neither.
        banner.baseUrl = "old base";
        banner.urlOptionsKey = "old key";
        m_loader.applyBannerProperties(&m_form, 4, c.path, 0, banner);
        EXPECT_EQ(text(banner.url), c.url) << c.path;
        EXPECT_EQ(text(banner.baseUrl), c.base) << c.path;
        EXPECT_EQ(text(banner.urlOptionsKey), c.key) << c.path;
        EXPECT_EQ(banner.scrollBars, c.scrollBars) << c.path;
        // The scroll bars are both a field and the bit 0x0400 of the creation style, so the loader
        // has to know them before it creates the control.
        EXPECT_EQ((banner.createdStyle & 0x0400) != 0, c.scrollBars) << c.path;
        EXPECT_EQ(banner.navigationEnabled, c.navigation) << c.path;
        // A banner without any page is still created; only its address stays empty.
        EXPECT_TRUE(banner.isValid()) << c.path;
    }

    PlainBanner local;
    m_loader.applyBannerProperties(&m_form, 4, "/banners/local", 0, local);
    // pageUrl keeps the address without the mark that url carries.
    EXPECT_EQ(text(local.pageUrl), skinFile("pages/banner.html"));
    // The default and error pages are plain paths, not file addresses, and are not checked for
    // existence.
    EXPECT_EQ(text(local.defaultPage), text(m_root) + "/pages/default.html") << "set though missing";
    EXPECT_EQ(text(local.errorPage), text(m_root) + "/pages/error.html");
    EXPECT_TRUE(local.isHidden());
    EXPECT_EQ(local.loadDelayMs(), 500) << "after the default page";
}

TEST_F(Banners, PagelessNodesAndBrokenPages)
{
    PlainBanner top;
    // The address is looked for only after the control exists, so a node with no enclosing page
    // leaves a created banner behind its error. A node that is not there, as in the last case,
    // stops before creation.
    EXPECT_THROW(m_loader.applyBannerProperties(&m_form, 4, "/", 0, top), zad::base::xml::EXmlNullNode);
    EXPECT_TRUE(top.isValid()) << "created before the error";
    PlainBanner bare;
    EXPECT_THROW(m_loader.applyBannerProperties(&m_form, 4, "/banners/bare_page/view", 0, bare),
                 zad::base::xml::EXmlNullNode);
    EXPECT_TRUE(text(bare.url).empty());
    PlainBanner missing;
    EXPECT_THROW(m_loader.applyBannerProperties(&m_form, 4, "/banners/none", 0, missing),
                 zad::base::xml::EElementNotFound);
    EXPECT_FALSE(missing.isValid());
}

// ---- Combo boxes ----

class ComboBoxes : public Banners, public testing::WithParamInterface<std::int32_t>
{
protected:
    ComboBoxes() { m_quickParent.resize(400, 300); }
    // 0 selects the Widgets form, any other value the Quick form; the same parameter goes to
    // createInstance, so control and form match.
    IWindow* form() { return GetParam() == 0 ? static_cast<IWindow*>(&m_form) : &m_quickForm; }

    QQuickWindow m_quickParent;
    CQuickWindow m_quickForm{&m_quickParent, false};
};

// The expected lists below follow this order: background, border, text, selection, selection text,
// pressed.
std::vector<std::uint32_t> popupColors(const IComboBox& box)
{
    return {box.popupBgColor(),        box.popupBorderColor(),        box.popupTextColor(),
            box.popupSelectionColor(), box.popupSelectionTextColor(), box.popupPressedColor()};
}

TEST_P(ComboBoxes, FromEveryPartOfTheNode)
{
    std::unique_ptr<IComboBox> box(IComboBox::createInstance(GetParam(), nullptr));
    m_loader.applyComboBoxProperties(form(), 9, "/combos/full", 0, *box);
    IWindow& window = *box->comboWindow();
    ASSERT_TRUE(window.isValid());
    EXPECT_FALSE(window.isTabStop());
    EXPECT_EQ(box->comboControl()->currentPosition, CPosition(2, 3, 120, 20));
    EXPECT_EQ(box->images().rows(), 3) << "a hover row";
    EXPECT_EQ(box->hAlign(), 2);
    EXPECT_EQ(box->vAlign(), 2);
    EXPECT_EQ(popupColors(*box), (std::vector<std::uint32_t>{0xFF030201u, 0xFF060504u, 0xFF090807u, 0xFF0C0B0Au,
                                                              0xFF0F0E0Du, 0xFF121110u}));
    EXPECT_EQ(window.textMargins().left, 4);
    if (GetParam() == 0)
    {
        EXPECT_TRUE(box->isEditable());
        // A search from the back limited to position 0 tests for a prefix: the skin's own sheet
        // has to come first, with the popup part after it.
        EXPECT_EQ(
            text(box->comboWindow()->styleSheet()).rfind("QComboBox { color: red; } QAbstractItemView {", 0),
            0u);
    }
}

TEST_P(ComboBoxes, SharedPopupColoursAndDefaults)
{
    std::unique_ptr<IComboBox> box(IComboBox::createInstance(GetParam(), nullptr));
    // The shared colours have none for the text, so the load must clear this one to 0 and not
    // leave it.
    box->setPopupTextColor(0x12345678u);
    m_loader.applyComboBoxProperties(form(), 9, "/combos/plain", 0x0008, *box);
    EXPECT_EQ(popupColors(*box), (std::vector<std::uint32_t>{0xFFCCBBAAu, 0, 0, 0, 0, 0xFF332211u}));
    EXPECT_EQ(box->images().rows(), 2) << "\"hasHot\" false drops the hover row the form asked for";
    EXPECT_EQ(box->hAlign(), 1) << "an unknown word keeps the alignment";
    EXPECT_FALSE(box->isEditable());

    // A colour without its value stops before creation; the colours read so far stay.
    std::unique_ptr<IComboBox> bad(IComboBox::createInstance(GetParam(), nullptr));
    EXPECT_THROW(m_loader.applyComboBoxProperties(form(), 9, "/combos/bad", 0, *bad), zad::base::xml::EXmlNullNode);
    EXPECT_FALSE(bad->comboWindow()->isValid());
    EXPECT_EQ(popupColors(*bad), (std::vector<std::uint32_t>{0xFF030201u, 0, 0, 0, 0, 0}));
    EXPECT_THROW(m_loader.applyComboBoxProperties(form(), 9, "/combos/none", 0, *bad),
                 zad::base::xml::EElementNotFound);

    // Neither colours of its own nor shared ones: all six are cleared.
    CResFSDataProvider provider;
    provider.setRoot(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/dark").c_str()));
    CResLoader dark(&provider, nullptr);
    dark.load(joinPaths(provider.root(), "res.xml"));
    std::unique_ptr<IComboBox> plain(IComboBox::createInstance(GetParam(), nullptr));
    // Set beforehand, so that zeros at the end prove clearing and not just untouched defaults.
    plain->setPopupBgColor(0x11223344u);
    plain->setPopupPressedColor(0x11223344u);
    dark.applyComboBoxProperties(form(), 9, "/combos/plain", 0, *plain);
    EXPECT_EQ(popupColors(*plain), (std::vector<std::uint32_t>(6, 0u)));
}

// The test skin's combo box as a player sees it: its picture with the drop-down arrow (the
// manifest's "dropdown" colour at the top of the arrow, at the field's right end).
TEST_P(ComboBoxes, TheShownFieldHasItsArrow)
{
    std::unique_ptr<IComboBox> box(IComboBox::createInstance(GetParam(), nullptr));
    m_loader.applyComboBoxProperties(form(), 9, "/combos/shown", 0x0008, *box);
    box->addItem("Euro", 978);
    // An item is chosen so that the field is drawn with content, as in use.
    box->setCurrentIndex(0);
    const CPosition at = box->comboControl()->currentPosition;
    ASSERT_EQ(at.width, 120);
    ASSERT_EQ(at.height, 20);
    QImage image;
    if (GetParam() == 0)
    {
        // The widget can be grabbed by itself, so its picture is already just the field.
        m_parent.show();
        QCoreApplication::processEvents();
        image = static_cast<QWidget*>(box->comboWindow()->object())->grab().toImage();
    }
    else
    {
        m_quickParent.show();
        // Quick may need several passes of the event loop before a frame is ready to grab. Twenty
        // is a fixed allowance, not a wait for the frame.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        CQuickWindow content(m_quickParent.contentItem(), false);
        CImage shot;
        ASSERT_TRUE(content.grab(shot, CPoint(0, 0)));
        // The grab covers the whole window content, so the field is cut out at its own position.
        image = shot.pixmap().toImage().copy(at.x, at.y, at.width, at.height);
    }
    // The pixel positions below count from the field's corner at one pixel per unit. A widget
    // grabbed at another screen scale would have another size and stop here.
    ASSERT_EQ(image.size(), QSize(120, 20));
    // The field is in one of its state colours (the pointer of the offscreen screen may rest on it).
    const QRgb field = image.pixel(3, 3);
    EXPECT_TRUE(field == qRgb(0x70, 0x50, 0x30) || field == qRgb(0x30, 0x70, 0x50) ||
                field == qRgb(0x30, 0x30, 0x70))
        << std::hex << field;
    EXPECT_EQ(image.pixel(110, 7), qRgb(0xF0, 0xF0, 0xF0)) << "the arrow";
    // Compared with the sampled field colour and not a fixed one, so the check holds in whichever
    // state the field was drawn. At x 110 the arrow covers y 7 but no longer y 15.
    EXPECT_EQ(image.pixel(110, 15), field) << "the field below the arrow";
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ComboBoxes, testing::Values(0, 1));

}  // namespace

}  // namespace zad_res_loader_banner_test
