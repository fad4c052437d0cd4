// The desktop client program.
#include "app/qt_message_log.h"
#include "client/client_main.h"
#include "config/brand_configuration.h"

int main(int argc, char** argv)
{
    // Qt's messages and the program's own go to the program's log from the very start.
    Poker::cc::installQtMessageLog();
    if (argc < 1 || argv == nullptr)
        return -1;
    Poker::main::ClientProgramSteps steps;
    // Of the brand's values the program takes responsible gaming, its web API client id and the
    // bet slider (without it the options' "Bet slider" page stayed disabled, so that its tab left
    // the page shown before); the others (analytics, location reporting and push notifications
    // among them) keep the built-in defaults until the program takes them up.
    steps.configure = [](Poker::common::CPokerConfiguration& config) {
        initBrandResponsibleGaming(config);
        initBrandWebApiClient(config);
        initBrandChangeCashButtons(config);
    };
    return Poker::main::runClient(argc, argv, steps);
}
