// A client stand-in for the single-instance tests: "first <folder>" takes the guard, publishes
// window 4242 and waits for a raise request; "second <folder>" asks the running one to raise it.
#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include "app/instance_hand_over.h"
#include "app/single_instance_guard.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 64;
    const bool first = std::strcmp(argv[1], "first") == 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Poker::cc::CSingleInstanceGuard guard(QString::fromLocal8Bit(argv[2]));
    bool sent = false;
    if (const int code = Poker::cc::handOverToRunningClient(guard, &sent); code != 0)
    {
        std::printf("%s %u\n", sent ? "SENT" : "NOT SENT", guard.windowId());
        std::fflush(stdout);
        return code;
    }
    if (!first)
    {
        std::printf("RUNNING ALONE\n");
        std::fflush(stdout);
        return 0;
    }
    guard.setRaiseHandler([](std::uint32_t windowId) {
        std::printf("RAISED %u\n", windowId);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    guard.publishWindow(4242);
    guard.createMutex();
    std::printf("READY\n");
    std::fflush(stdout);
    QTimer::singleShot(120000, [] { QCoreApplication::exit(3); });
    return app.exec();
}
