/*
 * Checks the lobby chat view from the messages in the data model to the HTML it builds and the
 * pixels its rich edit control shows. Messages enter through the model's flood control and appear
 * once `refresh` adds the new ones or `rebuild` starts over; columns come from a skin layout
 * written to a temporary folder. The recurring rules are a window of the last 300 messages,
 * skipped blocked authors, escaped foreign text and a mapping from shown rows back to message
 * indexes. Several tests compare an incrementally updated view with one built from scratch, since
 * both must give the same result.
 */
#include "utils/skinned/lobby_chat_view.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/game_options_holder.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialog.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/player_level_info.h"
#include "scl/font_description.h"
#include "scl/widget_rich_edit.h"
#include "scl/widget_window.h"
#include "services/settings.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_chat_view_test
{

namespace
{

using Poker::utils::CLobbyChatView;
using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// The least dialog the view can have as its owner: it carries the model and names the skin node
// under which the layouts of `kSkin` sit.
class ChatOwner : public Poker::gui::IPokerDialog
{
public:
    explicit ChatOwner(Poker::cdm::CClientDataModel* model) : IPokerDialog(model, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/lobby_chat"; }
    CStringUtf8 getDialogId() const override { return "lobby_chat"; }
};

// Author id 0 is the room: its text takes the control's colour 1. Other authors use the message's
// colour, or colour 0 when that is empty or no valid colour.
Poker::CChatMessageInfo chatMessage(std::uint32_t authorId, const char* author, const char* text, const char* color,
                                    const std::string& time, std::int32_t level = 0)
{
    Poker::CChatMessageInfo message;
    message.m_level = level;
    message.m_creationTime = CStringUtf8(time.c_str());
    message.m_authorId = authorId;
    message.m_author = CStringUtf8(author);
    message.m_message = CStringUtf8(text);
    message.m_color = CStringUtf8(color);
    return message;
}

// Padded to five digits, so searching for one stamp can't hit part of another: 50 gives "t00050".
// Even the longest int fits into the 16 characters with its 't' and the closing zero.
std::string stamp(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "t%05d", n);
    return text;
}

// Colour words: red in the low byte.
constexpr std::uint32_t kOwnColour0 = 0xFF112233u;  // "#332211"
// The top byte does not appear in the HTML form, which lists red, green and blue: 0xFF0000FF
// becomes "#FF0000".
constexpr std::uint32_t kOwnColour1 = 0xFF0000FFu;  // "#FF0000"

// `chat` mixes in a `note` that must be ignored and a column without attributes, `hostile` has
// quotes and markup in its attribute values, `narrow` shows the text alone, and `sized` gives each
// column a width, adding up to 100%.
const char* const kSkin = R"(<res>
  <lobby_chat>
    <chat>
      <col id="time" width="15%" align="left" textColor="#808080"/>
      <note id="nick" width="99"/>
      <col id="nick" width="20%" align="right" textColor="#0000FF"/>
      <col id="text" width="65%" align="left"/>
      <col id="other"/>
    </chat>
    <hostile>
      <col id="text" width='1" onclick="x' align="&lt;b&gt;"/>
    </hostile>
    <narrow><col id="text" width="100%" align="left"/></narrow>
    <sized>
      <col id="time" width="15%" align="left" textColor="#808080"/>
      <col id="nick" width="20%" align="right" textColor="#0000FF"/>
      <col id="text" width="65%" align="left"/>
    </sized>
  </lobby_chat>
</res>)";

// The control's viewport at the start or the end of its content, laid out to the end first.
QImage settledGrab(Poker::scl::CWidgetRichEdit& control, bool atEnd)
{
    QTextDocument* document = control.browser()->document();
    // Qt lays out long documents lazily. Asking for the last block's rectangle forces the layout
    // to the end, so the scroll range is final before the scrolling below.
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    // Lets pending resize and scroll bar updates arrive first; otherwise the grab could show an
    // outdated position.
    QCoreApplication::processEvents();
    if (atEnd)
        control.scrollToBottom();
    else
        control.scrollToTop();
    return control.browser()->viewport()->grab().toImage();
}

// Writes a grab into $ZAD_PICTURES (a folder ending in "/") when it is set, for a look.
void keepPicture(const QImage& picture, const QString& name)
{
    // An unset and an empty variable both give an empty array, and nothing is written.
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + name + ".png");
}

class LobbyChatViewTest : public testing::Test
{
protected:
    // The chat's settings go to a home of the suite's own; the tests of the process that follow
    // get the old home back.
    static void SetUpTestSuite()
    {
        // Static, because a QTemporaryDir deletes its folder when destroyed and the settings may
        // be used until the last test has ended.
        static QTemporaryDir settingsHome;
        // Has to be read before the next line overwrites it.
        savedConfigHome() = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", settingsHome.path().toUtf8());
        zad::test::pointUserSettingsAt(settingsHome.path());
        zad::test::application();
    }
    static void TearDownTestSuite()
    {
        // A null array means that the variable was not set at all, so it is removed rather than
        // set to an empty value.
        if (savedConfigHome().isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfigHome());
        zad::test::pointUserSettingsAtConfigHome(savedConfigHome());
    }
    // Holds the old value between the static set-up and tear-down, which have no fixture object to
    // keep it in.
    static QByteArray& savedConfigHome()
    {
        static QByteArray saved;
        return saved;
    }

    void SetUp() override
    {
        // A failed assert in SetUp also keeps the test body from running on a half-built fixture.
        ASSERT_TRUE(skin.isValid());
        QFile file(skin.path() + "/res.xml");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSkin);
        // Closing flushes the text to disk, which the loader opens by path a few lines below.
        file.close();
        provider.setRoot(CStringUtf8(skin.path().toUtf8().constData()));
        loader.load(CStringUtf8((skin.path() + "/res.xml").toUtf8().constData()));
        // The view takes its font from these settings, so leftovers would change the size that the
        // tests start from.
        clearSettings();
        parent.resize(400, 300);
        Poker::scl::CFontDescription font;
        font.setPointSize(9);
        font.setColor(QColor(20, 30, 40));
        edit = std::make_unique<Poker::scl::CWidgetRichEdit>(nullptr);
        Poker::scl::CPosition position(0, 0, 380, 280);
        position.widthGiven = true;
        position.heightGiven = true;
        edit->create(&form, position, CStringUtf8(), font, 0, 4);
        // The order of the calls gives the index: the first is colour 0, for players, and the
        // second is colour 1, for the room.
        edit->addTextColor(kOwnColour0);
        edit->addTextColor(kOwnColour1);
        view = std::make_unique<CLobbyChatView>(&owner, edit.get(), options);
        view->loadColumnsLayout(loader, "/lobby_chat/chat");
    }
    void TearDown() override
    {
        // The view was given a raw pointer to the control, so it goes first.
        view.reset();
        edit.reset();
        clearSettings();
        // The configuration is shared by the whole process; the value read when the fixture was
        // built is put back.
        Poker::common::CPokerConfiguration::instance()->setSavePlayerChatColorOnServer(savedColorOnServer);
    }
    static void clearSettings()
    {
        Poker::cc::CSettings settings;
        for (const char* key : {"Settings/Chat/Player/TextSize", "Settings/Chat/Player/TextWeight",
                                "Settings/Chat/PlayerColor"})
            settings.remove(CStringUtf8(key));
    }
    // Changes the model only. A test has to call `refresh` or `rebuild` before the view shows the
    // message.
    void add(const Poker::CChatMessageInfo& message) { model.chatFloodControl().addMessage(message); }
    // Fulfils the login, the permission and the account level, and leaves the level's chat flag to
    // the caller, so that `canPost` can fail for that one reason. The account's level 3 has to
    // match the id of the level record.
    void allowChat(bool levelAllows)
    {
        model.loginState().setLoggedIn(true);
        model.playerState().setPermissions({Poker::cdm::CChatFloodControl::kChatPermission});
        Poker::cdm::CUserAccountInfo account;
        account.playerLevel = 3;
        model.playerState().setAccountInfo(account);
        Poker::CPlayerLevelInfo level;
        level.m_id = 3;
        level.m_permissionFlags = levelAllows ? Poker::CPlayerLevelInfo::kAllowUseChat : 0;
        model.setPlayerLevels({level});
    }
    std::string shownText() const { return edit->browser()->document()->toPlainText().toStdString(); }
    void appendedRowsShowWhatTheWholeTableWould(const char* layout, int tables);

    // The order of these members matters: the loader takes the provider, the owner takes the model
    // and the form takes the parent, so each has to be declared after what it points to.
    QTemporaryDir skin;
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader loader{&provider, nullptr};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    ChatOwner owner{&model};
    Poker::gui::CGameOptionsHolder options;
    QWidget parent;
    Poker::scl::CWidgetWindow form{&parent, false};
    std::unique_ptr<Poker::scl::CWidgetRichEdit> edit;
    std::unique_ptr<CLobbyChatView> view;
    // Read while the fixture is constructed, before SetUp or a test can change it.
    bool savedColorOnServer = Poker::common::CPokerConfiguration::instance()->savePlayerChatColorOnServer();
};

TEST_F(LobbyChatViewTest, ColumnsComeFromTheColChildrenOnly)
{
    // Five children, of which four are `col`. The `note` has the id "nick" too, so the width of
    // 20% below also shows that its 99 was not taken.
    ASSERT_EQ(view->columns().size(), 4u);
    EXPECT_EQ(str(view->columns()[0].id), "time");
    EXPECT_EQ(str(view->columns()[1].id), "nick");
    EXPECT_EQ(str(view->columns()[1].width), "20%");
    EXPECT_EQ(str(view->columns()[1].textColor), "#0000FF");
    EXPECT_EQ(str(view->columns()[1].align), "right");
    EXPECT_EQ(str(view->columns()[3].id), "other");
    // Attributes that the skin leaves out are empty texts, not an error; a missing layout node
    // throws.
    EXPECT_TRUE(view->columns()[3].width.empty());
    EXPECT_ANY_THROW(view->loadColumnsLayout(loader, "/lobby_chat/missing"));
}

TEST_F(LobbyChatViewTest, RoomColouredAndPlainMessagesRenderAsTheGoldenRows)
{
    // The levels 4, 1 and 2 differ, so the kind of the last message can be told from the others.
    add(chatMessage(0, "Room", "Welcome", "", stamp(1), 4));
    add(chatMessage(5, "bob", "hi", "00C000", stamp(2), 1));
    add(chatMessage(6, "eve", "yo", "", stamp(3), 2));
    view->rebuild();
    const std::string expected =
        "<table width=\"100%\" cellspacing=\"5\">\n"
        "<tr><td width=\"15%\" align=\"left\" style=\"color:#808080\">t00001</td>"
        "<td width=\"20%\" align=\"right\" style=\"color:#0000FF\">Room:</td>"
        "<td width=\"65%\" align=\"left\" style=\"color:#FF0000\">Welcome</td>"
        "<td width=\"\" align=\"\" style=\"color:\"></td></tr>\n"
        "<tr><td width=\"15%\" align=\"left\" style=\"color:#808080\">t00002</td>"
        "<td width=\"20%\" align=\"right\" style=\"color:#0000FF\">bob:</td>"
        "<td width=\"65%\" align=\"left\" style=\"color:#00C000\">hi</td>"
        "<td width=\"\" align=\"\" style=\"color:\"></td></tr>\n"
        "<tr><td width=\"15%\" align=\"left\" style=\"color:#808080\">t00003</td>"
        "<td width=\"20%\" align=\"right\" style=\"color:#0000FF\">eve:</td>"
        "<td width=\"65%\" align=\"left\" style=\"color:#332211\">yo</td>"
        "<td width=\"\" align=\"\" style=\"color:\"></td></tr>\n";
    // The HTML has no closing table tag, which lets later rows be added by appending text. The
    // column without attributes still gets its cell, with empty values, so each row has four.
    EXPECT_EQ(str(view->html()), expected);
    EXPECT_EQ(view->lastMessageKind(), 2);
    EXPECT_EQ(view->rowCount(), 3u);

    // Only what arrived since is appended.
    add(chatMessage(5, "bob", "again", "#80102030", stamp(4)));
    // The expected text starts with the earlier HTML unchanged. The new message also shows that a
    // colour of eight digits passes through as it is.
    view->refresh();
    EXPECT_EQ(str(view->html()),
              expected +
                  "<tr><td width=\"15%\" align=\"left\" style=\"color:#808080\">t00004</td>"
                  "<td width=\"20%\" align=\"right\" style=\"color:#0000FF\">bob:</td>"
                  "<td width=\"65%\" align=\"left\" style=\"color:#80102030\">again</td>"
                  "<td width=\"\" align=\"\" style=\"color:\"></td></tr>\n");
    EXPECT_EQ(view->messageIndexAtRow(3), 3);
}

TEST_F(LobbyChatViewTest, OtherPlayersTextsAndColoursStayText)
{
    view->loadColumnsLayout(loader, "/lobby_chat/chat");
    // The author tries to bring in a picture, the text tries to close the table, and the colour
    // tries to add a second style property. The "&amp;" has to become "&amp;amp;", or the control
    // would show a lone "&".
    add(chatMessage(7, "<img src=\"http://127.0.0.1:9/x\">", "</td></tr></table><img src=\"http://127.0.0.1:9/y\">&amp;",
                    "red;background-image:url(http://127.0.0.1:9/z)", stamp(1)));
    // Six characters with a 'G' that is no hex digit here, and seven digits in the next message:
    // neither is a colour.
    add(chatMessage(8, "m", "x", "#12345G", stamp(2)));
    add(chatMessage(9, "n", "y", "#1234567", stamp(3)));
    view->rebuild();
    const std::string html = str(view->html());
    EXPECT_EQ(html.find("<img"), std::string::npos) << html;
    EXPECT_EQ(html.find("url("), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;img src=&quot;http://127.0.0.1:9/x&quot;&gt;:"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;img src=&quot;http://127.0.0.1:9/y&quot;&gt;&amp;amp;"),
              std::string::npos)
        << html;
    // Colours that are no plain hex take the control's own.
    std::size_t own = 0;
    // Counts one fallback colour for each of the three messages. The time and nick cells have
    // colours of the skin, so they don't add to the count.
    for (std::size_t at = html.find("color:#332211"); at != std::string::npos; at = html.find("color:#332211", at + 1))
        ++own;
    EXPECT_EQ(own, 3u) << html;
    // The control shows them as the characters they are, and holds no picture.
    const std::string shown = shownText();
    EXPECT_NE(shown.find("<img src=\"http://127.0.0.1:9/x\">:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("&amp;"), std::string::npos) << shown;
    // Typed markup comes out of `toHtml` with its brackets escaped, so a literal "<img" would mean
    // that the document holds a real picture.
    EXPECT_FALSE(edit->browser()->document()->toHtml().contains(QStringLiteral("<img")));

    // Skin attributes are escaped like messages: the quotes inside the width turn into `&quot;`,
    // so the value can't end early and start an `onclick` attribute.
    view->loadColumnsLayout(loader, "/lobby_chat/hostile");
    view->rebuild();
    EXPECT_NE(str(view->html()).find("<td width=\"1&quot; onclick=&quot;x\" align=\"&lt;b&gt;\""), std::string::npos)
        << str(view->html());
}

TEST_F(LobbyChatViewTest, TheSafeColourFormTakesSixOrEightHexDigits)
{
    const struct
    {
        const char* in;
        // An accepted colour comes back with one '#' in front and its letter case unchanged,
        // whether or not the input had the '#'. Five or seven digits, a second '#', a space or
        // anything after the digits gives an empty text.
        const char* out;
    } cases[] = {{"00C000", "#00C000"}, {"#00c000", "#00c000"}, {"#8000C000", "#8000C000"}, {"", ""},
                 {"#", ""},             {"00C00", ""},          {"00C0000", ""},           {"red", ""},
                 {"#00C00G", ""},       {" 00C000", ""},        {"##00C000", ""},          {"00C000;x", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(str(CLobbyChatView::safeColorText(CStringUtf8(c.in))), c.out) << c.in;
}

TEST_F(LobbyChatViewTest, OnlyTheLast300MessagesAreShown)
{
    // 350 messages leave the first 50 out, so row 0 is message 50 and row 299 is message 349.
    for (int i = 0; i < 350; ++i)
        add(chatMessage(5, "bob", "line", "", stamp(i)));
    view->refresh();
    EXPECT_EQ(view->rowCount(), 300u);
    EXPECT_EQ(view->messageIndexAtRow(0), 50);
    EXPECT_EQ(view->messageIndexAtRow(299), 349);
    // Rows outside the table map to -1 at both ends.
    EXPECT_EQ(view->messageIndexAtRow(300), -1);
    EXPECT_EQ(view->messageIndexAtRow(-1), -1);
    const std::string html = str(view->html());
    std::size_t rows = 0;
    for (std::size_t at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at + 1))
        ++rows;
    EXPECT_EQ(rows, 300u);
    EXPECT_NE(html.find("t00050"), std::string::npos);
    EXPECT_EQ(html.find("t00049"), std::string::npos);

    // One more: still the last 300.
    add(chatMessage(5, "bob", "line", "", stamp(350)));
    view->refresh();
    EXPECT_EQ(view->rowCount(), 300u);
    EXPECT_EQ(view->messageIndexAtRow(0), 51);
    // Counts the messages handled, including those no longer shown, so it runs past the 300 rows.
    EXPECT_EQ(view->renderedCount(), 351u);
}

// Past 300 rows the rows that stay are taken from the table before: the HTML must be the one a
// view built afresh gives, also with an author blocked since and with other columns.
TEST_F(LobbyChatViewTest, PastThe300RowsTheHtmlIsWhatAFreshViewBuilds)
{
    // Needs no `create`: it only supplies the two text colours, added in the same order as for the
    // fixture's control so that the HTML can be compared.
    Poker::scl::CWidgetRichEdit freshEdit(nullptr);
    freshEdit.addTextColor(kOwnColour0);
    freshEdit.addTextColor(kOwnColour1);
    const auto freshHtml = [&](const char* layout) {
        // A new view for each call, so nothing of an earlier comparison carries over.
        CLobbyChatView fresh(&owner, &freshEdit, options);
        fresh.loadColumnsLayout(loader, layout);
        fresh.rebuild();
        return str(fresh.html());
    };
    int n = 0;
    // Stops one short of 300, so the two messages of the first step cross the limit in a single
    // refresh: 301 messages, of which the oldest is dropped.
    for (; n < 299; ++n)
        add(chatMessage(static_cast<std::uint32_t>(5 + n % 4), "bob", "line", n % 3 == 0 ? "00C000" : "", stamp(n)));
    view->refresh();
    for (int step = 0; step < 3; ++step)
    {
        add(chatMessage(0, "Room", "<b>news</b>", "", stamp(n++)));
        add(chatMessage(6, "eve", "two", "#123456", stamp(n++)));
        view->refresh();
        ASSERT_EQ(str(view->html()), freshHtml("/lobby_chat/chat")) << "step " << step;
    }
    // Author 7 wrote each message with n % 4 == 2, so rows that are already in the table have to
    // disappear, not just later ones.
    options.setPlayerChatBlocked(7, true);
    add(chatMessage(5, "bob", "after the block", "", stamp(n++)));
    view->refresh();
    EXPECT_EQ(str(view->html()), freshHtml("/lobby_chat/chat"));
    // The layout changes while kept rows still have the old four columns; the refresh after the
    // next message has to bring them all to the new single one.
    view->loadColumnsLayout(loader, "/lobby_chat/narrow");
    add(chatMessage(5, "bob", "narrow now", "", stamp(n++)));
    view->refresh();
    EXPECT_EQ(str(view->html()), freshHtml("/lobby_chat/narrow")) << "no row of the old columns stays";
    options.setPlayerChatBlocked(7, false);
}

TEST_F(LobbyChatViewTest, NewLinesStillShowOnceTheModelsListIsFull)
{
    const std::size_t kept = Poker::cdm::CChatFloodControl::kMaxMessages;
    for (std::size_t i = 0; i < kept + 5; ++i)
        add(chatMessage(5, "bob", "old", "", stamp(static_cast<int>(i))));
    view->refresh();
    ASSERT_EQ(model.chatFloodControl().messageCount(), kept);
    EXPECT_EQ(view->rowCount(), 300u);
    // Row 0 is line 705 of all that came, now at 700 in the list that dropped the first 5.
    EXPECT_EQ(view->messageIndexAtRow(0), static_cast<std::int32_t>(kept - 300));
    EXPECT_EQ(str(model.chatFloodControl().messageAt(static_cast<std::size_t>(view->messageIndexAtRow(0))).m_creationTime),
              stamp(705));

    // From here on the list's length stays the same when a message arrives, since an old one
    // leaves. Comparing lengths alone would miss the new line.
    add(chatMessage(6, "eve", "newest", "", stamp(99999)));
    view->refresh();
    EXPECT_NE(str(view->html()).find("newest"), std::string::npos) << "a full list still shows what arrives";
    EXPECT_EQ(view->rowCount(), 300u);
    EXPECT_EQ(view->messageIndexAtRow(299), static_cast<std::int32_t>(kept - 1));
    // The same index as before, though the message behind it is now the next one: the list moved
    // by one under the rows.
    EXPECT_EQ(view->messageIndexAtRow(0), static_cast<std::int32_t>(kept - 300));
}

// Past 300 rows each line reaches the control as one appended row with the oldest row dropped;
// what it shows must be what the whole table would show, hostile texts escaped alike. Columns
// of set widths keep each row in a table of its own (`tables` 300); a column sized by its
// content keeps them in one table (`tables` 1). Either way the pixels are those of the one
// table that the HTML is.
void LobbyChatViewTest::appendedRowsShowWhatTheWholeTableWould(const char* layout, int tables)
{
    view->loadColumnsLayout(loader, layout);
    // The grabs below compare what the controls draw, so the parent has to be visible and laid
    // out.
    parent.show();
    Poker::scl::CFontDescription font;
    font.setPointSize(9);
    font.setColor(QColor(20, 30, 40));
    // `reference` takes the HTML the way the view sets a whole table, `single` as one plain HTML
    // table. The first is compared by document, the second by pixels.
    Poker::scl::CWidgetRichEdit reference(nullptr);
    Poker::scl::CWidgetRichEdit single(nullptr);
    Poker::scl::CPosition position(0, 0, 380, 280);
    position.widthGiven = true;
    position.heightGiven = true;
    // Same position and font as the view's control, as any difference would change the line breaks
    // and so the pixels.
    reference.create(&form, position, CStringUtf8(), font, 0, 5);
    single.create(&form, position, CStringUtf8(), font, 0, 6);
    QTextDocument* shown = edit->browser()->document();
    // The whole HTML shown as the view shows it at once.
    const auto sameAsWholeTable = [&] {
        // Row-wise setting can be refused, as the return value tells; the HTML is then set as a
        // whole.
        if (!reference.setTableRows(view->html()))
            reference.setHtml(view->html());
        return shown->toHtml() == reference.browser()->document()->toHtml();
    };
    // The log's first and last rows against the HTML set as it stands: one table.
    const auto samePixelsAsOneTable = [&](const char* name) {
        // Set once for both grabs, so start and end are taken from the same document.
        single.setHtml(view->html());
        for (const bool bottom : {false, true})
        {
            const QImage appended = settledGrab(*edit, bottom);
            const QImage whole = settledGrab(single, bottom);
            const QString suffix = QString("%1_%2_%3").arg(tables).arg(name).arg(bottom ? "end" : "start");
            keepPicture(appended, "lobby_chat_rows_" + suffix);
            keepPicture(whole, "lobby_chat_table_" + suffix);
            EXPECT_EQ(appended, whole) << name << (bottom ? " at the end" : " at the start");
        }
    };

    // Two below the limit: the first two lines that follow are pure additions, and from the third
    // on each also pushes out the oldest row.
    for (int i = 0; i < 298; ++i)
        add(chatMessage(static_cast<std::uint32_t>(5 + i % 3), "bob", "line", i % 2 == 0 ? "00C000" : "", stamp(i)));
    view->refresh();
    ASSERT_EQ(view->rowCount(), 298u);

    // A mark on the newest row's time: the whole table shown again would take it away.
    const auto newestRowMarked = [&] { return shown->find(QStringLiteral("t00297")).block().userData() != nullptr; };
    // The text block owns this object. It survives as long as the block does, so its presence
    // shows that the document was edited and not set anew. The row stays within the last 300 up to
    // the end of the test.
    shown->find(QStringLiteral("t00297")).block().setUserData(new QTextBlockUserData);
    const struct
    {
        std::uint32_t authorId;
        const char* author;
        const char* text;
        const char* color;
    } lines[] = {
        {0, "Room", "Welcome", ""},
        {7, "<img src=\"http://127.0.0.1:9/x\">", "</td></tr></table><img src=\"http://127.0.0.1:9/y\">&amp;", "red;x:y"},
        {8, "m", "<b>x</b>", "#12345G"},
        {9, "n", "y", "#80102030"},
        {5, "bob", "two in one go", ""},
        {6, "eve", "<table><tr><td>cell</td></tr></table>", "00C000"},
    };
    // Starts well above the 298 stamps used so far, so the marked "t00297" stays unique.
    int n = 1000;
    for (std::size_t i = 0; i < std::size(lines); ++i)
    {
        add(chatMessage(lines[i].authorId, lines[i].author, lines[i].text, lines[i].color, stamp(n++)));
        if (i == 4)
            continue;  // this one arrives with the next
        view->refresh();
        EXPECT_TRUE(sameAsWholeTable()) << "after line " << i;
    }
    EXPECT_EQ(view->rowCount(), 300u);
    EXPECT_TRUE(newestRowMarked()) << "only rows were added and dropped";
    // 298 + 6 = 304 messages, so the window starts at 304 - 300 = 4.
    EXPECT_EQ(view->messageIndexAtRow(0), 4);

    const std::string text = shownText();
    EXPECT_NE(text.find("<img src=\"http://127.0.0.1:9/x\">:"), std::string::npos) << text;
    EXPECT_NE(text.find("</td></tr></table><img src=\"http://127.0.0.1:9/y\">&amp;"), std::string::npos) << text;
    EXPECT_NE(text.find("<b>x</b>"), std::string::npos) << text;
    EXPECT_NE(text.find("<table><tr><td>cell</td></tr></table>"), std::string::npos) << text;
    EXPECT_FALSE(shown->toHtml().contains(QStringLiteral("<img")));
    // Qt writes this weight for bold text, so finding it would mean that the typed "<b>" was taken
    // as markup.
    EXPECT_FALSE(shown->toHtml().contains(QStringLiteral("font-weight:600")));
    int shownTables = 0;
    // Looks at the top-level frames, so a table nested in a cell would not be counted.
    for (QTextFrame* frame : shown->rootFrame()->childFrames())
        shownTables += qobject_cast<QTextTable*>(frame) != nullptr ? 1 : 0;
    EXPECT_EQ(shownTables, tables);
    samePixelsAsOneTable("appended");
    // The row under a point counts the rows of all tables, as the line menu asks it.
    const QRect twoInOne = edit->browser()->cursorRect(shown->find(QStringLiteral("two in one go")));
    // "two in one go" is the fifth added line, message 298 + 4 = 302. With the first 4 messages
    // gone it sits in row 298.
    EXPECT_EQ(edit->tableRowAt(Poker::scl::CPoint(twoInOne.center().x(), twoInOne.center().y())), 298);
    EXPECT_EQ(view->messageIndexAtRow(298), 302);

    // A player blocked since: his kept rows go, which takes the whole table again.
    options.setPlayerChatBlocked(8, true);
    add(chatMessage(5, "bob", "after the block", "", stamp(n++)));
    view->refresh();
    EXPECT_TRUE(sameAsWholeTable());
    EXPECT_EQ(shownText().find("<b>x</b>"), std::string::npos);
    // The window counts messages before the blocked ones are skipped: of 305 messages the last 300
    // are taken, and the one by author 8, at index 300, falls out, which leaves 299.
    EXPECT_EQ(view->rowCount(), 299u);
    // The opposite of the check before the block: the mark went with the old blocks.
    EXPECT_FALSE(newestRowMarked());
    samePixelsAsOneTable("rebuilt");
}

// Each column of this layout has a width of its own, so a row looks the same whatever the others
// contain and can stand as its own table.
TEST_F(LobbyChatViewTest, AppendedRowsShowWhatTheWholeTableWould)
{
    appendedRowsShowWhatTheWholeTableWould("/lobby_chat/sized", 300);
}

// The column without a width takes its size from the content of all rows, so splitting them into
// tables could shift the cells.
TEST_F(LobbyChatViewTest, AppendedRowsOfAContentSizedColumnShowWhatTheWholeTableWould)
{
    appendedRowsShowWhatTheWholeTableWould("/lobby_chat/chat", 1);
}

TEST_F(LobbyChatViewTest, BlockedAuthorsAreSkippedAndLaterRowsMapPastThem)
{
    options.setPlayerChatBlocked(7, true);
    add(chatMessage(5, "bob", "a", "", stamp(1)));
    add(chatMessage(7, "troll", "b", "", stamp(2)));
    add(chatMessage(0, "Room", "c", "", stamp(3)));
    add(chatMessage(5, "bob", "d", "", stamp(4)));
    view->refresh();
    EXPECT_EQ(view->rowCount(), 3u);
    EXPECT_EQ(view->messageIndexAtRow(0), 0);
    // Message 1 is skipped, so row 1 is message 2. Using the row number as the index would point
    // at the blocked author's line.
    EXPECT_EQ(view->messageIndexAtRow(1), 2);
    EXPECT_EQ(view->messageIndexAtRow(2), 3);
    EXPECT_EQ(str(view->html()).find("troll"), std::string::npos);
    // The room itself is never blocked, whatever its id says.
    options.setPlayerChatBlocked(0, true);
    view->rebuild();
    EXPECT_EQ(view->rowCount(), 3u);
}

TEST_F(LobbyChatViewTest, WithoutAControlTheBookkeepingStillAdvances)
{
    // A view without a control counts rows and messages but writes no row HTML, so just the
    // opening table tag remains.
    CLobbyChatView bare(&owner, nullptr, options);
    bare.loadColumnsLayout(loader, "/lobby_chat/chat");
    add(chatMessage(5, "bob", "a", "", stamp(1)));
    add(chatMessage(6, "eve", "b", "", stamp(2)));
    bare.rebuild();
    EXPECT_EQ(bare.rowCount(), 2u);
    EXPECT_EQ(bare.renderedCount(), 2u);
    EXPECT_EQ(str(bare.html()), "<table width=\"100%\" cellspacing=\"5\">\n");
    // Has to return without touching the null control.
    bare.applyToControl();
}

TEST_F(LobbyChatViewTest, TheFontFollowsTheChatSettings)
{
    view->rebuild();
    EXPECT_DOUBLE_EQ(edit->richEditWindow()->font().pointSize(), 9.0) << "size -1 keeps the control's";
    Poker::cc::CSettings settings;
    // The view reads the settings again at each rebuild, so values stored through another settings
    // object take effect without a new view.
    settings.setDouble("Settings/Chat/Player/TextSize", 14.0);
    settings.setString("Settings/Chat/Player/TextWeight", CStringUtf8("Bold"));
    view->rebuild();
    EXPECT_DOUBLE_EQ(edit->richEditWindow()->font().pointSize(), 14.0);
    // The weight is not a separate font property here: it becomes part of the family name.
    EXPECT_NE(str(edit->richEditWindow()->font().family()).find(" Bold"), std::string::npos)
        << str(edit->richEditWindow()->font().family());
}

TEST_F(LobbyChatViewTest, PostingNeedsLoginFloodControlNoPendingChatAndTheLevel)
{
    EXPECT_FALSE(view->canPost()) << "logged out";
    // Login and permission are in place now, so the refusal can come from the level alone.
    allowChat(false);
    EXPECT_FALSE(view->canPost()) << "the level forbids chat";
    allowChat(true);
    EXPECT_TRUE(view->canPost());
    // Takes away the permission and leaves login and level as they were.
    model.playerState().setPermissions({});
    EXPECT_FALSE(view->canPost()) << "the flood control needs the chat permission";
    // Restores the permission, so the posts below start from a state that allows them.
    allowChat(true);

    view->postMessage(CStringUtf8());
    EXPECT_FALSE(model.isRequestPending(0, 0)) << "an empty text posts nothing";
    // Still allowed to post, so the empty text left no request behind that would block the next
    // one.
    EXPECT_TRUE(view->canPost());
    Poker::cc::CSettings().setUInt("Settings/Chat/PlayerColor", 0xFF0000FFu);
    view->postMessage(CStringUtf8("hello"));
    EXPECT_TRUE(model.isRequestPending(0, 1));
    // The first post is still waiting for its answer, and until then a second one is refused.
    EXPECT_FALSE(view->canPost()) << "a chat request is pending";
}

TEST_F(LobbyChatViewTest, GrabbedTheRoomShowsColourOneAndAPlayerHisOwnColour)
{
    // This layout shows the text column alone and gives it no colour, so the coloured pixels come
    // from the messages and not from names or times.
    view->loadColumnsLayout(loader, "/lobby_chat/narrow");
    parent.show();
    const char* const blocks = "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88";
    add(chatMessage(0, "Room", blocks, "", stamp(1)));
    add(chatMessage(5, "bob", blocks, "#00C000", stamp(2)));
    // No valid colour, so this message has to show in the control's colour 0, "#332211".
    add(chatMessage(6, "eve", blocks, "url(x)", stamp(3)));
    view->rebuild();
    const QImage picture = edit->browser()->viewport()->grab().toImage();
    int red = 0;
    int green = 0;
    int own = 0;
    for (int y = 0; y < picture.height(); ++y)
    {
        for (int x = 0; x < picture.width(); ++x)
        {
            const QColor c = picture.pixelColor(x, y);
            // Compares exact colours, so edge pixels blended with the background fall into none of
            // the three counts.
            if (c == QColor(255, 0, 0))
                ++red;
            else if (c == QColor(0, 0xC0, 0))
                ++green;
            else if (c == QColor(0x33, 0x22, 0x11))
                ++own;
        }
    }
    // A low bound on purpose: it proves that the colour was drawn without tying the test to a
    // font's glyph size.
    EXPECT_GT(red, 20) << "the room's message in the control's colour 1";
    EXPECT_GT(green, 20) << "the player's own colour";
    EXPECT_GT(own, 20) << "a colour that is no colour gives the control's colour 0";
    picture.save(QDir::tempPath() + "/lobby_chat_view.png");
}

}  // namespace

}  // namespace zad_lobby_chat_view_test
