// The desktop client program.
#include "client/client_main.h"

int main(int argc, char** argv)
{
    if (argc < 1 || argv == nullptr)
        return -1;
    return Poker::main::runClient(argc, argv);
}
