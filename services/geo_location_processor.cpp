#include "services/geo_location_processor.h"

#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/log_levels.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "config/poker_configuration.h"
#include "config/qt_text.h"

namespace Poker::cc
{

using Poker::common::fromQString;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

logging::CLogger& geoLogger()
{
    static logging::CLogger logger("CC.GeoLocation");
    return logger;
}

void log(std::int32_t level, const CStringUtf8& text)
{
    if (geoLogger().level() <= level)
        geoLogger().log(static_cast<std::uint32_t>(level), text.c_str());
}

bool checkForLogin()
{
    return Poker::common::CPokerConfiguration::instance()->useGeoLocationCheckForLogin();
}

// Two positions count as one when both coordinates differ by at most the tolerance. (Comparing
// magnitudes alone would take a position for its mirror across the equator or the meridian.)
bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

CStringUtf8 coordinateText(const QGeoCoordinate& coordinate)
{
    return fromQString(coordinate.toString(QGeoCoordinate::DegreesMinutesSecondsWithHemisphere));
}

class QtPositionSourceFactory : public IPositionSourceFactory
{
public:
    QGeoPositionInfoSource* createDefaultSource(QObject* parent) override
    {
        return QGeoPositionInfoSource::createDefaultSource(parent);
    }
    QStringList availableSources() override { return QGeoPositionInfoSource::availableSources(); }
    QGeoPositionInfoSource* createSource(const QString& name, QObject* parent) override
    {
        return QGeoPositionInfoSource::createSource(name, parent);
    }
};

}  // namespace

void IGeoLocationProcessorEvents::onPositionChanged(CGeoLocationProcessor*, double, double) {}
void IGeoLocationProcessorEvents::onRegionChecked(CGeoLocationProcessor*, double, double, bool, const CStringUtf8&) {}
void IGeoLocationProcessorEvents::onGeoLocationError(CGeoLocationProcessor*, const CStringUtf8&, bool) {}

CGeoLocationProcessor::CGeoLocationProcessor(CWebServicesRequestor* requestor,
                                             std::unique_ptr<IPositionSourceFactory> factory)
    : m_requestor(requestor),
      m_factory(factory ? std::move(factory) : std::make_unique<QtPositionSourceFactory>())
{
}

CGeoLocationProcessor::~CGeoLocationProcessor()
{
    stopLocationDetection(true);
}

void CGeoLocationProcessor::addListener(IGeoLocationProcessorEvents* listener)
{
    if (listener == nullptr)
        return;
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
    {
        m_listeners.erase(found);
        if (m_listeners.empty())
            stopLocationDetection(true);
    }
    m_listeners.push_back(listener);
    if (m_source)
        replayState(listener);
}

void CGeoLocationProcessor::removeListener(IGeoLocationProcessorEvents* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void CGeoLocationProcessor::replayState(IGeoLocationProcessorEvents* listener)
{
    if (!m_source || listener == nullptr)
        return;
    if (m_positionReceived)
    {
        listener->onPositionChanged(this, m_latitude, m_longitude);
        if (m_regionChecked)
            listener->onRegionChecked(this, m_latitude, m_longitude, m_validRegion, m_errorText);
    }
    else if (!m_errorText.empty())
        listener->onGeoLocationError(this, m_errorText, false);
}

void CGeoLocationProcessor::startLocationDetection()
{
    stopLocationDetection(true);
    m_positionReceived = false;
    m_regionChecked = false;
    m_validRegion = false;
    m_latitude = 0;
    m_longitude = 0;
    m_region = CStringUtf8();
    m_pendingRequestId = 0;
    m_stopWhenChecked = false;
    m_errorText = CStringUtf8();

    log(logging::kLevelInfo, "startLocationDetection: creating default source...");
    QGeoPositionInfoSource* source = m_factory->createDefaultSource(this);
    if (source == nullptr)
    {
        const QStringList names = m_factory->availableSources();
        CStringUtf8 text("startLocationDetection: no default source, check available (count = ");
        text << static_cast<std::int32_t>(names.size());
        text.append(")");
        log(logging::kLevelInfo, text);
        for (const QString& name : names)
        {
            source = m_factory->createSource(name, this);
            if (source != nullptr)
                break;
        }
    }

    if (source != nullptr)
    {
        m_source = source;
        source->setUpdateInterval(10 * std::max(source->updateInterval(), 1000));
        connect(source, QOverload<QGeoPositionInfoSource::Error>::of(&QGeoPositionInfoSource::error), this,
                [this, source](QGeoPositionInfoSource::Error error) { errorFrom(source, static_cast<int>(error)); });
        connect(source, &QGeoPositionInfoSource::positionUpdated, this,
                [this, source](const QGeoPositionInfo& update) { positionUpdatedFrom(source, update); });
        connect(source, &QGeoPositionInfoSource::updateTimeout, this, [this, source] { timeoutFrom(source); });
        if (checkForLogin())
            m_requestor->addEventsSink(this);
        log(logging::kLevelInfo, "startLocationDetection: starting of updates...");
        try
        {
            source->startUpdates();
        }
        catch (...)
        {
            const char* const text = "startLocationDetection: a system exception occurred! Stop and skip.";
            log(logging::kLevelError, text);
            {
                logging::CEventReport report(logging::reporter::kLevelError);
                report.message() += text;
            }
            stopLocationDetection(false);
            if (checkForLogin())
                m_requestor->addEventsSink(this);
            checkRegion();
            m_positionReceived = true;
        }
    }
    else
    {
        log(logging::kLevelInfo, "startLocationDetection: no location sources found");
        m_errorText = "error-message.geo-location.no-source";
        notifyError(m_errorText, false);
    }
    log(logging::kLevelInfo, "startLocationDetection: done");
}

void CGeoLocationProcessor::stopLocationDetection(bool stopUpdates)
{
    // Unregistered whatever the switch says now: it may have changed since the start, and a
    // listener left behind would be called after the processor is gone.
    if (m_requestor != nullptr)
        m_requestor->removeEventsSink(this);
    if (!m_source)
        return;
    log(logging::kLevelInfo, "stopLocationDetection: stopping...");
    QPointer<QGeoPositionInfoSource> source = m_source;
    disconnect(source, nullptr, this, nullptr);
    m_source = nullptr;
    if (stopUpdates && source)
        source->stopUpdates();
    log(logging::kLevelInfo, "stopLocationDetection: stopped, deleting scheduled.");
    // The source may still be inside the call that brought us here.
    QTimer::singleShot(1000, source, [source] {
        if (!source)
            return;
        log(logging::kLevelInfo, "stopLocationDetection: deleting source...");
        source->deleteLater();
        log(logging::kLevelInfo, "stopLocationDetection: deleted.");
    });
}

void CGeoLocationProcessor::checkRegion()
{
    if (!checkForLogin())
        return;
    CWebServicesDataItem params;
    if (m_positionReceived)
    {
        params.children["latitude"] = CWebServicesDataItem(CStringUtf8::fromDouble(m_latitude));
        params.children["longitude"] = CWebServicesDataItem(CStringUtf8::fromDouble(m_longitude));
    }
    const CStringUtf8 clientId = fromQString(Poker::common::CPokerConfiguration::instance()->webApiClientId());
    if (!clientId.empty())
        params.children["clientId"] = CWebServicesDataItem(clientId);
    const auto [id, failure] = m_requestor->sendRequest(kLocationCheckRequestType, params, 0, 0);
    if (id != 0)
        m_pendingRequestId = id;
    else
        notifyError(failure, false);
}

void CGeoLocationProcessor::webServiceRequestDidFinish(CWebServicesRequestor*, int type, int requestId, bool ok,
                                                       const CWebServicesDataItem& result)
{
    if (type != kLocationCheckRequestType || m_pendingRequestId == 0 ||
        static_cast<std::uint32_t>(requestId) != m_pendingRequestId)
        return;
    log(logging::kLevelInfo, ok ? "webServiceRequestDidFinish: succeded = 1" : "webServiceRequestDidFinish: succeded = 0");
    m_pendingRequestId = 0;
    if (ok)
    {
        m_regionChecked = true;
        const CWebServicesDataItem* data = result.find("data");
        const CWebServicesDataItem empty;
        const CWebServicesDataItem& answer = data != nullptr ? *data : empty;
        m_validRegion = answer.getBool("canLogin");
        m_region = answer.getString("region");
        m_errorText = m_validRegion ? CStringUtf8() : answer.getString("error");
        CStringUtf8 text("isValidRegion: ");
        text.append(m_validRegion ? "1" : "0").append(", region: ");
        text += m_region;
        text.append(", error: ");
        text += m_errorText;
        log(logging::kLevelInfo, text);
        for (IGeoLocationProcessorEvents* listener : listenersCopy())
            listener->onRegionChecked(this, m_latitude, m_longitude, m_validRegion, m_errorText);
    }
    if (m_stopWhenChecked && m_regionChecked)
        stopLocationDetection(true);
}

void CGeoLocationProcessor::onError(int positioningError)
{
    errorFrom(sender(), positioningError);
}

void CGeoLocationProcessor::onPositionUpdated(const QGeoPositionInfo& update)
{
    positionUpdatedFrom(sender(), update);
}

void CGeoLocationProcessor::onUpdateTimeout()
{
    timeoutFrom(sender());
}

void CGeoLocationProcessor::positionUpdatedFrom(QObject* from, const QGeoPositionInfo& update)
{
    if (!m_source || from != m_source.data() || !update.isValid() || !update.coordinate().isValid())
        return;
    const double latitude = update.coordinate().latitude();
    const double longitude = update.coordinate().longitude();
    const bool check = checkForLogin();
    if (m_positionReceived)
    {
        if (check && near(latitude, m_latitude, 0.001) && near(longitude, m_longitude, 0.001))
        {
            log(logging::kLevelInfo, "position updated: " + coordinateText(update.coordinate()) + " - need stop");
            if (m_pendingRequestId != 0 || !m_regionChecked)
            {
                m_stopWhenChecked = true;
                return;
            }
            QTimer::singleShot(10, this, [this] { stopLocationDetection(true); });
            return;
        }
        if (near(latitude, m_latitude, 0.01) && near(longitude, m_longitude, 0.01) &&
            !(check && !m_regionChecked && m_pendingRequestId == 0))
            return;
    }
    m_positionReceived = true;
    log(logging::kLevelInfo, "position updated: " + coordinateText(update.coordinate()) + ", check by Web Service");
    m_latitude = latitude;
    m_longitude = longitude;
    m_region = CStringUtf8();
    m_errorText = CStringUtf8();
    for (IGeoLocationProcessorEvents* listener : listenersCopy())
        listener->onPositionChanged(this, m_latitude, m_longitude);
    checkRegion();
}

void CGeoLocationProcessor::errorFrom(QObject* from, int positioningError)
{
    if (!m_source || from != m_source.data() || positioningError == QGeoPositionInfoSource::NoError ||
        m_positionReceived)
        return;
    CStringUtf8 text("an error occurred: ");
    text << static_cast<std::int32_t>(positioningError);
    log(logging::kLevelError, text);
    {
        logging::CEventReport report(logging::reporter::kLevelError);
        report.message() += "CGeoLocationProcessor::onError";
        logging::addCrashReportField(report, "positionError", CStringUtf8::fromInt32(positioningError));
    }
    switch (positioningError)
    {
    case QGeoPositionInfoSource::AccessError:
        m_errorText = "error-message.geo-location.access-error";
        break;
    case QGeoPositionInfoSource::ClosedError:
        m_errorText = "error-message.geo-location.closed-error";
        break;
    default:
        m_errorText = "error-message.operation-failed";
        break;
    }
    stopLocationDetection(true);
    notifyError(m_errorText, positioningError == QGeoPositionInfoSource::AccessError);
}

void CGeoLocationProcessor::timeoutFrom(QObject* from)
{
    if (!m_source || from != m_source.data() || m_positionReceived)
        return;
    log(logging::kLevelInfo, "position update timeout!");
    notifyError("error-message.operation-failed", false);
}

void CGeoLocationProcessor::notifyError(const CStringUtf8& text, bool accessDenied)
{
    for (IGeoLocationProcessorEvents* listener : listenersCopy())
        listener->onGeoLocationError(this, text, accessDenied);
}

}  // namespace Poker::cc
