/*
 * Checks that constructing the publisher is enough to put this machine's label into the model,
 * with no later call or event in between.
 */
#include "app/device_label_publisher.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include "datamodel/client_data_model.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_device_label_publisher_test
{

namespace
{

using zad::base::CStringUtf8;

class DeviceLabelPublisherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zad::test::application();
    }
};

TEST_F(DeviceLabelPublisherTest, TheModelGetsTheLabelOfThisMachineAtOnce)
{
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CDeviceLabelPublisher publisher(model);
    // Collected a second time, independently of the publisher, so both sides must come from the
    // same machine facts.
    const Poker::cdm::CDeviceFacts facts = Poker::cc::CDeviceLabelPublisher::collectDeviceFacts();
    EXPECT_EQ(model.getDeviceLabel(), Poker::cdm::composeDeviceLabel(facts));

    // The offscreen platform has one screen; its size follows ";res=".
    ASSERT_FALSE(QGuiApplication::screens().isEmpty());
    // The expected text is built from the live screen rather than fixed: 800 by 600 gives
    // ";res=800x600".
    const QSize size = QGuiApplication::screens().first()->size();
    const std::string label(model.getDeviceLabel().c_str());
    // A search from position 0 backwards matches at the start or not at all.
    EXPECT_EQ(label.rfind("platform=W;os=W", 0), 0u);
    const std::string resolution =
        ";res=" + std::to_string(size.width()) + "x" + std::to_string(size.height());
    EXPECT_NE(label.find(resolution), std::string::npos) << label;
}

}  // namespace

}  // namespace zad_device_label_publisher_test
