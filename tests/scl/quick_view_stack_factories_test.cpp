#include "scl/qt_quick_view_stack_animator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include "scl/qt_quick_control.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_view_stack_factories_test
{
namespace
{

QStringList g_lines;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_lines.push_back(message);
}

int countStarting(const QString& prefix)
{
    int count = 0;
    for (const QString& line : g_lines)
        count += line.startsWith(prefix) ? 1 : 0;
    return count;
}

// The library's engine with no import paths: no QML module can be found, so every factory fails.
class QuickViewStackFactories : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    QuickViewStackFactories()
    {
        m_paths = QtQuickControl::engine()->importPathList();
        QtQuickControl::engine()->setImportPathList({});
        g_lines.clear();
        m_previous = qInstallMessageHandler(capture);
    }

    ~QuickViewStackFactories() override
    {
        qInstallMessageHandler(m_previous);
        QtQuickControl::engine()->setImportPathList(m_paths);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList m_paths;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(QuickViewStackFactories, EachFailureIsLoggedAndTheComponentBuiltAgain)
{
    using Factory = QObject* (*)(QObject*);
    struct Case
    {
        Factory factory;
        const char* prefix;
    };
    const Case cases[] = {
        {&QtQuickViewStackAnimator::createParallelAnimationGroup,
         "QtQuickViewStackAnimator::createParallelAnimationGroup failed: "},
        {&QtQuickViewStackAnimator::createSequentialAnimationGroup,
         "QtQuickViewStackAnimator::createSequentialAnimationGroup failed: "},
        {&QtQuickViewStackAnimator::createXAnimator, "QtQuickViewStackAnimator::createXAnimator failed: "},
        {&QtQuickViewStackAnimator::createYAnimator, "QtQuickViewStackAnimator::createYAnimator failed: "},
        {&QtQuickViewStackAnimator::createOpacityAnimator, "QtQuickViewStackAnimator::createOpacityAnimator failed: "},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.factory(nullptr), nullptr) << c.prefix;
        EXPECT_EQ(c.factory(nullptr), nullptr) << c.prefix;
        // One line per call: the failed component was dropped and compiled again.
        EXPECT_EQ(countStarting(QString::fromLatin1(c.prefix)), 2) << c.prefix;
    }
    // The number animation imports only QtQuick, which the engine knows without import paths.
    QObject* number = QtQuickViewStackAnimator::createNumberAnimation(nullptr);
    EXPECT_NE(number, nullptr);
    delete number;
    QQuickItem source;
    EXPECT_EQ(QtQuickViewStackAnimator::createFastBlurItem(&source), nullptr);
    EXPECT_EQ(countStarting(QStringLiteral("QtQuickViewStackAnimator::createFastBlurItem failed: ")), 1);
}

}  // namespace
}  // namespace zad_quick_view_stack_factories_test

}  // namespace Poker::scl
