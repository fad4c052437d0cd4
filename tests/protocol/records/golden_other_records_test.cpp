// Golden wire forms and texts of the remaining records (countries and translations, player
// statistics, features, levels and options, limits and coupons, player directory and referrals,
// offered seats and stickers, entity collections, chat and animation events, listeners, prize
// schemes): every field set to a value of its own, the bytes written out from the field tables
// below.

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/connected_player_info.h"
#include "protocol/records/country_info.h"
#include "protocol/records/coupon_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/entity_collection_group_info.h"
#include "protocol/records/entity_collection_permission_info.h"
#include "protocol/records/fast_message_info.h"
#include "protocol/records/financial_limits_info.h"
#include "protocol/records/listener_info.h"
#include "protocol/records/name_translation.h"
#include "protocol/records/player_feature_info.h"
#include "protocol/records/player_group_assignment.h"
#include "protocol/records/player_info_light.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/player_limits_info.h"
#include "protocol/records/player_option_info.h"
#include "protocol/records/player_statistic_info.h"
#include "protocol/records/referal_info.h"
#include "protocol/records/rnd_block.h"
#include "protocol/records/rummy_hand_results.h"
#include "protocol/records/server_info.h"
#include "protocol/records/sticker_info.h"
#include "protocol/records/table_seat.h"
#include "protocol/records/tournament_prize_scheme.h"
#include "protocol/records/translation.h"
#include "tests/protocol/records/golden.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_golden_other_records_test
{

namespace
{

using namespace golden;
using zad::base::CStringUtf8;

// The random block: 256 bytes, each its own position, and no count.
Table rndBlockFields()
{
    Table fields;
    for (int i = 0; i < 256; ++i) fields.push_back(u8("data[" + std::to_string(i) + "]", 255 - i));
    return fields;
}

class GoldenOtherRecords : public ::testing::Test
{
protected:
    // Texts print through the global converters: each test starts from the built-in tables.
    void SetUp() override { initValueTextConverters(); }
};

TEST_F(GoldenOtherRecords, WireAndText)
{
    expectGolden({
        of<Poker::CCurrencyInfo>(
            "CCurrencyInfo",
            [](Poker::CCurrencyInfo& r)
            {
                r.setId(0x01020304);
                r.setAlias(CStringUtf8("eur"));
                r.setMt('R');
                r.setName(CStringUtf8("Euro"));
                r.setIsoCode(CStringUtf8("EUR"));
                r.setFlags(0x00155AA5);
                r.setActivateDate(CStringUtf8("2026-01-02 03:04:05"));
                r.setPrec(2);
                r.setPrecShow(3);
                r.setRound(-4);
                r.setFullName(CStringUtf8("European euro"));
                r.setFormat(CStringUtf8("%1 EUR"));
                r.setDecimalSep(CStringUtf8(","));
                r.setDigitGroupSep(CStringUtf8(" "));
                r.setDigitGroupType('B');
            },
            {
                u32("id", 0x01020304),
                str("alias", "eur"),
                chr("mt", 'R'),
                str("name", "Euro"),
                str("iso-code", "EUR"),
                u32("flags", 0x00155AA5),
                str("activate-date", "2026-01-02 03:04:05"),
                i32("prec", 2),
                i32("prec-show", 3),
                i32("round", -4),
                str("fullName", "European euro"),
                str("format", "%1 EUR"),
                str("decimal-sep", ","),
                str("digit-group-sep", " "),
                chr("digit-group-type", 'B'),
            },
            "CurrencyInfo( id=16909060, alias=eur, mt=R, name=Euro, fullName=European euro, iso-code=EUR, "
            "format=%1 EUR, active-flag=1, default=0, activate-date=2026-01-02 03:04:05, prec=2, "
            "prec-show=3, "
            "round=-4, allw-tbl-crtn=0, allw-trn-crtn=1, allw-deposit=0, allw-p2p=0, use-rake=1, "
            "use-ratepoint=0, use-casino=1, act-afflt=0, real-mt=1, allowed-mt=0, play-mt=1, custom-mt=1, "
            "allw-cnv-pref=0, allw-pl-rej-lim=1, scnd-prz-mt=0, use-sys-locale=1, decimal-sep=,, "
            "digit-group-sep= , digit-group-type=B, only-for-exchange=0, display-money-type=1 )"),
        of<Poker::CInterserverCurrencyCacheCurrencyInfo>(
            "CInterserverCurrencyCacheCurrencyInfo",
            [](Poker::CInterserverCurrencyCacheCurrencyInfo& r)
            {
                r.setId(0x01020304);
                r.setAlias(CStringUtf8("eur"));
                r.setMt('R');
                r.setName(CStringUtf8("Euro"));
                r.setIsoCode(CStringUtf8("EUR"));
                r.setFlags(0x00155AA5);
                r.setActivateDate(CStringUtf8("2026-01-02 03:04:05"));
                r.setPrec(2);
                r.setPrecShow(3);
                r.setRound(-4);
                r.setFullName(CStringUtf8("European euro"));
                r.setFormat(CStringUtf8("%1 EUR"));
                r.setDecimalSep(CStringUtf8(","));
                r.setDigitGroupSep(CStringUtf8(" "));
                r.setDigitGroupType('B');
            },
            {
                u32("id", 0x01020304),
                str("alias", "eur"),
                chr("mt", 'R'),
                str("name", "Euro"),
                str("iso-code", "EUR"),
                u32("flags", 0x00155AA5),
                str("activate-date", "2026-01-02 03:04:05"),
                i32("prec", 2),
                i32("prec-show", 3),
                i32("round", -4),
                str("fullName", "European euro"),
                str("format", "%1 EUR"),
                str("decimal-sep", ","),
                str("digit-group-sep", " "),
                chr("digit-group-type", 'B'),
            },
            "CurrencyInfo( id=16909060, alias=eur, mt=R, name=Euro, fullName=European euro, iso-code=EUR, "
            "format=%1 EUR, active-flag=1, default=0, activate-date=2026-01-02 03:04:05, prec=2, "
            "prec-show=3, "
            "round=-4, allw-tbl-crtn=0, allw-trn-crtn=1, allw-deposit=0, allw-p2p=0, use-rake=1, "
            "use-ratepoint=0, use-casino=1, act-afflt=0, real-mt=1, allowed-mt=0, play-mt=1, custom-mt=1, "
            "allw-cnv-pref=0, allw-pl-rej-lim=1, scnd-prz-mt=0, use-sys-locale=1, decimal-sep=,, "
            "digit-group-sep= , digit-group-type=B, only-for-exchange=0, display-money-type=1 )"),
        of<Poker::CServerInfo>(
            "CServerInfo",
            [](Poker::CServerInfo& r)
            {
                r.m_id = 0x01020304;
                r.m_slot = CStringUtf8("slot-a");
                r.m_terminating = true;
                r.m_isAppServer = true;
                r.m_upTime = 0x11121314;
                r.m_host = CStringUtf8("game7.example");
                r.m_port = 0x21222324;
                r.m_wsURI = CStringUtf8("/ws");
                r.m_gameTypes = {'H', 'O', 'V'};
            },
            {
                u32("id", 0x01020304),
                str("slot", "slot-a"),
                boolean("terminating"),
                boolean("isAppServer"),
                u32("upTime", 0x11121314),
                str("host", "game7.example"),
                u32("port", 0x21222324),
                str("wsURI", "/ws").gate(246),
                count("gameTypes", Form::u32, 3),
                chr("gameTypes[0]", 'H'),
                chr("gameTypes[1]", 'O'),
                chr("gameTypes[2]", 'V'),
            },
            "CServerInfo( id=16909060, slot=slot-a, terminating=yes, upTime=286397204, isAppServer=yes, "
            "host=game7.example, port=555885348, wsURI=/ws, gameTypes=gt.holdem,gt.omaha,gt.rummy.deals )"),
        of<Poker::CCardsSet>(
            "CCardsSet",
            [](Poker::CCardsSet& r)
            {
                r.assign({51, 0, -1, 54, 13});
                r.addPart(2);
                r.addPart(3);
            },
            {
                count("cards", Form::u8, 5),
                u8("cards[0]", 51),
                u8("cards[1]", 0),
                u8("cards[2]", 0xFF),
                u8("cards[3]", 54),
                u8("cards[4]", 13),
                count("parts", Form::u8, 2),
                u8("parts[0]", 2),
                u8("parts[1]", 3),
            },
            "CCardsSet( {As 2c ## Joker 5d (f=2 m=3 b=0)})"),
        of<Poker::CRummyHandResults>(
            "CRummyHandResults",
            [](Poker::CRummyHandResults& r)
            {
                r.m_handNumber = 17;
                r.m_results[4] = {-120, 35, -4500, 3, true};
                r.m_results[1] = {80, -22, 6000, 0, true};
            },
            {
                u8("handNumber", 17),
                count("seats", Form::u8, 2),
                u8("seat 1", 1),
                u16("seat 1 won", -22),
                u16("seat 1 score", 80),
                amount("seat 1 funds", 6000),
                u8("seat 1 type", 0),
                boolean("seat 1 lostBatch"),
                u8("seat 4", 4),
                u16("seat 4 won", 35),
                u16("seat 4 score", -120),
                amount("seat 4 funds", -4500),
                u8("seat 4 type", 3),
                boolean("seat 4 lostBatch"),
            },
            "CRummyHandResults( handNumber=17, [seat=1, type=0, score=80, won=-22, funds=6000, lostBatch=1], "
            "[seat=4, type=3, score=-120, won=35, funds=-4500, lostBatch=1] )"),
        of<Poker::CRndBlock>(
            "CRndBlock",
            [](Poker::CRndBlock& r)
            {
                for (int i = 0; i < 256; ++i)
                    r.m_data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
                r.m_position = 0;  // as a block just read
            },
            rndBlockFields(), "CRndBlock( FFFEFDFC...03020100 )"),
        of<Poker::CCountryInfo>(
            "CCountryInfo",
            [](Poker::CCountryInfo& r)
            {
                r.m_id = 268567042;
                r.m_isoCode = CStringUtf8("IsoCod3");
                r.m_phoneFormat = CStringUtf8("PhoneF4");
                r.m_name = CStringUtf8("Name5");
                r.m_registrationEnabled = true;
                r.m_loginEnabled = true;
                r.m_minAgeToPlay = 268961800;
                r.m_dialCode = 1009999;
            },
            {
                u32("id", 268567042),
                str("isoCode", "IsoCod3"),
                str("phoneFormat", "PhoneF4"),
                str("name", "Name5"),
                boolean("registrationEnabled"),
                boolean("loginEnabled"),
                u32("minAgeToPlay", 268961800),
                u32("dialCode", 1009999),
            },
            "CCountryInfo( id = 268567042, name = Name5, isoCode = IsoCod3, phoneFormat = PhoneF4, "
            "registrationEnabled = 1, loginEnabled = 1, minAgeToPlay = 268961800, dialCode = 1009999 )"),
        of<Poker::CTranslation>(
            "CTranslation",
            [](Poker::CTranslation& r)
            {
                r.m_key = CStringUtf8("Key2");
                r.m_text = CStringUtf8("Text3");
            },
            {
                str("key", "Key2"),
                str("text", "Text3"),
            },
            "CTranslation( Key2 := Text3 )"),
        of<Poker::CTournamentPrizeScheme>(
            "CTournamentPrizeScheme",
            [](Poker::CTournamentPrizeScheme& r)
            {
                r.m_id = 268567042;
                r.m_name = CStringUtf8("Name3");
            },
            {
                u32("id", 268567042),
                str("name", "Name3"),
            },
            "CTournamentPrizeScheme( id=268567042 name=Name3 )"),
        of<Poker::CPlayerStatisticInfo>(
            "CPlayerStatisticInfo",
            [](Poker::CPlayerStatisticInfo& r)
            {
                r.m_plr1 = 268567042;
                r.m_plr2 = 1003333;
                r.m_GT = 'A';
                r.m_statisticType = 'B';
                r.m_BB = -6007;
                r.m_numHands = 1007777;
                r.m_vpip = 268961800;
                r.m_pfr = 1009999;
                r.m_bet3 = 269093386;
                r.m_foldToBet3 = 1012221;
                r.m_afq = 269224972;
                r.m_cbet = 1014443;
                r.m_wtsd = 269356558;
                r.m_wsd = 1016665;
            },
            {
                u32("plr1", 268567042),
                u32("plr2", 1003333),
                chr("GT", 'A'),
                chr("statisticType", 'B'),
                amount("BB", -6007).gate(186),
                u32("numHands", 1007777),
                u32("vpip", 268961800),
                u32("pfr", 1009999),
                u32("bet3", 269093386),
                u32("foldToBet3", 1012221),
                u32("afq", 269224972),
                u32("cbet", 1014443),
                u32("wtsd", 269356558),
                u32("wsd", 1016665),
            },
            "CPlayerStatisticInfo( plr1=268567042, plr2=1003333, GT=gt.rummy.points, statisticType=B, "
            "BB=-6007, "
            "numHands=1007777, vpip=268961800, pfr=1009999, bet3=269093386, foldToBet3=1012221, "
            "afq=269224972, "
            "cbet=1014443, wtsd=269356558, wsd=1016665 )"),
        of<Poker::CPlayerFeatureInfo>(
            "CPlayerFeatureInfo",
            [](Poker::CPlayerFeatureInfo& r)
            {
                r.m_plr = 268567042;
                r.m_FT = 'A';
                r.m_on = true;
                r.m_exp = CStringUtf8("2026-06-06 10:05:00");
                r.m_expc = 268830214;
                r.m_icon = CStringUtf8("Icon7");
                r.m_param = 268961800;
            },
            {
                u32("plr", 268567042),
                chr("FT", 'A'),
                boolean("on"),
                str("exp", "2026-06-06 10:05:00"),
                u32("expc", 268830214),
                str("icon", "Icon7"),
                u32("param", 268961800),
            },
            "CPlayerFeatureInfo( plr=268567042, FT=default, on=1, exp=2026-06-06 10:05:00, expc=268830214, "
            "icon=Icon7, param=268961800 )"),
        of<Poker::CPlayerLevelInfo>(
            "CPlayerLevelInfo",
            [](Poker::CPlayerLevelInfo& r)
            {
                r.m_id = 202;
                r.m_order = 203;
                r.m_permissionFlags = 204;
                r.m_minCashAmount = 5007;
                r.m_name = CStringUtf8("Name6");
            },
            {
                varu("id", 202),
                varu("order", 203),
                varu("permissionFlags", 204),
                amount("minCashAmount", 5007),
                str("name", "Name6"),
            },
            "CPlayerLevelInfo( id = 202, order=203, name = Name6, minCashAmount = 5007, allowUseChat = 0, "
            "allowChangeChatColor = 0, allowChangeAvatar = 1 )"),
        of<Poker::CFastMessageInfo>(
            "CFastMessageInfo",
            [](Poker::CFastMessageInfo& r)
            {
                r.m_id = 202;
                r.m_message_name = CStringUtf8("Messag3");
                r.m_translated_name = CStringUtf8("Transl4");
            },
            {
                varu("id", 202),
                str("message_name", "Messag3"),
                str("translated_name", "Transl4"),
            },
            "CFastMessageInfo( id = 202, message_name = Messag3, translated_name = Transl4 )"),
        of<Poker::CPlayerOptionInfo>(
            "CPlayerOptionInfo",
            [](Poker::CPlayerOptionInfo& r)
            {
                r.m_key = CStringUtf8("Key2");
                r.m_value = CStringUtf8("Value3");
            },
            {
                str("key", "Key2"),
                str("value", "Value3"),
            },
            "CPlayerOptionInfo( key=Key2, value=Value3 )"),
        of<Poker::CPlayerLimitsInfo>(
            "CPlayerLimitsInfo",
            [](Poker::CPlayerLimitsInfo& r)
            {
                r.m_playerId = 268567042;
                r.m_weeklyDepositLimitActive = true;
                r.m_weeklyDepositLimitAmount = 4007;
                r.m_weeklyDepositLimitStartDate = CStringUtf8("2026-06-06 10:05:00");
                r.m_selfExcludeActive = true;
                r.m_selfExcludeStartDate = CStringUtf8("2026-08-08 10:07:00");
                r.m_selfExcludeEndDate = CStringUtf8("2026-09-09 10:08:00");
                r.m_lowBetLimitFLActive = true;
                r.m_lowBetLimitFLAmount = 10007;
                r.m_lowBetLimitFLStartDate = CStringUtf8("2026-12-12 10:11:00");
                r.m_lowBetLimitNLPLActive = true;
                r.m_lowBetLimitNLPLAmount = 13007;
                r.m_lowBetLimitNLPLStartDate = CStringUtf8("2026-03-15 10:14:00");
                r.m_mttBuyinLimitActive = true;
                r.m_mttBuyinLimitAmount = 16007;
                r.m_mttBuyinLimitStartDate = CStringUtf8("2026-06-18 10:17:00");
                r.m_sngBuyinLimitActive = true;
                r.m_sngBuyinLimitAmount = 19007;
                r.m_sngBuyinLimitStartDate = CStringUtf8("2026-09-21 10:20:00");
                r.m_moneyType = 'A';
            },
            {
                u32("playerId", 268567042),
                boolean("weeklyDepositLimitActive"),
                amount("weeklyDepositLimitAmount", 4007),
                str("weeklyDepositLimitStartDate", "2026-06-06 10:05:00"),
                boolean("selfExcludeActive"),
                str("selfExcludeStartDate", "2026-08-08 10:07:00"),
                str("selfExcludeEndDate", "2026-09-09 10:08:00"),
                boolean("lowBetLimitFLActive"),
                amount("lowBetLimitFLAmount", 10007),
                str("lowBetLimitFLStartDate", "2026-12-12 10:11:00"),
                boolean("lowBetLimitNLPLActive"),
                amount("lowBetLimitNLPLAmount", 13007),
                str("lowBetLimitNLPLStartDate", "2026-03-15 10:14:00"),
                boolean("mttBuyinLimitActive"),
                amount("mttBuyinLimitAmount", 16007),
                str("mttBuyinLimitStartDate", "2026-06-18 10:17:00"),
                boolean("sngBuyinLimitActive"),
                amount("sngBuyinLimitAmount", 19007),
                str("sngBuyinLimitStartDate", "2026-09-21 10:20:00"),
                chr("moneyType", 'A'),
            },
            "CPlayerLimitsInfo(playerId=268567042,weeklyDepositLimitActive=1,weeklyDepositLimitAmount=4007,"
            "weeklyDepositLimitStartDate=2026-06-06 "
            "10:05:00,selfExcludeActive=1,selfExcludeStartDate=2026-08-08 "
            "10:07:00,selfExcludeEndDate=2026-09-09 "
            "10:08:00,lowBetLimitFLActive=1,lowBetLimitFLAmount=10007,lowBetLimitFLStartDate=2026-12-12 "
            "10:11:00,lowBetLimitNLPLActive=1,lowBetLimitNLPLAmount=13007,lowBetLimitNLPLStartDate=2026-03-"
            "15 10:14:00,mttBuyinLimitActive=1,mttBuyinLimitAmount=16007,mttBuyinLimitStartDate=2026-06-18 "
            "10:17:00,sngBuyinLimitActive=1,sngBuyinLimitAmount=19007,sngBuyinLimitStartDate=2026-09-21 "
            "10:20:00,)"),
        of<Poker::CFinancialLimitsInfo>(
            "CFinancialLimitsInfo",
            [](Poker::CFinancialLimitsInfo& r)
            {
                r.m_mt = 'A';
                r.m_lcsh = -3007;
                r.m_lsng = 4007;
                r.m_lmtt = 5007;
                r.m_lp2p = -6007;
                r.m_lwd = 7007;
                r.m_la = 8007;
                r.m_tranml = -9007;
                r.m_tournml = 10007;
            },
            {
                chr("mt", 'A'),
                amount("lcsh", -3007),
                amount("lsng", 4007),
                amount("lmtt", 5007),
                amount("lp2p", -6007),
                amount("lwd", 7007),
                amount("la", 8007),
                amount("tranml", -9007),
                amount("tournml", 10007),
            },
            "finLimInfo( mt=mt.money-18, lcsh=-3007, lsng=4007, lmtt=5007, lp2p=-6007, lwd=7007, la=8007, "
            "tranml=-9007, tournml=10007 )"),
        of<Poker::CCashInfo>(
            "CCashInfo",
            [](Poker::CCashInfo& r)
            {
                r.m_mt = 'A';
                r.m_ma = -3007;
            },
            {
                chr("mt", 'A'),
                amount("ma", -3007),
            },
            "cashInfo( mt=mt.money-18, ma=-3007 )"),
        of<Poker::CCouponInfo>(
            "CCouponInfo",
            [](Poker::CCouponInfo& r)
            {
                r.m_id = 268567042;
                r.m_value = -3007;
                r.m_type = 'A';
                r.m_expDate = CStringUtf8("2026-06-06 10:05:00");
                r.m_plId = 268830214;
                r.m_used = true;
            },
            {
                u32("id", 268567042),
                amount("value", -3007),
                chr("type", 'A'),
                str("expDate", "2026-06-06 10:05:00"),
                u32("plId", 268830214),
                boolean("used"),
            },
            "CCouponInfo( id=268567042 value=-3007 type=A expDate=2026-06-06 10:05:00 plId=268830214 used=1 "
            ")"),
        of<Poker::CPlayerInfoLight>(
            "CPlayerInfoLight",
            [](Poker::CPlayerInfoLight& r)
            {
                r.m_id = 268567042;
                r.m_avatar = 203;
                r.m_nick = CStringUtf8("Nick4");
            },
            {
                u32("id", 268567042),
                varu("avatar", 203),
                str("nick", "Nick4"),
            },
            "CPlayerInfoLight( id=268567042, avatar=203, nick=Nick4 )"),
        of<Poker::CConnectedPlayerInfo>(
            "CConnectedPlayerInfo",
            [](Poker::CConnectedPlayerInfo& r)
            {
                r.m_id = 268567042;
                r.m_nick = CStringUtf8("Nick3");
                r.m_ip = CStringUtf8("Ip4");
            },
            {
                u32("id", 268567042),
                str("nick", "Nick3"),
                str("ip", "Ip4"),
            },
            "CConnectedPlayerInfo( id=268567042, nick=Nick3, ip=Ip4 )"),
        of<Poker::CReferalInfo>(
            "CReferalInfo",
            [](Poker::CReferalInfo& r)
            {
                r.m_rrplr = 268567042;
                r.m_rlplr = 1003333;
                r.m_iplr = 268698628;
                r.m_rrplrn = CStringUtf8("Rrplrn5");
                r.m_rlplnr = CStringUtf8("Rlplnr6");
            },
            {
                u32("rrplr", 268567042),
                u32("rlplr", 1003333),
                u32("iplr", 268698628),
                str("rrplrn", "Rrplrn5"),
                str("rlplnr", "Rlplnr6"),
            },
            "CReferalInfo( rrplr=268567042, rlplr=1003333, rrplrn=Rrplrn5, rlplnr=Rlplnr6, iplr=268698628 )"),
        of<Poker::CPlayerGroupAssignment>(
            "CPlayerGroupAssignment",
            [](Poker::CPlayerGroupAssignment& r)
            {
                r.m_playerId = 268567042;
                r.m_objectId = 1003333;
                r.m_canObserve = true;
                r.m_canPlay = true;
            },
            {
                u32("playerId", 268567042),
                u32("objectId", 1003333),
                boolean("canObserve"),
                boolean("canPlay"),
            },
            "CPlayerGroupAssignment( playerId=268567042 objectId=1003333 canObserve=1 canPlay=1 )"),
        of<Poker::CTableSeat>(
            "CTableSeat",
            [](Poker::CTableSeat& r)
            {
                r.m_tableId = 268567042;
                r.m_tableMT = 'A';
                r.m_buyInAmount = 4007;
                r.m_buyInBBMult = 1005555;
                r.m_seatIdx = 268830214;
                r.m_serverId = 1007777;
            },
            {
                u32("tableId", 268567042),
                chr("tableMT", 'A'),
                amount("buyInAmount", 4007),
                u32("buyInBBMult", 1005555),
                u32("seatIdx", 268830214),
                u32("serverId", 1007777),
            },
            "CTableSeat( tableId=268567042, tableMT=mt.money-18, buyInAmount=4007, buyInBBMult=1005555, "
            "seatIdx=268830214, serverId=1007777 )"),
        of<Poker::CStickerInfo>(
            "CStickerInfo",
            [](Poker::CStickerInfo& r)
            {
                r.m_id = 268567042;
                r.m_tableId = 1003333;
                r.m_srcPlayerId = 268698628;
                r.m_destPlayerId = 1005555;
                r.m_stickerProductId = 268830214;
                r.m_beginTimeStamp = CStringUtf8("2026-08-08 10:07:00");
                r.m_showTimeSeconds = -2008888;
                r.m_active = true;
            },
            {
                u32("id", 268567042),
                u32("tableId", 1003333),
                u32("srcPlayerId", 268698628),
                u32("destPlayerId", 1005555),
                u32("stickerProductId", 268830214),
                str("beginTimeStamp", "2026-08-08 10:07:00"),
                i32("showTimeSeconds", -2008888),
                boolean("active"),
            },
            "StickerInfo( id=268567042, tableId=1003333, srcPlayerId=268698628, destPlayerId=1005555, "
            "stickerProductId=268830214, beginTimeStamp=2026-08-08 10:07:00, showTimeSeconds=-2008888, "
            "active=1 )"),
        of<Poker::CInterserverTableListCacheStickerInfo>(
            "CInterserverTableListCacheStickerInfo",
            [](Poker::CInterserverTableListCacheStickerInfo& r)
            {
                r.m_id = 268567042;
                r.m_tableId = 1003333;
                r.m_srcPlayerId = 268698628;
                r.m_destPlayerId = 1005555;
                r.m_stickerProductId = 268830214;
                r.m_beginTimeStamp = CStringUtf8("2026-08-08 10:07:00");
                r.m_showTimeSeconds = -2008888;
                r.m_active = true;
            },
            {
                u32("id", 268567042),
                u32("tableId", 1003333),
                u32("srcPlayerId", 268698628),
                u32("destPlayerId", 1005555),
                u32("stickerProductId", 268830214),
                str("beginTimeStamp", "2026-08-08 10:07:00"),
                i32("showTimeSeconds", -2008888),
                boolean("active"),
            },
            "StickerInfo( id=268567042, tableId=1003333, srcPlayerId=268698628, destPlayerId=1005555, "
            "stickerProductId=268830214, beginTimeStamp=2026-08-08 10:07:00, showTimeSeconds=-2008888, "
            "active=1 )"),
        of<Poker::CEntityCollectionGroupInfo>(
            "CEntityCollectionGroupInfo",
            [](Poker::CEntityCollectionGroupInfo& r)
            {
                r.m_id = 268567042;
                r.m_type = 203;
                r.m_name = CStringUtf8("Name4");
                r.m_system = true;
                r.m_items = {536870918, 805306374};
            },
            {
                u32("id", 268567042),
                varu("type", 203),
                str("name", "Name4"),
                boolean("system"),
                count("items", Form::varu, 2),
                u32("items[0]", 536870918),
                u32("items[1]", 805306374),
            },
            "CEntityCollectionGroupInfo( id=268567042, type=203, name=Name4, system=1, "
            "items[2]={536870918,805306374})"),
        of<Poker::CEntityCollectionPermissionInfo>(
            "CEntityCollectionPermissionInfo",
            [](Poker::CEntityCollectionPermissionInfo& r)
            {
                r.m_subjectType = 202;
                r.m_subjectId = 1003333;
                r.m_type = 204;
                r.m_itemId = 1005555;
                r.m_permission = 206;
                r.m_allow = true;
            },
            {
                varu("subjectType", 202),
                u32("subjectId", 1003333),
                varu("type", 204),
                u32("itemId", 1005555),
                varu("permission", 206),
                boolean("allow"),
            },
            "CEntityCollectionPermissionInfo( subjectType=202, subjectId=1003333, type=204, itemId=1005555, "
            "permission=206, allow=1)"),
        of<Poker::CNameTranslation>(
            "CNameTranslation",
            [](Poker::CNameTranslation& r)
            {
                r.m_skin = CStringUtf8("Skin2");
                r.m_lang = CStringUtf8("Lang3");
                r.m_text = CStringUtf8("Text4");
            },
            {
                str("skin", "Skin2"),
                str("lang", "Lang3"),
                str("text", "Text4"),
            },
            "CNameTranslation( skin = Skin2, lang = Lang3, text = \"Text4\" )"),
        of<Poker::CChatMessageInfo>(
            "CChatMessageInfo",
            [](Poker::CChatMessageInfo& r)
            {
                r.m_level = -2002222;
                r.m_creationTime = CStringUtf8("2026-04-04 10:03:00");
                r.m_authorId = 268698628;
                r.m_author = CStringUtf8("Author5");
                r.m_message = CStringUtf8("Messag6");
                r.m_messageType = 'A';
                r.m_color = CStringUtf8("M-colo8");
            },
            {
                i32("level", -2002222),
                str("creationTime", "2026-04-04 10:03:00"),
                u32("authorId", 268698628),
                str("author", "Author5"),
                str("message", "Messag6"),
                chr("messageType", 'A'),
                str("m-color", "M-colo8"),
            },
            "CChatMessageInfo( level=-2002222, creationTime=2026-04-04 10:03:00, authorId=268698628, "
            "author=Author5, messageType=65, message=Messag6, m-color=M-colo8)"),

        of<Poker::CListenerInfo>(
            "CListenerInfo",
            [](Poker::CListenerInfo& r)
            {
                r.m_channel = CStringUtf8("lobby");
                r.m_address = CStringUtf8("10.0.0.7");
                r.m_port = 4431;
                r.m_listenAddress = CStringUtf8("0.0.0.0");
                r.m_listenPort = 70000;
                r.m_wsUri = CStringUtf8("/game");
                // Settings that a read normalises: allowed values other than the defaults.
                r.m_socket = CStringUtf8("SSL");
                r.m_protocol = CStringUtf8("JSON");
                r.m_sslVersion = CStringUtf8("TLSv1_2");
                r.m_frameType = CStringUtf8("ws");
                r.m_certData = CStringUtf8("cert-pem");
                r.m_caData = CStringUtf8("ca-pem");
            },
            {
                str("channel", "lobby"),
                str("address", "10.0.0.7"),
                u32("port", 4431),
                str("listen-address", "0.0.0.0"),
                u32("listen-port", 70000),
                str("ws-uri", "/game").gate(246),
                str("socket", "SSL"),
                str("protocol", "JSON"),
                str("ssl-version", "TLSv1_2"),
                str("frame-type", "ws"),
                str("cert-data", "cert-pem"),
                str("ca-data", "ca-pem"),
            },
            "CListenerInfo( channel=lobby, socket=SSL, protocol=JSON, ssl-version=TLSv1_2, frame-type=ws, "
            "address=10.0.0.7, port=4431, listen-address=0.0.0.0, listen-port=70000, ws-uri=/game, "
            "cert-data=Yes, ca-data=Yes"),
        // The mnemonics travel only with the combination types, the table message only with its
        // own type.
        of<Poker::CAnimationEvent>(
            "CAnimationEvent (combination)",
            [](Poker::CAnimationEvent& r)
            {
                r.m_type = 7;
                r.m_action = 'c';
                r.m_funds = 2500;
                r.m_extraFunds = -40;
                r.m_seatIdx = 3;
                r.m_highCMnemoU = CStringUtf8("FH");
                r.m_lowCMnemoU = CStringUtf8("L8");
                r.m_highCMnemoL = CStringUtf8("fh");
                r.m_lowCMnemoL = CStringUtf8("l8");
                r.m_tableMessage = CStringUtf8("not sent");
            },
            {
                u8("type", 7),
                chr("action", 'c'),
                amount("funds", 2500),
                amount("extraFunds", -40).gate(197),
                u8("seatIdx", 3),
                str("highCMnemoU", "FH"),
                str("lowCMnemoU", "L8"),
                str("highCMnemoL", "fh"),
                str("lowCMnemoL", "l8"),
            },
            "CAnimationEvent( type=at.pot-to-player, action=99, funds=2500, extraFunds=-40, "
            "seatIdx=3 highCMnemoU=FH lowCMnemoU=L8 highCMnemoL=fh lowCMnemoL=l8 tableMessage= )"),
        of<Poker::CAnimationEvent>(
            "CAnimationEvent (table message)",
            [](Poker::CAnimationEvent& r)
            {
                r.m_type = 15;
                r.m_action = 'x';
                r.m_funds = 31;
                r.m_extraFunds = 900000;
                r.m_seatIdx = 6;
                r.m_tableMessage = CStringUtf8("Break in 5 minutes");
            },
            {
                u8("type", 15),
                chr("action", 'x'),
                amount("funds", 31),
                amount("extraFunds", 900000).gate(197),
                u8("seatIdx", 6),
                str("tableMessage", "Break in 5 minutes"),
            },
            "CAnimationEvent( type=at.table-message, action=120, funds=31, extraFunds=900000, "
            "seatIdx=6 highCMnemo= lowCMnemo= tableMessage=/Break in 5 minutes )"),
    });
}

}  // namespace

}  // namespace zad_golden_other_records_test
