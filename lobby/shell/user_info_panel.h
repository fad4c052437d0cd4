#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/rating_images.h"
#include "scl/button.h"
#include "scl/image.h"
#include "scl/static.h"
#include "utils/skinned/code_icons_map.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
struct CUserAccountInfo;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::scl
{
class IProgressBar;
}

namespace Poker::forms
{

// One balance row of the player information panel: the money type and its two labels.
struct CMoneyRow
{
    CMoneyRow(std::int32_t type, std::int32_t kind);
    ~CMoneyRow();
    CMoneyRow(const CMoneyRow&) = delete;
    CMoneyRow& operator=(const CMoneyRow&) = delete;

    std::int32_t moneyType = 0;
    std::unique_ptr<Poker::scl::IStatic> caption;
    std::unique_ptr<Poker::scl::IStatic> value;
};

// The player information panel of the lobby and the player-account pages: avatar (with its
// overlay, mask and country flag), name, player id, rating and level, one row per balance, the
// VIP progress, the connection quality, the cashier and outside-balance refresh buttons and the
// chest-of-money key with its info panel. Its skin node is given by the creator (the
// player-account panel), else "/user-info-panel" ("_xphone" on phones). All of its logic is
// here; CUserInfoPanelImpl joins it to a back end. It is the holder of its own key info panel.
// GUI thread only; data-model state is read as copies under the model's locks.
class IUserInfoPanel : public Poker::gui::CPokerDialogsHolder,
                       public Poker::scl::IStaticEvents,
                       public Poker::scl::IButtonEvents
{
public:
    // Control ids of the skin loader.
    static constexpr std::int32_t kAvatarId = 40128;
    static constexpr std::int32_t kRatingCaptionId = 40129;
    static constexpr std::int32_t kRatingTextId = 40130;
    static constexpr std::int32_t kRatingPictureId = 40131;
    static constexpr std::int32_t kNameId = 40132;
    static constexpr std::int32_t kLevelCaptionId = 40133;
    static constexpr std::int32_t kLevelTextId = 40134;
    static constexpr std::int32_t kCashierId = 40105;
    static constexpr std::int32_t kRefreshId = 10997;
    // The lobby request that re-reads balances held in outside wallets.
    static constexpr std::uint32_t kRefreshExternalPlayerBalances = 696;
    // Notifications the panel acts on.
    static constexpr std::int32_t kConfigurationApplied = 6;
    static constexpr std::int32_t kPlayerChanged = 15;
    static constexpr std::int32_t kPlayerDetails = 16;
    static constexpr std::int32_t kAvatarRequired = 58;
    static constexpr std::int32_t kAvatarLoaded = 59;
    static constexpr std::int32_t kAvatarFailed = 60;
    static constexpr std::int32_t kGameOptionChanged = 76;

    // Kind 0 makes the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null. An empty
    // node selects the default node. The creator places it with the framework's createPanel.
    static IUserInfoPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                          Poker::cc::INotificationFeed* pump, bool flag,
                                          const zad::base::CStringUtf8& node);

    IUserInfoPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool flag,
                   const zad::base::CStringUtf8& node);
    ~IUserInfoPanel() override;

    // The panel node: the creator's, else the default.
    zad::base::CStringUtf8 skinNode() const;

    // Fills every control from the data model.
    void updatePlayerInfo();
    // Builds and shows the avatar picture; with `download`, asks for the player's own picture.
    void updateAvatar(bool download);
    // The player's own picture or the default, masked and marked with the initial; false when
    // nothing could be loaded.
    bool loadAvatarPicture(Poker::scl::CImage& picture);
    // Draws the country flag on the overlay or the picture, or takes it off the overlay.
    void applyCountryFlag(Poker::scl::CImage& picture);
    // The chest-of-money key info panel, anew.
    void showChestKeyInfo();

    // CPokerDialogsHolder
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;
    // IStaticEvents
    void onClick(Poker::scl::IStatic* label) override;
    bool toolTip(Poker::scl::IStatic* label, const Poker::scl::CPoint& globalPos, zad::base::CStringUtf8& text) override;
    // IButtonEvents
    void onClick(Poker::scl::IButton* button) override;

    Poker::gui::IPokerPanel* keyInfoPanel() const noexcept { return m_keyInfoPanel; }
    bool fixedLayout() const noexcept { return m_fixedLayout; }
    bool constructionFlag() const noexcept { return m_flag; }
    const std::vector<std::unique_ptr<CMoneyRow>>& moneyRows() const noexcept { return m_moneyRows; }
    const std::vector<std::uint32_t>& ratingColors() const noexcept { return m_ratingColors; }
    const Poker::gui::CRatingImages& ratingPictures() const noexcept { return m_ratingPictures; }
    const Poker::utils::CCodeIconsMap& levelIcons() const noexcept { return m_levelIcons; }

    // The controls; each is owned by the panel.
    std::unique_ptr<Poker::scl::IStatic> avatar;
    std::unique_ptr<Poker::scl::IStatic> avatarOverlay;
    std::unique_ptr<Poker::scl::IStatic> ratingText;
    std::unique_ptr<Poker::scl::IStatic> ratingPicture;
    std::unique_ptr<Poker::scl::IStatic> name;
    std::unique_ptr<Poker::scl::IStatic> playerId;
    std::unique_ptr<Poker::scl::IStatic> levelText;
    std::unique_ptr<Poker::scl::IStatic> ratingCaption;
    std::unique_ptr<Poker::scl::IStatic> levelCaption;
    std::unique_ptr<Poker::scl::IStatic> chestKey;
    std::unique_ptr<Poker::scl::IStatic> vipBackground;
    std::unique_ptr<Poker::scl::IProgressBar> vipProgress;
    std::unique_ptr<Poker::scl::IStatic> vipProgressText;
    std::unique_ptr<Poker::scl::IButton> cashier;
    std::unique_ptr<Poker::scl::IButton> refresh;
    std::unique_ptr<Poker::scl::IStatic> levelPicture;
    std::unique_ptr<Poker::scl::IStatic> connectionState;

protected:
    // The back end's dialog and form (the panel object itself).
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    Poker::scl::IWindow& form();

    // What the back end's slots run.
    void createControls(std::int32_t kind);
    void setupPanelControls();
    void updatePanelCaption();
    void handlePanelNotification(const Poker::cdm::CNotification& notification);
    bool handlePanelKey(std::int32_t key, std::int32_t modifiers);
    void closeKeyInfoPanel();

private:
    bool isLoggedIn() const;
    void addMoneyRow(std::int32_t kind, std::int32_t moneyType, std::uint32_t flags,
                     const zad::base::CStringUtf8& currencyName);
    void loadRatingColors();
    void updateMoneyRows();
    void updateRating(std::int32_t rating);
    void updateVip(std::int32_t rating);
    void showLoggedOut();
    void showPicture(Poker::scl::IStatic& label, const Poker::scl::CImage& picture);
    // The player's initial over a default picture, when the skin asks for it.
    void drawInitial(Poker::scl::CImage& picture, const Poker::cdm::CUserAccountInfo& account);

    Poker::cdm::CClientDataModel* m_model;
    Poker::cc::INotificationFeed* m_pump;
    bool m_flag;
    zad::base::CStringUtf8 m_node;
    bool m_fixedLayout = false;
    Poker::scl::CImage m_avatarMask;
    Poker::scl::CImage m_overlayPicture;
    Poker::gui::CRatingImages m_ratingPictures;
    std::vector<std::unique_ptr<CMoneyRow>> m_moneyRows;
    Poker::utils::CCodeIconsMap m_levelIcons;
    std::vector<std::uint32_t> m_ratingColors;
    Poker::gui::IPokerPanel* m_keyInfoPanel = nullptr;
    // The key info panel's dialog, to know it when it leaves (it may be half destroyed then).
    Poker::gui::IPokerDialog* m_keyInfoDialog = nullptr;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CUserInfoPanelImpl : public B, public IUserInfoPanel
{
public:
    CUserInfoPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool flag,
                       const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), IUserInfoPanel(model, pump, flag, node)
    {
        createControls(B::kind());
    }
    // The key info panel goes while the panel's dialog is whole.
    ~CUserInfoPanelImpl() override
    {
        zad::base::callGuarded("IUserInfoPanel::~IUserInfoPanel", [&] { closeKeyInfoPanel(); });
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return skinNode(); }
    void initDialog() override
    {
        B::initDialog();
        updateCaption();
    }
    void setupControls() override
    {
        B::setupControls();
        setupPanelControls();
    }
    void updateCaption() override
    {
        B::updateCaption();
        updatePanelCaption();
    }
    bool onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8&) override
    {
        bool consumed = false;
        zad::base::callGuarded("IUserInfoPanel::onKeyPressed", [&] { consumed = handlePanelKey(key, modifiers); });
        return consumed;
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("IUserInfoPanel::onClose", [&] { closeKeyInfoPanel(); });
        B::onClose(result);
    }

    using IUserInfoPanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        handlePanelNotification(notification);
        if (B::isValid())
            B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
