#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "base/string_utf8.h"
#include "services/web_services_requestor.h"

namespace Poker::cc
{

class CGeoLocationProcessor;

// What the processor tells its listeners (the application manager). GUI thread.
class IGeoLocationProcessorEvents
{
public:
    virtual void onPositionChanged(CGeoLocationProcessor* processor, double latitude, double longitude);
    virtual void onRegionChecked(CGeoLocationProcessor* processor, double latitude, double longitude,
                                 bool validRegion, const zad::base::CStringUtf8& errorText);
    // text: a localisation key or the requestor's error text.
    virtual void onGeoLocationError(CGeoLocationProcessor* processor, const zad::base::CStringUtf8& text,
                                    bool accessDenied);

protected:
    ~IGeoLocationProcessorEvents() = default;
};

// Where the processor gets its position sources: the system's default one, else each available
// one by name. The Qt Positioning factory serves the program; tests hand in sources of their own.
class IPositionSourceFactory
{
public:
    virtual ~IPositionSourceFactory() = default;
    virtual QGeoPositionInfoSource* createDefaultSource(QObject* parent) = 0;
    virtual QStringList availableSources() = 0;
    virtual QGeoPositionInfoSource* createSource(const QString& name, QObject* parent) = 0;
};

// Finds the computer's position through Qt Positioning and, when the configuration's
// useGeoLocationCheckForLogin is set, asks the room's web API (request type 12) whether play is
// allowed there. Positions, the check's answer and failures go to every listener. A position
// within 0.01 degrees of the accepted one is not checked again; the same position (within 0.001)
// after the check ends detection. The application manager owns it. GUI thread.
class CGeoLocationProcessor : public QObject, public IWebServicesRequestorEvents
{
    Q_OBJECT

public:
    // The requestor is not owned and outlives the processor; without a factory the processor
    // uses Qt Positioning's.
    explicit CGeoLocationProcessor(CWebServicesRequestor* requestor,
                                   std::unique_ptr<IPositionSourceFactory> factory = nullptr);
    ~CGeoLocationProcessor() override;

    // A listener added again moves to the end; when it was the only one, detection stops first.
    // With detection running, the new listener hears the state so far.
    void addListener(IGeoLocationProcessorEvents* listener);
    void removeListener(IGeoLocationProcessorEvents* listener);
    void replayState(IGeoLocationProcessorEvents* listener);

    // Starts afresh: the state is cleared and the source's updates begin.
    void startLocationDetection();
    // Forgets the source (stopping its updates when asked) and deletes it a second later; no
    // answer of a check still running is heard.
    void stopLocationDetection(bool stopUpdates);
    // Asks the web API about the accepted position (or about none).
    void checkRegion();

    void webServiceRequestDidFinish(CWebServicesRequestor* requestor, int type, int requestId, bool ok,
                                    const CWebServicesDataItem& result) override;

    QGeoPositionInfoSource* source() const { return m_source; }
    bool isPositionReceived() const noexcept { return m_positionReceived; }
    bool isRegionChecked() const noexcept { return m_regionChecked; }
    bool isValidRegion() const noexcept { return m_validRegion; }
    double latitude() const noexcept { return m_latitude; }
    double longitude() const noexcept { return m_longitude; }
    const zad::base::CStringUtf8& region() const noexcept { return m_region; }
    const zad::base::CStringUtf8& errorText() const noexcept { return m_errorText; }
    std::uint32_t pendingRequestId() const noexcept { return m_pendingRequestId; }

    static constexpr int kLocationCheckRequestType = 12;

public slots:
    void onError(int positioningError);
    void onPositionUpdated(const QGeoPositionInfo& update);
    void onUpdateTimeout();

private:
    void positionUpdatedFrom(QObject* from, const QGeoPositionInfo& update);
    void errorFrom(QObject* from, int positioningError);
    void timeoutFrom(QObject* from);
    void notifyError(const zad::base::CStringUtf8& text, bool accessDenied);
    std::vector<IGeoLocationProcessorEvents*> listenersCopy() const { return m_listeners; }

    CWebServicesRequestor* m_requestor;
    std::unique_ptr<IPositionSourceFactory> m_factory;
    QPointer<QGeoPositionInfoSource> m_source;
    bool m_positionReceived = false;
    bool m_regionChecked = false;
    bool m_validRegion = false;
    double m_latitude = 0;
    double m_longitude = 0;
    zad::base::CStringUtf8 m_region;
    zad::base::CStringUtf8 m_errorText;
    std::uint32_t m_pendingRequestId = 0;
    bool m_stopWhenChecked = false;
    std::vector<IGeoLocationProcessorEvents*> m_listeners;
};

}  // namespace Poker::cc
