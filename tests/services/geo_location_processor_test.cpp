#include "services/geo_location_processor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "services/network_client.h"
#include "services/web_services_requestor.h"
#include "tests/support/http_server.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_geo_location_processor_test
{

namespace
{

using Poker::cc::CGeoLocationProcessor;
using Poker::cc::CNetworkClient;
using Poker::cc::CWebServicesRequestor;
using Poker::cc::IGeoLocationProcessorEvents;
using Poker::cc::IPositionSourceFactory;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

const char* const kCheckPath = "/api/users/check-lat-long-location";

// The application core's address rules in small: the player's "auth", query items appended.
class TestAddresses : public Poker::cc::IWebAddressBuilder
{
public:
    CStringUtf8 buildWebUrlDefault(const CStringUtf8& url) const override
    {
        return appendUrlParameters(url, "auth", "S3CRET");
    }
    CStringUtf8 appendUrlParameters(const CStringUtf8& url, const CStringUtf8& key,
                                    const CStringUtf8& value) const override
    {
        std::string text = url.c_str();
        text += (text.find('?') == std::string::npos ? "?" : "&") +
                QUrl::toPercentEncoding(key.c_str()).toStdString() + "=" +
                QUrl::toPercentEncoding(value.c_str()).toStdString();
        return text.c_str();
    }
};

class Requestor : public CWebServicesRequestor
{
public:
    using CWebServicesRequestor::CWebServicesRequestor;
    std::string configured;

protected:
    CStringUtf8 configuredBaseUrl() const override { return configured.c_str(); }
};

// An NMEA source in simulation mode over a file. The processor's tenfold update interval
// would hold every update back for 10 s: the asked interval is recorded and not applied.
class NmeaSource : public QNmeaPositionInfoSource
{
public:
    explicit NmeaSource(QObject* parent) : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent) {}
    void setUpdateInterval(int msec) override { askedInterval = msec; }
    int askedInterval = -1;
};

// "$<body>*<checksum>" with the checksum of the body.
std::string sentence(const std::string& body)
{
    unsigned char sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

class Factory : public IPositionSourceFactory
{
public:
    explicit Factory(std::string nmeaPath, bool hasSource = true) : m_path(std::move(nmeaPath)), m_hasSource(hasSource) {}

    QGeoPositionInfoSource* createDefaultSource(QObject* parent) override
    {
        if (!m_hasSource)
            return nullptr;
        auto* file = new QFile(QString::fromStdString(m_path));
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        auto* source = new NmeaSource(parent);
        file->setParent(source);
        source->setDevice(file);
        sources.push_back(source);
        return source;
    }
    QStringList availableSources() override { return {}; }
    QGeoPositionInfoSource* createSource(const QString&, QObject*) override { return nullptr; }

    std::vector<NmeaSource*> sources;

private:
    std::string m_path;
    bool m_hasSource;
};

struct Heard
{
    std::string what;
    double latitude = 0;
    double longitude = 0;
    bool flag = false;
    std::string text;
};

class Listener : public IGeoLocationProcessorEvents
{
public:
    void onPositionChanged(CGeoLocationProcessor*, double latitude, double longitude) override
    {
        heard.push_back({"position", latitude, longitude, false, ""});
    }
    void onRegionChecked(CGeoLocationProcessor*, double latitude, double longitude, bool valid,
                         const CStringUtf8& error) override
    {
        heard.push_back({"region", latitude, longitude, valid, error.c_str()});
    }
    void onGeoLocationError(CGeoLocationProcessor*, const CStringUtf8& text, bool accessDenied) override
    {
        heard.push_back({"error", 0, 0, accessDenied, text.c_str()});
    }
    std::size_t count(const std::string& what) const
    {
        std::size_t n = 0;
        for (const Heard& h : heard) n += h.what == what ? 1 : 0;
        return n;
    }
    std::vector<Heard> heard;
};

class GeoLocationProcessorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        config()->setUseGeoLocationCheckForLogin(true);
        config()->setWebApiClientId("cid-1");
        m_server.route(kCheckPath, HttpAnswer::respond(200, R"({"data":{"success":true,"region":"EU"}})"));
        m_requestor.configured = m_server.url("/api");
        m_requestor.reloadBaseUrl();
        // Munich: 48°07.038' N, 11°31.000' E.
        writeNmea(sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
    }
    void TearDown() override
    {
        m_processor.reset();
        QCoreApplication::processEvents();
        config()->setUseGeoLocationCheckForLogin(false);
        config()->setWebApiClientId(QString());
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    void writeNmea(const std::string& text)
    {
        QFile file(m_dir.filePath("fix.nmea"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    Factory* makeProcessor(bool hasSource = true)
    {
        auto factory = std::make_unique<Factory>(m_dir.filePath("fix.nmea").toStdString(), hasSource);
        Factory* raw = factory.get();
        m_processor = std::make_unique<CGeoLocationProcessor>(&m_requestor, std::move(factory));
        m_processor->addListener(&m_listener);
        return raw;
    }

    static bool spinUntil(const std::function<bool()>& done, int timeoutMillis = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done())
        {
            if (timer.elapsed() > timeoutMillis)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    static void settle()
    {
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // A later fix from the running source.
    static void moveTo(NmeaSource* source, double latitude, double longitude)
    {
        emit source->positionUpdated(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc()));
    }

    // Starts, takes the file's fix and the check's answer.
    NmeaSource* startAndCheck()
    {
        Factory* factory = makeProcessor();
        m_processor->startLocationDetection();
        EXPECT_EQ(factory->sources.size(), 1u);
        if (factory->sources.empty())
            return nullptr;
        EXPECT_TRUE(spinUntil([&] { return m_listener.count("region") == 1; })) << m_server.requests().size();
        return factory->sources[0];
    }

    std::string query(std::size_t index, const char* key) const
    {
        const auto requests = m_server.requests(kCheckPath);
        if (index >= requests.size())
            return "<no request>";
        const QUrlQuery items(QUrl(QString::fromStdString(requests[index].target)));
        return items.hasQueryItem(key) ? items.queryItemValue(key).toStdString() : "<absent>";
    }

    QTemporaryDir m_dir;
    HttpServer m_server;
    CNetworkClient m_client;
    TestAddresses m_addresses;
    Requestor m_requestor{nullptr, nullptr, &m_client, CStringUtf8(CWebServicesRequestor::kWebApiKey), &m_addresses};
    Listener m_listener;
    std::unique_ptr<CGeoLocationProcessor> m_processor;
};

TEST_F(GeoLocationProcessorTest, WithoutASourceEveryListenerHearsSo)
{
    makeProcessor(false);
    Listener second;
    m_processor->addListener(&second);
    m_processor->startLocationDetection();
    for (const Listener* listener : {&m_listener, &second})
    {
        ASSERT_EQ(listener->heard.size(), 1u);
        EXPECT_EQ(listener->heard[0].what, "error");
        EXPECT_EQ(listener->heard[0].text, "error-message.geo-location.no-source");
        EXPECT_FALSE(listener->heard[0].flag);
    }
    EXPECT_EQ(m_processor->source(), nullptr);
    settle();
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(GeoLocationProcessorTest, APositionIsReportedThenCheckedWithTheWebApi)
{
    NmeaSource* source = startAndCheck();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->askedInterval, 10000);
    ASSERT_EQ(m_listener.heard.size(), 2u);
    EXPECT_EQ(m_listener.heard[0].what, "position");
    EXPECT_NEAR(m_listener.heard[0].latitude, 48.1173, 1e-9);
    EXPECT_NEAR(m_listener.heard[0].longitude, 11.5166666666667, 1e-9);
    EXPECT_EQ(m_listener.heard[1].what, "region");
    EXPECT_TRUE(m_listener.heard[1].flag);
    EXPECT_EQ(m_listener.heard[1].text, "");
    EXPECT_EQ(m_processor->region(), "EU");
    EXPECT_EQ(query(0, "latitude"), "48.1173");
    EXPECT_EQ(query(0, "longitude"), "11.51666666667");
    EXPECT_EQ(query(0, "clientId"), "cid-1");

    // A late listener hears the state so far.
    Listener late;
    m_processor->addListener(&late);
    ASSERT_EQ(late.heard.size(), 2u);
    EXPECT_EQ(late.heard[1].what, "region");

    // Within 0.01 degrees: nothing new. Beyond: reported and checked again.
    moveTo(source, 48.1173 + 0.005, 11.5166666666667);
    settle();
    EXPECT_EQ(m_listener.count("position"), 1u);
    EXPECT_EQ(m_server.requests(kCheckPath).size(), 1u);
    moveTo(source, 48.1173 + 0.02, 11.5166666666667);
    ASSERT_TRUE(spinUntil([&] { return m_listener.count("region") == 2; }));
    EXPECT_EQ(m_listener.count("position"), 2u);
    EXPECT_EQ(query(1, "latitude"), "48.1373");

    // The mirror image across the equator is another place.
    moveTo(source, -48.1373, 11.5166666666667);
    ASSERT_TRUE(spinUntil([&] { return m_listener.count("region") == 3; }));
    EXPECT_EQ(query(2, "latitude"), "-48.1373");
}

TEST_F(GeoLocationProcessorTest, TheSamePositionAfterTheCheckEndsDetection)
{
    // While the check is pending, the repeated position waits for the answer.
    m_server.route(kCheckPath, HttpAnswer::late(200, R"({"data":{"success":false,"region":"US","message":"no"}})"));
    Factory* factory = makeProcessor();
    m_processor->startLocationDetection();
    ASSERT_TRUE(spinUntil([&] { return m_server.requests(kCheckPath).size() == 1; }));
    NmeaSource* source = factory->sources.at(0);
    moveTo(source, 48.1173, 11.5166666666667);
    settle();
    EXPECT_EQ(m_processor->source(), source);
    m_server.releaseLate(kCheckPath);
    ASSERT_TRUE(spinUntil([&] { return m_listener.count("region") == 1; }));
    EXPECT_FALSE(m_listener.heard.back().flag);
    EXPECT_EQ(m_listener.heard.back().text, "no");
    EXPECT_EQ(m_processor->source(), nullptr);
    EXPECT_EQ(m_server.requests(kCheckPath).size(), 1u);

    // After an answered check it stops a moment later.
    m_server.route(kCheckPath, HttpAnswer::respond(200, R"({"data":{"success":true,"region":"EU"}})"));
    m_listener.heard.clear();
    source = startAndCheck();
    ASSERT_NE(source, nullptr);
    moveTo(source, 48.1175, 11.5166);
    EXPECT_NE(m_processor->source(), nullptr);
    ASSERT_TRUE(spinUntil([&] { return m_processor->source() == nullptr; }));
    EXPECT_EQ(m_listener.count("position"), 1u);
}

TEST_F(GeoLocationProcessorTest, PositioningErrorsBeforeAFixStopDetection)
{
    struct Case
    {
        QGeoPositionInfoSource::Error error;
        const char* text;
        bool accessDenied;
    };
    const Case cases[] = {
        {QGeoPositionInfoSource::AccessError, "error-message.geo-location.access-error", true},
        {QGeoPositionInfoSource::ClosedError, "error-message.geo-location.closed-error", false},
        {QGeoPositionInfoSource::UnknownSourceError, "error-message.operation-failed", false},
    };
    // No fix in the file: the source never reports a position by itself.
    writeNmea("");
    for (const Case& c : cases)
    {
        m_listener.heard.clear();
        Factory* factory = makeProcessor();
        m_processor->startLocationDetection();
        NmeaSource* source = factory->sources.at(0);
        emit static_cast<QGeoPositionInfoSource*>(source)->error(QGeoPositionInfoSource::NoError);
        EXPECT_TRUE(m_listener.heard.empty());
        emit static_cast<QGeoPositionInfoSource*>(source)->error(c.error);
        ASSERT_EQ(m_listener.heard.size(), 1u) << c.text;
        EXPECT_EQ(m_listener.heard[0].what, "error");
        EXPECT_EQ(m_listener.heard[0].text, c.text);
        EXPECT_EQ(m_listener.heard[0].flag, c.accessDenied);
        EXPECT_EQ(m_processor->source(), nullptr);
    }
    settle();
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(GeoLocationProcessorTest, TimeOutsCountOnlyBeforeTheFirstFix)
{
    writeNmea("");
    Factory* factory = makeProcessor();
    m_processor->startLocationDetection();
    NmeaSource* source = factory->sources.at(0);
    emit source->updateTimeout();
    ASSERT_EQ(m_listener.heard.size(), 1u);
    EXPECT_EQ(m_listener.heard[0].text, "error-message.operation-failed");
    EXPECT_EQ(m_processor->source(), source);  // detection goes on

    // A fix without a valid coordinate is no position.
    emit source->positionUpdated(QGeoPositionInfo(QGeoCoordinate(), QDateTime::currentDateTimeUtc()));
    emit source->positionUpdated(QGeoPositionInfo(QGeoCoordinate(95.0, 20.0), QDateTime::currentDateTimeUtc()));
    EXPECT_FALSE(m_processor->isPositionReceived());
    EXPECT_EQ(m_listener.heard.size(), 1u);

    moveTo(source, 10.0, 20.0);
    ASSERT_TRUE(spinUntil([&] { return m_listener.count("region") == 1; }));
    const std::size_t before = m_listener.heard.size();
    emit source->updateTimeout();
    emit static_cast<QGeoPositionInfoSource*>(source)->error(QGeoPositionInfoSource::AccessError);
    EXPECT_EQ(m_listener.heard.size(), before);
    EXPECT_EQ(m_processor->source(), source);
}

TEST_F(GeoLocationProcessorTest, AFailedCheckChangesNothingAndWithoutTheSwitchNothingIsAsked)
{
    m_server.route(kCheckPath, HttpAnswer::respond(500, "down"));
    Factory* factory = makeProcessor();
    m_processor->startLocationDetection();
    ASSERT_TRUE(spinUntil([&] { return m_server.requests(kCheckPath).size() == 1; }));
    ASSERT_TRUE(spinUntil([&] { return m_processor->pendingRequestId() == 0; }));
    EXPECT_FALSE(m_processor->isRegionChecked());
    EXPECT_EQ(m_listener.count("region"), 0u);
    EXPECT_EQ(m_listener.count("error"), 0u);
    EXPECT_EQ(m_processor->source(), factory->sources.at(0));

    config()->setUseGeoLocationCheckForLogin(false);
    m_listener.heard.clear();
    factory = makeProcessor();
    m_processor->startLocationDetection();
    ASSERT_TRUE(spinUntil([&] { return m_listener.count("position") == 1; }));
    settle();
    EXPECT_EQ(m_server.requests(kCheckPath).size(), 1u);
    EXPECT_EQ(m_listener.heard.size(), 1u);

    // The first processor registered while the switch was on: gone, it must hear nothing more.
    struct Finished : Poker::cc::IWebServicesRequestorEvents
    {
        void webServiceRequestDidFinish(CWebServicesRequestor*, int, int, bool, const Poker::cc::CWebServicesDataItem&) override
        {
            ++count;
        }
        int count = 0;
    } finished;
    m_requestor.addEventsSink(&finished);
    ASSERT_NE(m_requestor.sendRequest(CGeoLocationProcessor::kLocationCheckRequestType, 0, 0).first, 0u);
    ASSERT_TRUE(spinUntil([&] { return finished.count == 1; }));
    m_requestor.removeEventsSink(&finished);
}

TEST_F(GeoLocationProcessorTest, AddingTheOnlyListenerAgainStopsDetection)
{
    writeNmea("");
    Factory* factory = makeProcessor();
    m_processor->startLocationDetection();
    EXPECT_EQ(m_processor->source(), factory->sources.at(0));
    m_processor->addListener(&m_listener);
    EXPECT_EQ(m_processor->source(), nullptr);
}

}  // namespace

}  // namespace zad_geo_location_processor_test
