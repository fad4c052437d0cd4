#pragma once

namespace Poker::common
{
class CPokerConfiguration;
}

// Sets the product's brand values in the program configuration; the main function calls it
// before anything else reads the configuration.
void initBrandConfiguration();

// The brand's responsible gaming alone, one of the values initBrandConfiguration sets: the
// player's limits per money type, the limits dialog of the lobby's account menu and the
// session-duration manager.
void initBrandResponsibleGaming(Poker::common::CPokerConfiguration& config);

// The brand's client id at the room's web API alone, one of the values initBrandConfiguration
// sets: the web API answers a client it knows (the players' profiles of the account information).
void initBrandWebApiClient(Poker::common::CPokerConfiguration& config);

// The brand's bet slider alone, one of the values initBrandConfiguration sets: the options'
// "Bet slider" page with the table's bet amount buttons, and the player's bet presets kept.
void initBrandChangeCashButtons(Poker::common::CPokerConfiguration& config);
