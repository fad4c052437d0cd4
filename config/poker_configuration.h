#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "base/no_copy.h"
#include "config/singleton.h"

namespace Poker::common
{

// The program-wide built-in configuration: feature switches, a few texts and numbers and the
// value lists of the club and tournament creation windows. Its values are Qt properties so that
// QML views and widgets read them by name; the brand initialiser overrides the defaults before
// anything reads them, and the main function validates them once. Written only at start-up,
// read afterwards from every thread without a lock.
class CPokerConfiguration : public QObject, public CSingleton<CPokerConfiguration>, private zad::base::NoCopy
{
    Q_OBJECT
    // In alphabetical order: the order of the property indexes.
    Q_PROPERTY(quint32 anonymizePlayerNameWithNumOfStartingChars MEMBER m_anonymizePlayerNameWithNumOfStartingChars)
    Q_PROPERTY(bool anonymizeTablesAndTournamentsName MEMBER m_anonymizeTablesAndTournamentsName)
    Q_PROPERTY(QString bonusCode MEMBER m_bonusCode)
    Q_PROPERTY(bool checkBonusCodeToHideRealMoney MEMBER m_checkBonusCodeToHideRealMoney)
    Q_PROPERTY(bool checkServerCertificate MEMBER m_checkServerCertificate)
    Q_PROPERTY(QString clientSkinKey MEMBER m_clientSkinKey)
    Q_PROPERTY(QList<int> clubGameAllowedPlayTimeSeconds MEMBER m_clubGameAllowedPlayTimeSeconds)
    Q_PROPERTY(QList<int> clubTableAllowedBuyInsInBb MEMBER m_clubTableAllowedBuyInsInBb)
    Q_PROPERTY(QList<int> clubTournamentAllowedBuyIns MEMBER m_clubTournamentAllowedBuyIns)
    Q_PROPERTY(QList<int> clubTournamentAllowedChips MEMBER m_clubTournamentAllowedChips)
    Q_PROPERTY(QList<int> clubTournamentAllowedLevelTimeSeconds MEMBER m_clubTournamentAllowedLevelTimeSeconds)
    Q_PROPERTY(QList<int> clubTournamentAllowedLevelsBeforeBreak MEMBER m_clubTournamentAllowedLevelsBeforeBreak)
    Q_PROPERTY(QList<int> clubTournamentAllowedMaxPlayers MEMBER m_clubTournamentAllowedMaxPlayers)
    Q_PROPERTY(bool disableAndroidApkAutoUpdate MEMBER m_disableAndroidApkAutoUpdate)
    Q_PROPERTY(bool disableLocalHandsHistory MEMBER m_disableLocalHandsHistory)
    Q_PROPERTY(bool enableRemotePushNotificationsForAllUsers MEMBER m_enableRemotePushNotificationsForAllUsers)
    Q_PROPERTY(bool enableSimpleSocket MEMBER m_enableSimpleSocket)
    Q_PROPERTY(bool enableWebSocketFrameDistiler MEMBER m_enableWebSocketFrameDistiler)
    Q_PROPERTY(QString endpointsEncryptionHash MEMBER m_endpointsEncryptionHash)
    Q_PROPERTY(QString endpointsEncryptionSalt MEMBER m_endpointsEncryptionSalt)
    Q_PROPERTY(bool facebookOauthEnabled MEMBER m_facebookOauthEnabled)
    Q_PROPERTY(bool gaUseNickname MEMBER m_gaUseNickname)
    Q_PROPERTY(quint32 geoLocationReportingIntervalSeconds MEMBER m_geoLocationReportingIntervalSeconds)
    Q_PROPERTY(bool googleOauthEnabled MEMBER m_googleOauthEnabled)
    Q_PROPERTY(QString lobbyWsURI MEMBER m_lobbyWsURI)
    Q_PROPERTY(quint32 mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes MEMBER m_mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes)
    Q_PROPERTY(QString phoneNumberLogonPrefix MEMBER m_phoneNumberLogonPrefix)
    Q_PROPERTY(bool postIpResolverRequest MEMBER m_postIpResolverRequest)
    Q_PROPERTY(bool requireDesktopInitialLogin MEMBER m_requireDesktopInitialLogin)
    Q_PROPERTY(bool requireMobileInitialLogin MEMBER m_requireMobileInitialLogin)
    Q_PROPERTY(bool saveHandsHistoryByDefault MEMBER m_saveHandsHistoryByDefault)
    Q_PROPERTY(bool savePlayerChatColorOnServer MEMBER m_savePlayerChatColorOnServer)
    Q_PROPERTY(quint32 serversPingIntervalSecs MEMBER m_serversPingIntervalSecs)
    Q_PROPERTY(bool showBalanceInPreferredCurrency MEMBER m_showBalanceInPreferredCurrency)
    Q_PROPERTY(QList<int> tournamentAllowedMaxPlayers MEMBER m_tournamentAllowedMaxPlayers)
    Q_PROPERTY(bool useChangeCashButtons MEMBER m_useChangeCashButtons)
    Q_PROPERTY(bool useChangeCashButtonsOnTable MEMBER m_useChangeCashButtonsOnTable)
    Q_PROPERTY(bool useClubsParadigm MEMBER m_useClubsParadigm)
    Q_PROPERTY(bool useContextBanners MEMBER m_useContextBanners)
    Q_PROPERTY(bool useCurrencyPrecisionsForNoFundsThreshold MEMBER m_useCurrencyPrecisionsForNoFundsThreshold)
    Q_PROPERTY(bool useGeoLocationCheckForLogin MEMBER m_useGeoLocationCheckForLogin)
    Q_PROPERTY(bool useGeoLocationReporting MEMBER m_useGeoLocationReporting)
    Q_PROPERTY(bool useGeoLocationStartAtLogin MEMBER m_useGeoLocationStartAtLogin)
    Q_PROPERTY(bool useGeoLocationStartAtTableOpen MEMBER m_useGeoLocationStartAtTableOpen)
    Q_PROPERTY(bool useGoogleAnalytics MEMBER m_useGoogleAnalytics)
    Q_PROPERTY(bool useHardcodedAppCaption MEMBER m_useHardcodedAppCaption)
    Q_PROPERTY(bool useLocalPushNotifications MEMBER m_useLocalPushNotifications)
    Q_PROPERTY(bool useParallelAnimations MEMBER m_useParallelAnimations)
    Q_PROPERTY(bool useParallelAnimationsCardToPlayer MEMBER m_useParallelAnimationsCardToPlayer)
    Q_PROPERTY(bool useParallelAnimationsCardToWidow MEMBER m_useParallelAnimationsCardToWidow)
    Q_PROPERTY(bool usePreferredMoneyTypeAsDisplay MEMBER m_usePreferredMoneyTypeAsDisplay)
    Q_PROPERTY(bool useRemotePushNotifications MEMBER m_useRemotePushNotifications)
    Q_PROPERTY(bool useResponsibleGaming MEMBER m_useResponsibleGaming)
    Q_PROPERTY(bool useSeparateBalancesForPlayNow MEMBER m_useSeparateBalancesForPlayNow)
    Q_PROPERTY(bool useSequentialAnimationsPotToPlayer MEMBER m_useSequentialAnimationsPotToPlayer)
    Q_PROPERTY(bool useServersPing MEMBER m_useServersPing)
    Q_PROPERTY(bool useTableFundsToBbConversion MEMBER m_useTableFundsToBbConversion)
    Q_PROPERTY(bool useTableFundsToBbConversionDefaultEnabled MEMBER m_useTableFundsToBbConversionDefaultEnabled)
    Q_PROPERTY(QString webApiClientId MEMBER m_webApiClientId)

public:
    // The single object, created on first use and destroyed at process exit.
    static CPokerConfiguration* instance();

    // Rejects contradicting geo-location switches (ELogicError) and fills an empty skin key
    // from the web API client id.
    void validate();

    quint32 anonymizePlayerNameWithNumOfStartingChars() const { return m_anonymizePlayerNameWithNumOfStartingChars; }
    void setAnonymizePlayerNameWithNumOfStartingChars(quint32 value) { m_anonymizePlayerNameWithNumOfStartingChars = value; }
    bool anonymizeTablesAndTournamentsName() const { return m_anonymizeTablesAndTournamentsName; }
    void setAnonymizeTablesAndTournamentsName(bool value) { m_anonymizeTablesAndTournamentsName = value; }
    const QString& bonusCode() const { return m_bonusCode; }
    void setBonusCode(const QString& value) { m_bonusCode = value; }
    bool checkBonusCodeToHideRealMoney() const { return m_checkBonusCodeToHideRealMoney; }
    void setCheckBonusCodeToHideRealMoney(bool value) { m_checkBonusCodeToHideRealMoney = value; }
    bool checkServerCertificate() const { return m_checkServerCertificate; }
    void setCheckServerCertificate(bool value) { m_checkServerCertificate = value; }
    const QString& clientSkinKey() const { return m_clientSkinKey; }
    void setClientSkinKey(const QString& value) { m_clientSkinKey = value; }
    const QList<int>& clubGameAllowedPlayTimeSeconds() const { return m_clubGameAllowedPlayTimeSeconds; }
    void setClubGameAllowedPlayTimeSeconds(const QList<int>& value) { m_clubGameAllowedPlayTimeSeconds = value; }
    const QList<int>& clubTableAllowedBuyInsInBb() const { return m_clubTableAllowedBuyInsInBb; }
    void setClubTableAllowedBuyInsInBb(const QList<int>& value) { m_clubTableAllowedBuyInsInBb = value; }
    const QList<int>& clubTournamentAllowedBuyIns() const { return m_clubTournamentAllowedBuyIns; }
    void setClubTournamentAllowedBuyIns(const QList<int>& value) { m_clubTournamentAllowedBuyIns = value; }
    const QList<int>& clubTournamentAllowedChips() const { return m_clubTournamentAllowedChips; }
    void setClubTournamentAllowedChips(const QList<int>& value) { m_clubTournamentAllowedChips = value; }
    const QList<int>& clubTournamentAllowedLevelTimeSeconds() const { return m_clubTournamentAllowedLevelTimeSeconds; }
    void setClubTournamentAllowedLevelTimeSeconds(const QList<int>& value) { m_clubTournamentAllowedLevelTimeSeconds = value; }
    const QList<int>& clubTournamentAllowedLevelsBeforeBreak() const { return m_clubTournamentAllowedLevelsBeforeBreak; }
    void setClubTournamentAllowedLevelsBeforeBreak(const QList<int>& value) { m_clubTournamentAllowedLevelsBeforeBreak = value; }
    const QList<int>& clubTournamentAllowedMaxPlayers() const { return m_clubTournamentAllowedMaxPlayers; }
    void setClubTournamentAllowedMaxPlayers(const QList<int>& value) { m_clubTournamentAllowedMaxPlayers = value; }
    bool disableAndroidApkAutoUpdate() const { return m_disableAndroidApkAutoUpdate; }
    void setDisableAndroidApkAutoUpdate(bool value) { m_disableAndroidApkAutoUpdate = value; }
    bool disableLocalHandsHistory() const { return m_disableLocalHandsHistory; }
    void setDisableLocalHandsHistory(bool value) { m_disableLocalHandsHistory = value; }
    bool enableRemotePushNotificationsForAllUsers() const { return m_enableRemotePushNotificationsForAllUsers; }
    void setEnableRemotePushNotificationsForAllUsers(bool value) { m_enableRemotePushNotificationsForAllUsers = value; }
    bool enableSimpleSocket() const { return m_enableSimpleSocket; }
    void setEnableSimpleSocket(bool value) { m_enableSimpleSocket = value; }
    bool enableWebSocketFrameDistiler() const { return m_enableWebSocketFrameDistiler; }
    void setEnableWebSocketFrameDistiler(bool value) { m_enableWebSocketFrameDistiler = value; }
    const QString& endpointsEncryptionHash() const { return m_endpointsEncryptionHash; }
    void setEndpointsEncryptionHash(const QString& value) { m_endpointsEncryptionHash = value; }
    const QString& endpointsEncryptionSalt() const { return m_endpointsEncryptionSalt; }
    void setEndpointsEncryptionSalt(const QString& value) { m_endpointsEncryptionSalt = value; }
    bool facebookOauthEnabled() const { return m_facebookOauthEnabled; }
    void setFacebookOauthEnabled(bool value) { m_facebookOauthEnabled = value; }
    bool gaUseNickname() const { return m_gaUseNickname; }
    void setGaUseNickname(bool value) { m_gaUseNickname = value; }
    quint32 geoLocationReportingIntervalSeconds() const { return m_geoLocationReportingIntervalSeconds; }
    void setGeoLocationReportingIntervalSeconds(quint32 value) { m_geoLocationReportingIntervalSeconds = value; }
    bool googleOauthEnabled() const { return m_googleOauthEnabled; }
    void setGoogleOauthEnabled(bool value) { m_googleOauthEnabled = value; }
    const QString& lobbyWsURI() const { return m_lobbyWsURI; }
    void setLobbyWsURI(const QString& value) { m_lobbyWsURI = value; }
    quint32 mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes() const { return m_mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes; }
    void setMainLobbyCurrencyExchangeRateUpdatePeriodInMinutes(quint32 value) { m_mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes = value; }
    const QString& phoneNumberLogonPrefix() const { return m_phoneNumberLogonPrefix; }
    void setPhoneNumberLogonPrefix(const QString& value) { m_phoneNumberLogonPrefix = value; }
    bool postIpResolverRequest() const { return m_postIpResolverRequest; }
    void setPostIpResolverRequest(bool value) { m_postIpResolverRequest = value; }
    bool requireDesktopInitialLogin() const { return m_requireDesktopInitialLogin; }
    void setRequireDesktopInitialLogin(bool value) { m_requireDesktopInitialLogin = value; }
    bool requireMobileInitialLogin() const { return m_requireMobileInitialLogin; }
    void setRequireMobileInitialLogin(bool value) { m_requireMobileInitialLogin = value; }
    bool saveHandsHistoryByDefault() const { return m_saveHandsHistoryByDefault; }
    void setSaveHandsHistoryByDefault(bool value) { m_saveHandsHistoryByDefault = value; }
    bool savePlayerChatColorOnServer() const { return m_savePlayerChatColorOnServer; }
    void setSavePlayerChatColorOnServer(bool value) { m_savePlayerChatColorOnServer = value; }
    quint32 serversPingIntervalSecs() const { return m_serversPingIntervalSecs; }
    void setServersPingIntervalSecs(quint32 value) { m_serversPingIntervalSecs = value; }
    bool showBalanceInPreferredCurrency() const { return m_showBalanceInPreferredCurrency; }
    void setShowBalanceInPreferredCurrency(bool value) { m_showBalanceInPreferredCurrency = value; }
    const QList<int>& tournamentAllowedMaxPlayers() const { return m_tournamentAllowedMaxPlayers; }
    void setTournamentAllowedMaxPlayers(const QList<int>& value) { m_tournamentAllowedMaxPlayers = value; }
    bool useChangeCashButtons() const { return m_useChangeCashButtons; }
    void setUseChangeCashButtons(bool value) { m_useChangeCashButtons = value; }
    bool useChangeCashButtonsOnTable() const { return m_useChangeCashButtonsOnTable; }
    void setUseChangeCashButtonsOnTable(bool value) { m_useChangeCashButtonsOnTable = value; }
    bool useClubsParadigm() const { return m_useClubsParadigm; }
    void setUseClubsParadigm(bool value) { m_useClubsParadigm = value; }
    bool useContextBanners() const { return m_useContextBanners; }
    void setUseContextBanners(bool value) { m_useContextBanners = value; }
    bool useCurrencyPrecisionsForNoFundsThreshold() const { return m_useCurrencyPrecisionsForNoFundsThreshold; }
    void setUseCurrencyPrecisionsForNoFundsThreshold(bool value) { m_useCurrencyPrecisionsForNoFundsThreshold = value; }
    bool useGeoLocationCheckForLogin() const { return m_useGeoLocationCheckForLogin; }
    void setUseGeoLocationCheckForLogin(bool value) { m_useGeoLocationCheckForLogin = value; }
    bool useGeoLocationReporting() const { return m_useGeoLocationReporting; }
    void setUseGeoLocationReporting(bool value) { m_useGeoLocationReporting = value; }
    bool useGeoLocationStartAtLogin() const { return m_useGeoLocationStartAtLogin; }
    void setUseGeoLocationStartAtLogin(bool value) { m_useGeoLocationStartAtLogin = value; }
    bool useGeoLocationStartAtTableOpen() const { return m_useGeoLocationStartAtTableOpen; }
    void setUseGeoLocationStartAtTableOpen(bool value) { m_useGeoLocationStartAtTableOpen = value; }
    bool useGoogleAnalytics() const { return m_useGoogleAnalytics; }
    void setUseGoogleAnalytics(bool value) { m_useGoogleAnalytics = value; }
    bool useHardcodedAppCaption() const { return m_useHardcodedAppCaption; }
    void setUseHardcodedAppCaption(bool value) { m_useHardcodedAppCaption = value; }
    bool useLocalPushNotifications() const { return m_useLocalPushNotifications; }
    void setUseLocalPushNotifications(bool value) { m_useLocalPushNotifications = value; }
    bool useParallelAnimations() const { return m_useParallelAnimations; }
    void setUseParallelAnimations(bool value) { m_useParallelAnimations = value; }
    bool useParallelAnimationsCardToPlayer() const { return m_useParallelAnimationsCardToPlayer; }
    void setUseParallelAnimationsCardToPlayer(bool value) { m_useParallelAnimationsCardToPlayer = value; }
    bool useParallelAnimationsCardToWidow() const { return m_useParallelAnimationsCardToWidow; }
    void setUseParallelAnimationsCardToWidow(bool value) { m_useParallelAnimationsCardToWidow = value; }
    bool usePreferredMoneyTypeAsDisplay() const { return m_usePreferredMoneyTypeAsDisplay; }
    void setUsePreferredMoneyTypeAsDisplay(bool value) { m_usePreferredMoneyTypeAsDisplay = value; }
    bool useRemotePushNotifications() const { return m_useRemotePushNotifications; }
    void setUseRemotePushNotifications(bool value) { m_useRemotePushNotifications = value; }
    bool useResponsibleGaming() const { return m_useResponsibleGaming; }
    void setUseResponsibleGaming(bool value) { m_useResponsibleGaming = value; }
    bool useSeparateBalancesForPlayNow() const { return m_useSeparateBalancesForPlayNow; }
    void setUseSeparateBalancesForPlayNow(bool value) { m_useSeparateBalancesForPlayNow = value; }
    bool useSequentialAnimationsPotToPlayer() const { return m_useSequentialAnimationsPotToPlayer; }
    void setUseSequentialAnimationsPotToPlayer(bool value) { m_useSequentialAnimationsPotToPlayer = value; }
    bool useServersPing() const { return m_useServersPing; }
    void setUseServersPing(bool value) { m_useServersPing = value; }
    bool useTableFundsToBbConversion() const { return m_useTableFundsToBbConversion; }
    void setUseTableFundsToBbConversion(bool value) { m_useTableFundsToBbConversion = value; }
    bool useTableFundsToBbConversionDefaultEnabled() const { return m_useTableFundsToBbConversionDefaultEnabled; }
    void setUseTableFundsToBbConversionDefaultEnabled(bool value) { m_useTableFundsToBbConversionDefaultEnabled = value; }
    const QString& webApiClientId() const { return m_webApiClientId; }
    void setWebApiClientId(const QString& value) { m_webApiClientId = value; }

private:
    CPokerConfiguration();
    ~CPokerConfiguration() override;

    quint32 m_anonymizePlayerNameWithNumOfStartingChars = 0;
    bool m_anonymizeTablesAndTournamentsName = false;
    QString m_bonusCode;
    bool m_checkBonusCodeToHideRealMoney = false;
    bool m_checkServerCertificate = false;
    QString m_clientSkinKey;
    QList<int> m_clubGameAllowedPlayTimeSeconds;
    QList<int> m_clubTableAllowedBuyInsInBb;
    QList<int> m_clubTournamentAllowedBuyIns;
    QList<int> m_clubTournamentAllowedChips;
    QList<int> m_clubTournamentAllowedLevelTimeSeconds;
    QList<int> m_clubTournamentAllowedLevelsBeforeBreak;
    QList<int> m_clubTournamentAllowedMaxPlayers;
    bool m_disableAndroidApkAutoUpdate = false;
    bool m_disableLocalHandsHistory = false;
    bool m_enableRemotePushNotificationsForAllUsers = false;
    bool m_enableSimpleSocket = false;
    bool m_enableWebSocketFrameDistiler = false;
    QString m_endpointsEncryptionHash;
    QString m_endpointsEncryptionSalt;
    bool m_facebookOauthEnabled = false;
    bool m_gaUseNickname = false;
    quint32 m_geoLocationReportingIntervalSeconds = 0;
    bool m_googleOauthEnabled = false;
    QString m_lobbyWsURI;
    quint32 m_mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes = 0;
    QString m_phoneNumberLogonPrefix;
    bool m_postIpResolverRequest = false;
    bool m_requireDesktopInitialLogin = false;
    bool m_requireMobileInitialLogin = false;
    bool m_saveHandsHistoryByDefault = false;
    bool m_savePlayerChatColorOnServer = false;
    quint32 m_serversPingIntervalSecs = 0;
    bool m_showBalanceInPreferredCurrency = false;
    QList<int> m_tournamentAllowedMaxPlayers;
    bool m_useChangeCashButtons = false;
    bool m_useChangeCashButtonsOnTable = false;
    bool m_useClubsParadigm = false;
    bool m_useContextBanners = false;
    bool m_useCurrencyPrecisionsForNoFundsThreshold = false;
    bool m_useGeoLocationCheckForLogin = false;
    bool m_useGeoLocationReporting = false;
    bool m_useGeoLocationStartAtLogin = false;
    bool m_useGeoLocationStartAtTableOpen = false;
    bool m_useGoogleAnalytics = false;
    bool m_useHardcodedAppCaption = false;
    bool m_useLocalPushNotifications = false;
    bool m_useParallelAnimations = false;
    bool m_useParallelAnimationsCardToPlayer = false;
    bool m_useParallelAnimationsCardToWidow = false;
    bool m_usePreferredMoneyTypeAsDisplay = false;
    bool m_useRemotePushNotifications = false;
    bool m_useResponsibleGaming = false;
    bool m_useSeparateBalancesForPlayNow = false;
    bool m_useSequentialAnimationsPotToPlayer = false;
    bool m_useServersPing = false;
    bool m_useTableFundsToBbConversion = false;
    bool m_useTableFundsToBbConversionDefaultEnabled = false;
    QString m_webApiClientId;

};

}  // namespace Poker::common
