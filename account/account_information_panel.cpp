/*
 * Shows a player's profile in a panel and posts changes of the status line and the favourite hand
 * to the web API. The constructor creates the controls and requests the profile at once;
 * setupControls binds the controls to the skin nodes that exist, and webServiceRequestDidFinish
 * fills `profile`, from which exchangeDialogData and refreshImages draw. Requests and their
 * answers are handled in IAccountInformationPanel, the controls in the template below it.
 * pendingOperation, pendingRequestId, m_download and m_postsRunning match answers to requests and
 * are set before a network request starts. After a post is answered the profile is requested
 * again, and closing cancels what still runs.
 */
#include "account/account_information_panel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "account/tournament_trophies_panel.h"
#include "app/core_app_manager.h"
#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/xml/xml_elem.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/avatars.h"
#include "gui/guarded_init_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "protocol/records/country_info.h"
#include "protocol/records/player_level_info.h"
#include "scl/control.h"
#include "services/skinned/country_icons.h"
#include "services/web_services_data_item.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The most characters of the room's explanation that a box shows.
constexpr int kMaxShownRefusal = 500;

// What the player is told of a refused change: the details of the web API's "errors", one a line,
// or the general failure text when the answer names none.
CStringUtf8 refusalText(const CStringUtf8& answer, const Poker::gui::CSkinLS& strings)
{
    // An answer that is not a JSON object yields an empty object and then an empty array, so the
    // loop makes no turn and the general failure text is returned.
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray(answer.c_str(), static_cast<int>(answer.size())));
    QString details;
    for (const QJsonValue& error : json.object().value(QStringLiteral("errors")).toArray())
    {
        // Entries without a string "detail" are passed over. Three entries with the details "Too
        // long", the number 5 and "Not allowed" give two lines, "Too long" and "Not allowed".
        const QJsonValue detail = error.toObject().value(QStringLiteral("detail"));
        if (!detail.isString())
            continue;
        if (!details.isEmpty())
            details += QLatin1Char('\n');
        details += detail.toString();
    }
    if (details.isEmpty())
        return strings.getString("error-message.operation-failed");
    // The cut is made on the QString, before the conversion, so it counts UTF-16 units including
    // the line breaks and cannot split a UTF-8 sequence. The byte length may therefore exceed 500.
    const QByteArray shown = details.left(kMaxShownRefusal).toUtf8();
    return CStringUtf8(std::string(shown.constData(), static_cast<std::size_t>(shown.size())).c_str());
}

}  // namespace

namespace
{

constexpr std::uint32_t kPlainFlags = 0;
constexpr const char* kPanelNode = "/account-information-panel";

Poker::cc::CCoreAppManager* informationPanelCoreApp()
{
    // Null when there are no application services or they are of another type; each caller tests
    // for it.
    return dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The control objects exist whether or not the skin has a node for them, so their windows are
// tested with this before use.
bool isLive(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The folder name of the selected card skin ("base" for ".../skins/cards/base").
CStringUtf8 selectedDeck()
{
    Poker::gui::CCardsSkinsManager* cards = Poker::gui::CClientCardsSkinsManager::instance().findManager(nullptr);
    // No manager gives an empty name, which cardImagePath turns into "base".
    if (cards == nullptr)
        return CStringUtf8();
    std::string folder(cards->skinFolder().c_str(), cards->skinFolder().size());
    // Trailing separators go first; otherwise "skins/cards/gold/" would give "gold/" and the
    // fallback below would give an empty name.
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    const std::string marker = "skins/cards/";
    const std::size_t at = folder.rfind(marker);
    // The last marker counts and everything after it is kept: "x/skins/cards/gold" gives "gold". A
    // path without the marker, such as one written with backslashes, gives its last component:
    // "D:\decks\gold" also gives "gold".
    if (at != std::string::npos)
        return CStringUtf8(folder.substr(at + marker.size()).c_str());
    const std::size_t slash = folder.find_last_of("/\\");
    return CStringUtf8((slash == std::string::npos ? folder : folder.substr(slash + 1)).c_str());
}

// A picture list of the one picture (empty for a null one).
void setSinglePicture(Poker::scl::CImageList& list, const Poker::scl::CImage& picture)
{
    // A picture that fails to load also empties the list, so an earlier picture does not stay
    // behind as if it were the current one.
    if (picture.isNull() || !list.load(picture, 1, 1))
        list.clear();
}

// A static's one picture.
void showPicture(Poker::scl::IStatic& label, const Poker::scl::CImage& picture)
{
    setSinglePicture(label.images(), picture);
    label.setImage(0, 0);
}

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CAccountInformationPanelImpl : public B, public IAccountInformationPanel
{
public:
    // The statics of the texts and the favourite hand, in the order they are set up.
    struct StaticSpec
    {
        const char* node;
        std::int32_t id;
        const char* key;
    };
    // The position in this table is the position in m_texts, and refreshImages draws the favourite
    // hand into entries 13 and 14, so a new row must not shift those two. Rows with a real id are
    // filled by exchangeDialogData, which finds them by that id; rows with a key get a fixed text
    // from the strings. The remaining two hold card pictures and have neither.
    static constexpr std::array<StaticSpec, 15> kTextStatics{{
        {"/st-player-name", kNameId, nullptr},
        {"/st-player-status", kStatusId, nullptr},
        {"/st-player-status-title", -1, "dlg.player-info-panel.status"},
        {"/st-joined-at-title", -1, "dlg.player-info-panel.joined-at"},
        {"/st-joined-at-value", kJoinedAtId, nullptr},
        {"/st-biggest-pot-win-title", -1, "dlg.player-info-panel.biggest-pot-win"},
        {"/st-biggest-pot-win-value", kBiggestPotId, nullptr},
        {"/st-best-tournament-cash-title", -1, "dlg.player-info-panel.best-tournament-cash"},
        {"/st-best-tournament-cash-value", kTournamentCashId, nullptr},
        {"/st-biggest-won-jeckpot-title", -1, "dlg.player-info-panel.biggest-won-jeckpot"},
        {"/st-biggest-won-jeckpot-value", kJackpotId, nullptr},
        {"/st-favorite-hand", -1, "dlg.player-info-panel.favorite-hand"},
        {"/st-best-hand", -1, "dlg.player-info-panel.best-hand"},
        {"/st-favorite-hand-card-1", -1, nullptr},
        {"/st-favorite-hand-card-2", -1, nullptr},
    }};
    struct ButtonSpec
    {
        const char* node;
        std::int32_t id;
        const char* key;
    };
    // The position here is the position in m_buttons, and other methods rely on it: 0 and 1 are
    // the avatar and flag pencils, 0 to 4 are the buttons that updateEditButtons switches, 5 and 6
    // are Cancel and OK of the status edit. Reordering the rows means changing those index ranges
    // too.
    static constexpr std::array<ButtonSpec, 7> kButtons{{
        {"/btn-change-avatar", kChangeAvatarId, nullptr},
        {"/btn-change-flag", kChangeFlagId, nullptr},
        {"/btn-change-player-status", kChangeStatusId, nullptr},
        {"/btn-change-left-favorite-hand", kChangeLeftCardId, nullptr},
        {"/btn-change-right-favorite-hand", kChangeRightCardId, nullptr},
        {"/btn-cancel-status-edit", kCancelStatusId, "common-string.button.cancel"},
        {"/btn-apply-status-edit", kApplyStatusId, "common-string.button.ok"},
    }};

    CAccountInformationPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                 Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CResLoader* loader,
                                 CStringBundleHolder* strings, const CStringUtf8& parentNode, std::uint32_t player,
                                 std::int32_t avatarCode, const CStringUtf8& level, const CStringUtf8& name)
        : B(model, pump, holder, false), m_loader(loader), m_strings(strings)
    {
        playerId = player;
        avatarId = avatarCode;
        levelCode = level;
        playerName = name;
        parentNodeName = parentNode;
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        // The controls are created here for the chosen back end and given their skin properties in
        // setupControls. label(), button() and the drawing methods can thus dereference them at
        // any time after construction.
        for (auto& label : m_texts)
        {
            label.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
            // Names, status lines and country names are the players' own words.
            label->setPlainTextOnly(true);
        }
        for (auto& label : m_bestHand)
            label.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_avatarLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_flagLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_loyaltyTitle.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_loyaltyIcon.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        m_levelImage.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        for (auto& button : m_buttons)
            button.reset(Poker::scl::IButton::createInstance(kind, static_cast<Poker::scl::IButtonEvents*>(this),
                                                             false, false));
        m_statusEdit.reset(
            Poker::scl::IEdit::createInstance(kind, static_cast<Poker::scl::IEditEvents*>(this), false));
        if (Poker::cc::CWebServicesRequestor* web = requestor())
        {
            // Remembered so that the destructor takes the sink off the same requestor it was added
            // to, even if the application no longer hands one out by then.
            m_requestor = web;
            web->addEventsSink(this);
        }
        // Called after the sink is registered, so the answer has somewhere to arrive. It must stay
        // in this class's constructor: requestProfile calls the virtual currentPlayerId(), which
        // would not reach the override below from a base constructor.
        requestProfile();
    }
    ~CAccountInformationPanelImpl() override
    {
        zad::base::callGuarded("CAccountInformationPanelImpl::~CAccountInformationPanelImpl", [this] {
            // The sink is removed before anything else, so no profile answer reaches a panel that
            // is being taken apart. The requests are cancelled while the overrides still exist,
            // because their callbacks call virtual methods such as updateEditButtons. After
            // onClose this finds nothing left to cancel.
            if (m_requestor != nullptr)
                m_requestor->removeEventsSink(this);
            cancelRequests();
            if (trophiesPanel != nullptr)
                B::destroyPanel(trophiesPanel);
        });
        if (B::isValid())
            B::destroyWindow();
    }

    Poker::gui::IPokerDialog* pokerDialog() override { return this; }

    // The control paths in setupControls are built on this one, for example
    // "/account-information-dialog/account-information-panel" followed by "/st-player-name".
    CStringUtf8 getSkinNodeName() const override { return parentNodeName + kPanelNode; }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    // A loader handed in by the owner takes precedence over the panel's own, and the strings below
    // follow the same rule. Both are only borrowed.
    Poker::gui::CResLoader& getResLoader() override { return m_loader != nullptr ? *m_loader : B::getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override
    {
        return m_strings != nullptr ? *m_strings : B::getSkinStrings();
    }

    void setupControls() override
    {
        B::setupControls();
        const CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = getResLoader();
        // Applies properties only where the skin has the node. A skin may leave out any of these
        // labels, and later code then passes over them through isLive.
        const auto label = [&](const char* name, std::int32_t id, const char* key, Poker::scl::IStatic& control) {
            if (B::controlHasSkinNode(name, control.staticWindow()))
                loader.applyStaticProperties(this, id, node + name, kPlainFlags,
                                             key != nullptr ? B::getString(key) : CStringUtf8(), control);
        };
        for (std::size_t i = 0; i < kTextStatics.size(); ++i)
            label(kTextStatics[i].node, kTextStatics[i].id, kTextStatics[i].key, *m_texts[i]);
        // Loaded during setup because refreshImages draws cards from cardFaces and cardBack
        // without loading them itself.
        loadCardImages();
        label("/player-avatar", -1, nullptr, *m_avatarLabel);
        label("/st-player-country-flag", -1, nullptr, *m_flagLabel);
        if (isLive(m_flagLabel->staticWindow()))
            updateCountryFlag();
        // Cleared first so that a repeated setup with a skin that has no mask does not keep the
        // old one. The mask must be in place before updateAvatar below, which composes it into the
        // picture.
        avatarMask.clear();
        if (loader.hasNode(node + "/st-avatar-mask"))
            loader.loadImage(node + "/st-avatar-mask", avatarMask, "img");
        updateAvatar();

        if (trophiesPanel != nullptr)
            B::destroyPanel(trophiesPanel);
        if (loader.hasNode(node + "/tournaments_trophies"))
        {
            Poker::scl::IWindow* root = B::rootWindow(false);
            // The trophies panel is created through the root window when that is a poker dialog,
            // otherwise through this panel. In both cases this panel is passed as the first
            // argument and keeps the pointer.
            auto* host = dynamic_cast<Poker::gui::IPokerDialog*>(root);
            if (host == nullptr)
                host = this;
            const std::int32_t kind = static_cast<std::int32_t>(B::kind());
            Poker::cdm::CClientDataModel* model = B::sink().dataModel();
            Poker::cc::INotificationFeed* pump = B::sink().pump();
            CStringBundleHolder* strings = &getSkinStrings();
            trophiesPanel = host->createPanel(
                this,
                [&]() -> Poker::gui::IPokerPanel* {
                    return ITournamentTrophiesPanel::createInstance(kind, node + "/tournaments_trophies", &loader,
                                                                    strings, model, pump);
                },
                false, true);
            if (trophiesPanel != nullptr)
                trophiesPanel->panelWindow()->showWindow(true);
        }

        for (std::size_t i = 0; i < m_bestHand.size(); ++i)
        {
            // The skin counts the cards from 1: index 0 is "/st-best-hand-ever-1" and index 4 is
            // "/st-best-hand-ever-5".
            const CStringUtf8 name = "/st-best-hand-ever-" + CStringUtf8::fromInt32(static_cast<std::int32_t>(i) + 1);
            if (B::controlHasSkinNode(name, m_bestHand[i]->staticWindow()))
                loader.applyStaticProperties(this, -1, node + name, kPlainFlags, CStringUtf8(), *m_bestHand[i]);
        }
        for (std::size_t i = 0; i < kButtons.size(); ++i)
        {
            if (B::controlHasSkinNode(kButtons[i].node, m_buttons[i]->buttonWindow()))
                loader.applyButtonProperties(this, kButtons[i].id, node + kButtons[i].node, kPlainFlags,
                                             kButtons[i].key != nullptr ? B::getString(kButtons[i].key)
                                                                        : CStringUtf8(),
                                             *m_buttons[i], CStringUtf8(), true);
        }
        // Cancel and OK stay hidden until enterStatusEdit shows them together with the edit field.
        for (std::size_t i = 5; i < 7; ++i)
        {
            if (isLive(m_buttons[i]->buttonWindow()))
                m_buttons[i]->buttonWindow()->showWindow(false);
        }
        // The avatar's pencil opens the avatar manager, for the player's own profile at a level
        // that may change it; the flag's pencil has no choice of countries behind it. A pencil
        // that can do nothing is not shown.
        if (isLive(m_buttons[0]->buttonWindow()) && !mayChangeAvatar())
            m_buttons[0]->buttonWindow()->showWindow(false);
        if (isLive(m_buttons[1]->buttonWindow()))
            m_buttons[1]->buttonWindow()->showWindow(false);
        if (B::controlHasSkinNode("/ed-player-status", m_statusEdit->editWindow()))
        {
            loader.applyEditProperties(this, kStatusEditId, node + "/ed-player-status", kPlainFlags, CStringUtf8(),
                                       *m_statusEdit);
            m_statusEdit->editWindow()->showWindow(false);
        }
        label("/st-loyalty-title", -1, "dlg.player-info-panel.loyalty-title", *m_loyaltyTitle);
        if (B::controlHasSkinNode("/st-loyalty-icon", m_loyaltyIcon->staticWindow()))
        {
            // readLoyaltyIcons keeps the first entry of a code, so entries left from an earlier
            // setup would win over the new skin's icons if they were not cleared here.
            loyaltyIcons.clear();
            loader.applyStaticProperties(this, -1, node + "/st-loyalty-icon", kPlainFlags, CStringUtf8(),
                                         *m_loyaltyIcon);
            if (loader.hasNode(node + "/levels-info"))
                readLoyaltyIcons(loader, loader.findNode(node + "/levels-info"));
        }
        if (B::controlHasSkinNode("/level-image", m_levelImage->staticWindow()))
        {
            loader.applyStaticProperties(this, -1, node + "/level-image", kPlainFlags, CStringUtf8(), *m_levelImage);
            if (loader.hasNode(node + "/level-image/levels"))
                levelIcons.load(loader, node + "/level-image/levels");
        }
        // Comes after the buttons have their windows, since buttons without one are skipped, and
        // brings them in line with an operation that may already be running.
        updateEditButtons();
    }

    void initDialog() override
    {
        Poker::gui::guardedInitDialog(*this, [this] {
            B::initDialog();
            // Writes what `profile` holds at this moment, which may still be nothing; the answer
            // to the request draws again through updateData. The validity test covers an
            // initialisation that left no window.
            if (B::isValid())
                exchangeDialogData(false);
        });
    }

    // With `save` false the profile goes into the controls, with `save` true the controls' texts
    // go back into the profile.
    bool exchangeDialogData(bool save) override
    {
        // The profile was requested in the constructor, so its answer can get here without a valid
        // window. That counts as success: the data stays in `profile` and is drawn when the dialog
        // is initialised.
        if (!B::isValid())
            return true;
        const struct
        {
            std::int32_t id;
            // A name given by the caller wins over the one in the reply. Since the row holds a
            // pointer to the chosen string, saving writes back to that same one.
            CStringUtf8* field;
        } fields[] = {{kStatusId, &profile.status},
                      {kJoinedAtId, &profile.joinedAt},
                      {kBiggestPotId, &profile.biggestPotWon},
                      {kTournamentCashId, &profile.bestTournamentCash},
                      {kJackpotId, &profile.biggestJackpotWon},
                      {kNameId, playerName.empty() ? &profile.name : &playerName}};
        for (const auto& entry : fields)
        {
            Poker::scl::IWindow* control = B::findChildById(entry.id);
            // The skin decides which of these labels exist; a missing one loses neither the other
            // rows nor its own field.
            if (!isLive(control))
                continue;
            if (save)
                *entry.field = control->text();
            else
                control->setText(*entry.field);
        }
        if (!save)
            refreshImages();
        return true;
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CAccountInformationPanelImpl::onClick", [&] {
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            if (window == nullptr)
                return;
            // All buttons share this handler, so the control id set by applyButtonProperties
            // decides. The left card is slot 0 of the favourite hand and the right card slot 1.
            // The flag button has no case and ends in the default.
            switch (window->controlId())
            {
            case kChangeAvatarId:
                changeAvatar();
                break;
            case kChangeStatusId:
                enterStatusEdit();
                break;
            case kChangeLeftCardId:
                chooseFavoriteHandCard(0);
                break;
            case kChangeRightCardId:
                chooseFavoriteHandCard(1);
                break;
            case kCancelStatusId:
                leaveStatusEdit();
                break;
            case kApplyStatusId:
                applyStatusEdit();
                break;
            default:
                break;
            }
        });
    }

    bool mayChangeAvatar()
    {
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        // Tests the factory as well, because changeAvatar calls it without a further check. A
        // playerId of 0 stands for the logged-in user: 0 passes, 7 passes when the current player
        // is 7, and 7 fails when it is 9. The level's permission flag must be set in addition.
        return model != nullptr && lobbyPanelFactories().avatarManager &&
               (playerId == 0 || playerId == model->currentPlayerId()) &&
               (model->getPlayerLevelInfo().m_permissionFlags & Poker::CPlayerLevelInfo::kAllowChangeAvatar) != 0;
    }

    // The avatar manager over the profile's window, as the lobby's Avatar item opens it.
    void changeAvatar()
    {
        // Asked again at the click, since the player's level may have changed after setupControls
        // decided whether to show the pencil.
        if (!mayChangeAvatar())
            return;
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        // The unique_ptr keeps the form alive through runModal and destroys it when this method
        // ends.
        std::unique_ptr<Poker::scl::IForm> manager =
            lobbyPanelFactories().avatarManager(model, B::sink().pump(), B::holder());
        if (manager != nullptr)
            manager->runModal(B::panelForm(), true);
    }

    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CAccountInformationPanelImpl::onClose", [this] {
            // The requests end and the trophies panel goes before the base class handles the
            // close, while this panel's controls and members are still there for the cancel
            // callbacks.
            cancelRequests();
            if (trophiesPanel != nullptr)
                B::destroyPanel(trophiesPanel);
        });
        B::onClose(result);
    }

    void updateAvatar() override
    {
        Poker::scl::IStatic& label = *m_avatarLabel;
        if (!isLive(label.staticWindow()))
            return;
        Poker::gui::CResLoader& loader = getResLoader();
        // Works on a local picture, so `avatar` keeps the unmasked one. Masking `avatar` itself
        // would apply the mask again on each redraw.
        Poker::scl::CImage picture = avatar;
        // The default is chosen before the mask is applied, so it gets the same shape as a
        // player's own picture.
        if (picture.isNull())
            Poker::gui::loadDefaultAvatar(picture, loader);
        if (!avatarMask.isNull() && !picture.isNull())
        {
            Poker::scl::CImage masked;
            picture.compose(avatarMask, masked);
            picture = masked;
        }
        // Without scaling by the loader, the sizes are updated before the new picture goes in and
        // the layout is done after it; the order around showPicture matters.
        const bool fixed = !loader.needsScaling();
        if (fixed)
            B::updateScreenSizes(this);
        showPicture(label, picture);
        if (fixed)
            B::relayout(this);
    }

    void updateCountryFlag() override
    {
        Poker::scl::IStatic& label = *m_flagLabel;
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        if (!isLive(label.staticWindow()) || model == nullptr)
            return;
        Poker::gui::CResLoader& loader = getResLoader();
        const CStringUtf8 flagsNode = getSkinNodeName() + "/country-flags";
        // Must live until the end of the method: `flags` and the icons found through it may point
        // into this object. The skin's own flags are preferred and loaded for this one call;
        // otherwise the application's shared set is used, which is not owned here.
        std::unique_ptr<Poker::cc::CCountryIcons> own;
        Poker::cc::CCountryIcons* flags = nullptr;
        if (loader.hasNode(flagsNode))
        {
            own = std::make_unique<Poker::cc::CCountryIcons>(loader, flagsNode, model->countries());
            flags = own.get();
        }
        else if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices()))
        {
            flags = app->getCountryIcons();
        }
        if (flags == nullptr)
            return;
        // The id is tried first and the name second. A profile with countryId 0 and countryName
        // "Malta" is therefore still resolved, through getCountryByName. An m_id of 0 means that
        // no country was found.
        Poker::CCountryInfo country = model->countries().getCountryInfo(profile.countryId);
        if (country.m_id == 0 && !profile.countryName.empty())
            country = model->countries().getCountryByName(profile.countryName);
        // An unknown country skips the search, and a known one without an icon fails it. Both
        // cases take the default icon, or keep the present picture if there is no default.
        const auto found = country.m_id != 0 ? flags->icons().find(country.m_isoCode) : flags->icons().end();
        if (found != flags->icons().end() && found->second != nullptr)
        {
            if (auto* control = dynamic_cast<Poker::scl::IControl*>(&label))
                control->setToolTip(country.m_name);
            setSinglePicture(label.images(), *found->second);
        }
        else if (flags->defaultIcon() != nullptr)
        {
            setSinglePicture(label.images(), *flags->defaultIcon());
        }
        label.updateImage();
    }

    void updateEditButtons() override
    {
        const bool idle = pendingOperation == kIdle;
        // Covers the five buttons that start a change and leaves Cancel and OK alone. They are
        // disabled while an avatar download or a post is pending, so methods that change
        // pendingOperation call this afterwards.
        for (std::size_t i = 0; i < 5; ++i)
        {
            if (isLive(m_buttons[i]->buttonWindow()))
                m_buttons[i]->buttonWindow()->setEnabled(idle);
        }
    }

    void updateCaption() override { updateEditButtons(); }

    void showRefusal(const CStringUtf8& text) override
    {
        // Not modal here: the box must not hold the HTTP client's report open.
        B::showErrorAsync(text, B::getString("dlg.account-information.caption"), nullptr);
    }

    void refreshImages() override
    {
        // The favourite hand: the first code and, with two or more, the last.
        const std::vector<std::int32_t>& hand = profile.favoriteHand;
        // The code -1 draws the card back. A hand of 12 and 50 shows both cards, a hand of 12
        // alone shows 12 and a back, and an empty hand shows two backs.
        drawIfLive(hand.empty() ? -1 : hand.front(), *m_texts[13]);
        drawIfLive(hand.size() >= 2 ? hand.back() : -1, *m_texts[14]);
        for (std::size_t i = 0; i < m_bestHand.size(); ++i)
            drawIfLive(i < profile.bestHand.size() ? profile.bestHand[i] : -1, *m_bestHand[i]);
        updateAvatar();
        updateCountryFlag();
        // The trophies panel has no request of its own here: it is given the list that came with
        // this profile.
        if (auto* trophies = dynamic_cast<ITournamentTrophiesPanel*>(trophiesPanel))
            trophies->setTrophies(profile.trophies);
        CStringUtf8 level = levelCode;
        // Without a level code from the caller, the name of the logged-in user's level is used.
        // The same string then selects both the level picture and the loyalty icon.
        if (level.empty())
        {
            if (Poker::cdm::CClientDataModel* model = B::sink().dataModel())
                level = model->getPlayerLevelInfo().m_name;
        }
        // A level without an icon leaves the control as it is. The control may be hidden by the
        // skin, so it is shown only once there is something to show.
        if (!levelIcons.empty() && levelIcons.contains(level) && isLive(m_levelImage->staticWindow()))
        {
            if (std::shared_ptr<Poker::scl::CImage> icon = levelIcons.find(level))
                showPicture(*m_levelImage, *icon);
            if (m_levelImage->staticWindow()->isHidden())
                m_levelImage->staticWindow()->showWindow(true);
        }
        const auto loyalty = loyaltyIcons.find(level);
        if (isLive(m_loyaltyIcon->staticWindow()) && loyalty != loyaltyIcons.end())
        {
            if (m_loyaltyIcon->images().loadFile(loyalty->second, 1, 1))
                m_loyaltyIcon->setImage(0, 0);
        }
    }

    // Takes the node name relative to the panel, as setupControls uses it, for example
    // "/st-best-hand-ever-3". Unknown names give null. The result belongs to the panel, and its
    // window may still be invalid when the skin lacks the node.
    Poker::scl::IStatic* label(const CStringUtf8& node) override
    {
        for (std::size_t i = 0; i < kTextStatics.size(); ++i)
        {
            if (node == CStringUtf8(kTextStatics[i].node))
                return m_texts[i].get();
        }
        for (std::size_t i = 0; i < m_bestHand.size(); ++i)
        {
            if (node == "/st-best-hand-ever-" + CStringUtf8::fromInt32(static_cast<std::int32_t>(i) + 1))
                return m_bestHand[i].get();
        }
        const std::pair<const char*, Poker::scl::IStatic*> others[] = {
            {"/player-avatar", m_avatarLabel.get()},     {"/st-player-country-flag", m_flagLabel.get()},
            {"/st-loyalty-title", m_loyaltyTitle.get()}, {"/st-loyalty-icon", m_loyaltyIcon.get()},
            {"/level-image", m_levelImage.get()}};
        for (const auto& [name, control] : others)
        {
            if (node == CStringUtf8(name))
                return control;
        }
        return nullptr;
    }
    Poker::scl::IButton* button(std::int32_t id) override
    {
        // Ids are looked up in kButtons rather than through the window, so a button that the skin
        // does not place is found too.
        for (std::size_t i = 0; i < kButtons.size(); ++i)
        {
            if (kButtons[i].id == id)
                return m_buttons[i].get();
        }
        return nullptr;
    }
    Poker::scl::IEdit* statusEdit() override { return m_statusEdit.get(); }

protected:
    std::uint32_t currentPlayerId() const override
    {
        // sink() is reached through a const_cast because this method is const; the model is only
        // read. Without a model the result is 0, as in ownCountryId below.
        Poker::cdm::CClientDataModel* model = const_cast<CAccountInformationPanelImpl*>(this)->B::sink().dataModel();
        return model != nullptr ? model->currentPlayerId() : 0;
    }
    std::uint32_t ownCountryId() const override
    {
        Poker::cdm::CClientDataModel* model = const_cast<CAccountInformationPanelImpl*>(this)->B::sink().dataModel();
        return model != nullptr ? model->playerState().getAccountInfo().countryId : 0;
    }
    Poker::gui::CResLoader& panelLoader() override { return getResLoader(); }
    const Poker::gui::CSkinLS& panelStrings() const override { return *this; }
    void updateData() override { exchangeDialogData(false); }

private:
    void drawIfLive(std::int32_t code, Poker::scl::IStatic& label)
    {
        // drawCard does not test for a window itself, so the test is made here.
        if (isLive(label.staticWindow()))
            drawCard(code, label);
    }

    void loadCardImages()
    {
        Poker::gui::CResLoader& loader = getResLoader();
        const CStringUtf8 node = getSkinNodeName();
        // Emptied first so that a skin without "/cards/set" does not keep the faces of an earlier
        // setup. drawCard then meets an empty matrix and leaves the labels alone.
        cardFaces.clear();
        cardBack.clear();
        // The path is worked out from the selected deck and passed along as the file to load,
        // while the node still describes how the picture is divided. An empty path means that the
        // node gave no source.
        const CStringUtf8 face = cardImagePath(loader, "/face/", node + "/cards/set", "img");
        if (loader.hasNode(node + "/cards/set"))
            loader.loadImageMatrix(node + "/cards", cardFaces, "set", face);
        const CStringUtf8 back = cardImagePath(loader, "/back/", node + "/cards/set", "card_back_img");
        if (loader.hasNode(node + "/cards/set"))
            loader.loadImage(node + "/cards/set", cardBack, "card_back_img", back);
    }

    void readLoyaltyIcons(Poker::gui::CResLoader& loader, const zad::base::xml::CXmlElem& levels)
    {
        const TiXmlElement* parent = levels.node();
        if (parent == nullptr)
            return;
        for (const TiXmlElement* e = parent->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
        {
            const zad::base::xml::CXmlElem element(e);
            // Both attributes are needed, the level code as the key and the picture's address as
            // the value; entries with only one of them are skipped.
            if (!element.hasAttribute("code") || !element.hasAttribute("src"))
                continue;
            const CStringUtf8 code = element.attribute("code").value();
            // The first entry of a code stays.
            if (loyaltyIcons.count(code) != 0)
                continue;
            // `src` is relative to the resource folder of the element itself, so the stored value
            // is a full path that refreshImages can load directly.
            loyaltyIcons.emplace(code, Poker::gui::joinPaths(loader.resourceFullPath(element),
                                                             element.attribute("src").value()));
        }
    }

    void enterStatusEdit()
    {
        Poker::scl::IWindow* status = B::findChildById(kStatusId);
        Poker::scl::IWindow* edit = m_statusEdit->editWindow();
        if (isLive(status))
            status->showWindow(false);
        if (isLive(edit))
        {
            edit->showWindow(true);
            // The edit starts from the text on show, which a hidden label still holds. If the skin
            // has no status label, the text comes from the profile.
            edit->setText(isLive(status) ? status->text() : profile.status);
        }
        for (std::size_t i = 5; i < 7; ++i)
        {
            if (isLive(m_buttons[i]->buttonWindow()))
                m_buttons[i]->buttonWindow()->showWindow(true);
        }
    }

    // Serves Cancel and OK alike. It reverses enterStatusEdit and leaves the label's text
    // untouched, so Cancel needs nothing more.
    void leaveStatusEdit()
    {
        if (Poker::scl::IWindow* status = B::findChildById(kStatusId); isLive(status))
            status->showWindow(true);
        if (isLive(m_statusEdit->editWindow()))
            m_statusEdit->editWindow()->showWindow(false);
        for (std::size_t i = 5; i < 7; ++i)
        {
            if (isLive(m_buttons[i]->buttonWindow()))
                m_buttons[i]->buttonWindow()->showWindow(false);
        }
    }

    void applyStatusEdit()
    {
        leaveStatusEdit();
        // Hiding the edit field does not clear it, so its text can still be read after
        // leaveStatusEdit.
        const CStringUtf8 text = isLive(m_statusEdit->editWindow()) ? m_statusEdit->editWindow()->text() : CStringUtf8();
        if (Poker::scl::IWindow* status = B::findChildById(kStatusId); isLive(status))
            status->setText(text);
        postProfileChange("/users/me/status", "status", text, kPostingStatus);
    }

    void cancelRequests()
    {
        Poker::cc::CNetworkClient* client = networkClient();
        if (client == nullptr)
            return;
        // A post cancelled now asks for no profile.
        m_closing = true;
        // Each cancel ends the earliest live request of this panel before it returns.
        for (int i = 0; i < 8 && (m_download != nullptr || m_postsRunning > 0); ++i)
        {
            const std::int32_t before = m_postsRunning;
            const Poker::cc::CNetworkRequest* download = m_download;
            client->cancelRequest(this);
            if (before == m_postsRunning && download == m_download)
                break;
        }
        // Set even if the loop stopped early, so the panel no longer counts anything as running
        // and a second call does nothing.
        m_download = nullptr;
        m_postsRunning = 0;
    }

    // Borrowed from the creator and possibly null; getResLoader and getSkinStrings then fall back
    // to the base class.
    Poker::gui::CResLoader* m_loader;
    CStringBundleHolder* m_strings;
    // Null when no requestor was available at construction; the destructor then has no sink to
    // remove.
    Poker::cc::CWebServicesRequestor* m_requestor = nullptr;
    // Runs parallel to kTextStatics, as m_buttons does to kButtons. The sizes must change
    // together.
    std::array<std::unique_ptr<Poker::scl::IStatic>, 15> m_texts;
    std::array<std::unique_ptr<Poker::scl::IStatic>, 5> m_bestHand;
    std::unique_ptr<Poker::scl::IStatic> m_avatarLabel;
    std::unique_ptr<Poker::scl::IStatic> m_flagLabel;
    std::unique_ptr<Poker::scl::IStatic> m_loyaltyTitle;
    std::unique_ptr<Poker::scl::IStatic> m_loyaltyIcon;
    std::unique_ptr<Poker::scl::IStatic> m_levelImage;
    std::array<std::unique_ptr<Poker::scl::IButton>, 7> m_buttons;
    std::unique_ptr<Poker::scl::IEdit> m_statusEdit;
};

}  // namespace

Poker::gui::IPokerPanel* IAccountInformationPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CResLoader* loader, CStringBundleHolder* strings,
    const CStringUtf8& parentNode, std::uint32_t playerId, std::int32_t avatarId, const CStringUtf8& levelCode,
    const CStringUtf8& playerName)
{
    // The kind picks the base class of the template: 0 Qt Widgets, 1 Qt Quick. Any other value
    // gives null, which the caller must expect.
    if (kind == 0)
        return new CAccountInformationPanelImpl<Poker::gui::CWidgetPokerPanel>(
            model, pump, holder, loader, strings, parentNode, playerId, avatarId, levelCode, playerName);
    if (kind == 1)
        return new CAccountInformationPanelImpl<Poker::gui::CQuickPokerPanel>(
            model, pump, holder, loader, strings, parentNode, playerId, avatarId, levelCode, playerName);
    return nullptr;
}

IAccountInformationPanel::~IAccountInformationPanel() = default;

Poker::cc::CNetworkClient* IAccountInformationPanel::networkClient() const
{
    Poker::cc::CCoreAppManager* app = informationPanelCoreApp();
    return app != nullptr ? app->getNetworkClient() : nullptr;
}

Poker::cc::CWebServicesRequestor* IAccountInformationPanel::requestor() const
{
    Poker::cc::CCoreAppManager* app = informationPanelCoreApp();
    return app != nullptr ? app->getWebServicesRequestor() : nullptr;
}

CStringUtf8 IAccountInformationPanel::webApiAddress() const
{
    Poker::cc::CCoreAppManager* app = informationPanelCoreApp();
    // An empty address stands for "not available", and postProfileChange sends nothing then.
    if (app == nullptr || app->dataModel() == nullptr)
        return CStringUtf8();
    return app->dataModel()->miniConfig().httpEndpointUrl(Poker::cc::CWebServicesRequestor::kWebApiKey);
}

void IAccountInformationPanel::chooseFavoriteHandCard(std::int32_t index)
{
    // The hand may be empty, or hold one card only, as long as no full hand has arrived in a
    // profile. A click on such a slot does nothing, because there is no card to hand to the
    // picker.
    if (!favouriteHandCallback || index < 0 || static_cast<std::size_t>(index) >= profile.favoriteHand.size())
        return;
    // Only starts the choice. The owner of the callback opens the picker and returns the result
    // through setFavoriteHandCard with the same index.
    favouriteHandCallback(index, profile.favoriteHand[static_cast<std::size_t>(index)]);
}

void IAccountInformationPanel::setFavoriteHandCard(std::int32_t index, std::int32_t card)
{
    if (index < 0 || static_cast<std::size_t>(index) >= profile.favoriteHand.size())
        return;
    std::int32_t& held = profile.favoriteHand[static_cast<std::size_t>(index)];
    // Choosing the card that is already there posts nothing.
    if (held == card)
        return;
    // `held` refers into the profile, so the hand is changed before its text is built below. The
    // profile requested after the post replaces it with what the server holds.
    held = card;
    // The web API takes two cards: a hand of fewer posts nothing.
    const CStringUtf8 text = favoriteHandText(profile.favoriteHand);
    if (text.empty())
        return;
    postProfileChange("/users/me/favorite-hand", "cards", text, kPostingFavoriteHand);
}

void IAccountInformationPanel::requestProfile()
{
    Poker::cc::CWebServicesRequestor* web = requestor();
    if (web == nullptr)
        return;
    std::pair<std::uint32_t, CStringUtf8> sent;
    // The logged-in user has a request of their own without parameters. With current player 42, a
    // playerId of 0 or 42 uses it, while 43 sends the other request with "playerId" set to 43.
    if (playerId != 0 && playerId != currentPlayerId())
    {
        Poker::cc::CWebServicesDataItem params;
        params.children["playerId"] = Poker::cc::CWebServicesDataItem(CStringUtf8::fromUInt32(playerId));
        sent = web->sendRequest(kPlayerProfileRequest, params, 0, 0);
    }
    else
    {
        sent = web->sendRequest(kOwnProfileRequest, 0, 0);
    }
    if (sent.first == 0)
        qWarning("Account information: the profile request was not sent: %s", sent.second.c_str());
    // An id of 0 means that nothing is awaited, which is also the result of a failed send. A new
    // id replaces the former one, so the answer to an earlier request no longer matches and is
    // ignored.
    pendingRequestId = sent.first;
}

void IAccountInformationPanel::postProfileChange(const CStringUtf8& path, const CStringUtf8& part,
                                                 const CStringUtf8& value, std::int32_t operation)
{
    Poker::cc::CCoreAppManager* app = informationPanelCoreApp();
    Poker::cc::CNetworkClient* client = networkClient();
    const CStringUtf8 base = webApiAddress();
    // Checked before any state changes, so a change that cannot be sent leaves the buttons enabled
    // and the post count as it was.
    if (app == nullptr || client == nullptr || base.empty())
    {
        qWarning("Account information: no web API address; the change is not sent");
        return;
    }
    CStringUtf8 address = base;
    // The configured address may end with "/": the path brings its own.
    while (!address.empty() && address.c_str()[address.size() - 1] == '/')
        address = CStringUtf8(std::string(address.c_str(), address.size() - 1).c_str());
    address += path;
    const QString clientId = Poker::common::CPokerConfiguration::instance()->webApiClientId();
    const QByteArray id = clientId.toUtf8();
    address = app->buildWebUrl(address, {{CStringUtf8("clientId"), CStringUtf8(id.constData())}});
    // buildWebUrl signals an unusable address with an empty result; no request object has been
    // created up to this point.
    if (address.empty())
    {
        qWarning("Account information: the web API address is no page address; the change is not sent");
        return;
    }
    auto* request = new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::kPost, address);
    request->addFormData(part, value);
    // The operation and the count are set before the request starts, so a callback that comes
    // during executeRequest already finds them. The request object is handed to the client and not
    // touched here again.
    pendingOperation = operation;
    ++m_postsRunning;
    client->executeRequest(request, this, true);
    updateEditButtons();
}

void IAccountInformationPanel::webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor*, int, int requestId,
                                                          bool ok, const Poker::cc::CWebServicesDataItem& result)
{
    zad::base::callGuarded("IAccountInformationPanel::webServiceRequestDidFinish", [&] {
        // The sink may hear of requests that are not this panel's, so the id must match the
        // awaited one. The test for 0 keeps an answer numbered 0 from matching when nothing is
        // awaited.
        if (!ok || pendingRequestId == 0 || static_cast<std::uint32_t>(requestId) != pendingRequestId)
        {
            updateEditButtons();
            return;
        }
        const Poker::cc::CWebServicesDataItem* data = result.find("data");
        const Poker::cc::CWebServicesDataItem* attributes = data != nullptr ? data->find("attributes") : nullptr;
        // An answer without "data" and "attributes" ends the wait but leaves the profile as it
        // was.
        if (attributes == nullptr)
        {
            pendingRequestId = 0;
            updateEditButtons();
            return;
        }
        readPlayerProfile(*attributes, panelStrings(), profile);
        const std::uint32_t own = currentPlayerId();
        const bool isOwn = playerId == 0 || playerId == own;
        // Only for the logged-in user can a missing country be filled in from the account data;
        // for another player it would be the wrong one.
        if (profile.countryId == 0 && isOwn)
            profile.countryId = ownCountryId();
        if (avatarId != 0)
        {
            // With an avatar id from the caller, the picture comes through loadPlayerAvatar and
            // the address in the profile is not used.
            Poker::gui::loadPlayerAvatar(isOwn ? own : playerId, avatar, panelLoader());
            updateAvatar();
        }
        else if (profile.avatarUrl.empty() || !isFetchablePictureAddress(profile.avatarUrl, webApiAddress()))
        {
            // An empty address is normal and gets no warning. In both cases the cleared `avatar`
            // makes updateAvatar draw the default picture.
            if (!profile.avatarUrl.empty())
                qWarning("Account information: an avatar address that is not a public https address is left out");
            avatar.clear();
            updateAvatar();
        }
        else if (Poker::cc::CNetworkClient* client = networkClient(); client != nullptr && m_download == nullptr)
        {
            auto* request = new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::kGet, profile.avatarUrl);
            // The limit is given to the request, and the length is checked again when the data
            // arrives.
            request->maxBytes = kMaxProfilePictureBytes;
            request->purpose = Poker::cc::CNetworkRequest::Purpose::kAvatar;
            // Set before the request starts, because both callbacks recognise the download by
            // comparing with this pointer.
            m_download = request;
            pendingOperation = kDownloadingAvatar;
            client->executeRequest(request, this, false);
        }
        updateCountryFlag();
        // Draws the texts and, through refreshImages, the cards, trophies and level pictures from
        // the new profile.
        updateData();
        pendingRequestId = 0;
        updateEditButtons();
    });
}

bool IAccountInformationPanel::requestDataReceived(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest* request,
                                                   bool ok, const char* data, int length)
{
    // Data is taken only for the download that is running; for any other request the answer is
    // false and nothing changes.
    if (pendingOperation != kDownloadingAvatar || request != m_download)
        return false;
    zad::base::callGuarded("IAccountInformationPanel::requestDataReceived", [&] {
        if (ok)
        {
            Poker::scl::CImage picture;
            // The length is checked before decoding, so an empty or oversized block never reaches
            // the decoder. A picture that cannot be decoded clears `avatar` and thereby brings up
            // the default, whereas a failed transfer (`ok` false) keeps the present picture.
            if (data != nullptr && length > 0 && length <= kMaxProfilePictureBytes &&
                picture.loadFromData(data, static_cast<std::size_t>(length)) && !picture.isNull())
                avatar = picture;
            else
                avatar.clear();
            updateAvatar();
        }
        // The operation ends here, but m_download stays set until requestDidFinish, so no other
        // download starts in between.
        pendingOperation = kIdle;
        updateEditButtons();
    });
    return true;
}

bool IAccountInformationPanel::isSuccessfulAnswer(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest*,
                                                  const CStringUtf8& answer)
{
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray(answer.c_str(), static_cast<int>(answer.size())));
    // The presence of "errors" is enough to fail, even with an empty list. An object with only
    // "data" succeeds; an array, plain text or an empty body does not.
    return json.isObject() && !json.object().contains(QStringLiteral("errors"));
}

bool IAccountInformationPanel::takesRefusalBody(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest*)
{
    // The body of a refused post is wanted, since refusalText takes the details for the player
    // from it.
    return true;
}

void IAccountInformationPanel::requestDidFinish(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest* request,
                                                bool ok, const CStringUtf8& answer)
{
    zad::base::callGuarded("IAccountInformationPanel::requestDidFinish", [&] {
        if (request != nullptr && request == m_download)
        {
            // A finished download is recognised by its pointer and not counted as a post. After a
            // success requestDataReceived has already set the panel idle; after a failure that is
            // done here, or the buttons would stay disabled.
            m_download = nullptr;
            if (pendingOperation == kDownloadingAvatar && !ok)
            {
                pendingOperation = kIdle;
                updateEditButtons();
            }
            return;
        }
        // Lowered before the test of m_closing, since cancelRequests watches this count for
        // progress. The lower limit of 0 covers an answer that comes after the count was reset.
        m_postsRunning = std::max(0, m_postsRunning - 1);
        if (m_closing)
            return;
        if (pendingOperation == kPostingStatus || pendingOperation == kPostingFavoriteHand)
        {
            // Idle is set before the profile is requested again, so the buttons are enabled as
            // soon as the post is answered, without waiting for the profile.
            pendingOperation = kIdle;
            requestProfile();
            updateEditButtons();
            // The profile asked again shows what the room kept; the player hears why it kept the old.
            if (!ok)
                showRefusal(refusalText(answer, panelStrings()));
        }
    });
}

void IAccountInformationPanel::drawCard(std::int32_t code, Poker::scl::IStatic& label)
{
    if (code == -1)
    {
        setSinglePicture(label.images(), cardBack);
    }
    else
    {
        // Codes run through the four suits of one rank before the next rank: 50 is rank 12 and
        // suit 2, drawn from column 12, row 2. A matrix of 13 columns and 4 rows covers the codes
        // 0 to 51.
        const std::int32_t rank = code / 4;
        const std::int32_t suit = code % 4;
        // The test for negative codes is needed on its own: -5 gives rank -1 and suit -1, which
        // would pass both upper limits. A code out of range leaves the label's picture unchanged.
        if (code < 0 || suit >= cardFaces.rows() || rank >= cardFaces.columns())
            return;
        setSinglePicture(label.images(), cardFaces.at(rank, suit));
    }
    label.setImage(0, 0);
}

CStringUtf8 cardImagePath(const Poker::gui::CResLoader& loader, const CStringUtf8& subFolder,
                          const CStringUtf8& nodePath, const CStringUtf8& childName)
{
    CStringUtf8 deck = selectedDeck();
    const CStringUtf8 beside("../../../cards");
    // A "cards" folder beside the resources takes precedence over "/Cards"; the choice is made
    // anew on each call.
    const CStringUtf8 root = Poker::gui::fileExists(loader.fullPath(beside)) ? beside : CStringUtf8("/Cards");
    // A deck that is unnamed or has no folder under this root falls back to "base", whose own
    // folder is not tested. Faces and backs are tested separately through `subFolder`, so a deck
    // that has only faces gets the backs of "base".
    if (deck != CStringUtf8("base") && (deck.empty() || !Poker::gui::fileExists(loader.fullPath(root + subFolder + deck))))
        deck = CStringUtf8("base");
    // Each missing step (the node, the child, its "src") gives an empty path instead of an
    // incomplete one.
    if (!loader.hasNode(nodePath))
        return CStringUtf8();
    const zad::base::xml::CXmlElem node = loader.findNode(nodePath);
    if (node.isNull())
        return CStringUtf8();
    const zad::base::xml::CXmlElem child = node.findChild(childName);
    if (child.isNull() || !child.hasAttribute("src"))
        return CStringUtf8();
    CStringUtf8 loc = child.attribute("src").value();
    // A relative source is completed with the resource path of the node, a rooted one is taken as
    // it stands.
    if (!Poker::gui::isRootedPath(loc))
        loc = loader.resolveResourcePath(node, true) + loc;
    CStringUtf8 path = root + subFolder + deck;
    // Puts one separator between the deck and the source. With root "/Cards", sub-folder "/face/"
    // and deck "gold", the source "set1/all.png" gives "/Cards/face/gold/set1/all.png", and
    // "/all.png" gives "/Cards/face/gold/all.png". The empty test also protects the look at the
    // first character.
    if (loc.empty() || loc.c_str()[0] != '/')
        path.append("/");
    return path + loc;
}

}  // namespace Poker::forms
