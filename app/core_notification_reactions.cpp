#include <atomic>
#include <cstdlib>
#include <exception>
#include <string>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include "app/address_resolver_events.h"
#include "app/core_app_manager.h"
#include "app/reply_fields.h"
#include "app/session_auth_store.h"
#include "app/settings_files.h"
#include "app/ui_idiom.h"
#include "base/date_time.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/currency_info.h"
#include "services/avatar_cache_folder.h"
#include "services/avatar_downloader.h"
#include "services/club_purchasing_service.h"
#include "services/geo_location_processor.h"
#include "services/google_analytics.h"
#include "services/network_client.h"
#include "services/settings.h"
#include "services/stored_credentials.h"
#include "services/string_cipher.h"
#include "app/version_texts.h"

namespace Poker::cc
{

using Poker::cdm::CNotification;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// Message types the reactions look at.
constexpr std::uint32_t kNotificationReactionsResult = 1;
constexpr std::uint32_t kConfigureClient = 7;
constexpr std::uint32_t kNotifyFromServer = 32;
constexpr std::uint32_t kRegister = 36;
constexpr std::uint32_t kChangePassword = 39;
constexpr std::uint32_t kChangeMailingAddress = 40;
constexpr std::uint32_t kChangeEMail = 41;
constexpr std::uint32_t kRegisterInTournament = 45;
constexpr std::uint32_t kUnregisterInTournament = 46;
constexpr std::uint32_t kServerDown = 89;
constexpr std::uint32_t kSpinTournamentExtendedInfo = 384;
constexpr std::uint32_t kNotificationReactionsCustomOptionsQuery = 385;
constexpr std::uint32_t kNotificationReactionsGetFullPlayerOptionsList = 387;
constexpr std::uint32_t kClientChangePlayerLimits = 412;
constexpr std::uint32_t kGetPlayerLimits = 413;
constexpr std::uint32_t kPlayerLimits = 414;
constexpr std::uint32_t kTfaLoginDetails = 484;

constexpr const char* kNotificationReactionsLobbyTag = "lobby";
constexpr const char* kFakeTag = "fake";
constexpr const char* kServerCaption = "common-string.server";
constexpr std::uint32_t kNoTableLimit = 2147483647u;
// The last moment the dates of the limits can name.
constexpr const char* kLatestDate = "2038-01-19 03:14:07";

std::atomic<bool> g_certificateViolationShown{false};

void notificationReactionsLogAt(std::int32_t level, const std::string& text)
{
    logging::CLogger& logger = managerLogger();
    if (logger.level() <= level)
        logger.log(static_cast<std::uint32_t>(level), text.c_str());
}

CStringUtf8 text(const char* key)
{
    return CStringBundle::getGlobalText(CStringUtf8(key));
}

// The "#AARRGGBB" text of a colour kept with its bytes red, green, blue, alpha from the low end.
CStringUtf8 backlightText(std::uint32_t color)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "#%02X%02X%02X%02X", (color >> 24) & 0xFFu, color & 0xFFu,
                  (color >> 8) & 0xFFu, (color >> 16) & 0xFFu);
    return CStringUtf8(buffer);
}

// A whole decimal number of the settings, or false.
bool parseDecimal(const QString& text, qlonglong& out)
{
    bool ok = false;
    out = text.trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

bool CCoreAppManager::certificateViolationShown()
{
    return g_certificateViolationShown.load();
}

void CCoreAppManager::resetCertificateViolationShown()
{
    g_certificateViolationShown.store(false);
}

void CCoreAppManager::releaseReactionState() noexcept
{
    m_reactionContext.reset();
    m_exchangeRateTimer.reset();
    m_analytics.reset();
    releaseModelServices();
    m_avatarCache.reset();
}

void CCoreAppManager::handleNotification(const CNotification& notification)
{
    switch (notification.type())
    {
    case Poker::cdm::NTDisconnected:
        onDisconnected(notification);
        break;
    case Poker::cdm::NTClientConfigured:
        onClientConfigured(notification);
        break;
    case Poker::cdm::NTMessageReceived:
        onServerMessage(notification);
        break;
    case Poker::cdm::NTRequestReply:
        onRequestReply(notification);
        break;
    case Poker::cdm::NTPlayerChanged:
        onPlayerChanged(notification);
        break;
    case Poker::cdm::NTPlayerDetails:
        onPlayerDetails(notification);
        break;
    case Poker::cdm::NTServerError:
        onNewVersionRequired(notification);
        break;
    case Poker::cdm::NTCertificateViolation:
        onCertificateViolation(notification);
        break;
    case Poker::cdm::NTAddressResolver:
        onAddressResolve(notification);
        break;
    default:
        // The player's turn and avatar failures belong to the windows and the application object.
        break;
    }
}

void CCoreAppManager::reportAnalyticsException(const CStringUtf8& description, bool fatal)
{
    if (!Poker::common::CPokerConfiguration::instance()->useGoogleAnalytics() || !m_analytics ||
        m_analyticsUserId.empty())
        return;
    m_analytics->reportException(m_analyticsUserId, description, fatal);
}

void CCoreAppManager::onDisconnected(const CNotification& notification)
{
    if (!Poker::common::CPokerConfiguration::instance()->useGoogleAnalytics() ||
        notification.intValue(CStringUtf8("firstDisconnect")) == 0)
        return;
    if (notification.tag() == CStringUtf8(kNotificationReactionsLobbyTag))
        reportAnalyticsException(CStringUtf8("Lobby server disconnected"), false);
    else if (notification.intValue(CStringUtf8("referenceCount")) >= 1)
        reportAnalyticsException(CStringUtf8("Game server disconnected"), false);
}

CStringUtf8 CCoreAppManager::buildUpdateAddressList() const
{
    CStringUtf8 list;
    if (!dataModel())
        return list;
    const CMiniConfig& config = dataModel()->miniConfig();
    for (const CMiniConfig::CUrlPair& entry : config.endpoints(CStringUtf8("UpdateURL")))
    {
        list += entry.first;
        list.append("\n");
        list += entry.second;
        list.append("|");
    }
    if (!list.empty())
        return list;
    // The group's endpoints carry their option path as the second text.
    for (const Poker::CHttpEndpoint& endpoint : config.endpointType(CStringUtf8("update")).endpoints)
    {
        list += CMiniConfig::expandEndpointUrl(endpoint.value, CStringUtf8());
        list.append("\n");
        list += CMiniConfig::expandEndpointUrl(endpoint.value, endpoint.ping);
        list.append("|");
    }
    return list;
}

void CCoreAppManager::onClientConfigured(const CNotification&)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    loadGameOptions();
    if (config->useGoogleAnalytics() && !m_analytics && dataModel())
        m_analytics = std::make_unique<CGoogleAnalytics>(
            getNetworkClient(), CGoogleAnalytics::trackingIdOf(dataModel()->miniConfig()), getVersionText());

    if (dataModel())
    {
        std::uint32_t limit = kNoTableLimit;
        try
        {
            limit = dataModel()->miniConfig().customOptionUInt(CStringUtf8("MaxTableDialogsNumber"), kNoTableLimit);
        }
        catch (const std::exception& error)
        {
            notificationReactionsLogAt(logging::kLevelWarn, std::string("MaxTableDialogsNumber is no number; no limit is set: ") +
                                           error.what());
        }
        setMaxTableDialogs(limit > kNoTableLimit ? static_cast<std::int32_t>(kNoTableLimit)
                                                 : static_cast<std::int32_t>(limit));
    }

    // The loader picks its update addresses from here. Enciphering hides them from a casual
    // look only: the loader verifies what it downloads.
    const CStringUtf8 addresses = buildUpdateAddressList();
    CSettings settings;
    if (addresses.empty())
    {
        settings.remove(CStringUtf8(kInfoDataKey));
    }
    else
    {
        CStringCipher cipher;
        const QByteArray hash = config->endpointsEncryptionHash().toUtf8();
        const QByteArray salt = config->endpointsEncryptionSalt().toUtf8();
        std::size_t length = 0;
        std::unique_ptr<unsigned char[]> sealed;
        if (cipher.init(hash.constData(), salt.constData()))
            sealed = cipher.encrypt(addresses.c_str(), length);
        if (sealed && length > 0)
            settings.setBytes(CStringUtf8(kInfoDataKey), sealed.get(), static_cast<int>(length));
        else
            notificationReactionsLogAt(logging::kLevelWarn, "The update addresses could not be enciphered; InfoData is kept as it was");
    }
    if (config->useGeoLocationReporting() && !config->useGeoLocationStartAtLogin() &&
        !config->useGeoLocationStartAtTableOpen())
        startGeoLocationIfIdle();
    if (config->useContextBanners())
        requestBannerPlaces();
}

void CCoreAppManager::onServerMessage(const CNotification& notification)
{
    const Poker::CMessage* message = notification.message();
    if (message == nullptr)
        return;
    switch (message->type())
    {
    case kConfigureClient:
    {
        if (!dataModel())
            return;
        // The model keeps the client's clock minus the server's; the user is shown the server's
        // lead, negative when the client runs ahead.
        const std::int64_t difference = -dataModel()->miniConfig().serverClockOffset();
        if (std::llabs(difference) > kMaxClockDifferenceSeconds)
        {
            CStringUtf8 warning = CStringBundle::globalTextWithArg(CStringUtf8("error-message.wrong-system-time"),
                                                                   std::to_string(difference).c_str());
            showWarningMessage(warning, text(kServerCaption), MessageBoxCallback(), true);
        }
        break;
    }
    case kNotifyFromServer:
    {
        const CStringUtf8 notice = textField(*message, "message");
        if (notice.empty())
            return;
        if (intField(*message, "resultCode") == kConfirmedNotice)
        {
            if (!m_reactionContext)
                m_reactionContext = std::make_unique<QObject>();
            QTimer::singleShot(kNoticeDelay, m_reactionContext.get(), [this, notice] {
                zad::base::callGuarded("CCoreAppManager::showServerNotice", [&] {
                    showInformationMessage(notice, text(kServerCaption), MessageBoxCallback(), false);
                });
            });
        }
        else
        {
            showInformationMessage(notice, text(kServerCaption), MessageBoxCallback(), false);
        }
        break;
    }
    case kServerDown:
        if (notification.tag() == CStringUtf8(kNotificationReactionsLobbyTag))
            showWarningMessage(text("info-message.lobby-server.stopped"), text(kServerCaption), MessageBoxCallback(),
                               true);
        else
            showWarningMessage(text("info-message.game-server.stopped"), text("common-string.gameserver"),
                               MessageBoxCallback(), true);
        break;
    case kSpinTournamentExtendedInfo:
    {
        std::vector<std::int64_t> pools;
        readFundsList(*message, "allPossiblePrizePools", pools);
        m_spinPrizePools[static_cast<std::uint32_t>(intField(*message, "tournamentId"))] = std::move(pools);
        break;
    }
    case kTfaLoginDetails:
    {
        m_tfaType = static_cast<std::int32_t>(intField(*message, "tfaType"));
        if (m_tfaType == 'E')
            m_tfaInfoText = CStringBundle::globalTextWithArg(CStringUtf8("info-message.tfa.email-sent"),
                                                             textField(*message, "email").c_str());
        else if (m_tfaType == 'S')
            m_tfaInfoText = CStringBundle::globalTextWithArg(CStringUtf8("info-message.tfa.sms-sent"),
                                                             textField(*message, "phone").c_str());
        else if (m_tfaType == 'G')
            m_tfaInfoText = text("info-message.tfa.gauth-sent");
        else
            m_tfaInfoText = CStringUtf8();
        break;
    }
    default:
        break;
    }
}

void CCoreAppManager::onRequestReply(const CNotification& notification)
{
    const Poker::CMessage* request = notification.request();
    const bool own = notification.requester() == static_cast<IQueuedNotificationSink*>(this);
    if (request != nullptr &&
        (request->type() == kNotificationReactionsCustomOptionsQuery || request->type() == kNotificationReactionsGetFullPlayerOptionsList))
    {
        if (own)
            onPlayerOptionsReply(notification);
        return;
    }
    if (request != nullptr && request->type() == kGetPlayerLimits)
    {
        const Poker::CMessage* reply = notification.message();
        if (!own || !Poker::common::CPokerConfiguration::instance()->useResponsibleGaming() || reply == nullptr ||
            reply->type() != kPlayerLimits)
            return;
        using LimitsHolder = Poker::CSelfHolder<Poker::CPlayerLimitsInfo>;
        if (const auto* limits = dynamic_cast<const LimitsHolder*>(findField(*reply, "playerLimits")))
            updatePlayerLimits(static_cast<std::int32_t>(intField(*reply, "moneyType")), limits->value());
        return;
    }
    onRequestSucceeded(notification);
}

void CCoreAppManager::updatePlayerLimits(std::int32_t moneyType, const Poker::CPlayerLimitsInfo& limits)
{
    Poker::CPlayerLimitsInfo& stored = m_playerLimits[moneyType];
    stored = limits;
}

void CCoreAppManager::onRequestSucceeded(const CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    const Poker::CMessage* request = notification.request();
    if (reply == nullptr || request == nullptr || reply->type() != kNotificationReactionsResult || intField(*reply, "resultCode", -1) != 0)
        return;
    switch (request->type())
    {
    case kChangeEMail:
        showInformationMessage(text("info-message.email-address-changed"), text(kServerCaption),
                               MessageBoxCallback(), true);
        break;
    case kRegister:
        m_registrationPending = true;
        break;
    case kChangePassword:
    {
        CStoredCredentials credentials;
        credentials.load();
        if (credentials.m_savePassword && !credentials.m_password.empty())
        {
            credentials.m_password = textField(*request, "newPassword");
            credentials.save();
        }
        showInformationMessage(text("info-message.pwd-changed"), text(kServerCaption), MessageBoxCallback(), true);
        break;
    }
    case kChangeMailingAddress:
        showInformationMessage(text("info-message.mailing-address-changed"), text(kServerCaption),
                               MessageBoxCallback(), true);
        break;
    case kRegisterInTournament:
    case kUnregisterInTournament:
        requestTournamentLobbyInfo(static_cast<std::uint32_t>(intField(*request, "tournamentId")),
                                   static_cast<IQueuedNotificationSink*>(this));
        break;
    case kClientChangePlayerLimits:
        applyPlayerLimitChange(*request);
        break;
    default:
        break;
    }
}

void CCoreAppManager::applyPlayerLimitChange(const Poker::CMessage& change)
{
    if (!Poker::common::CPokerConfiguration::instance()->useResponsibleGaming())
        return;
    const bool active = intField(change, "active") != 0;
    const std::int32_t moneyType = static_cast<std::int32_t>(intField(change, "moneyType"));
    const std::int64_t value = active ? intField(change, "value") : 0;
    auto found = m_playerLimits.find(moneyType);
    if (found == m_playerLimits.end())
    {
        Poker::CPlayerLimitsInfo fresh;
        fresh.m_moneyType = moneyType;
        found = m_playerLimits.emplace(moneyType, fresh).first;
    }
    Poker::CPlayerLimitsInfo& limits = found->second;
    switch (intField(change, "operation"))
    {
    case 1:
        limits.m_selfExcludeActive = active;
        if (active)
        {
            // Hours beyond what a date can hold end the exclusion at the latest date instead of
            // wrapping into the past or leaving it without end.
            constexpr std::int64_t kMaxSeconds = 2147483647;
            const std::int32_t bounded = value <= 0 ? 0
                                         : value > kMaxSeconds / 3600 ? static_cast<std::int32_t>(kMaxSeconds)
                                                                      : static_cast<std::int32_t>(value * 3600);
            limits.m_selfExcludeStartDate = zad::base::utcNowAsString();
            limits.m_selfExcludeEndDate = zad::base::addSeconds(limits.m_selfExcludeStartDate, bounded);
            if (limits.m_selfExcludeEndDate == zad::base::zeroDateTime())
                limits.m_selfExcludeEndDate = CStringUtf8(kLatestDate);
        }
        else
        {
            limits.m_selfExcludeStartDate = zad::base::zeroDateTime();
            limits.m_selfExcludeEndDate = zad::base::zeroDateTime();
        }
        break;
    case 3:
        limits.m_lowBetLimitFLActive = active;
        limits.m_lowBetLimitNLPLActive = active;
        limits.m_lowBetLimitFLAmount = value;
        limits.m_lowBetLimitNLPLAmount = value;
        break;
    case 4:
        limits.m_mttBuyinLimitActive = active;
        limits.m_mttBuyinLimitAmount = value;
        break;
    case 5:
        limits.m_sngBuyinLimitActive = active;
        limits.m_sngBuyinLimitAmount = value;
        break;
    case 6:
        limits.m_weeklyDepositLimitActive = active;
        limits.m_weeklyDepositLimitAmount = value;
        break;
    default:
        break;
    }
}

Poker::CPlayerLimitsInfo CCoreAppManager::getPlayerLimits(std::int32_t moneyType) const
{
    const auto found = m_playerLimits.find(moneyType);
    if (found != m_playerLimits.end())
        return found->second;
    Poker::CPlayerLimitsInfo fresh;
    fresh.m_moneyType = moneyType;
    return fresh;
}

void CCoreAppManager::sendPlayerOption(const CStringUtf8& name, const CStringUtf8& value)
{
    if (dataModel())
        dataModel()->requestSetPlayerOption(name, value, static_cast<IQueuedNotificationSink*>(this));
}

void CCoreAppManager::onPlayerChanged(const CNotification& notification)
{
    if (notification.tag() == CStringUtf8(kFakeTag) || !dataModel())
        return;
    Poker::cdm::CClientDataModel& model = *dataModel();
    if (!model.loginState().isLoggedIn())
    {
        m_playerDetailsSeen = false;
        m_pendingPlayerTablesRequestId = 0;
        storeConsiderReRegisterInSpin(true);
        storeDailyResetStatistics(false);
        m_playerCustomSubRate = -1;
        m_showLoginMessage = true;
        m_registrationPending = false;
        return;
    }
    void* self = static_cast<IQueuedNotificationSink*>(this);
    const std::uint32_t playerId = model.currentPlayerId();

    // The session's text is kept owner-only in the data folder, never in the plain settings.
    if (!CSessionAuthStore(appDataPath()).save(dataModelLink().sessionAuth(model)))
        notificationReactionsLogAt(logging::kLevelWarn, "The session's text could not be kept for the next start");
    model.requestLobbyState(self);
    uploadPlayerNotes();
    loadPlayerSpecificOptions();

    CSettings settings;
    const std::string idText = std::to_string(playerId);
    const CStringUtf8 subRateKey((std::string("PlayerSubRate_") + idText).c_str());
    if (settings.contains(subRateKey))
    {
        qlonglong rate = 0;
        const bool isNumber = parseDecimal(settings.getValue(subRateKey).toString(), rate);
        if (isNumber && rate >= -2147483648LL && rate <= 2147483647LL && rate != m_playerCustomSubRate)
        {
            m_playerCustomSubRate = static_cast<std::int32_t>(rate);
            sendPlayerOption(CStringUtf8("PlayerCustomSubRate"), CStringUtf8(std::to_string(rate).c_str()));
        }
        else if (!isNumber)
        {
            notificationReactionsLogAt(logging::kLevelWarn, std::string("Ignoring a kept sub rate that is no number: ") + subRateKey.c_str());
        }
    }

    const CStringUtf8 backlightKey((std::string("PlayerSpecificOptions/") + idText + "/AvatarsBacklight").c_str());
    if (settings.contains(backlightKey))
    {
        const QStringList items = settings.getValue(backlightKey).toString().split(QLatin1Char(';'));
        for (const QString& item : items)
        {
            const QStringList parts = item.split(QLatin1Char(','));
            if (parts.size() != 2)
                continue;
            qlonglong id = 0;
            qlonglong color = 0;
            // Junk, negative ids and colours beyond 32 bits are skipped one by one.
            if (!parseDecimal(parts[0], id) || !parseDecimal(parts[1], color) || id < 0 || id > 0xFFFFFFFFLL ||
                color < -2147483648LL || color > 0xFFFFFFFFLL)
            {
                notificationReactionsLogAt(logging::kLevelWarn, "Ignoring a kept avatar backlight that is no id and colour");
                continue;
            }
            sendPlayerOption(CStringUtf8((std::string("player_avatar_backlight_") + std::to_string(id)).c_str()),
                             backlightText(static_cast<std::uint32_t>(color)));
        }
    }

    model.requestFullPlayerOptionsList(self);
    model.requestBalance(self);
    m_pendingPlayerTablesRequestId = model.requestPlayerTablesByPlayerId(playerId, self);
    model.requestPlayerTournaments(playerId, self);
    startExchangeRateTimer();

    if (CClubPurchasingService* purchasing = getClubPurchasingService())
    {
        purchasing->requestProducts(nullptr, 5, 0, 0, true, false);
        if (Poker::common::CPokerConfiguration::instance()->useClubsParadigm())
            purchasing->requestProducts(nullptr, 6, 0, 0, true, false);
    }

    // The location: checked for the login (this manager then hears the running detection too),
    // or started at login.
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    if (config->useGeoLocationCheckForLogin() || config->useGeoLocationStartAtLogin())
        startGeoLocationIfIdle();
}

void CCoreAppManager::onPlayerDetails(const CNotification&)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    Poker::cdm::CClientDataModel* model = dataModel();
    const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
    if (config->useGoogleAnalytics() && !m_playerDetailsSeen && model != nullptr)
    {
        m_analyticsUserId = config->gaUseNickname()
                                ? model->chooseDisplayName(model->playerState().getAccountInfo().nickName,
                                                           model->playerState().getAccountInfo().displayName)
                                : CStringUtf8(std::to_string(model->currentPlayerId()).c_str());
        if (m_analytics && loggedIn)
        {
            if (m_registrationPending)
                m_analytics->reportSignup(m_analyticsUserId);
            m_analytics->reportLogin(m_analyticsUserId);
            if (m_crashReportPending)
            {
                m_analytics->reportException(m_analyticsUserId, CStringUtf8("Crash detected"), true);
                m_crashReportPending = false;
            }
        }
    }
    if (loggedIn)
    {
        const std::uint32_t currencyId = model->getPlayerCurrencyId();
        if (config->usePreferredMoneyTypeAsDisplay() && currencyId != 0 &&
            (m_registrationPending || !m_playerDetailsSeen))
        {
            const Poker::CCurrencyInfo currency = model->currencies().currencyById(currencyId);
            if (currency.hasFlag(Poker::CCurrencyInfo::kActive))
                setDisplayMoneyType(currency.mt());
        }
        if (config->useResponsibleGaming() && !m_playerDetailsSeen)
        {
            std::vector<std::int32_t> moneyTypes;
            model->currencies().forEachCurrency([&moneyTypes](const Poker::CCurrencyInfo& currency) {
                using Info = Poker::CCurrencyInfo;
                const bool allows = currency.hasFlag(Info::kAllowTableCreation) ||
                                    currency.hasFlag(Info::kAllowTournamentCreation) ||
                                    currency.hasFlag(Info::kAllowDeposit);
                if (currency.hasFlag(Info::kActive) && currency.hasFlag(Info::kRealMoney) && allows)
                    moneyTypes.push_back(currency.mt());
            });
            for (const std::int32_t moneyType : moneyTypes)
                model->requestPlayerLimits(moneyType, static_cast<IQueuedNotificationSink*>(this));
        }
    }
    m_playerDetailsSeen = true;
}

void CCoreAppManager::onNewVersionRequired(const CNotification& notification)
{
    CStringUtf8 question = notification.tag();
    question.append("\n");
    question += CStringBundle::globalTextWithArg(CStringUtf8("common-string.ask-install-new-version"),
                                                 kApplicationName);
    showQuestionMessage(question, CStringUtf8(kApplicationName),
                        [this](bool yes) {
                            if (yes)
                                openProductWebSite();
                            quitApplication();
                        },
                        true);
}

void CCoreAppManager::onCertificateViolation(const CNotification&)
{
    if (g_certificateViolationShown.exchange(true))
        return;
    showErrorMessage(text("common-string.connection-state.disconnected-on-bad-sert"), CStringUtf8(kApplicationName),
                     [this](bool) { quitApplication(); }, true);
}

void CCoreAppManager::onAddressResolve(const CNotification& notification)
{
    if (!dataModel())
        return;
    const CStringUtf8 url = dataModel()->miniConfig().httpEndpointUrl(CStringUtf8(kAddressResolverEndpoint));
    if (url.empty())
        return;
    // The session's token goes with the report: never over a plain connection.
    const QUrl parsed(QString::fromUtf8(url.c_str()));
    if (parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
    {
        notificationReactionsLogAt(logging::kLevelError, std::string("The address resolver is no https address; nothing is sent to ") +
                                        url.c_str());
        return;
    }
    if (!m_addressResolverEvents)
        m_addressResolverEvents = std::make_unique<CAddressResolverEvents>();
    auto* request = new CNetworkRequest(CNetworkRequest::kPost, url);
    request->addFormData(CStringUtf8("auth"), notification.tag());
    request->addFormData(CStringUtf8("channel"), CStringUtf8("clients"));
    request->addFormData(CStringUtf8("server"), CStringUtf8(notification.intParam() != 0 ? "LS" : "GS"));
    getNetworkClient()->executeRequest(request, m_addressResolverEvents.get(), true);
}

void CAddressResolverEvents::requestDidFinish(CNetworkClient*, CNetworkRequest* request, bool ok,
                                              const CStringUtf8&)
{
    ++finished;
    if (!ok)
    {
        ++failed;
        notificationReactionsLogAt(logging::kLevelWarn, std::string("The address resolver report failed: ") +
                                       (request != nullptr ? request->url.c_str() : ""));
    }
}

void CCoreAppManager::showInformationMessage(const CStringUtf8& message, const CStringUtf8& caption,
                                             MessageBoxCallback, bool)
{
    notificationReactionsLogAt(logging::kLevelInfo, std::string("Information for the user: ") + caption.c_str() + ": " + message.c_str());
}

void CCoreAppManager::showWarningMessage(const CStringUtf8& message, const CStringUtf8& caption, MessageBoxCallback,
                                         bool)
{
    notificationReactionsLogAt(logging::kLevelWarn, std::string("Warning for the user: ") + caption.c_str() + ": " + message.c_str());
}

void CCoreAppManager::showErrorMessage(const CStringUtf8& message, const CStringUtf8& caption, MessageBoxCallback,
                                       bool)
{
    notificationReactionsLogAt(logging::kLevelError, std::string("Error for the user: ") + caption.c_str() + ": " + message.c_str());
}

void CCoreAppManager::showQuestionMessage(const CStringUtf8& message, const CStringUtf8& caption, MessageBoxCallback,
                                          bool, const CStringUtf8&, const CStringUtf8&)
{
    notificationReactionsLogAt(logging::kLevelInfo, std::string("Question for the user: ") + caption.c_str() + ": " + message.c_str());
}

void CCoreAppManager::quitApplication()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::quit();
}

void CCoreAppManager::openProductWebSite()
{
    openUrl(m_productWebSite);
}

}  // namespace Poker::cc
