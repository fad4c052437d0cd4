// A client stand-in that faults: "crash_child <crash folder> <application folder> <key folder>
// <restart 0|1> <worker|abort>" installs the crash handler, prints "TID <id>" of the thread about
// to fault, then writes to a page it may not touch from a worker thread ("worker") or aborts on
// the main thread ("abort").
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/crash_handler.h"
#include "services/cipher_key_file.h"

namespace
{

void announce()
{
    std::printf("TID %ld\n", static_cast<long>(::syscall(SYS_gettid)));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        return 64;
    Poker::cc::CCipherKeyFile::setFolder(argv[3]);
    Poker::cc::CCrashHandler::install(argv[1], argv[2]);
    Poker::cc::CCrashHandler::setRestartOnCrash(std::strcmp(argv[4], "1") == 0);
    if (std::strcmp(argv[5], "abort") == 0)
    {
        announce();
        std::abort();
    }
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    std::thread worker([page] {
        announce();
        *static_cast<volatile int*>(page) = 1;
    });
    worker.join();
    return 0;
}
