/*
 * Checks how device facts are joined into a label, how a machine id is read from a file, and that
 * the data model returns the label it was given.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "datamodel/client_data_model.h"
#include "datamodel/device_identity.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_device_identity_test
{
namespace
{

using zad::base::CStringUtf8;

// Unknown facts leave out their whole field, but res= stays even without a screen. A hardware
// address used as device_id still appears as mac too.
TEST(DeviceIdentityTest, TheLabelHasItsPiecesInOrderAndOnlyTheKnownOnes)
{
    struct Case
    {
        const char* what;
        CDeviceFacts facts;
        const char* label;
    };
    const Case cases[] = {
        {"machine id, no hardware address, no screen",
         {"0123abcd", "12", "", {}},
         "platform=W;os=W;os_ver=12;device_id=0123abcd;res="},
        {"nothing known",
         {"", "", "", {}},
         "platform=W;os=W;res="},
        {"the hardware address stands in for a missing machine id",
         {"", "12", "52:54:00:12:34:56", {{1920, 1080}}},
         "platform=W;os=W;os_ver=12;device_id=52:54:00:12:34:56;mac=52:54:00:12:34:56;res=1920x1080"},
        {"';' in the version would split the field",
         {"id", "12;beta;2", "", {}},
         "platform=W;os=W;os_ver=12 beta 2;device_id=id;res="},
        {"two screens",
         {"id", "", "aa:bb", {{2560, 1440}, {1080, 1920}}},
         "platform=W;os=W;device_id=id;mac=aa:bb;res=2560x1440,1080x1920"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(composeDeviceLabel(c.facts), CStringUtf8(c.label));
    }
}

TEST(DeviceIdentityTest, TheMachineIdIsTheFilesFirstLineOrEmpty)
{
    // mkstemp writes the generated name over the X's, so the path must be a writable array.
    char path[] = "/tmp/machine-id-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string content = "f00dfeedbeefcafe0123456789abcdef\nsecond line\n";
    ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(fd);
    EXPECT_EQ(readMachineId(path), CStringUtf8("f00dfeedbeefcafe0123456789abcdef"));

    // Opening with "wb" truncates the file, so nothing of the valid id remains.
    FILE* binary = std::fopen(path, "wb");
    ASSERT_NE(binary, nullptr);
    // The bytes FF and FE never occur in UTF-8; such content yields an empty id.
    std::fputs("\xFF\xFE not text", binary);
    std::fclose(binary);
    EXPECT_EQ(readMachineId(path), CStringUtf8());
    std::remove(path);
    // A file that is gone also gives an empty id, not an exception.
    EXPECT_EQ(readMachineId(path), CStringUtf8());
}

TEST(DeviceIdentityTest, TheModelHandsOutTheLabelItWasGiven)
{
    // The label is independent of the two constructor texts and stays empty until it is set.
    CClientDataModel model{CStringUtf8(), CStringUtf8()};
    EXPECT_EQ(model.getDeviceLabel(), CStringUtf8());
    model.setDeviceLabel("platform=W;os=W;res=");
    EXPECT_EQ(model.getDeviceLabel(), CStringUtf8("platform=W;os=W;res="));
}

}  // namespace
}  // namespace Poker::cdm::zad_device_identity_test
