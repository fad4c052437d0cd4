// The lobby's player area: its set-up over skin variants, the refresh logged in and out, and the
// avatar picture composed from the player's picture, the mask, the initials and the country flag.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/avatars.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby_records.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/screen_size.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_tables.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_player_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;

constexpr const char* kRes = "skins/client/base/res.xml";

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// A copy of the test skin whose lobby node has `replacements` applied (each text found once in
// the lobby node) and `extra` added at its end.
std::unique_ptr<zad::test::TestSkinCopy> lobbyCopy(const std::vector<std::pair<std::string, std::string>>& replacements,
                                                   const std::string& extra)
{
    auto copy = std::make_unique<zad::test::TestSkinCopy>();
    const std::string file = copy->contentPath() + kRes;
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::size_t begin = text.find("  <mainlobby>");
    const std::size_t end = text.find("  </mainlobby>");
    if (begin == std::string::npos || end == std::string::npos)
        throw std::runtime_error("the test skin has no lobby node");
    std::string lobby = text.substr(begin, end - begin);
    for (const auto& [from, to] : replacements)
    {
        const std::size_t at = lobby.find(from);
        if (at == std::string::npos)
            throw std::runtime_error("not in the lobby node: " + from);
        lobby.replace(at, from.size(), to);
    }
    text = text.substr(0, begin) + lobby + extra + text.substr(end);
    std::ofstream out(file, std::ios::trunc);
    out << text;
    return copy;
}

QImage pixelsOf(const Poker::scl::CImage& picture)
{
    return picture.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool holdsColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            if (QColor(image.pixel(x, y)).rgb() == colour.rgb() && qAlpha(image.pixel(x, y)) == 255)
                return true;
        }
    }
    return false;
}

class ProbeLobby : public CMainLobby
{
public:
    ProbeLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool bare = true)
        : CMainLobby(model, pump), m_bare(bare)
    {
    }
    // Bare: the set-up alone, run by the test; otherwise the lobby's whole initialisation.
    void initDialog() override
    {
        if (!m_bare)
            CMainLobby::initDialog();
    }
    bool m_bare = true;
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(std::to_string(icon) + " " + str(text) + " | " + str(caption));
        return 1;
    }
    std::vector<std::string> boxes;

    using CMainLobby::loadRatingColors;
    using CMainLobby::m_btnLogin;
    using CMainLobby::m_btnLogout;
    using CMainLobby::m_btnOAuthLogin;
    using CMainLobby::m_btnOffers;
    using CMainLobby::m_btnSignUpOAuth;
    using CMainLobby::m_btnWallet;
    using CMainLobby::m_imgPlayerInfoDefault;
    using CMainLobby::m_lblBalanceInGame;
    using CMainLobby::m_lblBalanceTotal;
    using CMainLobby::m_lblCapBalanceInGame;
    using CMainLobby::m_lblCapBalanceTotal;
    using CMainLobby::m_lblCapComment;
    using CMainLobby::m_lblCapCustomMoney2;
    using CMainLobby::m_lblCapLevel;
    using CMainLobby::m_lblCapPlayMoney;
    using CMainLobby::m_lblCapRating;
    using CMainLobby::m_lblCapRealMoney;
    using CMainLobby::m_lblComment;
    using CMainLobby::m_lblLevel;
    using CMainLobby::m_lblPlayMoney;
    using CMainLobby::m_lblPlayerNick;
    using CMainLobby::m_lblRating;
    using CMainLobby::m_lblRealMoney;
    using CMainLobby::m_levelIcons;
    using CMainLobby::m_moneyControls;
    using CMainLobby::m_noMoneyControls;
    using CMainLobby::m_oauthProviderName;
    using CMainLobby::m_ratingColors;
    using CMainLobby::m_ratingImages;
    using CMainLobby::m_showMoneyControlsUnauthorized;
    using CMainLobby::m_stLevelImage;
    using CMainLobby::m_stPlayerAvatar;
    using CMainLobby::m_stPlayerInfoImage;
    using CMainLobby::m_stRatingImage;
    using CMainLobby::setAvatarImage;
    using CMainLobby::updatePlayerInfo;
};

class MainLobbyPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_player";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        m_preferred = Poker::common::CPokerConfiguration::instance()->showBalanceInPreferredCurrency();
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        useSkin(zad::test::testSkinContentPath());
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        app->initDataModel(false);
        model = app->dataModel();
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        useSkin(zad::test::testSkinContentPath());
        Poker::common::CPokerConfiguration::instance()->setShowBalanceInPreferredCurrency(m_preferred);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }

    ProbeLobby& setUpLobby(bool bare = true)
    {
        lobby = std::make_unique<ProbeLobby>(model, app->notificationPump(), bare);
        lobby->createTopLevel(nullptr);
        if (bare)
            lobby->setupControls();
        return *lobby;
    }
    void useCopy(std::unique_ptr<zad::test::TestSkinCopy> copy)
    {
        m_copy = std::move(copy);
        useSkin(m_copy->contentPath());
    }

    void addCurrency(std::uint32_t id, int moneyType, const char* fullName)
    {
        Poker::CCurrencyInfo currency;
        currency.setId(id);
        currency.setMt(moneyType);
        currency.setName(CStringUtf8(fullName));
        currency.setFullName(CStringUtf8(fullName));
        currency.setFlag(Poker::CCurrencyInfo::kActive, true);
        model->currencies().updateCurrency(currency);
    }

    // A logged-in player: nick "alice", level "Gold", rating 3, balances in play, real and the
    // first custom money.
    void logIn(std::uint32_t playerId = 0)
    {
        Poker::cdm::CUserAccountInfo account;
        account.nickName = CStringUtf8("alice");
        account.playerLevel = 7;
        account.countryId = 0;
        Poker::CPlayerLevelInfo level;
        level.m_id = 7;
        level.m_name = CStringUtf8("Gold");
        model->setPlayerLevels({level});
        model->playerState().setAccountInfo(account);
        model->playerState().setPlayerId(playerId);
        model->playerState().setPlayerRate(3);
        model->playerState().setBalance('P', 150000);
        model->playerState().setBalance('R', 2500);
        model->playerState().setBalance('A', 40);
        model->loginState().setLoggedIn(true);
    }

    std::size_t avatarRequests()
    {
        std::size_t count = 0;
        while (std::unique_ptr<Poker::cdm::CNotification> notification = model->notifications().take())
        {
            if (notification->type() == Poker::cdm::NTAvatarRequired)
                ++count;
        }
        return count;
    }

    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    Poker::cdm::CClientDataModel* model = nullptr;
    std::unique_ptr<ProbeLobby> lobby;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<zad::test::TestSkinCopy> m_copy;
    bool m_preferred = false;
    int m_idiom = 0;
};

// ---- Set-up ----

TEST_F(MainLobbyPlayerTest, TheSetUpBindsThePlayerAreaOfTheSkin)
{
    ProbeLobby& l = setUpLobby();
    EXPECT_EQ(l.m_stPlayerAvatar.controlId(), 40128);
    EXPECT_EQ(l.m_lblPlayerNick.controlId(), 40132);
    EXPECT_EQ(l.m_stRatingImage.controlId(), 40131);
    EXPECT_EQ(l.m_lblRealMoney.controlId(), 40138);
    EXPECT_EQ(l.m_btnLogin.controlId(), 40101);
    EXPECT_EQ(l.m_btnLogout.controlId(), 40111);
    // Created hidden whatever the skin says: the avatar, its information picture, the comment.
    EXPECT_TRUE(l.m_stPlayerAvatar.isHidden());
    EXPECT_TRUE(l.m_stPlayerInfoImage.isHidden());
    EXPECT_TRUE(l.m_lblCapComment.isHidden());
    EXPECT_TRUE(l.m_lblComment.isHidden());
    EXPECT_EQ(str(l.m_lblCapComment.text()), "Comment");
    EXPECT_EQ(str(l.m_lblCapRating.text()), "Rating");
    EXPECT_EQ(str(l.m_btnLogin.text()), "Log in");
    EXPECT_FALSE(l.m_imgPlayerInfoDefault.isNull());
    // The rating texts: the empty one, then the skin's three.
    ASSERT_EQ(l.m_ratingImages.names().size(), 4u);
    EXPECT_EQ(str(l.m_ratingImages.names()[0]), "");
    EXPECT_EQ(str(l.m_ratingImages.names()[3]), "Gold");
    EXPECT_TRUE(l.m_ratingImages.images().isValid());
    EXPECT_EQ(l.m_levelIcons.size(), 2u);
    EXPECT_EQ(l.m_ratingColors.size(), 3u);
    EXPECT_TRUE(l.m_noMoneyControls);
    // The hidden second custom money caption carries the tag; a shown caption does not.
    EXPECT_EQ(str(l.m_lblCapCustomMoney2.tag()), "H");
    EXPECT_EQ(str(l.m_lblCapPlayMoney.tag()), "");
    EXPECT_FALSE(l.m_btnOAuthLogin.isValid());
    EXPECT_FALSE(l.m_lblCapBalanceTotal.isValid());
}

// A social sign-in button without a provider is reported at every run and stays unbound; the
// sign-up button binds all the same.
TEST_F(MainLobbyPlayerTest, ASocialSignInWithoutProviderIsReportedAtEveryRun)
{
    useCopy(lobbyCopy({}, R"(
    <btn-oauth-login><pos x="10" y="100" w="60" h="20"/></btn-oauth-login>
    <btn-sign-up-oauth><pos x="80" y="100" w="60" h="20"/></btn-sign-up-oauth>
)"));
    ProbeLobby& l = setUpLobby();
    l.setupControls();
    ASSERT_EQ(l.boxes.size(), 2u);
    EXPECT_EQ(l.boxes[0], std::string("3") +
                              " Provider name for OAuth2 isn't specified. OAuth login is disabled | Error");
    EXPECT_FALSE(l.m_btnOAuthLogin.isValid());
    EXPECT_TRUE(l.m_btnSignUpOAuth.isValid());
    EXPECT_EQ(l.m_btnSignUpOAuth.controlId(), 40219);
}

TEST_F(MainLobbyPlayerTest, ASocialSignInWithProviderBindsAndKeepsTheProvider)
{
    useCopy(lobbyCopy({}, R"(
    <btn-oauth-login provider-name="google"><pos x="10" y="100" w="60" h="20"/></btn-oauth-login>
)"));
    ProbeLobby& l = setUpLobby();
    EXPECT_TRUE(l.boxes.empty());
    EXPECT_TRUE(l.m_btnOAuthLogin.isValid());
    EXPECT_EQ(l.m_btnOAuthLogin.controlId(), 40220);
    EXPECT_EQ(str(l.m_oauthProviderName), "google");
}

// Hidden money labels get the tag "H" (captions and the real-money amount, not the play-money
// amount); with the preferred-currency option the real-money caption is empty.
TEST_F(MainLobbyPlayerTest, HiddenMoneyLabelsAreTaggedAndThePreferredCurrencyEmptiesTheRealCaption)
{
    Poker::common::CPokerConfiguration::instance()->setShowBalanceInPreferredCurrency(true);
    useCopy(lobbyCopy({{"<player-real-money-label>", "<player-real-money-label visible=\"false\">"},
                       {"<player-real-money>", "<player-real-money visible=\"false\">"},
                       {"<player-play-money>", "<player-play-money visible=\"false\">"}},
                      ""));
    ProbeLobby& l = setUpLobby();
    EXPECT_EQ(str(l.m_lblCapRealMoney.tag()), "H");
    EXPECT_EQ(str(l.m_lblRealMoney.tag()), "H");
    EXPECT_EQ(str(l.m_lblPlayMoney.tag()), "");
    EXPECT_EQ(str(l.m_lblCapRealMoney.text()), "");

    // Hidden labels are never shown, logged in or not.
    logIn();
    l.updatePlayerInfo();
    EXPECT_TRUE(l.m_lblCapRealMoney.isHidden());
    EXPECT_FALSE(l.m_lblCapPlayMoney.isHidden());
}

// Money controls: 'R' and 'T' make one item ('R'); its caption is the skin's key or the
// currency's full name and ":", replaced by the full name at the first refresh; the "show for
// unauthorized" flag survives a skin that does not say it.
TEST_F(MainLobbyPlayerTest, MoneyControlsAreOnePerSlotTheSkinDescribes)
{
    addCurrency(1, 'R', "Euro");
    addCurrency(2, 'E', "Gems");
    const char* controls = R"(
    <player-money-controls show-for-unauthorized="true">
      <money type="R"><caption><pos x="10" y="100" w="60" h="16"/></caption><value><pos x="80" y="100" w="60" h="16"/></value></money>
      <money type="T"><caption><pos x="10" y="120" w="60" h="16"/></caption><value><pos x="80" y="120" w="60" h="16"/></value></money>
      <money type="E"><caption><pos x="10" y="140" w="60" h="16"/></caption><value><pos x="80" y="140" w="60" h="16"/></value></money>
    </player-money-controls>
)";
    useCopy(lobbyCopy({}, controls));
    ProbeLobby& l = setUpLobby();
    ASSERT_EQ(l.m_moneyControls.size(), 2u);
    EXPECT_EQ(l.m_moneyControls[0]->moneyType, 'R');
    EXPECT_EQ(l.m_moneyControls[1]->moneyType, 'E');
    EXPECT_EQ(str(l.m_moneyControls[1]->caption.text()), "Gems:");
    EXPECT_FALSE(l.m_noMoneyControls);
    EXPECT_TRUE(l.m_showMoneyControlsUnauthorized);

    // Logged out with "show for unauthorized": shown, at 0.
    l.updatePlayerInfo();
    EXPECT_FALSE(l.m_moneyControls[0]->value.isHidden());
    EXPECT_EQ(str(l.m_moneyControls[0]->caption.text()), "Euro:");

    // Logged in, the money controls carry the balances and the fixed labels give way.
    logIn();
    l.updatePlayerInfo();
    EXPECT_TRUE(l.m_lblCapPlayMoney.isHidden());
    EXPECT_TRUE(l.m_lblPlayMoney.isHidden());
    EXPECT_FALSE(l.m_moneyControls[0]->value.isHidden());
    EXPECT_NE(str(l.m_moneyControls[0]->value.text()), str(l.m_moneyControls[1]->value.text()));

    // A skin without the attribute keeps the flag.
    useCopy(lobbyCopy({}, R"(
    <player-money-controls>
      <money type="E"><caption><pos x="10" y="140" w="60" h="16"/></caption><value><pos x="80" y="140" w="60" h="16"/></value></money>
    </player-money-controls>
)"));
    l.setupControls();
    EXPECT_TRUE(l.m_showMoneyControlsUnauthorized);
    EXPECT_EQ(l.m_moneyControls.size(), 1u);
}

TEST_F(MainLobbyPlayerTest, AMoneyControlWithoutItsValueEndsTheSetUp)
{
    useCopy(lobbyCopy({}, R"(
    <player-money-controls><money type="R"><caption><pos x="10" y="100" w="60" h="16"/></caption></money></player-money-controls>
)"));
    lobby = std::make_unique<ProbeLobby>(model, app->notificationPump());
    lobby->createTopLevel(nullptr);
    EXPECT_ANY_THROW(lobby->setupControls());
}

// The in-game line is tested by its amount: without the total line it binds and fills.
TEST_F(MainLobbyPlayerTest, TheInGameLineStandsWithoutTheTotalLine)
{
    addCurrency(1, 'R', "Euro");
    useCopy(lobbyCopy({}, R"(
    <player-balance-ingame-label><pos x="10" y="100" w="60" h="16"/></player-balance-ingame-label>
    <player-balance-ingame><pos x="80" y="100" w="60" h="16"/></player-balance-ingame>
    <player-balance-available-label><pos x="10" y="120" w="60" h="16"/></player-balance-available-label>
)"));
    lobby = std::make_unique<ProbeLobby>(model, app->notificationPump());
    lobby->createTopLevel(nullptr);
    // The available line is tested by its caption: its amount is then required.
    EXPECT_ANY_THROW(lobby->setupControls());
    EXPECT_TRUE(lobby->m_lblCapBalanceInGame.isValid());
    EXPECT_EQ(lobby->m_lblBalanceInGame.controlId(), 40204);
    EXPECT_FALSE(lobby->m_lblCapBalanceTotal.isValid());
}

// ---- Refresh ----

TEST_F(MainLobbyPlayerTest, LoggedInTheAreaShowsThePlayerAndAsksForHisPictureOncePerRefresh)
{
    ProbeLobby& l = setUpLobby();
    logIn(42);
    avatarRequests();
    l.updatePlayerInfo();
    EXPECT_EQ(str(l.m_lblPlayerNick.text()), "Player alice");
    EXPECT_EQ(str(l.m_lblLevel.text()), "Gold");
    EXPECT_EQ(str(l.m_lblRating.text()), "Gold");
    EXPECT_EQ(QColor(l.m_lblRating.font().color()).name().toStdString(), "#ffd040");
    EXPECT_FALSE(l.m_lblCapRating.isHidden());
    EXPECT_FALSE(l.m_stRatingImage.isHidden());
    EXPECT_FALSE(l.m_stPlayerAvatar.isHidden());
    EXPECT_FALSE(l.m_stLevelImage.isHidden());
    EXPECT_FALSE(l.m_lblPlayMoney.text().empty());
    EXPECT_FALSE(l.m_stPlayerAvatar.images().isEmpty());
    EXPECT_EQ(avatarRequests(), 1u);
    l.updatePlayerInfo();
    EXPECT_EQ(avatarRequests(), 1u);

    // Logged out: texts emptied, area hidden, no picture, no request.
    model->loginState().setLoggedIn(false);
    l.updatePlayerInfo();
    EXPECT_EQ(str(l.m_lblPlayerNick.text()), "");
    EXPECT_EQ(str(l.m_lblRating.text()), "");
    EXPECT_TRUE(l.m_stPlayerAvatar.isHidden());
    EXPECT_TRUE(l.m_lblCapLevel.isHidden());
    EXPECT_TRUE(l.m_stPlayerAvatar.images().isEmpty());
    EXPECT_EQ(str(l.m_lblPlayMoney.text()), "");
    EXPECT_EQ(avatarRequests(), 0u);
}

// Ratings come from the server: beyond the texts, at 0 and below, the text is empty and the
// rating controls hide; a nick with markup stays plain text.
TEST_F(MainLobbyPlayerTest, OddRatingsAndNamesShowSafely)
{
    ProbeLobby& l = setUpLobby();
    logIn();
    Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
    account.nickName = CStringUtf8("<b>bob</b>");
    model->playerState().setAccountInfo(account);
    for (const std::int32_t rating : {0, -5, 99, 2147483647})
    {
        model->playerState().setPlayerRate(rating);
        l.updatePlayerInfo();
        if (rating <= 0)
        {
            EXPECT_EQ(str(l.m_lblRating.text()), "") << rating;
            EXPECT_TRUE(l.m_lblCapRating.isHidden()) << rating;
        }
        else
        {
            EXPECT_EQ(str(l.m_lblRating.text()), "") << rating;
            EXPECT_FALSE(l.m_lblCapRating.isHidden()) << rating;
        }
    }
    EXPECT_EQ(str(l.m_lblPlayerNick.text()), "Player <b>bob</b>");
    EXPECT_FALSE(l.m_lblPlayerNick.isRichTextRequested());
}

// The total line sums the balance and the stacks at the tables without overflowing.
TEST_F(MainLobbyPlayerTest, TheTotalLineSaturates)
{
    addCurrency(1, 'R', "Euro");
    useCopy(lobbyCopy({}, R"(
    <player-balance-total-label><pos x="10" y="100" w="60" h="16"/></player-balance-total-label>
    <player-balance-total><pos x="80" y="100" w="200" h="16"/></player-balance-total>
)"));
    ProbeLobby& l = setUpLobby();
    logIn();
    Poker::utils::TTFilterTables::instance().m_moneyType = 'R';
    model->playerState().setBalance('R', std::numeric_limits<std::int64_t>::max() - 5);
    model->playerState().setTableStacks('R', 100);
    l.updatePlayerInfo();
    EXPECT_FALSE(l.m_lblBalanceTotal.text().empty());
}

// ---- Avatar composition ----

// The composed avatar: the mask's cut corners are see-through, the default avatar's colour
// fills the rest; the flag goes on the avatar when the information picture is small, on the
// information picture when it is at least half the avatar and overlaps it.
TEST_F(MainLobbyPlayerTest, TheAvatarIsScaledMaskedAndFlagged)
{
    struct Case
    {
        const char* name;
        const char* info;        // the information picture's box and picture
        std::uint32_t country;   // 0 unknown
        bool flagOnInfo;
    };
    const Case cases[] = {
        {"small info picture", R"(<pos x="554" y="470" w="16" h="16"/><img src="player_info.png"/>)", 5, false},
        {"large overlapping", R"(<pos x="530" y="446" w="40" h="40"/><img w="40" h="40" color="#30C060"/>)", 5, true},
        {"large apart", R"(<pos x="300" y="10" w="40" h="40"/><img w="40" h="40" color="#30C060"/>)", 5, false},
        {"unknown country", R"(<pos x="530" y="446" w="40" h="40"/><img w="40" h="40" color="#30C060"/>)", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useCopy(lobbyCopy({{R"(<pos x="554" y="470" w="16" h="16"/><img src="player_info.png"/>)", c.info}}, ""));
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        // The flags are read for the countries known when they are first asked for.
        Poker::CCountryInfo country;
        country.m_id = 5;
        country.m_isoCode = CStringUtf8("US");
        country.m_name = CStringUtf8("United States");
        model->countries().setCountries({country});
        ProbeLobby& l = setUpLobby();
        app->setDisplayFlagOnAvatar(true);
        logIn();
        Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
        account.countryId = c.country;
        model->playerState().setAccountInfo(account);
        l.m_stPlayerInfoImage.setVisible(true);

        Poker::scl::CImage picture;
        Poker::gui::loadDefaultAvatar(picture, l.getResLoader());
        l.setAvatarImage(picture, true);
        ASSERT_FALSE(l.m_stPlayerAvatar.images().isEmpty());
        const QImage avatar = pixelsOf(l.m_stPlayerAvatar.images().at(0, 0));
        if (const char* dir = std::getenv("ZAD_GRAB_DIR"))
            avatar.scaled(160, 160).save(QDir(dir).filePath(QString("avatar_%1.png").arg(c.name).replace(' ', '_')));
        ASSERT_EQ(avatar.width(), 40);
        EXPECT_EQ(qAlpha(avatar.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(avatar.pixel(39, 0)), 0);
        EXPECT_EQ(QColor(avatar.pixel(34, 6)).name().toStdString(), "#123456");
        // The skin's flag box is the avatar's lower left corner (20 x 14 from y 26).
        const std::string flagSpot = QColor(avatar.pixel(10, 33)).name().toStdString();
        const bool flagOnAvatar = c.country != 0 && !c.flagOnInfo;
        EXPECT_EQ(flagSpot == "#d00000", flagOnAvatar) << flagSpot;
        if (c.country == 0)
        {
            EXPECT_TRUE(l.m_stPlayerInfoImage.isHidden());
            continue;
        }
        const QImage info = pixelsOf(l.m_stPlayerInfoImage.images().at(0, 0));
        EXPECT_EQ(holdsColour(info, QColor("#d00000")), c.flagOnInfo);

        if (const char* dir = std::getenv("ZAD_GRAB_DIR"))
        {
            auto* widget = qobject_cast<QWidget*>(l.object());
            widget->show();
            widget->grab().save(QDir(dir).filePath(QString("player_%1.png").arg(c.name).replace(' ', '_')));
        }
    }
}

}  // namespace

namespace
{

// The area on screen, logged in: the avatar's cut corners show the lobby's background, the rest
// the default avatar. ZAD_GRAB_SKIN names another content folder (the shipped skin's) to draw
// instead, ZAD_GRAB_DIR a folder for the picture.
TEST_F(MainLobbyPlayerTest, TheAreaIsDrawnWithTheMaskedAvatar)
{
    const char* skin = std::getenv("ZAD_GRAB_SKIN");
    if (skin != nullptr)
        useSkin(std::string(skin) + "/");
    addCurrency(1, 'R', "Euro");
    addCurrency(2, 'P', "Chips");
    logIn(0);
    ProbeLobby& l = setUpLobby(false);
    l.setVisible(true);
    l.updatePlayerInfo();
    QCoreApplication::processEvents();
    auto* form = qobject_cast<QWidget*>(l.object());
    ASSERT_NE(form, nullptr);
    const QImage picture = form->grab().toImage();
    if (const char* dir = std::getenv("ZAD_GRAB_DIR"))
        picture.save(QDir(dir).filePath("lobby_player_area.png"));
    if (skin != nullptr)
        return;
    auto* avatar = qobject_cast<QWidget*>(l.m_stPlayerAvatar.object());
    ASSERT_NE(avatar, nullptr);
    const QPoint origin = avatar->mapTo(form, QPoint(0, 0));
    EXPECT_EQ(picture.pixelColor(origin).name().toStdString(), "#1e3a2c");
    EXPECT_EQ(picture.pixelColor(origin + QPoint(34, 6)).name().toStdString(), "#123456");
}

}  // namespace

}  // namespace zad_main_lobby_player_test
