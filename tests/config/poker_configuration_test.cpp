/*
 * Checks the program configuration singleton through Qt's property system and through its own
 * getters and setters. All tests work on the same instance, so the fixture takes a snapshot of the
 * properties before each test and writes them back afterwards. The tests pin the set of properties
 * and their built-in values, then what the brand functions change, and finally the rules of
 * validate(), which rejects some combinations of switches and can also fill in a value.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/exception.h"
#include "config/brand_configuration.h"
#include "config/poker_configuration.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_poker_configuration_test
{

using Poker::common::CPokerConfiguration;

namespace
{

// Every property by name, so that a test can put the singleton back as it found it.
std::map<std::string, QVariant> snapshot()
{
    std::map<std::string, QVariant> values;
    const QMetaObject* meta = CPokerConfiguration::instance()->metaObject();
    // Starting at propertyOffset() leaves out properties inherited from the base class, such as
    // QObject's objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        values[meta->property(i).name()] = meta->property(i).read(CPokerConfiguration::instance());
    return values;
}

class PokerConfigurationTest : public testing::Test
{
protected:
    void SetUp() override { m_saved = snapshot(); }
    // Restores by name through the setters, so it relies on each property being writable, which
    // the first test checks.
    void TearDown() override
    {
        for (const auto& entry : m_saved)
            CPokerConfiguration::instance()->setProperty(entry.first.c_str(), entry.second);
    }

    static QVariant read(const char* name) { return CPokerConfiguration::instance()->property(name); }
    // The ASSERT ends this helper and not the calling test, so the caller runs on after a refused
    // write. setProperty() returns false for an undeclared name or a value that can't be converted
    // to the property's type.
    static void write(const char* name, const QVariant& value)
    {
        ASSERT_TRUE(CPokerConfiguration::instance()->setProperty(name, value)) << name;
    }

private:
    std::map<std::string, QVariant> m_saved;
};

// The call's parentheses let a braced list appear inside a test macro, where the bare commas would
// be taken as separators between macro arguments.
QList<int> ints(std::initializer_list<int> values)
{
    return QList<int>(values);
}

// A new property has to be declared at its alphabetical place, and the count here raised with it.
// The order is that of std::string, which puts capitals before small letters.
TEST_F(PokerConfigurationTest, FiftyNinePropertiesInAlphabeticalOrder)
{
    const QMetaObject* meta = CPokerConfiguration::instance()->metaObject();
    EXPECT_STREQ(meta->className(), "Poker::common::CPokerConfiguration");
    // An ASSERT, since front() and back() below need a list that isn't empty.
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), 59);
    std::vector<std::string> names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
    {
        const QMetaProperty property = meta->property(i);
        EXPECT_TRUE(property.isReadable()) << property.name();
        EXPECT_TRUE(property.isWritable()) << property.name();
        // Without a notify signal nobody is told of a change; code that depends on a value has to
        // read it again.
        EXPECT_FALSE(property.hasNotifySignal()) << property.name();
        names.emplace_back(property.name());
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.front(), "anonymizePlayerNameWithNumOfStartingChars");
    EXPECT_EQ(names.back(), "webApiClientId");
    EXPECT_EQ(meta->methodCount(), meta->methodOffset());  // no signals or slots of its own
}

TEST_F(PokerConfigurationTest, BuiltInDefaults)
{
    // Every test puts back what it wrote, so the singleton still holds its built-in values here.
    const QMetaObject* meta = CPokerConfiguration::instance()->metaObject();
    // The properties whose built-in value is not simply false, empty or zero. Those not listed are
    // checked for that plain default according to their type.
    const std::map<std::string, QVariant> special = {
        {"requireMobileInitialLogin", true},
        {"checkServerCertificate", true},
        {"lobbyWsURI", QString("/")},
        {"clubGameAllowedPlayTimeSeconds",
         QVariant::fromValue(ints({3600, 7200, 10800, 14400, 18000, 21600, 28800, 43200, 86400, 172800, 259200}))},
        {"clubTableAllowedBuyInsInBb",
         QVariant::fromValue(ints({50, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800}))},
        {"clubTournamentAllowedBuyIns",
         QVariant::fromValue(ints({10, 20, 50, 100, 200, 500, 750, 1000, 2000, 5000, 10000}))},
        {"clubTournamentAllowedChips", QVariant::fromValue(ints({50, 100, 150, 200, 300, 500, 750, 1000, 2000, 5000}))},
        {"clubTournamentAllowedLevelTimeSeconds", QVariant::fromValue(ints({180, 300, 480, 600}))},
        {"clubTournamentAllowedLevelsBeforeBreak", QVariant::fromValue(ints({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))},
        {"clubTournamentAllowedMaxPlayers",
         QVariant::fromValue(ints({2, 5, 10, 15, 20, 25, 50, 75, 100, 150, 200, 500}))},
        {"tournamentAllowedMaxPlayers", QVariant::fromValue(ints({2, 4, 6, 9, 12, 18, 27, 45, 90}))},
    };
    // These counts close gaps in the loop. A list property missing from the table passes through
    // it unchecked, but would raise the lists above 8. A property of another type would be counted
    // nowhere, and 40, 7, 4 and 8 would no longer cover all 59.
    int bools = 0, texts = 0, numbers = 0, lists = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
    {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(CPokerConfiguration::instance());
        const auto it = special.find(property.name());
        const std::string typeName = property.typeName();
        if (typeName == "bool")
            ++bools;
        else if (typeName == "QString")
            ++texts;
        else if (typeName == "uint" || typeName == "quint32")
            ++numbers;
        else if (typeName == "QList<int>")
            ++lists;
        if (it != special.end())
        {
            // Lists are unpacked first, so that they are compared element by element as
            // QList<int>.
            if (typeName == "QList<int>")
            {
                EXPECT_EQ(value.value<QList<int>>(), it->second.value<QList<int>>()) << property.name();
            }
            else
            {
                EXPECT_EQ(value, it->second) << property.name();
            }
        }
        else if (typeName == "bool")
        {
            EXPECT_FALSE(value.toBool()) << property.name();
        }
        else if (typeName == "QString")
        {
            EXPECT_TRUE(value.toString().isEmpty()) << property.name();
        }
        else if (typeName == "uint" || typeName == "quint32")
        {
            EXPECT_EQ(value.toUInt(), 0u) << property.name();
        }
    }
    EXPECT_EQ(bools, 40);
    EXPECT_EQ(texts, 7);
    EXPECT_EQ(numbers, 4);
    EXPECT_EQ(lists, 8);
}

// Crosses the two ways of access: a value written by name is read with the getter, and one written
// with the setter is read by name. This shows that both reach the same field.
TEST_F(PokerConfigurationTest, ReadAndWriteByName)
{
    write("serversPingIntervalSecs", 15u);
    EXPECT_EQ(CPokerConfiguration::instance()->serversPingIntervalSecs(), 15u);
    write("bonusCode", QString("WELCOME"));
    EXPECT_EQ(CPokerConfiguration::instance()->bonusCode(), QString("WELCOME"));
    write("useClubsParadigm", true);
    EXPECT_TRUE(CPokerConfiguration::instance()->useClubsParadigm());
    write("clubTournamentAllowedLevelTimeSeconds", QVariant::fromValue(ints({60})));
    EXPECT_EQ(CPokerConfiguration::instance()->clubTournamentAllowedLevelTimeSeconds(), ints({60}));
    CPokerConfiguration::instance()->setEnableSimpleSocket(true);
    EXPECT_TRUE(read("enableSimpleSocket").toBool());
    // Writing the current value is accepted and changes nothing.
    write("useClubsParadigm", true);
    EXPECT_TRUE(read("useClubsParadigm").toBool());
    // For an undeclared name QObject stores a dynamic property and returns false. It is not part
    // of the metaobject, so snapshot() doesn't see it.
    EXPECT_FALSE(CPokerConfiguration::instance()->setProperty("noSuchProperty", 1));
}

// qt_metacast() compares class names as text, so the base is found by exactly this spelling; an
// unknown name gives null.
TEST_F(PokerConfigurationTest, MetaCastNamesTheMarkerBase)
{
    CPokerConfiguration* config = CPokerConfiguration::instance();
    EXPECT_EQ(config, CPokerConfiguration::instance());
    EXPECT_NE(config->qt_metacast("Poker::common::CPokerConfiguration"), nullptr);
    EXPECT_NE(config->qt_metacast("CSingleton<CPokerConfiguration>"), nullptr);
    EXPECT_EQ(config->qt_metacast("SomethingElse"), nullptr);
}

// The brand turns on the location start at table open, which validate() accepts just because the
// location check for login stays off. The server certificate check and the list of player numbers
// match their built-in values, so these two lines guard against the brand changing them.
TEST_F(PokerConfigurationTest, BrandValues)
{
    initBrandConfiguration();
    CPokerConfiguration* config = CPokerConfiguration::instance();
    EXPECT_EQ(config->clientSkinKey(), QString("vantorpoker"));
    EXPECT_EQ(config->webApiClientId(), QString("vantorpoker"));
    EXPECT_EQ(config->tournamentAllowedMaxPlayers(), ints({2, 4, 6, 9, 12, 18, 27, 45, 90}));
    for (const char* name :
         {"enableRemotePushNotificationsForAllUsers", "gaUseNickname", "useChangeCashButtons", "useContextBanners",
          "useGeoLocationStartAtTableOpen", "useGeoLocationReporting", "useGoogleAnalytics", "useParallelAnimations",
          "useParallelAnimationsCardToPlayer", "useParallelAnimationsCardToWidow", "useRemotePushNotifications",
          "useResponsibleGaming", "useServersPing", "useTableFundsToBbConversion", "checkServerCertificate"})
        EXPECT_TRUE(read(name).toBool()) << name;
    EXPECT_FALSE(config->useGeoLocationCheckForLogin());
    EXPECT_FALSE(config->enableSimpleSocket());
    EXPECT_NO_THROW(config->validate());
}

// The client program takes these parts of the brand alone: none may bring the brand's other
// switches (analytics, location reporting, push notifications) with it.
TEST_F(PokerConfigurationTest, TheBrandsPartsEachSetTheirSwitchAlone)
{
    const struct
    {
        const char* name;
        // Each part takes the configuration as an argument, so the test can call it without
        // running the whole brand setup.
        void (*part)(CPokerConfiguration&);
    } parts[] = {
        {"useResponsibleGaming", &initBrandResponsibleGaming},
        {"useChangeCashButtons", &initBrandChangeCashButtons},
    };
    for (const auto& p : parts)
    {
        // Turned off first, because a switch that was already on would not show up as a difference
        // between the two snapshots.
        write(p.name, false);
        const std::map<std::string, QVariant> before = snapshot();
        p.part(*CPokerConfiguration::instance());
        const std::map<std::string, QVariant> after = snapshot();
        std::vector<std::string> changed;
        for (const auto& entry : after)
            if (before.at(entry.first) != entry.second)
                changed.push_back(entry.first);
        // Comparing the whole list catches a missing change as well as an extra one.
        EXPECT_EQ(changed, std::vector<std::string>{p.name});
        EXPECT_TRUE(read(p.name).toBool()) << p.name;
    }
}

// The login check can't be combined with either start switch, whether one or both are on. With the
// check off, both may be on together, and the check alone is fine.
TEST_F(PokerConfigurationTest, ValidateGeoLocationSwitches)
{
    struct Case
    {
        bool checkForLogin, startAtLogin, startAtTableOpen, fails;
    };
    const Case cases[] = {
        {true, false, true, true},   {true, true, false, true},   {true, true, true, true},
        {true, false, false, false}, {false, true, true, false},
    };
    CPokerConfiguration* config = CPokerConfiguration::instance();
    for (const Case& c : cases)
    {
        // All three switches are set for each case, so nothing carries over from the one before.
        config->setUseGeoLocationCheckForLogin(c.checkForLogin);
        config->setUseGeoLocationStartAtLogin(c.startAtLogin);
        config->setUseGeoLocationStartAtTableOpen(c.startAtTableOpen);
        if (!c.fails)
        {
            EXPECT_NO_THROW(config->validate());
            continue;
        }
        // EXPECT_THROW would check the exception's type alone; catching it here allows the message
        // to be compared too. An exception of an unrelated type is not caught and fails the test.
        try
        {
            config->validate();
            ADD_FAILURE() << "validate passed";
        }
        catch (const zad::base::ELogicError& e)
        {
            EXPECT_STREQ(e.what(),
                         "Poker Configuration error: useGeoLocationStartAtLogin and useGeoLocationStartAtTableOpen "
                         "must be disabled while useGeoLocationCheckForLogin enabled!");
        }
    }
}

// validate() also writes: an empty skin key ends up equal to the web API client id set just
// before, while a key that is already set is kept. Code that reads the skin key should therefore
// run after it.
TEST_F(PokerConfigurationTest, ValidateFillsTheSkinKey)
{
    CPokerConfiguration* config = CPokerConfiguration::instance();
    // Keeps validate() from throwing over the location switches before it gets to the skin key.
    config->setUseGeoLocationCheckForLogin(false);
    config->setClientSkinKey(QString());
    config->setWebApiClientId(QString("vantorpoker"));
    config->validate();
    EXPECT_EQ(config->clientSkinKey(), QString("vantorpoker"));

    config->setClientSkinKey(QString("own"));
    config->validate();
    EXPECT_EQ(config->clientSkinKey(), QString("own"));
}

}  // namespace

}  // namespace zad_poker_configuration_test
