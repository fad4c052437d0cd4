// Loses what its argument names in a timer's step, where Qt calls the program the way it calls a
// slot or a handler of ours: a plain block ("block", the default) or an object of ours ("object").
// The leak check must report each: its suppressions name no module of Qt's a leak of ours could be
// made from.
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstring>

namespace
{

// 168 bytes, a size the report names.
class LostObject : public QObject
{
public:
    char marker[168 - sizeof(QObject)] = {};
};

void* volatile g_lost = nullptr;

void loseBlock()
{
    char* block = new char[104];
    block[0] = 1;
    g_lost = block;
}

void loseObject()
{
    auto* object = new LostObject;
    object->setObjectName(QString());
    g_lost = object;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const char* what = argc > 1 ? argv[1] : "block";
    QTimer::singleShot(0, &application, [what] {
        if (std::strcmp(what, "object") == 0)
            loseObject();
        else
            loseBlock();
        g_lost = nullptr;
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
