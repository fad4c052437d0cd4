#pragma once

// What the tests of the lobby's web banners share: the window panels are placed in (the test
// skin's "/lobby_banners"), the mini-configuration that points every banner key at a page of the
// test server, the requests of one path and a page event sent as the room's pages send them.
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "tests/web/bannered_test_support.h"
#include "web/bannered_form_base.h"

namespace bannertest
{

class CLobbyBannersHost : public Poker::gui::CWidgetPokerDialog
{
public:
    CLobbyBannersHost() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    ~CLobbyBannersHost() override
    {
        if (isValid())
            destroyWindow();
    }
    CStringUtf8 getSkinNodeName() const override { return "/lobby_banners"; }
    CStringUtf8 getDialogId() const override { return "lobby banners host"; }
};

// Each key's page is the server's path "/" + key.
inline void pointBannerKeysAt(Poker::cdm::CClientDataModel& model, zad::test::HttpServer& server)
{
    std::string options = "<custom-options>";
    for (const char* key : {"GameTypeBannerURL", "PromotionsURL", "SportsBookURL", "PromoListURL", "PromoURL"})
        options += std::string("<option name=\"") + key + "\" value=\"" + server.url(std::string("/") + key) + "\"/>";
    options += "</custom-options><rate-table/>";
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8(("<mini-config>" + options + "</mini-config>").c_str()));
    model.miniConfig().load(document.root());
}

inline std::vector<zad::test::HttpRequest> requestsTo(const zad::test::HttpServer& server, const std::string& path)
{
    std::vector<zad::test::HttpRequest> found;
    for (const zad::test::HttpRequest& request : server.requests())
    {
        if (request.path() == path)
            found.push_back(request);
    }
    return found;
}

// The page navigates to the "poker" address, as the room's pages send their events.
inline void sendPageEvent(Poker::forms::IBanneredFormBase& form, const std::string& address)
{
    form.runScriptText(utf8("location.href = " + str(Poker::forms::scriptLiteral(utf8(address)))), {}, true);
}

}  // namespace bannertest
