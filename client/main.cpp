// The desktop client program.
#include "client/client_main.h"
#include "config/brand_configuration.h"

int main(int argc, char** argv)
{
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
