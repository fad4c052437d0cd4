// The loader program: updates the client's files, then starts the client.
#include "loader/program/loader_main.h"

int main(int argc, char** argv)
{
    if (argc < 1 || argv == nullptr)
        return -1;
    return Poker::loader::runLoader(argc, argv);
}
