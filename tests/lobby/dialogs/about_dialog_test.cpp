/*
 * Drives the about box on both of its back ends, widgets and Qt Quick. One test creates the box on
 * several skin nodes and compares the texts of its labels, rich text and link; another checks
 * which back end the factory picks. The remaining two run the box modally, with a timer working
 * inside the modal loop to press OK or answer a warning. The string bundle is global, so a test
 * that adds strings has to load the skin's own ones again.
 */
#include "lobby/dialogs/about_dialog.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QQuickWindow>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "lobby/dialogs/about_dialog_impl.h"
#include "scl/quick_window.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_about_dialog_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinUntil;
using dialogstest::str;
using Poker::forms::CAboutDialogImpl;
using Poker::forms::IAboutDialog;

// The box on another node of the test skin.
template <typename B>
class AboutAt : public CAboutDialogImpl<B>
{
public:
    // The tests keep these boxes on the stack, so the dialog must not delete itself on closing.
    explicit AboutAt(const char* node) : CAboutDialogImpl<B>(nullptr, nullptr), m_node(node)
    {
        this->setAutoDelete(false);
    }
    // Not in effect while the base constructor runs, since virtual calls made there stay in the
    // base class; the node applies to whatever is created later.
    CStringUtf8 getSkinNodeName() const override { return m_node; }

private:
    CStringUtf8 m_node;
};

// The window's text; a link keeps its words together with no-break spaces, read as spaces here.
std::string textOf(Poker::scl::IWindow* window)
{
    if (window == nullptr || !window->isValid())
        return "<none>";
    std::string text = str(window->text());
    // C2 A0 is the UTF-8 form of the no-break space. Two bytes become one, and each pass removes
    // one occurrence, so the loop ends.
    for (std::size_t at = text.find("\xC2\xA0"); at != std::string::npos; at = text.find("\xC2\xA0"))
        text.replace(at, 2, " ");
    return text;
}

class AboutDialogTest : public dialogstest::DialogsTest
{
protected:
    // The entry goes into the one bundle shared by the whole process, under its lock, and outlasts
    // the box it was added for.
    static void addGlobalString(const char* key, const char* text)
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.addEntry(key, text);
    }
};

TEST_F(AboutDialogTest, VersionTextsFollowTheSkinsStringsAndNodes)
{
    struct Case
    {
        const char* node;
        const char* versionTemplate;  // null: the strings have no "dlg.about.lbl-version"
        const char* version;
        const char* platform;
        const char* text;   // the text label
        bool richEdit;      // the rich text was set up from "/re"
        const char* link;
    };
    const Case cases[] = {
        {"/about", nullptr, "8.1.1.10.158317", "Platform 8.1.1.10", "<none>", true, "VISIT THE ROOM"},
        {"/about", "Client %1 on %2", "Client 7.9.2.158317 on 8.1.1.10", "Platform 8.1.1.10", "<none>", true,
         "VISIT THE ROOM"},
        {"/about_platform_only", "Client %1 on %2", "<none>", "Platform 8.1.1.10.158317", "<none>", false,
         "Visit the room"},
        // A hidden version label leaves the long platform text; "/lbl-re" wins over "/re".
        {"/about_hidden_version", nullptr, "8.1.1.10.158317", "Platform 8.1.1.10.158317",
         "The room's own client.", false, "<none>"},
    };
    for (const Case& c : cases)
    {
        if (c.versionTemplate != nullptr)
            addGlobalString("dlg.about.lbl-version", c.versionTemplate);
        AboutAt<Poker::gui::CWidgetPokerDialog> box(c.node);
        box.createTopLevel(nullptr);
        ASSERT_TRUE(box.isValid()) << c.node;
        EXPECT_EQ(textOf(box.versionLabel()->staticWindow()), c.version) << c.node;
        EXPECT_EQ(textOf(box.platformVersionLabel()->staticWindow()), c.platform) << c.node;
        EXPECT_EQ(textOf(box.textLabel()->staticWindow()), c.text) << c.node;
        Poker::scl::IWindow* rich = box.richEdit()->richEditWindow();
        EXPECT_EQ(rich != nullptr && rich->isValid(), c.richEdit) << c.node;
        if (c.richEdit)
        {
            EXPECT_TRUE(box.richEdit()->isReadOnly());
            CStringUtf8 plain;
            box.richEdit()->plainText(plain);
            EXPECT_EQ(str(plain), "The room's own client.");
        }
        auto* link = dynamic_cast<Poker::scl::IWindow*>(box.hyperLink());
        EXPECT_EQ(textOf(link), c.link) << c.node;
        EXPECT_TRUE(box.isBorderless());
        EXPECT_EQ(qobject_cast<QWidget*>(box.object())->windowTitle(), QString("About"));
        box.destroyWindow();
        // The next case starts from the test skin's strings.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        // Drops the template added above. Without this the last case would still find "Client %1
        // on %2" and not show the plain version.
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
}

TEST_F(AboutDialogTest, TheNodesWindowTypePicksTheBackEnd)
{
    std::unique_ptr<IAboutDialog> desktop(IAboutDialog::createInstance(nullptr, nullptr));
    EXPECT_NE(dynamic_cast<CAboutDialogImpl<Poker::gui::CWidgetPokerDialog>*>(desktop.get()), nullptr);
    // kind() is 0 for a widget window and 1 for a Qt Quick one.
    EXPECT_EQ(desktop->okButton()->buttonWindow()->kind(), 0);
    // Has to come before createInstance, which chooses the back end at the time of the call.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    std::unique_ptr<IAboutDialog> phone(IAboutDialog::createInstance(nullptr, nullptr));
    auto* quick = dynamic_cast<CAboutDialogImpl<Poker::gui::CQuickPokerDialog>*>(phone.get());
    ASSERT_NE(quick, nullptr) << "\"/about_xphone\" asks for Qt Quick";
    EXPECT_EQ(str(quick->getSkinNodeName()), "/about_xphone");
    EXPECT_EQ(phone->okButton()->buttonWindow()->kind(), 1);
}

// Runs the box modally and presses OK once it shows; the run's result.
std::int32_t runAndPressOk(IAboutDialog& box, const char* picture)
{
    auto* form = dynamic_cast<Poker::scl::IForm*>(&box);
    QTimer pressing;
    bool saved = false;
    // runModal() blocks, so the picture and the click have to happen in a timer served by its
    // event loop. Ticks that arrive before the box is visible, or after the click, return at once.
    QObject::connect(&pressing, &QTimer::timeout, [&] {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(&box);
        if (!window->isValid() || window->isHidden() || saved)
            return;
        QImage image;
        if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
        {
            // A Quick window that is not yet exposed has nothing on screen to grab; the next tick
            // tries again.
            if (!quick->isExposed())
                return;
            image = Poker::scl::grabQuickWindow(*quick);
        }
        else
            image = qobject_cast<QWidget*>(window->object())->grab().toImage();
        // The variable's value is put directly in front of the file name, so a folder needs its
        // trailing slash. When it is unset, the picture goes to the current directory.
        image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + picture);
        // Set before the checks and the click, so a tick that arrives during them does not press
        // OK a second time.
        saved = true;
        // The skin's background and the OK button's first picture row.
        EXPECT_EQ(image.pixelColor(5, 190).name(), QString(window->kind() == 0 ? "#e0e8f0" : "#f0e8e0")) << picture;
        EXPECT_EQ(image.pixelColor(112, 168).name(), QString("#b00000")) << picture;
        box.okButton()->click();
    });
    pressing.start(50);
    // The callers own the box through a unique_ptr; a box that also deleted itself would be freed
    // twice.
    form->setAutoDelete(false);
    const std::int32_t result = form->runModal(nullptr, false);
    pressing.stop();
    // Fails if the run ended in some way other than through the click above.
    EXPECT_TRUE(saved) << picture;
    return result;
}

TEST_F(AboutDialogTest, OkClosesTheBoxWithOneOnBothBackEnds)
{
    std::unique_ptr<IAboutDialog> widgets(IAboutDialog::createInstance(nullptr, nullptr));
    EXPECT_EQ(runAndPressOk(*widgets, "about_widgets.png"), 1);
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    std::unique_ptr<IAboutDialog> quick(IAboutDialog::createInstance(nullptr, nullptr));
    EXPECT_EQ(runAndPressOk(*quick, "about_quick.png"), 1);
}

TEST_F(AboutDialogTest, ANodeWithoutOkWarnsAndClosesWithZero)
{
    std::vector<std::string> warnings;
    QTimer answering;
    // The warning is modal and keeps runModal() from returning, so the timer has to find and close
    // it. Its title is stored before done() ends it.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (warning == nullptr)
            return;
        warnings.push_back(warning->windowTitle().toStdString());
        warning->done(0);
    });
    answering.start(20);
    AboutAt<Poker::gui::CWidgetPokerDialog> box("/about_no_ok");
    const std::int32_t result = box.runModal(nullptr, false);
    answering.stop();
    // Zero tells this ending apart from OK, which gives 1.
    EXPECT_EQ(result, 0);
    // Exactly one warning: the box does not ask again after the first is answered.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front(), "Vantor Poker");
}

}  // namespace

}  // namespace zad_about_dialog_test
