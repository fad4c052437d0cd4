// The floor under the client's start-up and memory: a bare Qt program linked and started as the
// client is (Qt Widgets, Qt Quick and the web engine's libraries loaded, the shared OpenGL
// contexts and the web engine's set-up made before the application, no skin, no room), which
// scripts/bench-startup.sh times and measures beside the client. A developer's yardstick, never
// shipped.
//   zad_startup_floor widget                one plain widget window
//   zad_startup_floor libraries             names a class of each library held, and ends
//   zad_startup_floor quick <folder> [N]    N Qt Quick windows of a table's size (800 x 560), each
//                                          showing every PNG picture under the folder
// Prints "floor main <ms>" on entry and "floor window <ms>" when the first window is exposed
// (monotonic milliseconds, the clock of the client's start-up marks), then, 5 s later,
// "floor resident <MB> threads <n>: <names>", and ends. Without a platform named or a display at
// hand it runs offscreen.
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <QtWebEngine>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/qt_application.h"

namespace
{

qint64 monotonicMs()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

QByteArray statusValue(const QByteArray& key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed();
    return QByteArray();
}

// The threads by name, numbered names together, as the bench script lists the client's.
QString threadNames()
{
    QMap<QString, int> names;
    QDirIterator tasks("/proc/self/task", QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext())
    {
        QFile comm(tasks.next() + "/comm");
        if (comm.open(QIODevice::ReadOnly))
            ++names[QString::fromUtf8(comm.readAll().trimmed()).replace(QRegularExpression("[0-9]+"), "#")];
    }
    QStringList parts;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        parts << QString::number(it.value()) + " " + it.key();
    return parts.join(", ");
}

class CExposeWatch : public QObject
{
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Expose)
        {
            auto* window = qobject_cast<QWindow*>(object);
            if (window != nullptr && window->isExposed())
            {
                m_seen = true;
                std::printf("floor window %lld\n", static_cast<long long>(monotonicMs()));
                std::fflush(stdout);
                QTimer::singleShot(5000, [] {
                    const QByteArray rss = statusValue("VmRSS").split(' ').value(0);
                    std::printf("floor resident %.0f threads %s: %s\n", rss.toDouble() / 1024,
                                statusValue("Threads").constData(), threadNames().toUtf8().constData());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

// A window of the table's design size with every picture of the folder on it, each at its own
// size, laid out in rows: all of them are drawn, so all are textures.
const char kTableScene[] = R"(
import QtQuick 2.12
Rectangle {
    width: 800; height: 560; color: "#204030"
    property var pictures: []
    Flow {
        anchors.fill: parent
        Repeater {
            model: pictures
            Image { source: modelData; width: Math.min(sourceSize.width, 800); height: Math.min(sourceSize.height, 560) }
        }
    }
}
)";

}  // namespace

// The client's libraries stay loaded, as the client's are, even where the linker drops a library
// nothing calls.
const QMetaObject* const kLinked[] = {&QWebEngineView::staticMetaObject, &QQuickWidget::staticMetaObject};

int main(int argc, char** argv)
{
    std::printf("floor main %lld\n", static_cast<long long>(monotonicMs()));
    zad::bench::chooseQtPlatform(zad::bench::QtPlatform::kDisplayWhenPresent);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
    QApplication application(argc, argv);
    CExposeWatch watch;
    application.installEventFilter(&watch);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1, "widget");
    if (mode == "libraries")
    {
        for (const QMetaObject* linked : kLinked)
            std::printf("%s\n", linked->className());
        return 0;
    }

    std::unique_ptr<QLabel> label;
    QQmlEngine engine;
    std::vector<std::unique_ptr<QQuickWindow>> windows;
    if (mode == "quick")
    {
        QVariantList pictures;
        QDirIterator files(arguments.value(2), {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            pictures << QUrl::fromLocalFile(files.next());
        const int count = qBound(1, arguments.value(3, "1").toInt(), 16);
        QQmlComponent component(&engine);
        component.setData(kTableScene, QUrl());
        for (int i = 0; i < count; ++i)
        {
            auto* root = qobject_cast<QQuickItem*>(component.create());
            if (root == nullptr)
            {
                std::fprintf(stderr, "%s\n", component.errorString().toUtf8().constData());
                return 1;
            }
            root->setProperty("pictures", pictures);
            auto window = std::make_unique<QQuickWindow>();
            window->resize(800, 560);
            root->setParentItem(window->contentItem());
            root->setParent(window.get());
            window->show();
            windows.push_back(std::move(window));
        }
        std::printf("floor pictures %d per window\n", static_cast<int>(pictures.size()));
    }
    else
    {
        label = std::make_unique<QLabel>("floor");
        label->resize(340, 220);
        label->show();
    }
    return application.exec();
}
