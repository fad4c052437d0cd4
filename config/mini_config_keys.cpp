/*
 * Ties document keys to the CMiniConfigValues members that hold their values, in one table per
 * value type. The KEY and LIST macros make the key text and the member pointer from a single word,
 * so the two cannot differ in spelling, and renaming a member also changes the key. table() pairs
 * each array with its row count. The arrays sit in an unnamed namespace, so other source files
 * reach them through the functions at the end.
 */
#include "config/mini_config_keys.h"

#include "config/core/value_text_converters.h"

namespace MiniConfigKeys
{

namespace
{

using V = CMiniConfigValues;

// clang-format off
#define KEY(name) {#name, &V::name}
// clang-format on

const CKey<bool> kFlags[] = {
    KEY(RegistrationRequireMinimumFields),
    KEY(RegistrationRequireEmail),
    KEY(EnableGuests),
    KEY(RequireAccountActivation),
    KEY(AntibotEnabled),
    KEY(UseNickAsLoginAtAuthentication),
    KEY(UseEmailAsLoginAtAuthentication),
    KEY(UsePhoneAsLoginAtAuthentication),
    KEY(UseDisplayNameInsteadOfNickInClient),
    KEY(AllowOnlyAlphanumericCharactersInPlayerName),
    KEY(EnableChatBot),
    KEY(EnableXMLExtensionInChat),
    KEY(AllowPlayersToChatAtTableTheyLeftTournamentAt),
    KEY(AllowPlayersNotRegisteredInTournamentToChatAtAnyTable),
    KEY(DisablePopUpChatMessages),
    KEY(DisableDealerChatMessages),
    KEY(Animation),
    KEY(Sounds),
    KEY(DisplayBetAmounts),
    KEY(ShowTableOnYourTurn),
    KEY(BetRaiseUsingEnterKey),
    KEY(DisableStatistics),
    KEY(DontOpenTournLobbyOnStart),
    KEY(AutoMuckCards),
    KEY(AutoPostBlinds),
    KEY(AutoPostAnte),
    KEY(WaitBBActionEnabled),
    KEY(WaitBBCheckedByDefault),
    KEY(RunItTwice),
    KEY(BankUp),
    KEY(HideOtherPlayersBankUp),
    KEY(AutoStraddle),
    KEY(AcceptStraddleIsDefaultAutoAct),
    KEY(IsInsuranceActiveByDefault),
    KEY(EnableSubInsurance),
    KEY(AutoplayForLastNotAllinPlayer),
    KEY(AutoplayForAllinPlayers),
    KEY(AllInOrFoldAutoBuyIn),
    KEY(UseRabbitHuntingFastPurchasing),
    KEY(HideRakeAtTable),
    KEY(UseTournamentDigitGroupSeparator),
    KEY(PrefereTicketWithNearExpirationDate),
    KEY(EnableRunningTournamentCancelling),
    KEY(P2PMoneyTranferRecipientBalanceChangeImmediately),
    KEY(P2PTransferFeeEnabled),
    KEY(P2PMoneyTransferOnlyForVerifiedPlayer),
    KEY(UseBalancePartitioningBetweenClubs),
    KEY(UseClubsUnions),
    KEY(UseClubsLevels),
    KEY(UseClubsChipsPurchaseWindowInsteadShop),
    KEY(UsePrivateGamesInUnion),
    KEY(AllowClubPurchaseChipsInUnion),
    KEY(ForceUseWinnersOnlyRakeSchemeForClubs),
    KEY(ResetBalanceForUnionMemberClubs),
    KEY(UseClubPurchaseTablePlayTime),
    KEY(AllowClubPurchaseTablePlayTimeInUnion),
    KEY(UseInfiniteUnionBalance),
    KEY(AllowTransferFromUnionToClub),
    KEY(UseSeparateJackpotBankForUnion),
    KEY(AllowJackpotOnlyWithUnionSeparateJackpotBank),
    KEY(ClubEnableKnockoutAsPartOfBuyIn),
    KEY(ClubTableDefaultRunItTwiceEnabled),
    KEY(ClubTableDefaultInsuranceEnabled),
    KEY(ClubTableDefaultRequireBuyInConfirmationEnabled),
    KEY(ClubTableDefaultGPSRestrictionEnabled),
    KEY(ClubTableDefaultIPRestrictionEnabled),
    KEY(ClubTableDefaultAnonymousEnabled),
    KEY(ClubTableDefaultStraddleEnabled),
    KEY(ClubTableDefaultAllInOrFoldEnabled),
    KEY(ClubTableDefaultAutoOpenEnabled),
    KEY(ClubTableDefaultAutoStartEnabled),
    KEY(ClubSnGDefaultAuthorizeToRegisterEnabled),
    KEY(ClubSnGDefaultGPSRestrictionEnabled),
    KEY(ClubSnGDefaultIPRestrictionEnabled),
    KEY(ClubMTTDefaultAuthorizeToRegisterEnabled),
    KEY(ClubMTTDefaultGPSRestrictionEnabled),
    KEY(ClubMTTDefaultIPRestrictionEnabled),
};

// Unsigned 32-bit settings. The row type fixes the member type, so a member of another type put in
// this table does not compile. The same holds for the other tables.
const CKey<std::uint32_t> kCounts[] = {
    KEY(ClientAutoLogoutTimeout),
    KEY(TmpDisconnectTimeout),
    KEY(SynchronizedBreakInSeconds),
    KEY(ReservedSeatTimeout),
    KEY(TableChatHistoryLastSeconds),
    KEY(MaxPasswordLength),
    KEY(MinPasswordLength),
    KEY(MaxNicknameLength),
    KEY(MinNicknameLength),
    KEY(MaxNameLength),
    KEY(MinNameLength),
    KEY(MaxBonusCodeLength),
    KEY(MaxDbLongStrLength),
    KEY(MaxPlayersInList),
    KEY(MaxChatStringLength),
    KEY(RunItTwiceAskModeMaxOuts),
    KEY(TimeToShowMandatoryInsuranceInSeconds),
    KEY(MinimalClubLevelForPurchaseTablePlayTime),
    KEY(ClubMaxAllowedTablesCreatedByTemplate),
    KEY(ClubTableDefaultGameDurationSeconds),
    KEY(ClubTableDefaultAutoStartNumPlayers),
    KEY(ClubTournamentDefaultPlayTimeSeconds),
    KEY(ClubTournamentDefaultBreakTimeSeconds),
};

// Signed 64-bit settings, kept apart from the counts because a pointer to a 64-bit member does not
// fit a 32-bit row.
const CKey<std::int64_t> kAmounts[] = {
    KEY(P2PTransferFeeMaxFunds),
    KEY(DefaultClubsJackpotMinBankToEnable),
};

// Settings with a fractional part, held as double.
const CKey<double> kNumbers[] = {
    KEY(P2PTransferFeePart),
    KEY(ClubMaxAnteValueInBB),
    KEY(ClubTournamentDefaultProgressiveKnockoutPart),
};

// A single row for now, yet still an array, so that it goes through table() like the others and
// can grow by adding a line.
const CKey<zad::base::CStringUtf8> kTexts[] = {
    KEY(AvatarUrl),
};

#undef KEY
// clang-format off
#define LIST(name, sorted, alwaysReplace) {#name, &V::name, sorted, alwaysReplace}
// clang-format on

const CListKey<std::uint32_t> kCountLists[] = {
    LIST(TableAllowedSeats, true, true),
    LIST(TableAllowedSpeeds, true, true),
    LIST(TableAllowedBuyInsInBB, true, false),
    LIST(TableAllowedPlayTimeSeconds, true, false),
    LIST(TournamentAllowedMaxPlayers, true, false),
    LIST(TournamentSnGAllowedMaxPlayers, true, false),
    LIST(TournamentAllowedLevelTimeSeconds, true, false),
    LIST(TournamentAllowedPostAddonLevelTimeSeconds, true, false),
    LIST(TournamentAllowedLevelsBeforeBreak, true, false),
    // The rebuy choices keep the server's order (0, "unlimited", may come last).
    LIST(ClubTournamentAllowedRebuyTimes, false, false),
    LIST(TableAllowedVPIPHands, true, false),
};

// The two flags in a row are sorted and then alwaysReplace. Both are plain true or false, so
// swapping them still compiles and has to be caught by eye. TableAllowedLowBets is the one list
// here with alwaysReplace set. CMiniConfig::allowedStakesForGameType picks its answer from the low
// bets, the rummy fees and the Chinese units.
const CListKey<std::int64_t> kAmountLists[] = {
    LIST(TableAllowedLowBets, true, true),
    LIST(TournamentAllowedBuyIns, true, false),
    LIST(TournamentAllowedStartingChips, true, false),
    LIST(TableAllowedRummyPointsEntryFee, true, false),
    LIST(TableAllowedRummyDealsEntryFee, true, false),
    LIST(TableAllowedRummyPoolEntryFee, true, false),
    LIST(TableAllowedPracticeRummyPointsEntryFee, true, false),
    LIST(TableAllowedPracticeRummyDealsEntryFee, true, false),
    LIST(TableAllowedPracticeRummyPoolEntryFee, true, false),
    LIST(TableAllowedChineseUnits, true, false),
};

// Fractional lists, both marked sorted and neither marked alwaysReplace.
const CListKey<double> kNumberLists[] = {
    LIST(ClubTournamentAllowedAddonMultiplier, true, false),
    LIST(TableAllowedVPIP, true, false),
};

// Kept as text and not marked sorted: ordering text goes by characters and would put "100" before
// "25".
const CListKey<zad::base::CStringUtf8> kTextLists[] = {
    LIST(ClubTournamentBountyKnockoutParts, false, false),
};

#undef LIST

// Written out by hand because these rows also carry the converter between the document's words and
// the stored numbers. The key text is therefore not tied to the member by a macro, so a rename has
// to be made in both places. CMiniConfig::isChineseScoringMethodAllowed searches the list filled
// from the first row.
const CEnumListKey kEnumLists[] = {
    {"AllowedChineseScoringMethods", &V::AllowedChineseScoringMethods, &::PotType, true},
    {"TableAllowedGameTypesForVPIP", &V::TableAllowedGameTypesForVPIP, &::GameType, false},
};

// The compiler takes the row type and N from the array itself, so a new row needs no count changed
// anywhere: kAmounts gives 2 and kTexts gives 1. The parameter is a reference to an array because
// a plain pointer would have lost the length.
template <class T, std::size_t N>
CTable<T> table(const T (&rows)[N])
{
    return CTable<T>{rows, N};
}

}  // namespace

// Rows come in the order they are written above. The arrays last as long as the program, so the
// result of this function and of those below may be kept.
CTable<CKey<bool>> flags()
{
    return table(kFlags);
}

CTable<CKey<std::uint32_t>> counts()
{
    return table(kCounts);
}

CTable<CKey<std::int64_t>> amounts()
{
    return table(kAmounts);
}

CTable<CKey<double>> numbers()
{
    return table(kNumbers);
}

CTable<CKey<zad::base::CStringUtf8>> texts()
{
    return table(kTexts);
}

// List rows are a different type from single-value rows, since they carry the two flags besides
// the key and the member. Code that walks them needs its own handling.
CTable<CListKey<std::uint32_t>> countLists()
{
    return table(kCountLists);
}

CTable<CListKey<std::int64_t>> amountLists()
{
    return table(kAmountLists);
}

CTable<CListKey<double>> numberLists()
{
    return table(kNumberLists);
}

CTable<CListKey<zad::base::CStringUtf8>> textLists()
{
    return table(kTextLists);
}

// Kept apart from the other lists because a row here is not a template over the value type: both
// members are lists of std::int32_t, and the converter is what tells them apart.
CTable<CEnumListKey> enumLists()
{
    return table(kEnumLists);
}

}  // namespace MiniConfigKeys
