// The start-up marks a timing script reads from the program's log: a window's first showing and
// the first time one of its text fields has the keys, whichever of the two comes first.
#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "client/startup_marks.h"

namespace
{

QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void keepStartupLines(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (context.category != nullptr && QByteArray(context.category) == "zad.startup")
        g_lines << text;
    else if (g_previous != nullptr)
        g_previous(type, context, text);
}

class StartupMarksTest : public ::testing::Test
{
protected:
    StartupMarksTest()
    {
        static int argc = 1;
        static char name[] = "startup_marks_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        QLoggingCategory::setFilterRules(QStringLiteral("zad.startup.debug=true"));
        g_lines.clear();
        g_previous = qInstallMessageHandler(keepStartupLines);
    }
    ~StartupMarksTest() override
    {
        qInstallMessageHandler(g_previous);
        QLoggingCategory::setFilterRules(QString());
    }

    static bool spinUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done())
        {
            if (clock.elapsed() > milliseconds)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    static int countOf(const char* prefix)
    {
        int found = 0;
        for (const QString& line : g_lines)
            found += line.startsWith(QLatin1String(prefix)) ? 1 : 0;
        return found;
    }
};

struct FocusCase
{
    const char* name;
    bool focusBeforeShow;
};

class StartupKeysMark : public StartupMarksTest, public ::testing::WithParamInterface<FocusCase>
{
};

// The login dialog gives its name field the focus while it is built, before it is shown: the
// field has the keys once the window shows, and that is when the mark is due.
TEST_P(StartupKeysMark, IsWrittenOnceWhenTheWindowShowsWithAFocusedField)
{
    Poker::main::CStartupWindowMarks marks;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(name);
    layout->addWidget(other);
    if (GetParam().focusBeforeShow)
        name->setFocus();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(spinUntil([&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); }));
    if (!GetParam().focusBeforeShow)
        name->setFocus();
    EXPECT_TRUE(spinUntil([] { return countOf("startup keys ") == 1; })) << g_lines.join('\n').toStdString();
    EXPECT_EQ(countOf("startup window "), 1) << g_lines.join('\n').toStdString();
    // Another field of the same window taking the keys adds nothing.
    other->setFocus();
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(countOf("startup keys "), 1) << g_lines.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Focus, StartupKeysMark,
                         ::testing::Values(FocusCase{"BeforeShow", true}, FocusCase{"AfterShow", false}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

// A read-only field is no place for keys.
TEST_F(StartupMarksTest, AReadOnlyFieldGivesNoKeysMark)
{
    Poker::main::CStartupWindowMarks marks;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* shown = new QLineEdit(&window);
    shown->setReadOnly(true);
    layout->addWidget(shown);
    shown->setFocus();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(spinUntil([] { return countOf("startup window ") == 1; })) << g_lines.join('\n').toStdString();
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(countOf("startup keys "), 0) << g_lines.join('\n').toStdString();
}

// A dialog's frame carries no control id, its fields do: the keys mark names the field that has
// them last, so that the timing script tells the login dialog by its name field (1004).
TEST_F(StartupMarksTest, AKeysMarkNamesTheFieldThatHasThem)
{
    Poker::main::CStartupWindowMarks marks;
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    auto* name = new QLineEdit(&frame);
    name->setProperty("sclDlgCtrlID", 1004);
    layout->addWidget(name);
    name->setFocus();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(spinUntil([] { return countOf("startup keys ") == 1; })) << g_lines.join('\n').toStdString();
    for (const QString& line : g_lines)
    {
        if (!line.startsWith(QLatin1String("startup keys ")))
            continue;
        const QStringList words = line.split(' ');
        ASSERT_EQ(words.size(), 6) << line.toStdString();
        EXPECT_EQ(words[3], "-1") << line.toStdString();
        EXPECT_EQ(words[5], "1004") << line.toStdString();
    }
}

}  // namespace
