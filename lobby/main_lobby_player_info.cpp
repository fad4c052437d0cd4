// What the lobby's player area shows: nick, level, rating, balances and money controls, the
// account's top buttons, and the avatar picture composed from the player's picture, the skin's
// mask, the nick's initials and the country flag.
#include "lobby/main_lobby.h"

#include <initializer_list>
#include <limits>
#include <memory>

#include "app/manager/app_manager.h"
#include "base/exception.h"
#include "base/str_format.h"
#include "config/currency_cache.h"
#include "config/poker_configuration.h"
#include "datamodel/balance_caption.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/avatars.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "lobby/lobby_modes.h"
#include "lobby/main_lobby_records.h"
#include "services/skinned/country_icons.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/tt_filter.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

namespace nt = Poker::cdm;
using Windows = std::initializer_list<Poker::scl::IWindow*>;

constexpr std::int32_t kUnknownMoneyType = '_';

// The flags are the same as for the zero amounts written in setupMoneyControls, so a control does
// not change its format when the first balance arrives.
CStringUtf8 moneyText(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// Balances come from the server: their sum saturates instead of overflowing.
std::int64_t saturatedSum(std::int64_t a, std::int64_t b)
{
    // The limit is moved to the other side so that the test itself cannot overflow. With b = 10
    // and a five below the maximum, a is greater than the maximum minus 10 and the maximum is
    // returned. A zero b passes both tests and gives a.
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
        return std::numeric_limits<std::int64_t>::max();
    // The mirror case: subtracting a negative b from the minimum moves towards zero, so this
    // cannot overflow either. With b at the minimum the limit is 0, and any negative a gives the
    // minimum.
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b)
        return std::numeric_limits<std::int64_t>::min();
    return a + b;
}

// Controls the skin did not supply are passed over, which lets the lists below name every label
// without a test of their own.
void showIf(Poker::scl::IWindow& window, bool shown)
{
    if (window.isValid())
        window.setVisible(shown);
}

// A money label that the skin hid carries a tag and stays hidden.
void showUntagged(Poker::scl::IWindow& window)
{
    // This can only show a label, never hide it. Hiding goes through showIf, which leaves the tag
    // alone, so a logout and a new login bring back just the untagged labels.
    if (window.isValid() && window.tag().empty())
        window.setVisible(true);
}

void putText(Poker::scl::IWindow& window, const CStringUtf8& text)
{
    if (window.isValid())
        window.setText(text);
}

// The old picture is removed in every case, so a null pointer or a null image leaves the control
// empty. updateImage runs after both outcomes, so that the removal takes effect too.
void showPicture(Poker::scl::IStatic& label, const Poker::scl::CImage* picture)
{
    label.images().clear();
    if (picture != nullptr && !picture->isNull())
        label.images().load(*picture, 1, 1);
    label.updateImage();
}

// The nick label and the initials on the avatar both take the name from here, so they follow the
// same rule for choosing between nick and display name.
CStringUtf8 shownName(const Poker::cdm::CUserAccountInfo& account)
{
    return Poker::utils::displayedPlayerName(account.nickName, account.displayName);
}

// The cast gives null when there are no services or they are of another class. setAvatarImage
// treats that like a switched-off flag display.
Poker::cc::CAppManager* playerInfoAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

}  // namespace

// Without a data model the player counts as logged out. The same controls pass through both
// branches again and again, so whatever one branch shows or fills has to be undone by the other.
void CMainLobby::updatePlayerInfo()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model != nullptr && model->loginState().isLoggedIn())
        showLoggedInPlayer(*model);
    else
        showLoggedOutPlayer();
}

void CMainLobby::showLoggedInPlayer(Poker::cdm::CClientDataModel& model)
{
    showIf(m_stPlayerAvatar, true);
    showIf(m_stPlayerInfoImage, true);
    // The fixed labels are shown first and hidden again below if the skin has money controls. In
    // the opposite order the same balance would appear twice.
    for (Poker::scl::IWindow* label : Windows{&m_lblCapPlayMoney, &m_lblCapRealMoney,
                                       &m_lblRealMoney, &m_lblCapCustomMoney1, &m_lblCapCustomMoney2,
                                       &m_lblCapFilteredMoney, &m_lblCapBalanceTotal, &m_lblCapBalanceInGame,
                                       &m_lblCapBalanceAvailable, &m_lblBalanceTotal, &m_lblBalanceInGame,
                                       &m_lblBalanceAvailable})
        showUntagged(*label);
    if (!m_noMoneyControls)
    {
        // The money controls carry the balances: the fixed labels give way.
        for (Poker::scl::IWindow* label : Windows{&m_lblCapRealMoney, &m_lblRealMoney, &m_lblCapPlayMoney,
              &m_lblPlayMoney, &m_lblCapCustomMoney1, &m_lblCustomMoney1, &m_lblCapCustomMoney2, &m_lblCustomMoney2})
            showIf(*label, false);
        // Caption and amount of these lines are bound together in the set-up, so the caption's
        // validity answers for the pair.
        if (m_lblCapFilteredMoney.isValid())
        {
            showIf(m_lblCapFilteredMoney, false);
            showIf(m_lblFilteredMoney, false);
        }
        if (m_lblCapBalanceTotal.isValid())
        {
            showIf(m_lblCapBalanceTotal, false);
            showIf(m_lblBalanceTotal, false);
        }
        if (m_lblCapBalanceInGame.isValid())
        {
            showIf(m_lblCapBalanceInGame, false);
            showIf(m_lblBalanceInGame, false);
        }
        if (m_lblCapBalanceAvailable.isValid())
        {
            showIf(m_lblCapBalanceAvailable, false);
            showIf(m_lblBalanceAvailable, false);
        }
        updateMoneyControlValues();
        updateMoneyControlsVisibility();
    }

    // Names are the player's own: the label shows them as plain text.
    const Poker::cdm::CUserAccountInfo account = model.playerState().getAccountInfo();
    CStringUtf8 nick = shownName(account);
    const CStringUtf8 nickKey("dlg.mainlobby.player-nick-label");
    // The string is a pattern with a place for the name. It changes only the label: setAvatarImage
    // asks shownName again, so the pattern's own words never get into the initials.
    if (hasString(nickKey))
        nick = zad::base::formatArg1(getString(nickKey), nick);
    putText(m_lblPlayerNick, nick);

    // The level's name has two uses: it is the label's text and, further down, the key to the
    // level icon.
    const Poker::CPlayerLevelInfo level = model.getPlayerLevelInfo();
    showIf(m_lblCapLevel, true);
    putText(m_lblLevel, level.m_name);

    updateRatingDisplay(model.playerState().getPlayerRate());

    const CCurrencyCache& currencies = model.currencies();
    putText(m_lblPlayMoney, moneyText(model.playerState().getBalance('P'), 'P'));
    const CStringUtf8 playName = currencies.currencyByMoneyType('P').fullName();
    // The currency's own name goes before the general string: a full name of "Chips" gives
    // "Chips:", and only an empty name falls back to the string.
    putText(m_lblCapPlayMoney,
            playName.empty() ? getString(CStringUtf8("dlg.mainlobby.player-play-money-label")) : playName + ":");
    const bool preferredOnly = Poker::common::CPokerConfiguration::instance()->showBalanceInPreferredCurrency();
    putText(m_lblRealMoney, model.getBalanceText());
    putText(m_lblCapRealMoney, Poker::cdm::realMoneyCaption(model, true, preferredOnly, CStringUtf8(":"),
                                                      getString(CStringUtf8("dlg.mainlobby.player-real-money-label"))));
    putText(m_lblCustomMoney1, moneyText(model.playerState().getBalance('A'), 'A'));
    putText(m_lblCustomMoney2, moneyText(model.playerState().getBalance('B'), 'B'));
    // This changes texts only, so it can run after the money controls have hidden these labels
    // without making them visible again.
    updateFilteredBalances(model);

    // Each refresh asks the downloader for the player's current picture; its answer reloads the
    // avatar alone.
    Poker::scl::CImage picture;
    bool defaultUsed = true;
    const std::uint32_t playerId = model.currentPlayerId();
    // A player id of 0 means there is nobody to ask for, so the default picture is used and no
    // request is sent. defaultUsed stays true, which makes setAvatarImage draw the initials.
    if (playerId != 0)
    {
        defaultUsed = loadOwnAvatar(picture);
        model.notifications().push(std::make_unique<Poker::cdm::CNotification>(nt::NTAvatarRequired, playerId));
    }
    else
    {
        Poker::gui::loadDefaultAvatar(picture, getResLoader());
    }
    setAvatarImage(picture, defaultUsed);

    for (Poker::scl::IWindow* button : Windows{&m_btnOffers, &m_btnWallet, &m_btnNotifications})
    {
        // The offers are a page of the room: without its address the button would do nothing.
        const bool shown = button != &m_btnOffers || !configuredUrl("OffersURL").empty();
        // The test is true only where the state has to change: hidden but wanted, or visible but
        // not wanted. A button already in the right state gets no call.
        if (button->isValid() && button->isHidden() == shown)
            button->setVisible(shown);
    }
    if (!m_levelIcons.empty() && m_stLevelImage.isValid())
    {
        // A level name without an icon leaves the control as it was; after a logout that means
        // hidden. With an icon, the picture is changed before the control is shown, so an earlier
        // level's picture does not appear first.
        if (const std::shared_ptr<Poker::scl::CImage> icon = m_levelIcons.find(level.m_name))
        {
            showPicture(m_stLevelImage, icon.get());
            if (m_stLevelImage.isHidden())
                m_stLevelImage.setVisible(true);
        }
    }
    showIf(m_btnRefreshExternalBalance, true);
}

void CMainLobby::updateRatingDisplay(std::int32_t rating)
{
    // Colours count from rating 1: rating 3 uses entry 2 and needs at least three colours. A
    // rating outside the list leaves the label's font unchanged. The test for a positive rating
    // comes first, so the cast never sees a negative number.
    if (rating > 0 && static_cast<std::uint32_t>(rating) <= m_ratingColors.size() && m_lblRating.isValid())
    {
        Poker::scl::CFontDescription font = m_lblRating.font();
        font.setColor(Poker::gui::colorOfSkinValue(m_ratingColors[static_cast<std::size_t>(rating) - 1]));
        m_lblRating.setFont(font);
    }
    // A rating outside the text list shows entry 0, the empty text.
    const std::vector<CStringUtf8>& names = m_ratingImages.names();
    CStringUtf8 text;
    // Texts, unlike colours, are indexed by the rating itself. A negative rating becomes a very
    // large unsigned number, for example -1 becomes 4294967295, fails this test and falls to entry
    // 0. An empty list gives an empty text.
    if (static_cast<std::uint32_t>(rating) < names.size())
        text = names[static_cast<std::uint32_t>(rating)];
    else if (!names.empty())
        text = names.front();
    putText(m_lblRating, text);
    showIf(m_lblCapRating, rating > 0);
    showIf(m_stRatingImage, rating > 0);
    // For a rating of 0 or less the caption and the picture have just been hidden, so the old
    // picture can stay in the control unseen.
    if (rating <= 0 || !m_ratingImages.images().isValid() || !m_stRatingImage.isValid())
        return;
    showPicture(m_stRatingImage, m_ratingImages.imageFor(static_cast<std::uint32_t>(rating), -1));
    m_stRatingImage.updatePosition();
    m_stRatingImage.setToolTip(text);
}

// Writes the filtered balance and the total, in-game and available lines, but leaves their
// visibility to the login and logout methods.
void CMainLobby::updateFilteredBalances(Poker::cdm::CClientDataModel& model)
{
    // The money type of the shown list's filter; where the lobby mode has none, the tables'.
    const Poker::utils::TTFilter* filter = isPokerLobbyShown() ? filterForMode(computeLobbyMode()) : nullptr;
    if (filter == nullptr)
        filter = &Poker::utils::TTFilterTables::instance();
    const CCurrencyCache& currencies = model.currencies();
    Poker::CCurrencyInfo currency = currencies.currencyByMoneyType(filter->m_moneyType);
    const std::int64_t inGame = model.playerState().getTableStacks(currency.mt());
    if (m_lblCapFilteredMoney.isValid())
    {
        if (currency.fullName().empty())
            currency = currencies.currencyByMoneyType(currencies.defaultMoneyType());
        if (!currency.fullName().empty())
        {
            m_lblCapFilteredMoney.setText(currency.fullName() + ":");
            putText(m_lblFilteredMoney, moneyText(model.playerState().getBalance(currency.mt()), currency.mt()));
        }
    }
    const std::int32_t type = currency.mt();
    const std::int64_t balance = model.playerState().getBalance(type);
    // Each row ties a caption and its amount label to a string key and a sum. With a balance of
    // 1000 and 250 on the tables, the lines show 1250 in total, 250 in game and 1000 available:
    // the balance is taken not to include the table stacks.
    const struct
    {
        Poker::scl::CWidgetStatic& label;
        Poker::scl::CWidgetStatic& value;
        const char* key;
        std::int64_t amount;
    } lines[] = {
        {m_lblCapBalanceTotal, m_lblBalanceTotal, "dlg.mainlobby.player-balance-total-label",
         saturatedSum(balance, inGame)},
        {m_lblCapBalanceInGame, m_lblBalanceInGame, "dlg.mainlobby.player-balance-ingame-label", inGame},
        {m_lblCapBalanceAvailable, m_lblBalanceAvailable, "dlg.mainlobby.player-balance-available-label", balance},
    };
    for (const auto& line : lines)
    {
        const CStringUtf8 key(line.key);
        // A line needs both its caption control and its string. If either is missing, the amount
        // is not written either.
        if (!line.label.isValid() || !hasString(key))
            continue;
        line.label.setText(getString(key));
        putText(line.value, moneyText(line.amount, type));
    }
}

void CMainLobby::showLoggedOutPlayer()
{
    putText(m_lblPlayerNick, CStringUtf8());
    putText(m_lblLevel, CStringUtf8());
    putText(m_lblRating, CStringUtf8());
    for (Poker::scl::IWindow* window : Windows{&m_stRatingImage, &m_lblCapLevel, &m_lblCapRating, &m_stPlayerAvatar,
          &m_stPlayerInfoImage, &m_lblCapPlayMoney, &m_lblCapRealMoney, &m_lblRealMoney, &m_lblCapCustomMoney1,
          &m_lblCapCustomMoney2, &m_lblCapFilteredMoney, &m_lblCapBalanceTotal, &m_lblBalanceTotal,
          &m_lblCapBalanceInGame, &m_lblBalanceInGame, &m_lblCapBalanceAvailable, &m_lblBalanceAvailable,
          &m_stLevelImage})
        showIf(*window, false);
    // The money controls may remain visible here if the skin asks for them without a login. That
    // is why their amounts are set to zero below and not emptied like the fixed ones.
    updateMoneyControlsVisibility();
    if (!m_noMoneyControls)
    {
        for (const std::unique_ptr<CMoneyControlItem>& item : m_moneyControls)
            putText(item->value, moneyText(0, item->moneyType));
    }
    // Matches the set-up, which leaves this caption empty under the same setting, so the last
    // player's currency does not remain in it.
    if (Poker::common::CPokerConfiguration::instance()->showBalanceInPreferredCurrency())
        putText(m_lblCapRealMoney, CStringUtf8());
    // Apart from the real-money amount, these labels are not hidden above. Emptying the text is
    // what removes the former player's balances from view.
    for (Poker::scl::IWindow* value : Windows{&m_lblPlayMoney, &m_lblRealMoney,
                                       &m_lblCustomMoney1, &m_lblCustomMoney2, &m_lblFilteredMoney})
        putText(*value, CStringUtf8());
    // The picture is dropped as well as hidden, so the next login cannot briefly show the former
    // player's avatar.
    if (m_stPlayerAvatar.isValid())
        showPicture(m_stPlayerAvatar, nullptr);
    for (Poker::scl::IWindow* button : Windows{&m_btnOffers, &m_btnWallet,
                                        &m_btnNotifications, &m_btnRefreshExternalBalance})
    {
        if (button->isValid() && !button->isHidden())
            button->setVisible(false);
    }
}

void CMainLobby::updateMoneyControlValues()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    for (const std::unique_ptr<CMoneyControlItem>& item : m_moneyControls)
        putText(item->value, moneyText(model->playerState().getBalance(item->moneyType), item->moneyType));
}

// Sets visibility and captions together and reads the login state itself, so both the login and
// the logout path can call it. The amounts are written elsewhere.
void CMainLobby::updateMoneyControlsVisibility()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
    const bool base = m_showMoneyControlsUnauthorized || loggedIn;
    const bool preferredOnly = Poker::common::CPokerConfiguration::instance()->showBalanceInPreferredCurrency();
    // 'R' stands when nobody is logged in or when the account's currency has no known money type.
    std::int32_t preferred = 'R';
    if (loggedIn)
    {
        const std::int32_t type = model->currencies().moneyTypeOfCurrency(model->getPlayerCurrencyId());
        if (type != kUnknownMoneyType)
            preferred = type;
    }
    for (const std::unique_ptr<CMoneyControlItem>& item : m_moneyControls)
    {
        bool visible = base;
        // In preferred-currency mode an item must be of the preferred type or custom money. With
        // 'E' preferred, the 'E' item shows, the 'R' item is hidden, and 'A' shows if the
        // currencies class it as custom. Without a model this filter is left out and each item
        // follows the login rule alone.
        if (base && preferredOnly && model != nullptr)
            visible = item->moneyType == preferred || model->currencies().isCustomMoney(item->moneyType);
        showIf(item->caption, visible);
        showIf(item->value, visible);
        const CStringUtf8 name = model != nullptr ? model->currencies().currencyByMoneyType(item->moneyType).fullName()
                                                  : CStringUtf8();
        putText(item->caption, name + ":");
    }
}

// The result is the reverse of the loader's: true means that the default avatar was used. Callers
// hand it to setAvatarImage as defaultUsed, which decides whether initials are drawn.
bool CMainLobby::loadOwnAvatar(Poker::scl::CImage& picture)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const std::uint32_t playerId = model != nullptr ? model->currentPlayerId() : 0;
    // A file that fails to load, or is no picture, gives the default avatar.
    return !Poker::gui::loadPlayerAvatar(playerId, picture, getResLoader());
}

// Unlike the full refresh, this pushes no avatar request. It handles the answer to such a request,
// and asking again here would start an endless round of requests and reloads.
void CMainLobby::reloadOwnAvatar()
{
    Poker::scl::CImage picture;
    const bool defaultUsed = loadOwnAvatar(picture);
    setAvatarImage(picture, defaultUsed);
}

// Builds the avatar in layers: the picture is scaled to the control, cut by the mask, then given
// initials and a flag. The order matters, because the mask is applied before the initials and the
// flag and so does not cut them.
void CMainLobby::setAvatarImage(const Poker::scl::CImage& picture, bool defaultUsed)
{
    if (!m_stPlayerAvatar.isValid())
        return;
    Poker::gui::CResLoader& loader = getResLoader();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const Poker::cdm::CUserAccountInfo account =
        model != nullptr ? model->playerState().getAccountInfo() : Poker::cdm::CUserAccountInfo();
    const CStringUtf8 avatarNode = getSkinNodeName() + "/player-avatar";

    Poker::scl::CImage shown;
    const Poker::scl::CPosition box = m_stPlayerAvatar.clientRect();
    // Without a picture or with an empty box, shown stays null. The drawing steps on the avatar
    // are then skipped and the last call leaves the control without a picture.
    if (!picture.isNull() && box.width > 0 && box.height > 0)
        picture.scaled(box.width, box.height, shown);
    if (!shown.isNull() && m_stAvatarMask.isValid() && m_stAvatarMask.images().isValid())
    {
        Poker::scl::CImage masked;
        shown.compose(m_stAvatarMask.images().at(0, 0), masked);
        shown = masked;
    }
    // One flag guards both updateScreenSizes here and relayout near the end, so the two calls run
    // as a pair around the drawing and the reading of the window rectangles.
    const bool noScaling = !loader.needsScaling();
    if (noScaling)
        updateScreenSizes(static_cast<Poker::scl::IWindow*>(this));
    // Initials are only for the default picture; a player's own picture stays free of them.
    if (defaultUsed && !shown.isNull())
    {
        try
        {
            Poker::gui::drawNickAbbreviation(shown, shownName(account), avatarNode, loader);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            // A skin without an avatars node draws no initials.
        }
    }

    Poker::cc::CAppManager* app = playerInfoAppManager();
    if (app != nullptr && app->getDisplayFlagOnAvatar())
    {
        std::shared_ptr<Poker::scl::CImage> flag;
        const Poker::CCountryInfo country =
            model != nullptr ? model->countries().getCountryInfo(account.countryId) : Poker::CCountryInfo();
        // A country id of 0 means no known country, so no icon is looked up. The lobby's own icon
        // set, where it has one, goes before the application's.
        if (country.m_id != 0)
        {
            Poker::cc::CCountryIcons* icons = m_countryIcons != nullptr ? m_countryIcons.get() : app->getCountryIcons();
            if (icons != nullptr)
                flag = icons->getIcon(country.m_isoCode);
        }
        if (flag == nullptr || flag->isNull())
        {
            m_stPlayerInfoImage.setVisible(false);
            showPicture(m_stPlayerInfoImage, nullptr);
        }
        else
        {
            const Poker::scl::CPosition info = m_stPlayerInfoImage.windowRect();
            const Poker::scl::CPosition avatar = m_stPlayerAvatar.windowRect();
            // The flag goes on the information picture only if that is visible, has a skin
            // picture, overlaps the avatar and is at least half its size each way. For an avatar
            // of 100 by 80 it must measure 50 by 40 or more. showLoggedInPlayer therefore makes
            // the picture visible before it calls this method.
            const bool onInfo = m_stPlayerInfoImage.isValid() && !m_stPlayerInfoImage.isHidden() &&
                                !m_imgPlayerInfoDefault.isNull() && info.width >= avatar.width / 2 &&
                                info.height >= avatar.height / 2 && info.toRect().intersects(avatar.toRect());
            if (onInfo)
            {
                // Drawing starts from the kept skin picture, not from what the control shows now,
                // so flags from earlier refreshes do not pile up.
                Poker::scl::CImage flagged = m_imgPlayerInfoDefault;
                Poker::gui::drawAvatarFlag(flagged, *flag, avatarNode, loader);
                showPicture(m_stPlayerInfoImage, &flagged);
            }
            else if (!shown.isNull())
            {
                Poker::gui::drawAvatarFlag(shown, *flag, avatarNode, loader);
            }
        }
    }
    else if (!m_imgPlayerInfoDefault.isNull())
    {
        // With the flag display off, the plain skin picture is put back, which removes a flag
        // drawn by an earlier refresh.
        showPicture(m_stPlayerInfoImage, &m_imgPlayerInfoDefault);
    }
    if (noScaling)
        relayout(static_cast<Poker::scl::IWindow*>(this));
    // The avatar is handed over last because the flag may have been drawn on it just above.
    showPicture(m_stPlayerAvatar, &shown);
}

}  // namespace Poker::forms
