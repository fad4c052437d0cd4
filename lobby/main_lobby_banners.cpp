// The lobby's web banners, jackpot area, list colours, chat view, list captions and web buttons:
// the stretch of the set-up after the player area.
#include "lobby/main_lobby.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/manager/app_manager.h"
#include "base/exception.h"
#include "base/str_format.h"
#include "gui/res_loader.h"
#include "lobby/main_lobby_binding.h"
#include "gui/poker_panel.h"
#include "scl/button.h"
#include "scl/window_kind.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

Poker::cc::CAppManager* bannerAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

constexpr std::int32_t kFirstBannerId = 10941;
constexpr std::int32_t kSecondBannerId = 10942;
constexpr std::int32_t kJackpotBackgroundId = 10952;
constexpr std::int32_t kJackpotLabelId = 10953;
constexpr std::int32_t kChatWindowId = 10807;

}  // namespace

void CMainLobby::applyBannerSkin(Poker::scl::IForm* form, std::int32_t id, const CStringUtf8& path,
                                 Poker::scl::IBanner* banner)
{
    Poker::gui::CBannerContainer::applyBannerSkin(form, id, path, banner);
    // A banner the skin did not place is prepared all the same; it shows once it has a window.
    if (Poker::cc::CAppManager* app = bannerAppManager(); app != nullptr && banner != nullptr)
        app->prepareBanner(banner);
}

void CMainLobby::setupBannersAndChat()
{
    const CLobbyBinder bind(*this);
    createFirstBanner(this, kFirstBannerId, bind.path("/banner_one"));
    createSecondBanner(this, kSecondBannerId, bind.path("/banner_two"));
    const struct
    {
        std::int32_t id;
        const char* node;
        Poker::scl::CWidgetBanner* banner;
    } banners[] = {{10943, "/banner_info", &m_bannerInfo},
                   {10944, "/banner1", &m_banner1},
                   {10945, "/banner2", &m_banner2},
                   {10946, "/banner3", &m_banner3},
                   {10947, "/banner4", &m_banner4}};
    for (const auto& entry : banners)
    {
        // A banner the skin lacks is skipped; the next one is placed all the same.
        if (!bind.loader().hasNode(bind.path(entry.node)))
            continue;
        try
        {
            bind.loader().applyBannerProperties(bind.form(), entry.id, bind.path(entry.node), 0, *entry.banner);
            if (Poker::cc::CAppManager* app = bannerAppManager())
                app->prepareBanner(entry.banner);
        }
        catch (const zad::base::xml::EXmlException&)
        {
        }
    }

    // The jackpot container takes the place of the jackpot picture and label when the skin has one.
    destroyPanel(m_jackpotContainerPanel);
    m_jackpotContainerPanel = createPanel(
        this, [this] { return makeJackpotContainerPanel(); }, false, true);
    if (m_jackpotContainerPanel != nullptr)
    {
        for (Poker::scl::CWidgetStatic* control : {&m_lblJackpot, &m_stJackpotBackground})
        {
            if (control->isValid())
                control->destroyWindow();
        }
    }
    else
    {
        bind.staticControl(kJackpotBackgroundId, "/jackpot-background", kLobbyShown, m_stJackpotBackground);
        bind.staticControl(kJackpotLabelId, "/jackpot-label", kLobbyShown, m_lblJackpot);
    }

    readListColors();

    if (bind.hasControlNode("/chatwindow", &m_chatWindow))
    {
        bind.loader().setupRichEditPtr(bind.form(), kChatWindowId, bind.path("/chatwindow"), 0, &m_chatWindow,
                                       nullptr);
        m_chatWindow.setReadOnly(true);
        m_chatWindow.showVerticalScrollBar(true);
    }
}

void CMainLobby::readListColors()
{
    // Every colour is read again: a skin without a node gives its default, not the last skin's.
    const auto read = [this](std::initializer_list<const char*> paths, const char* attribute, std::uint32_t fallback,
                             std::uint32_t& colour) {
        for (const char* path : paths)
        {
            if (readLobbyColor(CStringUtf8(path), CStringUtf8(attribute), colour))
                return;
        }
        colour = fallback;
    };
    read({"game-tables-all-grid/activated-item", "game-tables-grid/activated-item"}, "color", makeColor(0, 0, 255, 255),
         m_clrActivatedItem);
    read({"game-tables-all-grid/activated-item", "game-tables-grid/activated-item"}, "bg-color", 0,
         m_clrActivatedItemBg);
    read({"game-tables-all-grid/high-stakes-item", "game-tables-grid/high-stakes-item"}, "color", 0,
         m_clrHighStakesItem);
    read({"game-tables-all-grid/high-stakes-item", "game-tables-grid/high-stakes-item"}, "bg-color", 0,
         m_clrHighStakesItemBg);
    read({"user-tournament-item"}, "color", makeColor(255, 0, 0, 255), m_clrUserTournamentItem);
    read({"user-tournament-item"}, "bg-color", 0, m_clrUserTournamentItemBg);
    read({"start-date-short-period-cell"}, "color", 0, m_clrStartDateShortPeriod);
    read({"start-date-running-late-reg-cell"}, "color", 0, m_clrStartDateLateReg);
    read({"start-date-running-no-late-reg-cell"}, "color", 0, m_clrStartDateNoLateReg);
}

void CMainLobby::setupCaptionsAndWebButtons()
{
    const CLobbyBinder bind(*this);
    const struct
    {
        const char* node;
        const char* textKey;
        bool required;
        Poker::scl::CWidgetStatic* label;
    } captions[] = {
        {"/lbltableslist", nullptr, false, &m_lblTablesList},
        {"/lbltabledetails", "dlg.mainlobby.lbltabledetails", false, &m_lblTableDetails},
        {"/lblannouncements", "dlg.mainlobby.lblannouncements", false, &m_lblAnnouncements},
        {"/lbltablename", nullptr, true, &m_lblTableName},
        {"/lbltableinfo", nullptr, true, &m_lblTableInfo},
        {"/lbltournamentslist", nullptr, false, &m_lblTournamentsList},
    };
    for (const auto& entry : captions)
    {
        if (!entry.required && !bind.hasControlNode(entry.node, entry.label))
            continue;
        bind.loader().applyStaticProperties(bind.form(), -1, bind.path(entry.node), kLobbyHidden,
                                            bind.text(entry.textKey), *entry.label);
        applyAutoAdjustTag(entry.node, *entry.label);
    }

    // The server's text message panel, made by its notification, goes back to its own place.
    if (m_customTextMessagePanel != nullptr)
        getResLoader().applyPanelProperties(this, -1, 0, *m_customTextMessagePanel);

    setupWebButtons();
}

void CMainLobby::setupWebButtons()
{
    m_webButtons.clear();
    const CLobbyBinder bind(*this);
    if (!bind.hasNode("/web-buttons"))
        return;
    // The buttons are numbered from 0 without gaps: the first number without its node ends the
    // list, as does the last id.
    try
    {
        for (std::int32_t n = 0; kFirstWebButtonId + n <= kLastWebButtonId; ++n)
        {
            const CStringUtf8 path = bind.path(
                zad::base::formatArg1(CStringUtf8("/web-buttons/button[num=%1]"), CStringUtf8(std::to_string(n).c_str())));
            CStringUtf8 urlKey;
            CStringUtf8 textKey;
            bind.loader().tryGetAttribute(path, CStringUtf8("url-key"), urlKey);
            bind.loader().tryGetAttribute(path, CStringUtf8("text"), textKey);
            std::unique_ptr<Poker::scl::IButton> button(
                Poker::scl::IButton::createInstance(Poker::scl::WindowKindWidgets, this, false, false));
            bind.loader().applyButtonProperties(bind.form(), kFirstWebButtonId + n, path, 0,
                                                textKey.empty() ? CStringUtf8() : getString(textKey), *button,
                                                CStringUtf8(), true);
            m_webButtons.push_back(CWebButtonEntry{std::move(button), urlKey});
        }
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
}

}  // namespace Poker::forms
