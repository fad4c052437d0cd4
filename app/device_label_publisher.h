#pragma once

#include <QObject>

#include "datamodel/device_identity.h"

class QScreen;

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{

// Keeps the data model's device label current. Screens may be read only on the GUI thread,
// while the lobby's connection handling runs on the worker: this object, living on the GUI
// thread, builds the label at start and again whenever a screen comes, goes or changes size,
// and hands the model a copy (CClientDataModel::setDeviceLabel).
class CDeviceLabelPublisher : public QObject
{
    Q_OBJECT

public:
    // Publishes at once; needs the Qt Gui application object.
    explicit CDeviceLabelPublisher(Poker::cdm::CClientDataModel& model, QObject* parent = nullptr);

    // What the label is made of, read now: the machine id, Qt's OS version, the hardware address
    // of the first non-loopback interface that has one, the screens' sizes. GUI thread only.
    static Poker::cdm::CDeviceFacts collectDeviceFacts();

private:
    void publish();
    void watchScreen(QScreen* screen);

    Poker::cdm::CClientDataModel& m_model;
};

}  // namespace Poker::cc
