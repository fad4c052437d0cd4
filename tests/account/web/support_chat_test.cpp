// The support chat: which page it shows for each skin and configuration, the messenger's payload
// as JSON whatever the name holds, and the one dialog with its panel on the test skin.
#include "account/web/support_chat_dialog.h"
#include "account/web/support_chat_page.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "scl/form.h"
#include "tests/scl/web/web_test_support.h"
#include "tests/web/bannered_test_support.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::str;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;

// The payload of a messenger address's single parameter, or "<none>".
std::string payloadOf(const CStringUtf8& address)
{
    const QUrlQuery query(QUrl(QString::fromUtf8(address.c_str())).query(QUrl::FullyEncoded));
    if (query.queryItems().size() != 1 || !query.hasQueryItem(QStringLiteral("ym.payload")))
        return "<none>";
    return query.queryItemValue(QStringLiteral("ym.payload"), QUrl::FullyDecoded).toStdString();
}

TEST(SupportChatPage, ThePageFollowsChatNameMessengerAddressBannerAndLogin)
{
    struct Case
    {
        const char* name;
        bool hasChatName;
        const char* chatName;
        const char* messenger;
        const char* banner;
        const char* player;
        CSupportChatPage::Kind kind;
        std::string address;
        std::string payload;
    };
    using Kind = CSupportChatPage::Kind;
    const std::string empty = R"({"platform":"Win-App","Username":"","source":"VantorPoker"})";
    const std::string ada = R"({"platform":"Win-App","Username":"Ada","source":"VantorPoker"})";
    const Case cases[] = {
        {"no chat-name, no banner address", false, "", "", "", "", Kind::RoomChat,
         "https://api.room.test/api/resources/html/hubspotchat", "<none>"},
        {"no chat-name, no banner address, messenger set", false, "", "https://ym.test/chat", "", "Ada", Kind::RoomChat,
         "https://api.room.test/api/resources/html/hubspotchat", "<none>"},
        {"no chat-name, the skin's address", false, "", "https://ym.test/chat", "https://room.test/chat", "Ada",
         Kind::Skin, "", "<none>"},
        {"messenger, logged out", true, "yellow-messenger", "https://ym.test/chat", "", "", Kind::Messenger,
         "https://ym.test/chat", empty},
        {"messenger, logged in", true, "yellow-messenger", "https://ym.test/chat", "https://room.test/chat", "Ada",
         Kind::Messenger, "https://ym.test/chat", ada},
        {"messenger's own query is replaced", true, "yellow-messenger", "https://ym.test/chat?x=1&auth=2", "", "Ada",
         Kind::Messenger, "https://ym.test/chat", ada},
        {"messenger not configured", true, "yellow-messenger", "", "", "Ada", Kind::Skin, "", "<none>"},
        {"letter case matters", true, "Yellow-Messenger", "https://ym.test/chat", "", "Ada", Kind::Skin, "", "<none>"},
        {"another chat", true, "other", "https://ym.test/chat", "", "Ada", Kind::Skin, "", "<none>"},
        {"an empty chat-name", true, "", "https://ym.test/chat", "", "Ada", Kind::Skin, "", "<none>"},
    };
    for (const Case& c : cases)
    {
        CSupportChatSetting setting;
        setting.hasChatName = c.hasChatName;
        setting.chatName = c.chatName;
        setting.messengerUrl = c.messenger;
        setting.bannerAddress = c.banner;
        setting.webApiUrl = "https://api.room.test/api";
        setting.displayedName = c.player;
        const CSupportChatPage page = chooseSupportChatPage(setting);
        EXPECT_EQ(page.kind, c.kind) << c.name;
        if (c.kind == Kind::Skin)
            continue;
        const std::string address = str(page.address);
        EXPECT_EQ(address.substr(0, address.find('?')), c.address) << c.name;
        EXPECT_EQ(payloadOf(page.address), c.payload) << c.name;
        // The outside page carries none of the room's items.
        EXPECT_EQ(address.find("auth"), std::string::npos) << c.name;
    }
}

TEST(SupportChatPage, ThePayloadIsJsonWhateverTheNameHolds)
{
    const std::string names[] = {
        "Ada",
        "a\"b",
        "back\\slash",
        "line\u2028separator",
        "quote\",\"source\":\"evil",
        std::string("nul\x01" "ctl\n\t"),
        "Zoë 🂡",
    };
    for (const std::string& name : names)
    {
        const CStringUtf8 payload = supportChatPayload(CStringUtf8(name.c_str()));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray(payload.c_str(), int(payload.size())), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << str(payload);
        const QJsonObject object = document.object();
        EXPECT_EQ(object.size(), 3) << str(payload);
        EXPECT_EQ(object.value("Username").toString().toStdString(), name);
        EXPECT_EQ(object.value("platform").toString(), QStringLiteral("Win-App"));
        EXPECT_EQ(object.value("source").toString(), QStringLiteral("VantorPoker"));
        // The keys in the service's order, no spaces between them.
        const std::string text = str(payload);
        EXPECT_EQ(text.rfind("{\"platform\":\"Win-App\",\"Username\":\"", 0), 0u) << text;
        EXPECT_NE(text.find("\",\"source\":\"VantorPoker\"}"), std::string::npos) << text;
    }
}

class SupportChatTest : public BanneredTest
{
public:
    static void SetUpTestSuite() { bannertest::startEngine("test_account_web_forms"); }

protected:
    void TearDown() override
    {
        if (ISupportChatDialog* dialog = ISupportChatDialog::current())
            delete dynamic_cast<Poker::gui::IPokerDialog*>(dialog);
        BanneredTest::TearDown();
    }
    // The one dialog shown without blocking; its results go to `results`.
    Poker::gui::CWidgetPokerDialog* open(Poker::cdm::CClientDataModel* model)
    {
        auto* form = dynamic_cast<Poker::gui::CWidgetPokerDialog*>(ISupportChatDialog::instance(model, nullptr));
        if (form == nullptr)
            return nullptr;
        form->setAutoDelete(false);
        form->showDialog(nullptr, [this](std::int32_t result, bool) { results.push_back(result); }, false);
        return form;
    }
    std::vector<std::int32_t> results;
};

TEST_F(SupportChatTest, OneDialogHostsThePanelAndClosesWithZeroWhenThePanelGoes)
{
    Poker::gui::CWidgetPokerDialog* form = open(app->dataModel());
    ASSERT_NE(form, nullptr);
    ISupportChatDialog* dialog = ISupportChatDialog::current();
    // A second command gives the same dialog.
    EXPECT_EQ(ISupportChatDialog::instance(app->dataModel(), nullptr), dialog);
    EXPECT_EQ(str(form->getSkinNodeName()), "/support-chat-dialog");
    ASSERT_NE(dialog->panel(), nullptr);
    Poker::gui::IPokerDialog* panel = dialog->panel()->panelDialog();
    EXPECT_EQ(str(panel->getSkinNodeName()), "/support-chat-dialog/support-chat-panel");
    EXPECT_EQ(str(dialog->closeButton().buttonWindow()->text()), "Close chat");
    auto* chatPanel = dynamic_cast<ISupportChatPanel*>(panel);
    ASSERT_NE(chatPanel, nullptr);
    EXPECT_EQ(chatPanel->closeButton().buttonWindow()->controlId(), ISupportChatPanel::kCloseId);

    // The panel's page asks to close: the panel goes, and the dialog with 0.
    dynamic_cast<Poker::gui::IPokerPanel*>(panel)->panelForm()->close(3);
    EXPECT_TRUE(bannertest::waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::int32_t>{0});
    EXPECT_EQ(dialog->panel(), nullptr);
}

TEST_F(SupportChatTest, TheCloseButtonClosesWithZeroAndPhonesGetTheirPanelNode)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    EXPECT_EQ(str(ISupportChatPanel::panelNodeName()), "/support-chat-panel_xphone");
    Poker::gui::CWidgetPokerDialog* form = open(app->dataModel());
    ASSERT_NE(form, nullptr);
    ISupportChatDialog* dialog = ISupportChatDialog::current();
    ASSERT_NE(dialog->panel(), nullptr);
    EXPECT_EQ(str(dialog->panel()->panelDialog()->getSkinNodeName()), "/support-chat-dialog/support-chat-panel_xphone");
    pump(50);
    dynamic_cast<Poker::scl::IButtonEvents*>(dialog)->onClick(&dialog->closeButton());
    EXPECT_TRUE(bannertest::waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::int32_t>{0});
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
}

TEST(SupportChatPanelFactory, OnlyTheTwoBackEndsAreMade)
{
    for (const std::int32_t kind : {-1, 2})
        EXPECT_EQ(ISupportChatPanel::createInstance(kind, nullptr, nullptr, nullptr, "/x"), nullptr) << kind;
}

}  // namespace
}  // namespace Poker::forms
