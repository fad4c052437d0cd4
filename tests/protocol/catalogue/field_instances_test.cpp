#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "base/exception.h"
#include "base/string_utf8.h"
#include "protocol/catalogue/field_instances.h"
#include "protocol/catalogue/play_now_strategy_field_descriptor.h"
#include "protocol/catalogue/secret_text_field_descriptor.h"
#include "protocol/catalogue/secret_text_list_field_descriptor.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/protocol_version.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_field_instances_test
{

namespace
{

using namespace Poker;
using cattest::Bytes;
using cattest::hex;
using zad::base::CStringUtf8;

constexpr std::uint32_t kVersion = 248;

template <class R>
using RecordList = CVecHolder<R, CSerializer<ISerializable>>;
using SeatList = CVecHolder<CClientSeat, CSerializerAsNonObject>;
using StringList = CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>;

// The value's bytes, in a block of what size() announces (and a little more, so that a write
// longer than announced shows as a difference rather than a failed stream).
Bytes writtenBy(const ISerializable& value, std::uint32_t version)
{
    Bytes buffer(value.size(version) + 64);
    COutStream out(buffer.data(), buffer.size(), version);
    value.write(out);
    EXPECT_FALSE(out.failed());
    buffer.resize(out.bytesWritten());
    return buffer;
}

template <class H>
H& as(CHolder& holder)
{
    auto* typed = dynamic_cast<H*>(&holder);
    if (typed == nullptr)
        throw zad::base::ELogicError("unexpected holder type");
    return *typed;
}

// A record that differs from a newly constructed one: read from a few 0x01 bytes followed by
// zeros, so that its first fields are set (a 1, a one-element list, a short text) and the rest
// stay empty.
template <class R>
R readSample()
{
    const Bytes empty = writtenBy(R(), kVersion);
    for (std::size_t ones : {1u, 2u, 3u, 4u, 6u, 8u, 12u})
    {
        Bytes data(1 << 18, 0x00);
        for (std::size_t i = 0; i < ones; ++i)
            data[i] = 0x01;
        R record;
        try
        {
            CInStream in(data.data(), data.size(), kVersion);
            record.read(in);
            if (in.failed())
                continue;
        }
        catch (const zad::base::EException&)
        {
            continue;
        }
        if (writtenBy(record, kVersion) != empty)
            return record;
    }
    ADD_FAILURE() << "no sample record of " << typeid(R).name();
    return R();
}

template <class R>
const R& sample()
{
    static const R record = readSample<R>();
    return record;
}

// One descriptor class and the holder class it must create, as the protocol pairs them.
struct InstanceRow
{
    const char* typeName;
    std::unique_ptr<CFieldDescriptor> (*make)(std::uint32_t threshold);
    const std::type_info* descriptorType;
    const std::type_info* holderType;
    // Puts a value other than the new holder's into it.
    void (*fill)(CHolder& holder);
    // The bytes of that value at version 248.
    Bytes (*bytes)();
    bool isVector;
};

template <class D, class T>
std::unique_ptr<CFieldDescriptor> valueDescriptor(std::uint32_t threshold)
{
    return std::make_unique<D>("field", "", T(), threshold);
}

template <class D>
std::unique_ptr<CFieldDescriptor> plainDescriptor(std::uint32_t threshold)
{
    return std::make_unique<D>("field", "", threshold);
}

template <class R>
void fillEmbedded(CHolder& holder)
{
    as<CSelfHolder<R>>(holder).setValue(sample<R>());
}

template <class R>
Bytes embeddedBytes()
{
    return writtenBy(sample<R>(), kVersion);
}

template <class R, class H>
void fillListed(CHolder& holder)
{
    H& list = as<H>(holder);
    list.append(sample<R>());
    list.append(sample<R>());
}

// The count, then the records' own bytes back to back.
template <class R>
Bytes listedBytes()
{
    Bytes bytes{0x02, 0x00};
    for (const Bytes& one : {writtenBy(sample<R>(), kVersion), writtenBy(sample<R>(), kVersion)})
        bytes.insert(bytes.end(), one.begin(), one.end());
    return bytes;
}

template <class R>
InstanceRow embedded(const char* typeName)
{
    return {typeName,          &plainDescriptor<CSelfFieldDescriptor<R>>, &typeid(CSelfFieldDescriptor<R>),
            &typeid(CSelfHolder<R>), &fillEmbedded<R>, &embeddedBytes<R>, false};
}

template <class R>
InstanceRow listed(const char* typeName)
{
    return {typeName,
            &plainDescriptor<CVectorFieldDescriptor<R>>,
            &typeid(CVectorFieldDescriptor<R>),
            &typeid(RecordList<R>),
            &fillListed<R, RecordList<R>>,
            &listedBytes<R>,
            true};
}

std::vector<InstanceRow> instanceRows()
{
    using IntList = CVecHolder<int, CListSpecificSerializer<int>>;
    using UIntList = CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>;
    using FundsList = CVecHolder<long long, CListSpecificSerializer<long long>>;
    return {
        // Single values: unsigned and signed 4 bytes, one byte narrowed, the compact amount,
        // 8-byte double, length-prefixed text.
        {"uint", &valueDescriptor<CValueFieldDescriptor<unsigned int>, unsigned int>,
         &typeid(CValueFieldDescriptor<unsigned int>), &typeid(CVHolder<unsigned int>),
         [](CHolder& h) { as<CVHolder<unsigned int>>(h).setValue(0xDEADBEEFu); },
         [] { return Bytes{0xEF, 0xBE, 0xAD, 0xDE}; }, false},
        {"int", &valueDescriptor<CValueFieldDescriptor<int>, int>, &typeid(CValueFieldDescriptor<int>),
         &typeid(CVHolder<int>), [](CHolder& h) { as<CVHolder<int>>(h).setValue(-2); },
         [] { return Bytes{0xFE, 0xFF, 0xFF, 0xFF}; }, false},
        {"int", &valueDescriptor<CValueAsFieldDescriptor<int, char>, int>,
         &typeid(CValueAsFieldDescriptor<int, char>), &typeid(CAsHolder<int, char>),
         [](CHolder& h) { as<CVHolder<int>>(h).setValue(-3); }, [] { return Bytes{0xFD}; }, false},
        {"bool", &valueDescriptor<CValueAsFieldDescriptor<bool, char>, bool>,
         &typeid(CValueAsFieldDescriptor<bool, char>), &typeid(CAsHolder<bool, char>),
         [](CHolder& h) { as<CVHolder<bool>>(h).setValue(true); }, [] { return Bytes{0x01}; }, false},
        {"Funds", &valueDescriptor<CValueFieldDescriptor<long long>, long long>,
         &typeid(CValueFieldDescriptor<long long>), &typeid(CVHolder<long long>),
         [](CHolder& h) { as<CVHolder<long long>>(h).setValue(100); }, [] { return Bytes{0x44, 0x03, 0x00}; },
         false},
        {"double", &valueDescriptor<CValueFieldDescriptor<double>, double>, &typeid(CValueFieldDescriptor<double>),
         &typeid(CVHolder<double>), [](CHolder& h) { as<CVHolder<double>>(h).setValue(1.5); },
         [] { return Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F}; }, false},
        {"string", &valueDescriptor<CValueFieldDescriptor<CStringUtf8>, CStringUtf8>,
         &typeid(CValueFieldDescriptor<CStringUtf8>), &typeid(CVHolder<CStringUtf8>),
         [](CHolder& h) { as<CVHolder<CStringUtf8>>(h).setValue(CStringUtf8("ab")); },
         [] { return Bytes{0x02, 0x00, 0x61, 0x62}; }, false},
        {"PasswordString", &plainDescriptor<CPasswordStringDescriptor>, &typeid(CPasswordStringDescriptor),
         &typeid(CPasswordStringHolder),
         [](CHolder& h) { as<CVHolder<CStringUtf8>>(h).setValue(CStringUtf8("pw")); },
         [] { return Bytes{0x02, 0x00, 0x70, 0x77}; }, false},

        // Lists of scalars, texts and seats: a 16-bit count, then 4 bytes per int, the compact
        // form per amount, the text form per text, the seat's own form per seat.
        {"IntList", &plainDescriptor<CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>>,
         &typeid(CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>), &typeid(IntList),
         [](CHolder& h) { as<IntList>(h).setValues({1, -1}); },
         [] { return Bytes{0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}; }, true},
        {"UIntList",
         &plainDescriptor<CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>>,
         &typeid(CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>),
         &typeid(UIntList), [](CHolder& h) { as<UIntList>(h).setValues({7u, 0x01020304u}); },
         [] { return Bytes{0x02, 0x00, 0x07, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01}; }, true},
        {"FundsList", &plainDescriptor<CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>>,
         &typeid(CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>), &typeid(FundsList),
         [](CHolder& h) { as<FundsList>(h).setValues({5, -5, 100}); },
         [] { return Bytes{0x03, 0x00, 0x05, 0x25, 0x44, 0x03, 0x00}; }, true},
        {"StringList", &plainDescriptor<CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>>,
         &typeid(CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>), &typeid(StringList),
         [](CHolder& h) { as<StringList>(h).setValues({CStringUtf8("ab"), CStringUtf8("c")}); },
         [] { return Bytes{0x02, 0x00, 0x02, 0x00, 0x61, 0x62, 0x01, 0x00, 0x63}; }, true},
        {"CClientSeatList", &plainDescriptor<CSimpleVectorFieldDescriptor<CClientSeat, CSerializerAsNonObject>>,
         &typeid(CSimpleVectorFieldDescriptor<CClientSeat, CSerializerAsNonObject>), &typeid(SeatList),
         &fillListed<CClientSeat, SeatList>, &listedBytes<CClientSeat>, true},

        // Records embedded in a field: the record's own bytes, nothing around them.
        {"CCardsSet", &plainDescriptor<CCardsSetDescriptor>, &typeid(CCardsSetDescriptor),
         &typeid(CSelfHolder<CCardsSet>), &fillEmbedded<CCardsSet>, &embeddedBytes<CCardsSet>, false},
        embedded<CClientGameState>("CClientGameState"),
        embedded<CClubMemberInfo>("CClubMemberInfo"),
        embedded<CClubOwnerHistoryInfoForTable>("CClubOwnerHistoryForTable"),
        embedded<CClubOwnerHistoryInfoForTournament>("CClubOwnerHistoryForTournament"),
        embedded<CClubUnionInfo>("CClubUnion"),
        embedded<CCountryInfo>("CCountryInfo"),
        embedded<CCurrencyInfo>("CCurrencyInfo"),
        embedded<CFastMessageInfo>("CFastMessageInfoDescriptor"),
        embedded<CGameInfo>("CGameInfo"),
        embedded<CGameReplayInfo>("CGameReplayInfo"),
        embedded<CInsuranceOffer>("CInsuranceOffer"),
        embedded<CInterserverCurrencyCacheCurrencyInfo>("CInterserverCurrencyCacheCurrencyInfo"),
        embedded<CInterserverTableListCacheStickerInfo>("CInterserverTableListCacheStickerInfo"),
        embedded<CInterserverTournamentsCacheTournamentInfoEx>("CInterserverTournamentsCacheTournamentInfoEx"),
        embedded<CJackpotGameInfo>("CJackpotGameInfo"),
        embedded<CLevelsConfig>("LevelsConfig"),
        embedded<CPlayerInfo>("CPlayerInfo"),
        embedded<CPlayerInTournamentInfo>("CPlayerInTournamentInfo"),
        embedded<CPlayerLevelInfo>("CPlayerLevelInfo"),
        embedded<CPlayerLimitsInfo>("PlayerLimits"),
        embedded<CPrizeConfig>("PrizeConfig"),
        embedded<CRummyClientGameState>("CRummyClientGameState"),
        embedded<CRunItTwiceOffer>("CRunItTwiceOffer"),
        embedded<CServerInfo>("CServerInfo"),
        embedded<CTableEvent>("CTableEvent"),
        embedded<CTableInfo>("CTableInfo"),
        embedded<CTableSpectatorInfo>("CTableSpectatorInfo"),
        embedded<CTbtHistoryInfoForTable>("CTbtHistoryForTable"),
        embedded<CTournamentGroupActivityAssignementInfo>("CTournamentGroupActivityAssignementInfo"),
        embedded<CTournamentInfoEx>("CTournamentInfoEx"),

        // Records in vector fields: the count, then the records back to back.
        listed<CClubMemberInfo>("CClubMemberInfoList"),
        listed<CClubOwnerHistoryInfoForTable>("CClubOwnerHistoryForTableList"),
        listed<CClubOwnerHistoryInfoForTournament>("CClubOwnerHistoryForTournamentList"),
        listed<CClubUnionInfo>("CClubUnionInfoList"),
        listed<CCountryInfo>("CCountryInfoList"),
        listed<CCurrencyInfo>("CCurrencyList"),
        listed<CFastMessageInfo>("CFastMessageInfoList"),
        listed<CInterserverCurrencyCacheCurrencyInfo>("CInterserverCurrencyCacheCurrencyInfoList"),
        listed<CInterserverTableListCacheStickerInfo>("CInterserverTableListCacheStickerInfoList"),
        listed<CInterserverTournamentsCacheTournamentInfoEx>("CInterserverTournamentsCacheTournamentInfoExList"),
        listed<CPlayerInfo>("CPlayersInfo"),
        listed<CPlayerInTournamentInfo>("CPlayersInTournamentInfo"),
        listed<CPlayerLevelInfo>("CPlayerLevelInfoList"),
        listed<CServerInfo>("CServerInfo"),
        listed<CTableInfo>("CTablesInfo"),
        listed<CTableSpectatorInfo>("CTableSpectatorList"),
        listed<CTbtHistoryInfoForTable>("CTbtHistoryForTableList"),
        listed<CTournamentGroupActivityAssignementInfo>("CTournamentGroupActivityAssignementInfoList"),
        listed<CAnimationEvent>("CAnimationEvent"),
        listed<CBatchTransactionItem>("CBatchTransactionList"),
        listed<CBountyKnockoutInfo>("CBountyKnockoutList"),
        listed<CBountyPlayerInfo>("CBountyPlayersList"),
        listed<CCashInfo>("CCashInfo"),
        listed<CChatMessageInfo>("CChatMessagesInfo"),
        listed<CClubFeatureInfo>("CClubFeatureInfoList"),
        listed<CClubFinancialHistoryInfo>("CClubFinancialHistoryList"),
        listed<CClubInfo>("CClubInfoList"),
        listed<CClubMembershipInviteInfo>("CClubMembershipInviteList"),
        listed<CClubMembershipRequestInfo>("CClubMembershipRequestList"),
        listed<CClubPlayerHistoryInfoForTable>("CClubPlayerHistoryForTableList"),
        listed<CClubPlayerHistoryInfoForTournament>("CClubPlayerHistoryForTournamentList"),
        listed<CClubPlayerOfAgentInfo>("CClubPlayerOfAgentList"),
        listed<CClubTableParticipationRequestInfo>("CClubTableParticipationRequestList"),
        listed<CClubTablePlayerInfoEx>("CClubTablePlayerInfoExList"),
        listed<CClubTournamentRegistrationRequestInfo>("CClubTournamentRegistrationRequestList"),
        listed<CClubUnionFinancialHistoryInfo>("CClubUnionFinancialHistoryList"),
        listed<CClubUnionMembershipRequestInfo>("CClubUnionMembershipRequestList"),
        listed<CConnectedPlayerInfo>("CConnectedPlayerInfoList"),
        listed<CCouponInfo>("CCouponInfo"),
        listed<CCurrencyExchangeRateInfo>("CCurrencyExchangeRateList"),
        listed<CEntityCollectionGroupInfo>("CEntityCollectionGroupList"),
        listed<CEntityCollectionPermissionInfo>("CEntityCollectionPermissionList"),
        listed<CFinancialLimitsInfo>("CFinancialLimitsInfo"),
        listed<CGameDoneCallback>("CGameDoneCallbackListDescriptor"),
        listed<CGrantTicketInfo>("CGrantTicketInfoList"),
        listed<CHandHistoryRec>("CHandHistoryList"),
        listed<CHistoryPlayerInTournamentRec>("CHistoryPlayerInTournamentList"),
        listed<CInsuranceHistoryInfo>("CInsuranceHistoryList"),
        listed<CInterserverAchievement>("InterserverAchievements"),
        listed<CJackpotCandidateInfo>("CJackpotCandidateList"),
        listed<CListenerInfo>("CListenerInfo"),
        listed<CLobbyStatDetail>("CLobbyStatDetail"),
        listed<CNameTranslation>("CNameTranslationList"),
        listed<CParticipationInfo>("CParticipationInfo"),
        listed<CPersonalJackpot>("CPersonalJackpotList"),
        listed<CPlayerAchievement>("PlayerAchievements"),
        listed<CPlayerFeatureInfo>("CPlayerFeatureInfoList"),
        listed<CPlayerGroupAssignment>("PlayerGroupAssignmentList"),
        listed<CPlayerInfoLight>("CPlayerInfoLightList"),
        listed<CPlayerOptionInfo>("CPlayerOptionsInfoList"),
        listed<CPlayerStatisticInfo>("CPlayerStatisticInfo"),
        listed<CReferalInfo>("CReferalList"),
        listed<CRndBlock>("RndBlocks"),
        listed<CSpinTournamentBankInfo>("CSpinTournamentBankList"),
        listed<CTableInfoState>("CTableInfoState"),
        listed<CTablePlayerInfo>("CTablePlayerInfo"),
        listed<CTablePlayerInfoEx>("CTablePlayerInfoEx"),
        listed<CTableSeat>("TableSeatList"),
        listed<CTournamentFuturePrizeDistribution>("TournamentFuturePrizeDistributionList"),
        listed<CTournamentInfo>("CTournamentsInfo"),
        listed<CTournamentPlayerSeatedDown>("CTournamentPlayerSeatedDownList"),
        listed<CTournamentPrizeDistribution>("TournamentPrizeDistributionList"),
        listed<CTournamentPrizeScheme>("CTournamentPrizeSchemeList"),
        listed<CTournamentShootoutRoundInfo>("CTournamentShootoutRoundList"),
        listed<CTransactionNotificationInfo>("CTransactionNotificationInfoList"),
        listed<CTransHistoryRec>("CTransHistoryList"),
        listed<CTranslation>("Translations"),
    };
}

const std::vector<InstanceRow>& rows()
{
    static const std::vector<InstanceRow> table = instanceRows();
    return table;
}

// Reads `bytes` into the holder at a version; true when exactly all of them were taken.
bool readsWhole(CHolder& holder, const Bytes& bytes, std::uint32_t version)
{
    CInStream in(bytes.data(), bytes.size(), version);
    holder.read(in);
    return !in.failed() && in.bytesRead() == bytes.size();
}

class FieldInstance : public ::testing::TestWithParam<std::size_t>
{
protected:
    const InstanceRow& row() const { return rows()[GetParam()]; }
};

TEST_P(FieldInstance, NamesItsTypeAndCreatesItsHolder)
{
    const std::unique_ptr<CFieldDescriptor> descriptor = row().make(0);
    EXPECT_STREQ(descriptor->typeName(), row().typeName);
    // Static text: the same pointer every time, whatever the descriptor.
    EXPECT_EQ(descriptor->typeName(), row().make(7)->typeName());
    const std::unique_ptr<CHolder> holder = descriptor->newHolder();
    const CHolder& made = *holder;
    EXPECT_EQ(std::type_index(typeid(made)), std::type_index(*row().holderType));
    EXPECT_FALSE(holder->isRemoved());
    // An empty vector counts as set; every other new holder is unset.
    EXPECT_EQ(holder->isSet(), row().isVector);
}

TEST_P(FieldInstance, RoundTripsAValueOtherThanTheDefault)
{
    const std::unique_ptr<CFieldDescriptor> descriptor = row().make(0);
    const std::unique_ptr<CHolder> sent = descriptor->newHolder();
    const Bytes fresh = writtenBy(*sent, kVersion);
    row().fill(*sent);
    const Bytes bytes = writtenBy(*sent, kVersion);
    EXPECT_EQ(hex(bytes), hex(row().bytes()));
    EXPECT_NE(hex(bytes), hex(fresh));
    EXPECT_EQ(sent->size(kVersion), bytes.size());

    const std::unique_ptr<CHolder> received = descriptor->newHolder();
    ASSERT_TRUE(readsWhole(*received, bytes, kVersion));
    EXPECT_TRUE(received->isSet());
    EXPECT_EQ(hex(writtenBy(*received, kVersion)), hex(bytes));
    EXPECT_EQ(cattest::str(received->toString(kVersion)), cattest::str(sent->toString(kVersion)));
}

TEST_P(FieldInstance, FieldAddedAt248TravelsFrom248Only)
{
    const std::unique_ptr<CFieldDescriptor> descriptor = row().make(248);
    const std::unique_ptr<CHolder> sent = descriptor->newHolder();
    row().fill(*sent);
    const Bytes bytes = writtenBy(*sent, 248);
    EXPECT_EQ(hex(bytes), hex(row().bytes()));
    EXPECT_TRUE(writtenBy(*sent, 247).empty());
    EXPECT_EQ(sent->size(247), 0u);

    // A peer of 247 sends nothing: the holder keeps its default.
    const std::unique_ptr<CHolder> received = descriptor->newHolder();
    const Bytes fresh = writtenBy(*received, 248);
    ASSERT_TRUE(readsWhole(*received, Bytes{}, 247));
    EXPECT_EQ(hex(writtenBy(*received, 248)), hex(fresh));
    ASSERT_TRUE(readsWhole(*received, bytes, 248));
    EXPECT_EQ(hex(writtenBy(*received, 248)), hex(bytes));
}

TEST_P(FieldInstance, RemovedSince204TravelsAt203Only)
{
    std::unique_ptr<CFieldDescriptor> descriptor = row().make(0);
    EXPECT_EQ(descriptor->setRemovedSince(204), descriptor.get());
    EXPECT_TRUE(descriptor->isRemoved());
    EXPECT_EQ(descriptor->threshold(), 204u);
    const std::unique_ptr<CHolder> holder = descriptor->newHolder();
    EXPECT_TRUE(holder->isRemoved());
    row().fill(*holder);
    const Bytes at203 = writtenBy(*holder, 203);
    EXPECT_FALSE(at203.empty());
    EXPECT_EQ(holder->size(203), at203.size());
    EXPECT_TRUE(writtenBy(*holder, 204).empty());
    EXPECT_EQ(holder->size(204), 0u);

    const std::unique_ptr<CHolder> received = descriptor->newHolder();
    ASSERT_TRUE(readsWhole(*received, at203, 203));
    EXPECT_EQ(hex(writtenBy(*received, 203)), hex(at203));
}

std::vector<std::size_t> vectorRows()
{
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < rows().size(); ++i)
    {
        if (rows()[i].isVector)
            indexes.push_back(i);
    }
    return indexes;
}

class VectorInstance : public FieldInstance
{
};

// Every vector refuses a count of 10001 before it changes.
TEST_P(VectorInstance, RefusesACountAbove10000)
{
    const std::unique_ptr<CHolder> holder = row().make(0)->newHolder();
    row().fill(*holder);
    const Bytes before = writtenBy(*holder, kVersion);
    Bytes bytes(4096, 0x00);
    bytes[0] = 0x11;  // 10001
    bytes[1] = 0x27;
    CInStream in(bytes.data(), bytes.size(), kVersion);
    EXPECT_EQ(cattest::errorOf([&] { holder->read(in); }), "ERROR: The maximum length of serialized vector exceed");
    EXPECT_EQ(hex(writtenBy(*holder, kVersion)), hex(before));
}

std::string rowName(const ::testing::TestParamInfo<std::size_t>& info)
{
    std::string name = std::to_string(info.param) + "_";
    for (const char* c = rows()[info.param].typeName; *c != '\0'; ++c)
        name += ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Instances, FieldInstance, ::testing::Range<std::size_t>(0, rows().size()), rowName);
INSTANTIATE_TEST_SUITE_P(Instances, VectorInstance, ::testing::ValuesIn(vectorRows()), rowName);

// Every field of the catalogue is built from one of the instance classes above (or from the
// catalogue's secret-text and play-now strategy forms of the string classes), reporting that class's type name, and
// every instance class serves at least one field.
TEST(FieldInstances, CatalogueFieldsUseExactlyTheseClasses)
{
    std::set<std::type_index> known;
    for (const InstanceRow& row : rows())
        known.insert(std::type_index(*row.descriptorType));
    const std::set<std::type_index> secret = {
        std::type_index(typeid(CSecretTextFieldDescriptor)),
        std::type_index(typeid(CPlayNowStrategyFieldDescriptor)),
        std::type_index(typeid(CSimpleVectorFieldDescriptor<CStringUtf8, CSecretTextElementSerializer>))};

    std::set<std::type_index> used;
    const CMessageFactory& factory = CMessageFactory::instance();
    for (std::uint32_t type = 0; type <= 0xFFFF; ++type)
    {
        const CMessageDescriptor* message = factory.findDescriptor(type);
        if (message == nullptr)
            continue;
        for (const CFieldDescriptor* field : message->fields())
        {
            const CFieldDescriptor& built = *field;
            const std::type_index cls(typeid(built));
            used.insert(cls);
            if (secret.count(cls) != 0)
                continue;
            EXPECT_EQ(known.count(cls), 1u)
                << cattest::str(message->name()) << "." << field->name() << " is a " << cls.name();
        }
    }
    for (const InstanceRow& row : rows())
        EXPECT_EQ(used.count(std::type_index(*row.descriptorType)), 1u) << row.typeName << " serves no field";
}

Bytes countThenRepeated(std::uint16_t count, const Bytes& element)
{
    Bytes bytes{static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8)};
    for (std::uint16_t i = 0; i < count; ++i)
        bytes.insert(bytes.end(), element.begin(), element.end());
    return bytes;
}

// 10000 elements are the most a peer may send: a record list, a text list and the seat list
// take them all, and refuse one more.
TEST(FieldInstances, TenThousandElementsAreAcceptedAndOneMoreIsNot)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<CHolder> (*make)();
        Bytes element;
    };
    const Case cases[] = {
        {"tables", [] { return CVectorFieldDescriptor<CTableInfo>("tables", "", 0).newHolder(); },
         writtenBy(sample<CTableInfo>(), kVersion)},
        {"texts",
         [] {
             return CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>("texts", "", 0).newHolder();
         },
         Bytes{0x01, 0x00, 0x78}},
        {"seats",
         [] { return CSimpleVectorFieldDescriptor<CClientSeat, CSerializerAsNonObject>("seats", "", 0).newHolder(); },
         writtenBy(sample<CClientSeat>(), kVersion)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Bytes full = countThenRepeated(10000, c.element);
        const std::unique_ptr<CHolder> holder = c.make();
        ASSERT_TRUE(readsWhole(*holder, full, kVersion));
        EXPECT_TRUE(holder->isSet());
        EXPECT_EQ(holder->size(kVersion), full.size());
        EXPECT_EQ(writtenBy(*holder, kVersion), full);

        const Bytes tooMany = countThenRepeated(10001, c.element);
        const std::unique_ptr<CHolder> refused = c.make();
        CInStream in(tooMany.data(), tooMany.size(), kVersion);
        EXPECT_EQ(cattest::errorOf([&] { refused->read(in); }),
                  "ERROR: The maximum length of serialized vector exceed");
        EXPECT_EQ(hex(writtenBy(*refused, kVersion)), "00 00");
    }
}

// Narrowed values: an int keeps its low byte and comes back sign-extended; any non-zero byte
// is true.
TEST(FieldInstances, NarrowedValuesConvertOnTheWay)
{
    const CValueAsFieldDescriptor<int, char> intAsByte("seat", "", 0, 0);
    struct IntCase
    {
        int sent;
        const char* wire;
        int received;
    };
    for (const IntCase& c : {IntCase{300, "2C", 44}, IntCase{-1, "FF", -1}, IntCase{127, "7F", 127},
                             IntCase{128, "80", -128}})
    {
        const std::unique_ptr<CHolder> sent = intAsByte.newHolder();
        as<CVHolder<int>>(*sent).setValue(c.sent);
        const Bytes bytes = writtenBy(*sent, kVersion);
        EXPECT_EQ(hex(bytes), c.wire) << c.sent;
        const std::unique_ptr<CHolder> received = intAsByte.newHolder();
        ASSERT_TRUE(readsWhole(*received, bytes, kVersion));
        EXPECT_EQ(as<CVHolder<int>>(*received).value(), c.received) << c.sent;
    }

    const CValueAsFieldDescriptor<bool, char> boolAsByte("flag", "", false, 0);
    for (const std::uint8_t wire : {0x01, 0x02, 0xFF})
    {
        const std::unique_ptr<CHolder> received = boolAsByte.newHolder();
        ASSERT_TRUE(readsWhole(*received, Bytes{wire}, kVersion));
        EXPECT_TRUE(as<CVHolder<bool>>(*received).value()) << int(wire);
        EXPECT_EQ(hex(writtenBy(*received, kVersion)), "01");
    }
    const std::unique_ptr<CHolder> zero = boolAsByte.newHolder();
    ASSERT_TRUE(readsWhole(*zero, Bytes{0x00}, kVersion));
    EXPECT_FALSE(as<CVHolder<bool>>(*zero).value());
}

// An embedded table writes exactly the record's own bytes at every version; a list of them
// the count and the records back to back.
TEST(FieldInstances, EmbeddedTableIsTheRecordsOwnBytes)
{
    const CTableInfo& table = sample<CTableInfo>();
    const std::unique_ptr<CHolder> one = CSelfFieldDescriptor<CTableInfo>("table", "", 0).newHolder();
    as<CSelfHolder<CTableInfo>>(*one).setValue(table);
    const std::unique_ptr<CHolder> list = CVectorFieldDescriptor<CTableInfo>("tables", "", 0).newHolder();
    as<RecordList<CTableInfo>>(*list).append(table);
    as<RecordList<CTableInfo>>(*list).append(table);
    for (const std::uint32_t version : {0u, 200u, 233u, kVersion, kNewestProtocolVersion})
    {
        SCOPED_TRACE(version);
        const Bytes own = writtenBy(table, version);
        EXPECT_EQ(hex(writtenBy(*one, version)), hex(own));
        EXPECT_EQ(one->size(version), own.size());
        Bytes twice{0x02, 0x00};
        twice.insert(twice.end(), own.begin(), own.end());
        twice.insert(twice.end(), own.begin(), own.end());
        EXPECT_EQ(hex(writtenBy(*list, version)), hex(twice));
    }
}

// A bad element ends the read: the elements before it stay read and flagged, the error goes on.
TEST(FieldInstances, InvalidTextInThirdElementKeepsTheFirstTwo)
{
    const CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>> descriptor("names", "", 0);
    const std::unique_ptr<CHolder> holder = descriptor.newHolder();
    const Bytes bytes{0x04, 0x00, 0x01, 0x00, 0x61, 0x02, 0x00, 0x62, 0x63, 0x02, 0x00, 0xC3, 0x28, 0x01, 0x00, 0x64};
    CInStream in(bytes.data(), bytes.size(), kVersion);
    EXPECT_THROW(holder->read(in), zad::base::EUtf8EncodingException);
    const StringList& list = as<StringList>(*holder);
    ASSERT_GE(list.count(), 3u);
    EXPECT_EQ(cattest::str(list.at(0)), "a");
    EXPECT_EQ(cattest::str(list.at(1)), "bc");
    EXPECT_TRUE(list.isElementSet(0));
    EXPECT_TRUE(list.isElementSet(1));
    EXPECT_FALSE(list.isElementSet(2));
    EXPECT_FALSE(holder->isSet());
}

}  // namespace

}  // namespace zad_field_instances_test
