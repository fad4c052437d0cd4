// The loader program: updates the client's files, then starts the client.
#include "app/qt_message_log.h"
#include "loader/program/loader_main.h"

int main(int argc, char** argv)
{
    // Qt's messages and the program's own go to the program's log from the very start.
    Poker::cc::installQtMessageLog();
    if (argc < 1 || argv == nullptr)
        return -1;
    return Poker::loader::runLoader(argc, argv);
}
