/*
 * Gathers facts about the machine and its screens, composes a label from them and stores it in the
 * model. The constructor hooks up the screen signals and publishes once; after that each signal
 * leads back to publish(), which collects everything again rather than patching the last label.
 * The model is held by reference and must outlive this object.
 */
#include "app/device_label_publisher.h"

#include <QGuiApplication>
#include <QNetworkInterface>
#include <QScreen>
#include <QSysInfo>

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"

namespace Poker::cc
{

namespace
{

zad::base::CStringUtf8 deviceLabelPublisherUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return zad::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

CDeviceLabelPublisher::CDeviceLabelPublisher(Poker::cdm::CClientDataModel& model, QObject* parent)
    : QObject(parent), m_model(model)
{
    // Screens already present raise no screenAdded, so they are hooked up here; later ones are
    // hooked up in the handler below.
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this,
            [this](QScreen* screen)
            {
                zad::base::callGuarded("CDeviceLabelPublisher::screenAdded",
                                       [this, screen]
                                       {
                                           watchScreen(screen);
                                           publish();
                                       });
            });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this,
            [this](QScreen*)
            { zad::base::callGuarded("CDeviceLabelPublisher::screenRemoved", [this] { publish(); }); });
    // This first publish runs outside callGuarded, so an exception from it leaves the constructor.
    publish();
}

void CDeviceLabelPublisher::watchScreen(QScreen* screen)
{
    // Qt drops the connection when either the screen or this object is destroyed, so nothing
    // disconnects it by hand. The signal also comes when a screen merely moves; the sizes
    // collected are then the same as before.
    connect(screen, &QScreen::geometryChanged, this,
            [this](const QRect&)
            { zad::base::callGuarded("CDeviceLabelPublisher::geometryChanged", [this] { publish(); }); });
}

Poker::cdm::CDeviceFacts CDeviceLabelPublisher::collectDeviceFacts()
{
    Poker::cdm::CDeviceFacts facts;
    facts.machineId = Poker::cdm::getMachineId();
    facts.osVersion = deviceLabelPublisherUtf8(QSysInfo::productVersion());
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
    {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = interface.hardwareAddress();
        // An interface without a hardware address is passed over. With loopback, a tunnel that has
        // none and then an Ethernet card, the card's address is taken; if no interface qualifies,
        // macAddress keeps its initial value.
        if (!address.isEmpty())
        {
            facts.macAddress = deviceLabelPublisherUtf8(address);
            break;
        }
    }
    for (const QScreen* screen : QGuiApplication::screens())
        facts.screens.emplace_back(screen->size().width(), screen->size().height());
    return facts;
}

void CDeviceLabelPublisher::publish()
{
    m_model.setDeviceLabel(Poker::cdm::composeDeviceLabel(collectDeviceFacts()));
}

}  // namespace Poker::cc
