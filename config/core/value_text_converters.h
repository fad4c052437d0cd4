#pragma once

#include <vector>

#include "config/core/value_text_converter.h"

// The process-wide converters, one per protocol enumeration, named after it. They exist, empty,
// before main runs and live until the process exits. Inside a namespace that has a type of the
// same name (Poker::GameType), reach them as ::GameType.
extern CValueTextConverter AnimationType;
extern CValueTextConverter BlockViolatorMethodType;
extern CValueTextConverter CTrelloxJackpotType;
extern CValueTextConverter ConfigFileType;
extern CValueTextConverter ChineseHandTypeConverter;
extern CValueTextConverter ClubFeatureype;
extern CValueTextConverter ClubMoneyType;
extern CValueTextConverter ChineseNaturalType;
extern CValueTextConverter ClubTransferDirection;
extern CValueTextConverter ClubTransferOption;
extern CValueTextConverter GameSpeed;
extern CValueTextConverter GameType;
extern CValueTextConverter MoneyType;
extern CValueTextConverter MoneyTransactionType;
extern CValueTextConverter PlayerAction;
extern CValueTextConverter TournamentPrizeDistribution;
extern CValueTextConverter PlayerFeatureype;
extern CValueTextConverter PlayerRate;
extern CValueTextConverter PotType;
extern CValueTextConverter CPermissionConverter;
extern CValueTextConverter CRunItTwiceMode;
extern CValueTextConverter ServerRoleType;
extern CValueTextConverter SharedPrizeType;
extern CValueTextConverter TicketScheme;
extern CValueTextConverter TournamentState;
extern CValueTextConverter TournamentType;

// The 26 converters in the order of their creation.
const std::vector<CValueTextConverter*>& valueTextConverters();
// The global converter of that name, or null.
CValueTextConverter* findValueTextConverter(const zad::base::CStringUtf8& name);

// Installs the built-in table of every converter that has one ("PlayerRate" has none); the
// server's texts and the currency list are dropped until they arrive again.
void initValueTextConverters();

// Applies the server's converters document (the root element of ConfigureClient's
// "convertersXML"). Converters are configured in a fixed order; the first error ends the
// operation and reaches the caller, leaving the converters before it configured and those
// after it as they were. Only the elements of "BlockViolatorMethodType", "PlayerRate" and
// "CRunItTwiceMode" may be absent.
void configureValueTextConverters(const zad::base::xml::CXmlElem& root);

// After the application's strings were loaded or their language changed: every global
// converter's items take the global bundle's texts of their keys (refreshTexts).
void refreshValueTextConverterTexts();
