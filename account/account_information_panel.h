#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "account/player_profile.h"
#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/static.h"
#include "services/network_client.h"
#include "services/web_services_requestor.h"
#include "utils/skinned/code_icons_map.h"

class CStringBundleHolder;

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class CResLoader;
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::forms
{

// The account information panel: a player's profile as the room's web API serves it (name,
// status, the month joined, money records, favourite and best hands, avatar, flag, level and
// loyalty icons, trophies). The status line and the two favourite-hand cards can be changed;
// the changes are posted as the logged-in user's own. Lives in the account information dialog,
// whose skin loader and texts it uses. GUI thread only.
class IAccountInformationPanel : public Poker::scl::IButtonEvents,
                                 public Poker::scl::IEditEvents,
                                 public Poker::cc::IWebServicesRequestorEvents,
                                 public Poker::cc::INetworkClientEvents
{
public:
    static constexpr std::int32_t kStatusId = 100002;
    static constexpr std::int32_t kJoinedAtId = 100003;
    static constexpr std::int32_t kBiggestPotId = 100004;
    static constexpr std::int32_t kTournamentCashId = 100005;
    static constexpr std::int32_t kJackpotId = 100006;
    static constexpr std::int32_t kNameId = 100007;
    static constexpr std::int32_t kChangeAvatarId = 100008;
    static constexpr std::int32_t kChangeFlagId = 100009;
    static constexpr std::int32_t kChangeStatusId = 100010;
    static constexpr std::int32_t kChangeLeftCardId = 100011;
    static constexpr std::int32_t kChangeRightCardId = 100012;
    static constexpr std::int32_t kCancelStatusId = 100013;
    static constexpr std::int32_t kApplyStatusId = 100014;
    static constexpr std::int32_t kStatusEditId = 100015;

    // What is under way: a status post, a favourite-hand post, the avatar download, or nothing.
    enum Operation : std::int32_t
    {
        kPostingStatus = 0,
        kPostingFavoriteHand = 1,
        kDownloadingAvatar = 2,
        kIdle = 3,
    };
    // Web API request types of the own profile ("users/me") and another player's.
    static constexpr int kOwnProfileRequest = 37;
    static constexpr int kPlayerProfileRequest = 38;

    using FavoriteHandCallback = std::function<void(std::int32_t index, std::int32_t card)>;

    // Kind 0 builds the Qt Widgets panel, 1 the Qt Quick one, any other none. The loader and the
    // strings are the host's and outlive the panel; the panel's node is `parentNode` followed by
    // "/account-information-panel". Construction asks for the profile.
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder,
                                                   Poker::gui::CResLoader* loader, CStringBundleHolder* strings,
                                                   const zad::base::CStringUtf8& parentNode, std::uint32_t playerId,
                                                   std::int32_t avatarId, const zad::base::CStringUtf8& levelCode,
                                                   const zad::base::CStringUtf8& playerName);

    IAccountInformationPanel() = default;
    ~IAccountInformationPanel() override;
    IAccountInformationPanel(const IAccountInformationPanel&) = delete;
    IAccountInformationPanel& operator=(const IAccountInformationPanel&) = delete;

    virtual Poker::gui::IPokerDialog* pokerDialog() = 0;
    // The panel's statics by node name ("/st-favorite-hand-card-1", "/st-best-hand-ever-3",
    // "/player-avatar", "/st-player-country-flag", "/level-image", "/st-loyalty-icon", ...), its
    // buttons by control id and its status edit; null for none.
    virtual Poker::scl::IStatic* label(const zad::base::CStringUtf8& node) = 0;
    virtual Poker::scl::IButton* button(std::int32_t id) = 0;
    virtual Poker::scl::IEdit* statusEdit() = 0;

    void setFavoriteHandCallback(FavoriteHandCallback callback) { favouriteHandCallback = std::move(callback); }
    // The host's answer to a card choice: the card at `index` is replaced and, when it changed,
    // the favourite hand is posted.
    void setFavoriteHandCard(std::int32_t index, std::int32_t card);
    // Asks the callback for a new card at `index` (0 left, 1 right) when the hand has one there.
    void chooseFavoriteHandCard(std::int32_t index);

    // ---- The web side ----
    // Sends "users/me" for the user's own profile (player id 0 or the user's), else
    // "users/<id>/profile".
    void requestProfile();
    // Posts one multipart part to the web API address followed by `path`, as `operation`.
    void postProfileChange(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& part,
                           const zad::base::CStringUtf8& value, std::int32_t operation);
    void webServiceRequestDidFinish(Poker::cc::CWebServicesRequestor* requestor, int type, int requestId, bool ok,
                                    const Poker::cc::CWebServicesDataItem& result) override;
    bool requestDataReceived(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                             const char* data, int length) override;
    void requestDidFinish(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;
    // The web API accepts a change with a JSON object and refuses it with its "errors".
    bool isSuccessfulAnswer(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request,
                            const zad::base::CStringUtf8& answer) override;
    // Its refusals' reasons are read from the body.
    bool takesRefusalBody(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request) override;

    // ---- The redraws ----
    virtual void updateAvatar() = 0;
    virtual void updateCountryFlag() = 0;
    virtual void updateEditButtons() = 0;
    virtual void refreshImages() = 0;
    // An error box over the dialog that tells why the room did not take a change.
    virtual void showRefusal(const zad::base::CStringUtf8& text) = 0;
    // The card's picture in the static: -1 the back, a code inside the face grid its cell (column
    // rank, row suit); any other code leaves the picture.
    void drawCard(std::int32_t code, Poker::scl::IStatic& label);

    // The construction values.
    std::uint32_t playerId = 0;
    std::int32_t avatarId = 0;
    zad::base::CStringUtf8 levelCode;
    zad::base::CStringUtf8 playerName;
    zad::base::CStringUtf8 parentNodeName;

    CPlayerProfileInfo profile;
    std::int32_t pendingOperation = kIdle;
    std::uint32_t pendingRequestId = 0;
    Poker::scl::CImage avatar;
    FavoriteHandCallback favouriteHandCallback;

    // Pictures from the skin.
    Poker::scl::CImage avatarMask;
    Poker::scl::CImageList cardFaces;
    Poker::scl::CImage cardBack;
    Poker::utils::CCodeIconsMap levelIcons;
    std::map<zad::base::CStringUtf8, zad::base::CStringUtf8> loyaltyIcons;

    // The embedded trophies panel while it exists.
    Poker::gui::IPokerPanel* trophiesPanel = nullptr;

protected:
    // The logged-in user's id (0 without a data model).
    virtual std::uint32_t currentPlayerId() const = 0;
    virtual Poker::gui::CResLoader& panelLoader() = 0;
    virtual const Poker::gui::CSkinLS& panelStrings() const = 0;
    virtual void updateData() = 0;
    // The shared HTTP client, the web API requestor and the web API address, or none.
    Poker::cc::CNetworkClient* networkClient() const;
    Poker::cc::CWebServicesRequestor* requestor() const;
    zad::base::CStringUtf8 webApiAddress() const;
    // Country id of the user's own account record.
    virtual std::uint32_t ownCountryId() const = 0;

    Poker::cc::CNetworkRequest* m_download = nullptr;
    // Posts under way (their completions arrive through requestDidFinish).
    std::int32_t m_postsRunning = 0;
    bool m_closing = false;
};

// The picture path of one card picture of the selected card skin: the cards root
// ("../../../cards" beside the skins when it exists, else "/Cards"), the sub-folder ("/face/",
// "/back/"), the deck (the selected card skin's folder name, "base" when it has no folder of
// its own there) and the "src" of the node's child, prefixed with the node's resource path when
// not rooted. Empty when the node or its child has no "src".
zad::base::CStringUtf8 cardImagePath(const Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& subFolder,
                                     const zad::base::CStringUtf8& nodePath,
                                     const zad::base::CStringUtf8& childName);

}  // namespace Poker::forms
