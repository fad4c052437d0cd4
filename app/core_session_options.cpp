/*
 * Passes a player's session options to the session duration manager and refreshes the currency
 * exchange rates periodically. applySessionOptions() reads the values with secondsOf() and
 * dateTimeOf(), hands on those that are usable, settles the session's starting time and only then
 * starts the manager. startExchangeRateTimer() sets a base time and a ticking timer, and
 * onExchangeRateTimer() sends requests once the configured period has passed since that time.
 * Numbers out of range and dates that do not parse are skipped without an error.
 */
#include <exception>
#include <limits>
#include <string>

#include <QObject>
#include <QString>
#include <QTimer>

#include "app/core_app_manager.h"
#include "app/settings_files.h"
#include "base/date_time.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/player_option_info.h"
#include "services/session_duration_manager.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// A whole number of seconds from an option: false for a number beyond 32 bits (ignored); a
// text that is no number counts as 0.
bool secondsOf(const CStringUtf8& value, std::int32_t& seconds)
{
    const QString text = QString::fromUtf8(value.c_str(), static_cast<int>(value.size())).trimmed();
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok)
    {
        // Digits beyond 64 bits are as out of range as those beyond 32.
        bool digits = !text.isEmpty();
        // A failed conversion has two causes, told apart here. A minus sign followed by digits
        // only is a number too long for 64 bits and is refused, while "12a" or an empty text
        // yields 0 and success.
        for (int i = (text.startsWith(QLatin1Char('-')) ? 1 : 0); i < text.size() && digits; ++i)
            digits = text[i].isDigit();
        if (digits)
            return false;
        seconds = 0;
        return true;
    }
    // Reading 64 bits first lets the range be checked before narrowing: 3000000000 is refused
    // instead of turning into a negative number of seconds.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return false;
    seconds = static_cast<std::int32_t>(number);
    return true;
}

// A trimmed date-time text that parses, or false.
bool dateTimeOf(const CStringUtf8& value, CStringUtf8& out)
{
    const QByteArray text =
        QString::fromUtf8(value.c_str(), static_cast<int>(value.size())).trimmed().toUtf8();
    if (text.isEmpty())
        return false;
    const CStringUtf8 trimmed(text.constData());
    try
    {
        // The parsed value is not needed; the call only shows, by throwing or not, whether the
        // text is a date-time. The output is written after it, so a failure leaves the caller's
        // text unchanged.
        zad::base::parseDateTime(trimmed);
    }
    catch (const std::exception&)
    {
        return false;
    }
    out = trimmed;
    return true;
}

}  // namespace

void CCoreAppManager::applySessionOptions(const std::vector<Poker::CPlayerOptionInfo>& options,
                                          CSessionDurationManager* sessions)
{
    // With responsible gaming switched off the session manager is not even started from here.
    if (!Poker::common::CPokerConfiguration::instance()->useResponsibleGaming() || sessions == nullptr)
        return;
    bool startArrived = false;
    for (const Poker::CPlayerOptionInfo& option : options)
    {
        const std::string name(option.m_key.c_str());
        std::int32_t seconds = 0;
        CStringUtf8 when;
        if (name == "MaxSessionSeconds")
        {
            // A limit has to be at least one second. Text that is no number arrives as 0 and is
            // therefore ignored here, whereas "SessionSeconds" below accepts 0.
            if (secondsOf(option.m_value, seconds) && seconds >= 1)
                sessions->setMaxSessionSeconds(seconds);
        }
        else if (name == "ScheduledMaxSessionSeconds")
        {
            if (secondsOf(option.m_value, seconds) && seconds >= 1)
                sessions->setScheduledMaxSessionSeconds(seconds);
        }
        else if (name == "SessionSeconds")
        {
            if (secondsOf(option.m_value, seconds) && seconds >= 0)
                sessions->setSessionSeconds(seconds);
        }
        else if (name == "ScheduledMaxSessionSecondsChangeTime")
        {
            if (dateTimeOf(option.m_value, when))
                sessions->setScheduledChangeTime(when);
        }
        else if (name == "MaxSessionSecondsChangeTime")
        {
            if (dateTimeOf(option.m_value, when))
                sessions->setMaxSessionSecondsChangeTime(when);
        }
        else if (name == "SessionStartingTime")
        {
            if (dateTimeOf(option.m_value, when))
            {
                sessions->setSessionStartingTime(when);
                // Set only for a start that parsed, so an unreadable one is treated below as if it
                // had not arrived.
                startArrived = true;
            }
        }
    }
    if (!startArrived)
    {
        CStringUtf8 start = sessions->sessionStartingTime();
        // A start the session manager already knows is kept; the present time is used only when it
        // has none or the zero date.
        if (start.empty() || start == zad::base::zeroDateTime())
        {
            start = zad::base::utcNow();
            sessions->setSessionStartingTime(start);
        }
        // Sent for a start known from before as well as for a new one, since the options did not
        // bring a usable one.
        sendPlayerOption(CStringUtf8("SessionStartingTime"), start);
    }
    // Comes last, so that the manager starts with the limits and the starting time already in
    // place.
    sessions->start();
}

void CCoreAppManager::startExchangeRateTimer()
{
    // A period of zero turns the refresh off, and no timer is created.
    if (Poker::common::CPokerConfiguration::instance()->mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes() == 0)
        return;
    // Counting begins now, so the first refresh comes a full period later and not on the first
    // tick.
    if (m_lastExchangeRateTime.empty() || m_lastExchangeRateTime == zad::base::zeroDateTime())
        m_lastExchangeRateTime = zad::base::utcNow();
    // A repeated call keeps the running timer and does not restart its interval.
    if (m_exchangeRateTimer)
        return;
    m_exchangeRateTimer = std::make_unique<QTimer>();
    m_exchangeRateTimer->setInterval(kExchangeRateTick);
    // The manager owns the timer, so the captured this is used only while the timer member exists.
    QObject::connect(m_exchangeRateTimer.get(), &QTimer::timeout, [this] {
        zad::base::callGuarded("CCoreAppManager::onExchangeRateTimer", [this] { onExchangeRateTimer(); });
    });
    m_exchangeRateTimer->start();
}

bool CCoreAppManager::onExchangeRateTimer()
{
    // Widened before the multiplication so that a large number of minutes cannot overflow. 15
    // minutes become 900 seconds.
    const std::int64_t period =
        static_cast<std::int64_t>(
            Poker::common::CPokerConfiguration::instance()->mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes()) *
        60;
    Poker::cdm::CClientDataModel* model = dataModel();
    if (period == 0 || model == nullptr)
        return false;
    const CStringUtf8 now = zad::base::utcNow();
    // Without a usable base time the requests go out at once.
    if (!m_lastExchangeRateTime.empty() && m_lastExchangeRateTime != zad::base::zeroDateTime())
    {
        std::int64_t elapsed = 0;
        try
        {
            elapsed = zad::base::timeDiff(now, m_lastExchangeRateTime);
        }
        catch (const std::exception&)
        {
            // A stored time that cannot be compared counts as a full period. The refresh then runs
            // and replaces it with a good one.
            elapsed = period;
        }
        // With a period of 900 seconds, 899 elapsed seconds still wait and 900 send the requests.
        if (elapsed < period)
            return false;
    }
    // The cast must come before the conversion to void*, which forgets the type: the address of
    // this base can differ from that of the whole object.
    void* self = static_cast<IQueuedNotificationSink*>(this);
    model->requestCurrencyList(self);
    model->requestCurrencyExchangeRateList(self);
    // The time of sending is stored, not that of the answer, so later ticks do not repeat a
    // request that is still open.
    m_lastExchangeRateTime = now;
    return true;
}

}  // namespace Poker::cc
