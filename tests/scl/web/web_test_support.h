#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/string_utf8.h"
#include "scl/banner.h"
#include "tests/support/http_server.h"

namespace Poker::scl::webtest
{

// The one application of a web test executable (the engine starts once per process); `before`
// runs ahead of the application object (QtWebEngine::initialize for the Qt Quick views).
inline void ensureApplication(const char* name, void (*before)() = nullptr)
{
    static int argc = 1;
    static std::string program;
    static char* argv[] = {nullptr, nullptr};
    if (QCoreApplication::instance() != nullptr)
        return;
    program = name;
    argv[0] = program.data();
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (before != nullptr)
        before();
    new QApplication(argc, argv);
}

inline bool waitUntil(const std::function<bool()>& done, int ms = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

inline void pump(int ms)
{
    waitUntil([] { return false; }, ms);
}

inline std::string str(const zad::base::CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

inline zad::base::CStringUtf8 utf8(const std::string& text)
{
    return zad::base::CStringUtf8(text.data(), text.size());
}

inline zad::test::HttpAnswer html(const std::string& body)
{
    return zad::test::HttpAnswer::respond(200, body, {{"Content-Type", "text/html; charset=utf-8"}});
}

// Takes the addresses the desktop would open.
class CDesktopCatcher : public QObject
{
    Q_OBJECT

public:
    CDesktopCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~CDesktopCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    std::vector<std::string> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

// Records the commands and close requests a banner's page sends its form.
class CBannerEventsRecorder : public IBannerEvents
{
public:
    bool onCustomCommand(IBanner*, const zad::base::CStringUtf8& command) override
    {
        commands.push_back(str(command));
        return true;
    }
    void onCloseRequested(IBanner*) override { ++closes; }
    std::vector<std::string> commands;
    int closes = 0;
};

// Answers the message boxes a page raises, as a player would: each box that shows is recorded
// (caption | text | whether it has an owner) and answered with the next of the given buttons
// (rejected when it has no such button).
class CBoxAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit CBoxAnswerer(std::vector<QMessageBox::StandardButton> answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &CBoxAnswerer::poll);
        m_timer.start();
    }
    std::vector<std::string> boxes;

private slots:
    void poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* box = qobject_cast<QMessageBox*>(widget);
            // A box beyond the answers given is left to whoever answers it.
            if (box == nullptr || !box->isVisible() || box->property("answered").toBool() ||
                m_next >= m_answers.size())
                continue;
            box->setProperty("answered", true);
            boxes.push_back((box->windowTitle() + QStringLiteral("|") + box->text()).toStdString() +
                            (box->parentWidget() != nullptr ? "|owned" : "|free"));
            if (QAbstractButton* button = box->button(m_answers[m_next++]))
                button->click();
            else
                box->reject();
        }
    }

private:
    std::vector<QMessageBox::StandardButton> m_answers;
    std::size_t m_next = 0;
    QTimer m_timer;
};

}  // namespace Poker::scl::webtest
