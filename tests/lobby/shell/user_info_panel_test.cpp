#include "lobby/shell/user_info_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "lobby/shell/connection_state_indicator.h"
#include "scl/progress_bar.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_user_info_panel_test
{

namespace
{

using namespace shelltest;
using Poker::forms::IUserInfoPanel;
using Poker::gui::CQuickPokerDialog;
using Poker::gui::CQuickPokerPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;

// Expected amounts go through the panel text formatter instead of being spelled out, so the tests
// do not depend on how an amount is written.
CStringUtf8 money(std::int64_t amount, int type)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, type, true, true, false);
}

// Whether any pixel of the picture has the colour.
bool shows(const QImage& picture, const QColor& colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (QColor(picture.pixel(x, y)) == colour)
                return true;
    return false;
}

// The panel interface and the dialog interface are reached from one another by a cast. The result
// is dereferenced at once, so the panel must exist and implement both.
Poker::gui::IPokerDialog& dialogOf(IUserInfoPanel* panel)
{
    return *dynamic_cast<Poker::gui::IPokerDialog*>(panel);
}

// Calls the handler directly and bypasses the model's queue. The panel has reacted when this
// returns, and the queue holds nothing but what was posted by others, which takePosted() relies
// on.
void notify(IUserInfoPanel* panel, std::int32_t type, std::uint32_t objectId = 0)
{
    Poker::cdm::CNotification notification(type, objectId);
    dialogOf(panel).handleNotification(notification);
}

// The rows shown: "<letter> <caption>|<value>", a hidden caption as "-".
std::vector<std::string> shownRows(const IUserInfoPanel& panel)
{
    std::vector<std::string> rows;
    for (const auto& row : panel.moneyRows())
    {
        Poker::scl::IWindow* value = win(row->value);
        Poker::scl::IWindow* caption = win(row->caption);
        // A hidden row has to be hidden completely: its caption too, and without a text left over
        // from an earlier state. The letter is printed on failure to tell which row broke the
        // rule.
        if (value->isHidden())
        {
            EXPECT_TRUE(caption->isHidden()) << static_cast<char>(row->moneyType);
            EXPECT_EQ(str(value->text()), "") << static_cast<char>(row->moneyType);
            continue;
        }
        // The caption may be hidden while the value shows, as the skin does for 'A', which gives
        // for example "A -|" followed by the amount.
        rows.push_back(std::string(1, static_cast<char>(row->moneyType)) + " " +
                       (caption->isHidden() ? std::string("-") : str(caption->text())) + "|" + str(value->text()));
    }
    return rows;
}

// Owns a widget host dialog and remembers the panels made on it. Tests may put several panels on
// the same host; those not destroyed by the test itself are destroyed in TearDown.
class UserInfoPanelTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_host = std::make_unique<HostDialog<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        // A test may have destroyed a panel already, so the list is checked against the living
        // panels first. The host has to go last, because destroying a panel is done through it.
        for (Poker::gui::IPokerPanel* panel : m_panels)
            if (Poker::gui::IPokerPanel::isAlive(panel))
                m_host->destroyPanel(panel);
        m_host.reset();
        ShellTest::TearDown();
    }

    // Makes the panel through the framework, so its controls are set up on return. A failure is
    // reported here but also returned as null, which callers check before using the panel.
    IUserInfoPanel* panel(const char* node = "/user-info-panel")
    {
        IUserInfoPanel* made = makePanel<HostDialog<CWidgetPokerDialog>, CWidgetPokerPanel>(*m_host, node);
        EXPECT_NE(made, nullptr) << node;
        if (made != nullptr)
            m_panels.push_back(dynamic_cast<Poker::gui::IPokerPanel*>(made));
        return made;
    }

    std::unique_ptr<HostDialog<CWidgetPokerDialog>> m_host;
    // These pointers do not own the panels; they are there for TearDown. A test that destroys a
    // panel itself can empty the list first.
    std::vector<Poker::gui::IPokerPanel*> m_panels;
};

TEST_F(UserInfoPanelTest, TheFactoryMakesOnePanelPerBackEndOnItsNode)
{
    // Back ends are numbered 0 and 1, so the numbers just outside that range must yield no panel.
    EXPECT_EQ(IUserInfoPanel::createInstance(2, &model(), nullptr, false, ""), nullptr);
    EXPECT_EQ(IUserInfoPanel::createInstance(-1, &model(), nullptr, false, ""), nullptr);
    for (std::int32_t kind : {0, 1})
    {
        // The caller owns what the factory returns. No set-up runs here, so these checks cover
        // what construction alone provides: flag, node name, back end of the controls and event
        // receivers.
        std::unique_ptr<IUserInfoPanel> made(IUserInfoPanel::createInstance(kind, &model(), nullptr, true, ""));
        ASSERT_NE(made, nullptr) << kind;
        EXPECT_TRUE(made->constructionFlag());
        EXPECT_EQ(str(dialogOf(made.get()).getSkinNodeName()), "/user-info-panel");
        EXPECT_EQ(str(dialogOf(made.get()).getDialogId()), "/user-info-panel");
        EXPECT_EQ(win(made->avatar)->kind(), kind);
        EXPECT_EQ(win(made->cashier)->kind(), kind);
        EXPECT_TRUE(made->avatar->keepAspectFit());
        EXPECT_EQ(made->chestKey->events(), made.get());
        EXPECT_EQ(made->avatar->events(), nullptr);
    }
    // The idiom is set before the panel is made, and without a given node the name then gets the
    // ending "_xphone". A node passed by the creator is taken as it is, without that ending, as
    // the last check shows.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    std::unique_ptr<IUserInfoPanel> phone(IUserInfoPanel::createInstance(0, &model(), nullptr, false, ""));
    EXPECT_EQ(str(phone->skinNode()), "/user-info-panel_xphone");
    std::unique_ptr<IUserInfoPanel> given(
        IUserInfoPanel::createInstance(1, &model(), nullptr, false, "/account/user-info-panel"));
    EXPECT_EQ(str(given->skinNode()), "/account/user-info-panel") << "the creator's node wins";
}

TEST_F(UserInfoPanelTest, MoneyRowsFollowTheLayoutTheDetailsTheChannelAndThePreferredCurrency)
{
    // One combination of layout, application state, configuration and player, with the rows that
    // must be visible afterwards in the form shownRows() gives them.
    struct Case
    {
        const char* name;
        const char* node;
        bool detailsSeen;
        const char* bonusCode;
        bool checkBonus;
        bool preferredOnly;
        std::uint32_t preferredCurrency;
        std::vector<std::string> rows;
    };
    // These amounts have to match the balances the player has after logIn(), as the panel formats
    // its own values from the model.
    const std::string r = money(12345, 'R').c_str();
    const std::string e = money(500, 'E').c_str();
    const std::string p = money(100000, 'P').c_str();
    const std::string a = money(6000, 'A').c_str();
    const std::string b = money(700, 'B').c_str();
    const char* generic = "/user-info-panel";
    const char* fixed = "/user_info_cases/fixed";
    // With the preferred currency switched on, 2 leaves the dollar row 'E' and 0 falls back to the
    // euro row 'R', while 'P' and 'A' are not real money and stay. With the bonus code check on
    // and the code "mobileapp", 'P' alone remains. Both conditions are needed, as the unchecked
    // case shows.
    const std::vector<Case> cases = {
        // The generic layout: a row per currency with a node, the skin's caption key or the name; the
        // 'A' caption is hidden by the skin and stays hidden.
        {"generic", generic, true, "web", false, false, 0, {"R Euro:|" + r, "E Dollar:|" + e, "P Play chips:|" + p, "A -|" + a}},
        {"before the details", generic, false, "web", false, false, 0, {}},
        {"mobile app", generic, true, "mobileapp", true, false, 0, {"P Play chips:|" + p}},
        {"mobile app unchecked", generic, true, "mobileapp", false, false, 0,
         {"R Euro:|" + r, "E Dollar:|" + e, "P Play chips:|" + p, "A -|" + a}},
        {"preferred dollar", generic, true, "web", false, true, 2, {"E Dollar:|" + e, "P Play chips:|" + p, "A -|" + a}},
        {"preferred unknown", generic, true, "web", false, true, 0, {"R Euro:|" + r, "P Play chips:|" + p, "A -|" + a}},
        // The fixed layout: only 'R' of the real currencies, then 'P', 'A', 'B'.
        {"fixed", fixed, true, "web", false, false, 0,
         {"R Euro:|" + str(CStringUtf8()) + "@balance", "P Play:|" + p, "A Points:|" + a, "B Bonus:|" + b}},
        {"fixed preferred", fixed, true, "web", false, true, 1,
         {"R EUR:|@balance", "P Play:|" + p, "A Points:|" + a, "B Bonus:|" + b}},
        // The only real row is not the preferred currency's.
        {"fixed preferred dollar", fixed, true, "web", false, true, 2, {"P Play:|" + p, "A Points:|" + a, "B Bonus:|" + b}},
        {"fixed mobile", fixed, true, "mobileapp", true, false, 0, {"P Play:|" + p}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The details flag, the configuration and the log-in all come before the panel is made,
        // because the rows are filled while it is being set up.
        app.detailsSeen = c.detailsSeen;
        auto* config = Poker::common::CPokerConfiguration::instance();
        config->setCheckBonusCodeToHideRealMoney(c.checkBonus);
        config->setShowBalanceInPreferredCurrency(c.preferredOnly);
        logIn(0, c.bonusCode, c.preferredCurrency);
        IUserInfoPanel* info = panel(c.node);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->fixedLayout(), std::string(c.node) == fixed);
        std::vector<std::string> want = c.rows;
        // The balance text is known only once the player is logged in, so the table holds a
        // marker. Everything up to and including the bar is kept and the rest replaced: "R
        // EUR:|@balance" becomes "R EUR:|" plus the model's balance text.
        for (std::string& row : want)
        {
            const std::size_t at = row.find("@balance");
            if (at != std::string::npos)
                row = row.substr(0, row.find('|') + 1) + str(model().getBalanceText());
        }
        // The rows come in the currency cache's order.
        std::vector<std::string> got = shownRows(*info);
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        // The rows of the layout, whatever is shown: no row for a letter outside letters and digits.
        std::string letters;
        // Rows exist for the letters of the layout even when they are hidden, so the letters are
        // the same in every case of one layout. The generic layout has 'E' but no 'B', the fixed
        // one 'B' but no 'E'.
        for (const auto& row : info->moneyRows())
            letters += static_cast<char>(row->moneyType);
        std::sort(letters.begin(), letters.end());
        EXPECT_EQ(letters, std::string(c.node) == fixed ? "ABPR" : "AEPR");
        // Logging out changes the model and the explicit update brings the panel in line. The next
        // case then starts from a logged-out player, while the panel of this one stays on the host
        // until TearDown.
        logOut();
        info->updatePlayerInfo();
        EXPECT_EQ(shownRows(*info), std::vector<std::string>()) << "logged out";
    }
}

TEST_F(UserInfoPanelTest, WithoutTheApplicationObjectTheRowsWaitAndNoFlagIsDrawn)
{
    // Neither installed services nor a program's application object among the dialogs' services.
    Poker::forms::setShellAppServices(nullptr);
    ASSERT_EQ(Poker::forms::shellAppServices(), nullptr);
    app.flagOnAvatar = true;
    app.flag = std::make_shared<Poker::scl::CImage>(20, 14, kFlagColour);
    logIn();
    IUserInfoPanel* info = panel();
    ASSERT_NE(info, nullptr);
    // Without the application object the rows stay hidden as if the details were still to come,
    // whereas the name does not depend on it and shows at once.
    EXPECT_EQ(shownRows(*info), std::vector<std::string>()) << "the player's details are not known to be in";
    EXPECT_TRUE(app.askedCodes.empty());
    EXPECT_EQ(str(win(info->name)->text()), "Player alice");
}

TEST_F(UserInfoPanelTest, TheVipBarAndTextFollowPointsAndStatus)
{
    setRateTable({{1, 10}, {2, 50}, {3, 200}});
    logIn();
    // Rating 2 starts at 50 points and rating 3 at 200. The bar counts in hundredths like the
    // balance, so it runs from 50 * 100 = 5000 to 200 * 100 = 20000 and stands at 6000, the
    // balance of 60 points.
    model().playerState().setPlayerRate(2);
    IUserInfoPanel* info = panel();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(win(info->vipProgress)->isHidden());
    EXPECT_FALSE(win(info->vipBackground)->isHidden());
    EXPECT_EQ(info->vipProgress->minimum(), 5000);
    EXPECT_EQ(info->vipProgress->maximum(), 20000);
    EXPECT_EQ(info->vipProgress->value(), 6000);
    EXPECT_EQ(str(win(info->vipProgressText)->text()),
              str(money(6000, 'A')) + " of " + str(money(20000, 'A')) + " points, 100%");

    // Rating 3 is the last one in the table, so there is no next threshold. The bar then ends at
    // the player's own points, 30000, and is full, and the text names no goal.
    model().playerState().setPlayerRate(3);
    model().playerState().setBalance('A', 30000);
    info->updatePlayerInfo();
    EXPECT_EQ(info->vipProgress->minimum(), 20000);
    EXPECT_EQ(info->vipProgress->maximum(), 30000);
    EXPECT_EQ(info->vipProgress->value(), 30000);
    EXPECT_EQ(str(win(info->vipProgressText)->text()), str(money(30000, 'A')) + " points");

    // Points above 2^31 hundredths: one factor for the three numbers, no wrap.
    setRateTable({{1, 30000000}, {2, 60000000}});
    model().playerState().setPlayerRate(1);
    model().playerState().setBalance('A', 4500000000);
    info->updatePlayerInfo();
    // In hundredths the range is 3000000000 to 6000000000 with 4500000000 reached, which does not
    // fit a 32-bit bar. Dividing all three by 3 gives 1000000000, 2000000000 and 1500000000;
    // dividing by 2 would still leave 3000000000, above the limit of 2147483647. The text keeps
    // the undivided amounts.
    EXPECT_EQ(info->vipProgress->minimum(), 1000000000);
    EXPECT_EQ(info->vipProgress->maximum(), 2000000000);
    EXPECT_EQ(info->vipProgress->value(), 1500000000);
    EXPECT_EQ(str(win(info->vipProgressText)->text()),
              str(money(4500000000, 'A')) + " of " + str(money(6000000000, 'A')) + " points, 100%");
}

TEST_F(UserInfoPanelTest, RatingColoursNamesAndPicturesStayInRange)
{
    logIn();
    IUserInfoPanel* info = panel();
    ASSERT_NE(info, nullptr);
    // Red, a child without colour that takes no index, green.
    ASSERT_EQ(info->ratingColors().size(), 2u);
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    // The expected state after changing to one rating. When pictured is false the image list is
    // not checked at all, so it does not claim that the list is empty.
    struct Case
    {
        std::int32_t rating;
        const char* name;
        QColor colour;
        bool pictured;
    };
    // The extremes guard the step from rating to index, where taking 1 from the smallest number
    // would overflow and the largest would point far outside the lists.
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    // The order of the cases matters. Rating 1 takes the first colour and 2 the second; 3 has none
    // and keeps the green left by 2, as do the following cases. The last case shows that red comes
    // back after all of these.
    const Case cases[] = {
        {1, "Bronze", red, true},
        {2, "Silver", green, true},
        // Beyond the colours the text keeps its colour.
        {3, "Gold", green, true},
        {0, "", green, false},
        {-1, "", green, false},
        {lowest, "", green, false},
        {highest, "", green, true},
        {1, "Bronze", red, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rating);
        model().playerState().setPlayerRate(c.rating);
        info->updatePlayerInfo();
        EXPECT_EQ(str(win(info->ratingText)->text()), c.name);
        EXPECT_EQ(win(info->ratingText)->font().color(), c.colour);
        // Caption and picture depend on the sign alone: the largest rating has no name but still
        // shows both, while 0 and negative ratings hide them.
        EXPECT_EQ(!win(info->ratingCaption)->isHidden(), c.rating > 0);
        EXPECT_EQ(!win(info->ratingPicture)->isHidden(), c.rating > 0);
        if (c.pictured)
        {
            EXPECT_FALSE(info->ratingPicture->images().isEmpty());
        }
    }
    // The picture of rating 2 is the matrix's second cell (row by row): grid.png's #200000.
    model().playerState().setPlayerRate(2);
    info->updatePlayerInfo();
    // The middle of the cell is sampled, away from the borders to the neighbouring cells, so a
    // picture cut at the wrong place would show another colour.
    const QImage cell = cellOf(*info->ratingPicture);
    ASSERT_FALSE(cell.isNull());
    EXPECT_EQ(QColor(cell.pixel(cell.width() / 2, cell.height() / 2)), QColor("#200000"));
}

TEST_F(UserInfoPanelTest, TextsAndControlsWhileLoggedInAndOut)
{
    Poker::CPlayerLevelInfo gold;
    gold.m_id = 3;
    gold.m_name = "Gold";
    // The level names come from this list, so the id 3 given to the account below is what leads to
    // the text "Gold" and its icon.
    model().setPlayerLevels({gold});
    logIn();
    {
        // The account is fetched as a copy, so the changes take effect only through
        // setAccountInfo(). This happens after the log-in, which provides the account, and before
        // the panel is made. The tags in the name test that it is not read as markup.
        Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
        account.playerLevel = 3;
        account.nickName = "<b>alice</b>";
        model().playerState().setAccountInfo(account);
    }
    IUserInfoPanel* info = panel();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(str(win(info->name)->text()), "Player <b>alice</b>");
    EXPECT_FALSE(info->name->isRichTextRequested()) << "names are plain text";
    EXPECT_EQ(str(win(info->levelText)->text()), "Gold");
    EXPECT_EQ(str(win(info->levelCaption)->text()), "Level");
    EXPECT_EQ(str(win(info->ratingCaption)->text()), "Rating");
    EXPECT_EQ(str(win(info->playerId)->text()), "ID 1001");
    EXPECT_FALSE(win(info->levelPicture)->isHidden());
    const QImage level = cellOf(*info->levelPicture);
    ASSERT_FALSE(level.isNull());
    EXPECT_EQ(QColor(level.pixel(2, 2)), QColor("#C0A030")) << "the level icon of \"Gold\"";
    EXPECT_FALSE(win(info->chestKey)->isHidden());
    EXPECT_FALSE(win(info->refresh)->isHidden());
    EXPECT_FALSE(info->avatar->images().isEmpty());
    EXPECT_TRUE(win(info->cashier)->isEnabled());
    EXPECT_TRUE(win(info->refresh)->isEnabled());
    EXPECT_EQ(str(win(info->refresh)->text()), "Refresh") << "the node asks for the text";

    // The log-out by itself leaves the panel as it was; the notification makes it clear the texts
    // and hide the controls.
    logOut();
    notify(info, IUserInfoPanel::kPlayerChanged);
    EXPECT_EQ(str(win(info->name)->text()), "");
    EXPECT_EQ(str(win(info->levelText)->text()), "");
    EXPECT_EQ(str(win(info->ratingText)->text()), "");
    EXPECT_TRUE(info->avatar->images().isEmpty()) << "no avatar";
    // These controls make sense for a logged-in player only. The cashier is left out on purpose,
    // since it stays visible and is merely disabled.
    for (auto* hidden : {win(info->ratingPicture), win(info->levelCaption), win(info->ratingCaption),
                         win(info->avatarOverlay), win(info->chestKey), win(info->vipBackground),
                         win(info->vipProgress), win(info->levelPicture), win(info->refresh)})
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(str(win(info->vipProgressText)->text()), "");
    EXPECT_FALSE(win(info->cashier)->isHidden()) << "the refresh leaves the cashier alone";
    EXPECT_FALSE(win(info->cashier)->isEnabled());
    EXPECT_FALSE(win(info->refresh)->isEnabled());
}

TEST_F(UserInfoPanelTest, AnOwnAvatarIsAskedForOncePerRefreshAndItsAnswerRedraws)
{
    logIn(5);
    IUserInfoPanel* info = panel();
    ASSERT_NE(info, nullptr);
    using Posted = std::vector<std::pair<std::int32_t, std::uint32_t>>;
    // Making the panel posts one request that carries the player's id. Taking the posted
    // notifications also empties the queue, so the checks below see just what was added since.
    EXPECT_EQ(takePosted(), (Posted{{IUserInfoPanel::kAvatarRequired, kPlayer}}));
    // Without a cached picture the default avatar shows, masked to the mask's size.
    ASSERT_FALSE(info->avatar->images().isEmpty());
    // The width shows that the mask was applied, as the picture takes over the mask's size of 48.
    EXPECT_EQ(info->avatar->images().at(0, 0).width(), 48);

    // If an answer led to a new request, the failed one would start an endless exchange. The third
    // notification names another player, 2002, and must not cause a request for this one either.
    notify(info, IUserInfoPanel::kAvatarLoaded, kPlayer);
    notify(info, IUserInfoPanel::kAvatarFailed, kPlayer);
    notify(info, IUserInfoPanel::kAvatarLoaded, 2002);
    EXPECT_EQ(takePosted(), Posted()) << "the answers redraw without asking again";

    notify(info, IUserInfoPanel::kPlayerDetails);
    EXPECT_EQ(takePosted(), (Posted{{IUserInfoPanel::kAvatarRequired, kPlayer}}));
    notify(info, IUserInfoPanel::kPlayerChanged);
    EXPECT_EQ(takePosted(), Posted()) << "a player change while logged in changes nothing";

    // No own picture: the default, and nothing asked.
    Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
    account.avatar = 0;
    model().playerState().setAccountInfo(account);
    // This refresh goes the same way that asks for a picture otherwise, so the empty queue is due
    // to the avatar number 0.
    notify(info, IUserInfoPanel::kConfigurationApplied);
    EXPECT_EQ(takePosted(), Posted());
    EXPECT_FALSE(info->avatar->images().isEmpty());
}

TEST_F(UserInfoPanelTest, TheFlagGoesOnALargeOverlayElseOnTheAvatarAndOffRestoresTheOverlay)
{
    // The flag is offered before the panel is made, so it is already drawn by the first set-up.
    app.flagOnAvatar = true;
    app.flag = std::make_shared<Poker::scl::CImage>(20, 14, kFlagColour);
    logIn();
    const QColor blue(0, 0, 255);
    {
        // The generic node's overlay covers the avatar: the flag is drawn on it.
        IUserInfoPanel* info = panel();
        ASSERT_NE(info, nullptr);
        // The panel turns the player's country into a code and asks the application for that
        // code's flag.
        EXPECT_EQ(app.askedCodes.back(), "DE");
        const QImage overlay = cellOf(*info->avatarOverlay);
        const QImage avatar = cellOf(*info->avatar);
        ASSERT_FALSE(overlay.isNull());
        ASSERT_FALSE(avatar.isNull());
        // Both cells are checked, since a flag drawn on the avatar as well would not be noticed on
        // the screen, where the overlay lies above it.
        EXPECT_TRUE(shows(overlay, blue));
        EXPECT_FALSE(shows(avatar, blue));
        const QImage screen = m_host->grabbed();
        EXPECT_EQ(QColor(screen.pixel(34, 34)), blue) << "the flag shows over the avatar";

        app.flagOnAvatar = false;
        // The option is read again on this notification. The flag was painted into the overlay's
        // picture, so switching it off has to bring back a picture without it, not just stop
        // drawing.
        notify(info, IUserInfoPanel::kGameOptionChanged);
        EXPECT_FALSE(shows(cellOf(*info->avatarOverlay), blue)) << "off restores the overlay";
        EXPECT_NE(QColor(m_host->grabbed().pixel(34, 34)), blue);
    }
    {
        // The fixed node's overlay is smaller than half the avatar: the flag goes on the avatar.
        app.flagOnAvatar = true;
        IUserInfoPanel* info = panel("/user_info_cases/fixed");
        ASSERT_NE(info, nullptr);
        const QImage avatar = cellOf(*info->avatar);
        ASSERT_FALSE(avatar.isNull());
        EXPECT_TRUE(shows(avatar, blue));
        EXPECT_FALSE(shows(cellOf(*info->avatarOverlay), blue));
        EXPECT_EQ(QColor(m_host->grabbed().pixel(34, 34)), blue);
    }
    {
        // An unknown country draws nothing.
        Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
        // The number 99 has no country behind it, so there is no code to ask a flag for. The check
        // reads the new panel's own cell and not the screen, where the panels made above are still
        // alive.
        account.countryId = 99;
        model().playerState().setAccountInfo(account);
        IUserInfoPanel* info = panel("/user_info_cases/fixed");
        ASSERT_NE(info, nullptr);
        const QImage avatar = cellOf(*info->avatar);
        ASSERT_FALSE(avatar.isNull());
        EXPECT_FALSE(shows(avatar, blue));
    }
}

TEST_F(UserInfoPanelTest, TheIndicatorShowsRowFourLessTheLevel)
{
    logIn();
    IUserInfoPanel* info = panel();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(win(info->connectionState)->isValid());
    EXPECT_EQ(str(win(info->connectionState)->text()), "Connection");
    // The model has no connection: level 4, row 0.
    notify(info, IUserInfoPanel::kConfigurationApplied);
    EXPECT_EQ(info->connectionState->imageRow(), 0);
    const QColor worst("#E00010");
    const QColor best("#10E010");
    EXPECT_EQ(QColor(m_host->grabbed().pixel(373, 213)), worst);
    // Levels 0 to 4 map to rows 4 to 0: level 1 gives 4 - 1 = 3. Larger ones stay at row 0;
    // without the cap the unsigned subtraction 4 - 5 would wrap around to a huge number.
    for (std::uint32_t level : {0u, 1u, 2u, 3u, 4u, 5u, 0xFFFFFFFFu})
    {
        Poker::forms::showConnectionLevel(*info->connectionState, level);
        EXPECT_EQ(info->connectionState->imageRow(), level >= 4 ? 0 : static_cast<std::int32_t>(4 - level)) << level;
    }
    // Level 0 selects row 4, and the same point that was red before must now have the colour of
    // the best connection, so the row change reaches the screen.
    Poker::forms::showConnectionLevel(*info->connectionState, 0);
    EXPECT_EQ(QColor(m_host->grabbed().pixel(373, 213)), best);
}

TEST_F(UserInfoPanelTest, AnIndicatorNotCutIntoFiveRowsFailsTheSetUp)
{
    for (const char* node : {"/user_info_cases/rows4", "/user_info_cases/rows6"})
    {
        using Panel = Skinned<Poker::forms::CUserInfoPanelImpl<CWidgetPokerPanel>>;
        // The panel is created by hand and its properties applied directly, so the exception
        // arrives here with its text. Going through makePanel() would show no more than a null
        // result.
        auto* made = new Panel(skin(), &model(), nullptr, false, CStringUtf8(node));
        Poker::gui::IPokerPanel* asPanel = made;
        std::string message;
        try
        {
            m_loader.applyPanelProperties(m_host.get(), -1, 0, *made);
        }
        catch (const zad::base::xml::EXmlException& error)
        {
            message = error.what();
        }
        EXPECT_EQ(message, std::string("Node ") + node + "/st_connection_state must contain 5-rows Image Matrix!");
        // The set-up stopped halfway, yet the panel object still exists and has to be destroyed
        // through the host like a finished one.
        m_host->destroyPanel(asPanel);
    }
    // Through the framework the panel is not made.
    EXPECT_EQ((makePanel<HostDialog<CWidgetPokerDialog>, CWidgetPokerPanel>(*m_host, "/user_info_cases/rows4")), nullptr);
}

TEST_F(UserInfoPanelTest, ASkinWithoutTheOptionalNodesBuildsWithoutThem)
{
    logIn();
    IUserInfoPanel* info = panel("/user_info_cases/bare");
    ASSERT_NE(info, nullptr);
    // Controls without a node are still objects that can be asked; they just have no valid window
    // behind them. Code that uses them need not test for null but must cope with this state.
    for (auto* absent : {win(info->playerId), win(info->levelPicture), win(info->connectionState), win(info->cashier),
                         win(info->refresh), win(info->vipBackground), win(info->vipProgress),
                         win(info->vipProgressText), win(info->chestKey)})
        EXPECT_FALSE(absent->isValid());
    EXPECT_TRUE(info->moneyRows().empty());
    EXPECT_TRUE(info->ratingColors().empty());
    EXPECT_EQ(str(win(info->name)->text()), "Player alice");
    // Refresh, log-out and caption update are run once over the missing controls. Apart from the
    // name there is nothing to compare; the point is that they get through.
    notify(info, IUserInfoPanel::kPlayerDetails);
    logOut();
    notify(info, IUserInfoPanel::kPlayerChanged);
    EXPECT_EQ(str(win(info->name)->text()), "");
    dialogOf(info).updateCaption();
}

TEST_F(UserInfoPanelTest, TheCashierAndTheAvatarManagerOpenThroughTheirMakers)
{
    logIn();
    IUserInfoPanel* info = panel();
    ASSERT_NE(info, nullptr);
    // Nothing is installed: the clicks do nothing.
    info->onClick(info->cashier.get());
    info->onClick(info->avatarOverlay.get());

    std::vector<std::pair<std::int32_t, std::string>> cashierCalls;
    // The opener replaces the real cashier and records its arguments. The earlier click, made
    // before it was installed, must leave no trace, so exactly one call is expected, with page 0.
    Poker::forms::setCashierOpener([&](std::int32_t page, const CStringUtf8& parameters) -> Poker::scl::IForm* {
        cashierCalls.emplace_back(page, str(parameters));
        return m_host.get();
    });
    info->onClick(info->cashier.get());
    EXPECT_EQ(cashierCalls, (std::vector<std::pair<std::int32_t, std::string>>{{0, ""}}));

    // The avatar manager runs modally over the panel's form; the name opens it too, the rating
    // labels do not.
    struct Manager : public Skinned<HostDialog<CWidgetPokerDialog>>
    {
        Manager(SkinAccess skin, std::vector<Poker::scl::IForm*>& owners)
            : Skinned<HostDialog<CWidgetPokerDialog>>(skin, skin), m_owners(owners)
        {
        }
        // Notes the owner and returns at once. A real modal run would wait for the user and stop
        // the test here.
        std::int32_t runModal(Poker::scl::IForm* owner, bool) override
        {
            m_owners.push_back(owner);
            return 1;
        }
        std::vector<Poker::scl::IForm*>& m_owners;
    };
    std::vector<Poker::scl::IForm*> owners;
    // The dialog is created without a parent, and the panel's form is handed over later as the
    // owner of the modal run. The two are checked separately, here and in the recorded list.
    Poker::forms::setAvatarManagerFactory(
        [&](Poker::cdm::CClientDataModel* m, Poker::cc::INotificationFeed*, Poker::scl::IForm* parent) {
            EXPECT_EQ(m, &model());
            EXPECT_EQ(parent, nullptr);
            return std::unique_ptr<Poker::scl::IForm>(new Manager(skin(), owners));
        });
    info->onClick(info->avatarOverlay.get());
    info->onClick(info->name.get());
    info->onClick(info->ratingText.get());
    info->onClick(info->levelCaption.get());
    auto* form = dynamic_cast<Poker::scl::IForm*>(info);
    // Four clicks, two entries: the overlay and the name each opened the manager over the panel's
    // form, the two labels did not.
    EXPECT_EQ(owners, (std::vector<Poker::scl::IForm*>{form, form}));
}

// A stand-in for the information panel the key opens.
class KeyInfoPanel : public Skinned<CWidgetPokerPanel>
{
public:
    // Keeps the node it was asked for and returns it both as skin node and as dialog id, so the
    // panel is laid out from the node the tested code chose.
    KeyInfoPanel(SkinAccess skin, Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& node)
        : Skinned<CWidgetPokerPanel>(skin, nullptr, nullptr, holder, true), m_node(node)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }

private:
    CStringUtf8 m_node;
};

TEST_F(UserInfoPanelTest, TheKeyInfoPanelOpensOnPointingAndHidesOnEscapeInsideIt)
{
    logIn();
    IUserInfoPanel* info = panel();
    ASSERT_NE(info, nullptr);
    struct Made
    {
        std::string node, caption, text;
    };
    std::vector<Made> made;
    // Records what the panel asks for and returns a real panel, so that focus, hiding and
    // destruction can be followed. The holder must be the tested panel itself, which ties the two
    // lifetimes together.
    Poker::forms::setInfoPanelFactory([&](Poker::cdm::CClientDataModel* m, Poker::cc::INotificationFeed*,
                                          Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& node,
                                          const CStringUtf8& caption, const CStringUtf8& text) -> Poker::gui::IPokerPanel* {
        EXPECT_EQ(m, &model());
        EXPECT_EQ(holder, info);
        made.push_back({str(node), str(caption), str(text)});
        return new KeyInfoPanel(skin(), holder, node);
    });

    // Pointing at the key asks for no tool tip and opens the panel once the call comes round.
    CStringUtf8 tip("tip");
    // False for the key means that no tip is to be shown. The rating text, where nothing opens,
    // gives true, so the special treatment belongs to the key.
    EXPECT_FALSE(info->toolTip(info->chestKey.get(), Poker::scl::CPoint(0, 0), tip));
    CStringUtf8 other("tip");
    EXPECT_TRUE(info->toolTip(info->ratingText.get(), Poker::scl::CPoint(0, 0), other));
    // The tool tip call merely schedules the opening, so the event loop has to run before the
    // panel exists.
    ASSERT_TRUE(spinUntil([&] { return info->keyInfoPanel() != nullptr; }));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].node, "/chest_of_money_key_info_panel");
    EXPECT_EQ(made[0].caption, "dlg.chest-of-money-key-info-panel.caption");
    EXPECT_EQ(made[0].text, "dlg.chest-of-money-key-info-panel.info");

    auto* keys = dynamic_cast<Poker::gui::IPokerDialog*>(info);
    auto* form = dynamic_cast<Poker::scl::IForm*>(info);
    ASSERT_NE(form, nullptr);
    const std::int32_t escape = 0x01000000;
    const std::int32_t back = 0x01000061;
    // The focus outside the key panel: not consumed.
    QWidget* hostWidget = qobject_cast<QWidget*>(m_host->object());
    // Qt reports a focus widget for the active window, so the host is activated first. The focus
    // now lies in the host and outside the key panel, and Escape must be left for others to
    // handle.
    QApplication::setActiveWindow(hostWidget);
    hostWidget->setFocusPolicy(Qt::StrongFocus);
    hostWidget->setFocus();
    spinUntil([&] { return QApplication::focusWidget() == hostWidget; }, 500);
    EXPECT_FALSE(form->onKeyPressed(escape, 0, ""));
    // Inside it: Escape and Back without Shift, Control, Alt or Meta (the keypad may be held).
    QWidget* keyWidget = qobject_cast<QWidget*>(info->keyInfoPanel()->panelWindow()->object());
    ASSERT_NE(keyWidget, nullptr);
    keyWidget->setFocusPolicy(Qt::StrongFocus);
    keyWidget->setFocus();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == keyWidget; }));
    // One held modifier is enough to turn either key down, and the key panel must stay open.
    // Return is tried as well, as a key that has no meaning here even without modifiers.
    for (std::int32_t modifiers : {0x02000000, 0x04000000, 0x08000000, 0x10000000})
    {
        EXPECT_FALSE(form->onKeyPressed(escape, modifiers, "")) << std::hex << modifiers;
        EXPECT_FALSE(form->onKeyPressed(back, modifiers, "")) << std::hex << modifiers;
    }
    EXPECT_FALSE(form->onKeyPressed(0x01000004, 0, "")) << "Return";
    EXPECT_FALSE(info->keyInfoPanel()->hiding);
    EXPECT_TRUE(form->onKeyPressed(escape, 0x20000000, ""));
    // Hiding may still be running or already be over, in which case the pointer is null. Both are
    // accepted, so the check does not depend on timing.
    EXPECT_TRUE(info->keyInfoPanel() == nullptr || info->keyInfoPanel()->hiding);
    (void)keys;

    // Back opens it again and hides it.
    info->showChestKeyInfo();
    // Called directly, the function opens the panel before it returns, so no waiting is needed.
    // The second entry in the list shows that a new panel was made instead of the hidden one being
    // reused.
    ASSERT_NE(info->keyInfoPanel(), nullptr);
    EXPECT_EQ(made.size(), 2u);
    // The new panel has a window of its own, so the widget is fetched again before it gets the
    // focus; the earlier pointer belongs to the previous panel.
    keyWidget = qobject_cast<QWidget*>(info->keyInfoPanel()->panelWindow()->object());
    keyWidget->setFocusPolicy(Qt::StrongFocus);
    keyWidget->setFocus();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == keyWidget; }));
    EXPECT_TRUE(form->onKeyPressed(back, 0, ""));

    // A log-out hides it; a player change while logged in does not.
    info->showChestKeyInfo();
    // The same notification is sent before and after the log-out, so the difference comes from the
    // player's state and not from the notification.
    notify(info, IUserInfoPanel::kPlayerChanged);
    ASSERT_NE(info->keyInfoPanel(), nullptr);
    EXPECT_FALSE(info->keyInfoPanel()->hiding);
    logOut();
    notify(info, IUserInfoPanel::kPlayerChanged);
    EXPECT_TRUE(info->keyInfoPanel() == nullptr || info->keyInfoPanel()->hiding);

    // Set-up and close destroy it; its own close forgets it.
    logIn();
    info->showChestKeyInfo();
    ASSERT_NE(info->keyInfoPanel(), nullptr);
    // Building the controls again destroys the open key panel at once, hence no wait before the
    // check, unlike after its own close below.
    dialogOf(info).setupControls();
    EXPECT_EQ(info->keyInfoPanel(), nullptr);
    info->showChestKeyInfo();
    Poker::gui::IPokerPanel* open = info->keyInfoPanel();
    ASSERT_NE(open, nullptr);
    // The key panel closes itself here, and the tested panel learns of it through the event loop.
    // If it kept the pointer, the next opening would work with a dead panel.
    open->panelForm()->close(0);
    ASSERT_TRUE(spinUntil([&] { return info->keyInfoPanel() == nullptr; }));
    info->showChestKeyInfo();
    Poker::gui::IPokerPanel* last = info->keyInfoPanel();
    ASSERT_NE(last, nullptr);
    Poker::gui::IPokerPanel* self = dynamic_cast<Poker::gui::IPokerPanel*>(info);
    // The tested panel is destroyed by hand in the next step, so it is taken off the list first
    // and TearDown has nothing left to do for it. The short spin afterwards lets delayed deletions
    // run.
    m_panels.clear();
    m_host->destroyPanel(self);
    spinFor(50);
    EXPECT_FALSE(Poker::gui::IPokerPanel::isAlive(last)) << "closing the panel destroys its key panel";
}

// Both back ends draw the panel: the indicator's rows for levels 0 and 4 and the flag on the
// overlay. The grabs go to $ZAD_SHELL_GRABS when set, for a look.
template <typename HostBase, typename PanelBase>
void drawPanel(UserInfoPanelTest& test, HostDialog<HostBase>& host, const char* name)
{
    // Flag and rating are set before the panel is made so that its first drawing contains them.
    // The caller must have logged in and set a rate table; the host has to be shown already, since
    // its pixels are read.
    test.app.flagOnAvatar = true;
    test.app.flag = std::make_shared<Poker::scl::CImage>(20, 14, kFlagColour);
    test.model().playerState().setPlayerRate(1);
    IUserInfoPanel* info = test.makePanel<HostDialog<HostBase>, PanelBase>(host, "/user-info-panel");
    ASSERT_NE(info, nullptr);
    // Drawing happens in the event loop, so some time has to pass before the host is grabbed. The
    // same holds after each later change.
    spinFor(100);
    QImage screen = host.grabbed();
    ASSERT_FALSE(screen.isNull());
    const QByteArray folder = qgetenv("ZAD_SHELL_GRABS");
    if (!folder.isEmpty())
        screen.save(QString::fromUtf8(folder) + "/user_info_" + name + "_level4.png");
    // The model has no connection, which counts as level 4, so the worst colour is expected
    // without setting a level.
    EXPECT_EQ(QColor(screen.pixel(373, 213)), QColor("#E00010")) << name;
    EXPECT_EQ(QColor(screen.pixel(34, 34)), QColor(0, 0, 255)) << name << ": the flag on the overlay";
    EXPECT_EQ(QColor(screen.pixel(200, 230)), QColor("#F0F0F0")) << name << ": the panel's background";
    // Sets the indicator directly, past the model, because the model without a connection stays at
    // level 4.
    Poker::forms::showConnectionLevel(*info->connectionState, 0);
    spinFor(50);
    screen = host.grabbed();
    if (!folder.isEmpty())
        screen.save(QString::fromUtf8(folder) + "/user_info_" + name + "_level0.png");
    EXPECT_EQ(QColor(screen.pixel(373, 213)), QColor("#10E010")) << name;
    // Logged out: no avatar, no texts, no VIP bar.
    test.logOut();
    // The update is called by hand, as in the other tests, because logging out does not redraw the
    // panel. The points checked next are where flag and VIP bar were, and the plain background
    // must show there.
    info->updatePlayerInfo();
    spinFor(50);
    screen = host.grabbed();
    if (!folder.isEmpty())
        screen.save(QString::fromUtf8(folder) + "/user_info_" + name + "_logged_out.png");
    EXPECT_EQ(QColor(screen.pixel(34, 34)), QColor("#F0F0F0")) << name << ": no avatar";
    EXPECT_EQ(QColor(screen.pixel(15, 176)), QColor("#F0F0F0")) << name << ": no VIP bar";
    // The panel was made without the fixture's panel(), so it is not on the list for TearDown and
    // has to be destroyed here, while its host still lives.
    Poker::gui::IPokerPanel* panel = dynamic_cast<Poker::gui::IPokerPanel*>(info);
    host.destroyPanel(panel);
}

TEST_F(UserInfoPanelTest, TheWidgetsPanelDraws)
{
    // The VIP bar needs thresholds, and its place is checked after the log-out, so the table is
    // set before the panel is made.
    setRateTable({{1, 10}, {2, 50}, {3, 200}});
    logIn();
    drawPanel<CWidgetPokerDialog, CWidgetPokerPanel>(*this, *m_host, "widgets");
}

TEST_F(UserInfoPanelTest, TheQuickPanelDraws)
{
    setRateTable({{1, 10}, {2, 50}, {3, 200}});
    logIn();
    // The fixture's own host is built on widgets, so the quick back end gets a local one. It dies
    // at the end of the test, which is why drawPanel() destroys its panel before returning.
    HostDialog<CQuickPokerDialog> host(skin());
    host.createTopLevel(nullptr);
    host.showWindow(true);
    drawPanel<CQuickPokerDialog, CQuickPokerPanel>(*this, host, "quick");
}

}  // namespace

}  // namespace zad_user_info_panel_test
