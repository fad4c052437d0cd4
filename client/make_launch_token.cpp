// Prints a fresh start token for the client of this user's data folder, as the loader makes it
// before it starts the client: "zad_make_launch_token" writes the token and a line feed.
#include <cstdio>
#include <exception>

#include <QCoreApplication>

#include "app/core_simple_app_manager.h"
#include "app/launch_token.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The cipher key lives in the client's data folder, which these names choose.
    QCoreApplication::setApplicationName(
        QString::fromUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName));
    QCoreApplication::setOrganizationName(
        QString::fromUtf8(Poker::cc::CCoreSimpleAppManager::kOrganizationName));
    try
    {
        const zad::base::CStringUtf8 token = Poker::cc::createLaunchToken();
        std::printf("%s\n", token.c_str());
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "zad_make_launch_token: %s\n", error.what());
        return 1;
    }
}
