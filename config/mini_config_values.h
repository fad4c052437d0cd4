#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/string_utf8.h"
#include "config/chinese_table_cash_table_config.h"
#include "config/client_add_money_limist_config.h"
#include "config/club_money_table_config.h"
#include "config/club_table_auto_resume_config.h"
#include "config/club_transfer_options_config.h"
#include "config/custom_options_config.h"
#include "config/fixed_rake_config.h"
#include "config/http_endpoint.h"
#include "config/insurance_odds.h"
#include "config/insurance_players_config.h"
#include "config/insurance_slider_steps_config.h"
#include "config/mixed_games_config.h"
#include "config/table_cash_table_config.h"

// One row of the server's "rate-table": the player rate reached from an amount on.
struct CRateTableItem
{
    std::uint32_t level = 0;
    std::int64_t amountFrom = 0;
    zad::base::CStringUtf8 name;
};

bool operator==(const CRateTableItem& a, const CRateTableItem& b);
bool operator!=(const CRateTableItem& a, const CRateTableItem& b);

// One VPIP range of the server's "vpip-limits", in big blinds.
struct CVpipLimit
{
    zad::base::CStringUtf8 name;
    std::int64_t bbFrom = 0;
    std::int64_t bbTo = 0;
};

bool operator==(const CVpipLimit& a, const CVpipLimit& b);
bool operator!=(const CVpipLimit& a, const CVpipLimit& b);

// Everything the server's client settings document sets, as a plain copyable value: the named
// values (each member is named after its key in the document), the rule records, the small
// tables, the endpoints and the custom options. CMiniConfig holds one under its lock, reads a
// fresh one on every load and hands out copies. Counts are unsigned 32-bit, amounts signed
// 64-bit minor units, letters enumeration codes.
struct CMiniConfigValues
{
    // The built-in defaults, with the lists and the title that the program configuration decides.
    static CMiniConfigValues withDefaults();

    // Identity, time-outs and money letters.
    zad::base::CStringUtf8 ClientTitle;
    zad::base::CStringUtf8 AvatarUrl;
    std::uint32_t ClientAutoLogoutTimeout = 900;
    std::uint32_t TmpDisconnectTimeout = 30;
    std::uint32_t SynchronizedBreakInSeconds = 0;
    std::uint32_t ReservedSeatTimeout = 0;
    std::uint32_t TableChatHistoryLastSeconds = 1800;
    std::int32_t JackpotMoneyType = 'R';
    std::int32_t PrizeDistribution = 'T';

    // Registration, login and player names.
    bool RegistrationRequireMinimumFields = false;
    bool RegistrationRequireEmail = false;
    bool EnableGuests = true;
    bool RequireAccountActivation = false;
    bool AntibotEnabled = true;
    bool UseNickAsLoginAtAuthentication = true;
    bool UseEmailAsLoginAtAuthentication = false;
    bool UsePhoneAsLoginAtAuthentication = false;
    bool UseDisplayNameInsteadOfNickInClient = false;
    std::uint32_t MaxPasswordLength = 20;
    std::uint32_t MinPasswordLength = 5;
    std::uint32_t MaxNicknameLength = 16;
    std::uint32_t MinNicknameLength = 4;
    std::uint32_t MaxNameLength = 60;
    std::uint32_t MinNameLength = 6;
    bool AllowOnlyAlphanumericCharactersInPlayerName = true;
    std::uint32_t MaxBonusCodeLength = 100;
    std::uint32_t MaxDbLongStrLength = 4095;
    std::uint32_t MaxPlayersInList = 5000;

    // Chat.
    std::uint32_t MaxChatStringLength = 127;
    bool EnableChatBot = false;
    bool EnableXMLExtensionInChat = false;
    bool AllowPlayersToChatAtTableTheyLeftTournamentAt = false;
    bool AllowPlayersNotRegisteredInTournamentToChatAtAnyTable = false;
    bool DisablePopUpChatMessages = false;
    bool DisableDealerChatMessages = false;

    // Table behaviour and the defaults of the player's table options.
    bool Animation = true;
    bool Sounds = true;
    bool DisplayBetAmounts = true;
    bool ShowTableOnYourTurn = true;
    bool BetRaiseUsingEnterKey = true;
    bool DisableStatistics = false;
    bool DontOpenTournLobbyOnStart = false;
    bool AutoMuckCards = false;
    bool AutoPostBlinds = false;
    bool AutoPostAnte = false;
    bool WaitBBActionEnabled = true;
    bool WaitBBCheckedByDefault = true;
    bool RunItTwice = false;
    std::uint32_t RunItTwiceAskModeMaxOuts = 16;
    bool BankUp = false;
    bool HideOtherPlayersBankUp = false;
    bool AutoStraddle = false;
    bool AcceptStraddleIsDefaultAutoAct = false;
    bool IsInsuranceActiveByDefault = false;
    bool EnableSubInsurance = false;
    std::uint32_t TimeToShowMandatoryInsuranceInSeconds = 0;
    bool AutoplayForLastNotAllinPlayer = false;
    bool AutoplayForAllinPlayers = false;
    bool AllInOrFoldAutoBuyIn = false;
    bool UseRabbitHuntingFastPurchasing = false;
    bool HideRakeAtTable = false;
    bool UseTournamentDigitGroupSeparator = false;
    bool PrefereTicketWithNearExpirationDate = false;
    bool EnableRunningTournamentCancelling = false;

    // Money transfers between players.
    bool P2PMoneyTranferRecipientBalanceChangeImmediately = false;
    bool P2PTransferFeeEnabled = false;
    double P2PTransferFeePart = 0.0;
    std::int64_t P2PTransferFeeMaxFunds = 0;
    bool P2PMoneyTransferOnlyForVerifiedPlayer = true;

    // Clubs and unions.
    bool UseBalancePartitioningBetweenClubs = false;
    bool UseClubsUnions = false;
    bool UseClubsLevels = false;
    bool UseClubsChipsPurchaseWindowInsteadShop = false;
    bool UsePrivateGamesInUnion = false;
    bool AllowClubPurchaseChipsInUnion = false;
    bool ForceUseWinnersOnlyRakeSchemeForClubs = false;
    bool ResetBalanceForUnionMemberClubs = false;
    bool UseClubPurchaseTablePlayTime = false;
    bool AllowClubPurchaseTablePlayTimeInUnion = false;
    std::uint32_t MinimalClubLevelForPurchaseTablePlayTime = 3;
    bool UseInfiniteUnionBalance = false;
    bool AllowTransferFromUnionToClub = false;
    bool UseSeparateJackpotBankForUnion = false;
    bool AllowJackpotOnlyWithUnionSeparateJackpotBank = false;
    std::int64_t DefaultClubsJackpotMinBankToEnable = 0;
    std::uint32_t ClubMaxAllowedTablesCreatedByTemplate = 1;
    double ClubMaxAnteValueInBB = 15.0;
    bool ClubEnableKnockoutAsPartOfBuyIn = false;

    // Defaults that clubs give to new tables and tournaments.
    bool ClubTableDefaultRunItTwiceEnabled = false;
    bool ClubTableDefaultInsuranceEnabled = false;
    std::uint32_t ClubTableDefaultGameDurationSeconds = 0;
    bool ClubTableDefaultRequireBuyInConfirmationEnabled = false;
    bool ClubTableDefaultGPSRestrictionEnabled = false;
    bool ClubTableDefaultIPRestrictionEnabled = false;
    bool ClubTableDefaultAnonymousEnabled = false;
    bool ClubTableDefaultStraddleEnabled = false;
    bool ClubTableDefaultAllInOrFoldEnabled = false;
    bool ClubTableDefaultAutoOpenEnabled = false;
    bool ClubTableDefaultAutoStartEnabled = false;
    std::uint32_t ClubTableDefaultAutoStartNumPlayers = 2;
    bool ClubSnGDefaultAuthorizeToRegisterEnabled = false;
    bool ClubSnGDefaultGPSRestrictionEnabled = false;
    bool ClubSnGDefaultIPRestrictionEnabled = false;
    bool ClubMTTDefaultAuthorizeToRegisterEnabled = false;
    bool ClubMTTDefaultGPSRestrictionEnabled = false;
    bool ClubMTTDefaultIPRestrictionEnabled = false;
    std::uint32_t ClubTournamentDefaultPlayTimeSeconds = 3300;
    std::uint32_t ClubTournamentDefaultBreakTimeSeconds = 300;
    double ClubTournamentDefaultProgressiveKnockoutPart = 0.5;

    // Choice lists of table and tournament creation, Chinese poker and VPIP. withDefaults
    // replaces the lists that the program configuration decides.
    std::vector<std::uint32_t> TableAllowedSeats{6};
    std::vector<std::uint32_t> TableAllowedSpeeds{5};
    std::vector<std::int64_t> TableAllowedLowBets{10000};
    std::vector<std::uint32_t> TableAllowedBuyInsInBB{50, 100, 150, 200};
    std::vector<std::uint32_t> TableAllowedPlayTimeSeconds{3600, 7200, 10800, 14400};
    std::vector<std::int64_t> TournamentAllowedBuyIns{100, 200, 500};
    std::vector<std::int64_t> TournamentAllowedStartingChips{1000, 2000, 5000};
    std::vector<std::uint32_t> TournamentAllowedMaxPlayers;
    std::vector<std::uint32_t> TournamentSnGAllowedMaxPlayers;
    std::vector<std::uint32_t> TournamentAllowedLevelTimeSeconds{180, 300, 480, 600};
    std::vector<std::uint32_t> TournamentAllowedPostAddonLevelTimeSeconds{180, 300, 480, 600};
    std::vector<std::uint32_t> TournamentAllowedLevelsBeforeBreak{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<std::uint32_t> ClubTournamentAllowedRebuyTimes{1, 2, 3, 0};
    std::vector<double> ClubTournamentAllowedAddonMultiplier{0.0, 1.0, 2.0, 3.0};
    std::vector<zad::base::CStringUtf8> ClubTournamentBountyKnockoutParts{"1/4", "1/2"};
    std::vector<std::int64_t> TableAllowedRummyPointsEntryFee{80, 160, 400, 800};
    std::vector<std::int64_t> TableAllowedRummyDealsEntryFee{50, 100, 150, 200, 300, 500};
    std::vector<std::int64_t> TableAllowedRummyPoolEntryFee{50, 100, 150, 200, 300, 500};
    std::vector<std::int64_t> TableAllowedPracticeRummyPointsEntryFee{80, 160, 400, 800};
    std::vector<std::int64_t> TableAllowedPracticeRummyDealsEntryFee{50, 100, 150, 200, 300, 500};
    std::vector<std::int64_t> TableAllowedPracticeRummyPoolEntryFee{50, 100, 150, 200, 300, 500};
    std::vector<std::int64_t> TableAllowedChineseUnits{10000};
    std::vector<std::int32_t> AllowedChineseScoringMethods{'O', 'T', 'W'};
    std::int32_t ChineseOpenFaceScoringMethod = 'O';
    std::vector<std::uint32_t> TableAllowedVPIPHands{100, 300, 500};
    std::vector<double> TableAllowedVPIP{0.25, 0.3, 0.4, 0.45};
    std::vector<std::int32_t> TableAllowedGameTypesForVPIP{'H', 'O'};

    // Tables of their own sub-elements.
    std::vector<CRateTableItem> rateTable;
    // Spin prize table name -> its maximum multiplier.
    std::map<zad::base::CStringUtf8, std::uint32_t> spinPrizeTables;
    std::vector<CVpipLimit> vpipLimits;
    // Update and service addresses, in byte order.
    std::vector<zad::base::CStringUtf8> reservedEndpoints;
    // The groups that apply to this client's platform, in byte order of their names.
    std::vector<Poker::CHttpEndpointType> endpointTypes;
    Poker::CCustomOptionsConfig customOptions;

    // Rule records, each configured from the sub-element named beside it.
    Poker::CTableCashTableConfig tableCashTable;                // "table-cash-table"
    Poker::CChineseTableCashTableConfig chineseTableCashTable;  // "chinese-table-cash-table"
    Poker::CClientAddMoneyLimistConfig clientAddMoneyLimits;    // "client-add-money-limits"
    Poker::CMixedGamesConfig mixedGames;                        // "mixed-games"
    Poker::CClubMoneyTableConfig clubMoneyTable;                // "club-money-table"
    Poker::CClubTransferOptionsConfig clubTransferOptions;      // "club-transfer-options"
    Poker::CClubTableAutoResumeConfig clubTableAutoResume;      // "club-table-auto-resume-num-players"
    Poker::CFixedRakeConfig fixedRake;                          // "fixed-rake"
    Poker::CInsurancePlayersConfig insurancePlayers;            // "insurance-players"
    Poker::CInsuranceOdds insuranceOdds;                        // "insurance-odds"
    Poker::CInsuranceSliderStepsConfig insuranceSliderSteps;    // "insurance-slider-steps"
};
