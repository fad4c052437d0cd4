// Loses a block in a timer's step, where Qt calls the program the way it calls a slot or a
// handler of ours. The leak check must report it: its suppressions name no module of Qt's a
// leak of ours could be made from.
#include <QCoreApplication>
#include <QTimer>

namespace
{

char* volatile g_lost = nullptr;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTimer::singleShot(0, &application, [] {
        g_lost = new char[104];
        g_lost[0] = 1;
        g_lost = nullptr;
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
