#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/rating_images.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/rich_edit.h"
#include "scl/touched_list_view.h"
#include "services/club_purchasing_service.h"
#include "utils/skinned/code_icons_map.h"

namespace Poker
{
class CClientSeat;
}

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CGameDataHelperBase;
class CGameOptionsHolder;
class CPokerDialogsHolder;
class CResLoader;
}  // namespace Poker::gui

namespace Poker::utils
{
class CAvatarBacklightColors;
}

namespace Poker::forms
{

// What the table window gives the player menu it opens on a seat click.
struct CPlayerMenuParams
{
    // 0 Qt Widgets, 1 Qt Quick.
    std::int32_t kind = 0;
    Poker::cdm::CClientDataModel* dataModel = nullptr;
    Poker::cc::INotificationFeed* notificationSource = nullptr;
    // The table window as owner of its panels.
    Poker::gui::CPokerDialogsHolder* tableWindow = nullptr;
    // The table window's skin, borrowed; the menu's node and texts are looked up there.
    Poker::gui::CResLoader* tableResLoader = nullptr;
    CStringBundleHolder* tableSkinStrings = nullptr;
    Poker::gui::CGameDataHelperBase* gameDataHelper = nullptr;
    std::uint32_t playerId = 0;
    // False while the table's report timer for that seat runs.
    bool reportAllowed = true;
    // Files a chat report on the seat; an empty one keeps the report button disabled.
    std::function<void(unsigned)> reportCallback;
    // The table window's skin node (its "avatar_backlight_colors" hold the label colours).
    zad::base::CStringUtf8 tableNodeName;
    // The table window's layout orientation: 1 portrait.
    std::int32_t layoutOrientation = 0;
};

// The context menu a table window opens over itself for the player on a clicked seat: the
// player's card (avatar framed in the colour label, nick, flag, stack, rating, level, bounty),
// the player's statistics for the table's game, the private marks this client keeps (note,
// colour label, hidden avatar, blocked chat and pop-up chat), the chat report and the stickers
// sent to the player or the table. The marks live in the application's options; the menu reads
// them when it opens and writes each change. Its skin is the table window's. GUI thread.
class ITablePlayerMenuPanel : public Poker::scl::IButtonEvents,
                              public Poker::scl::ICheckBoxEvents,
                              public Poker::scl::IRichEditEvents,
                              public Poker::scl::ITouchedListViewEvents,
                              public Poker::cc::IClubPurchasingServiceEvents
{
public:
    static constexpr std::int32_t kCloseId = 7;
    static constexpr std::int32_t kClearColorId = 10001;
    static constexpr std::int32_t kHideAvatarId = 10002;
    static constexpr std::int32_t kBlockToggleId = 10003;
    static constexpr std::int32_t kReportId = 10004;
    static constexpr std::int32_t kBlockChatId = 10005;
    static constexpr std::int32_t kBlockPopupId = 10006;
    static constexpr std::int32_t kSendStickerId = 10007;
    static constexpr std::int32_t kSendStickerAllId = 10008;
    static constexpr std::int32_t kNoteId = 11759;
    static constexpr std::int32_t kFirstLabelId = 42101;
    static constexpr std::int32_t kLabelCount = 12;
    static constexpr std::int32_t kAvatarId = 40128;
    static constexpr std::int32_t kRatingLabelId = 40129;
    static constexpr std::int32_t kRatingTextId = 40130;
    static constexpr std::int32_t kRatingImageId = 40131;
    static constexpr std::int32_t kNickId = 40132;
    static constexpr std::int32_t kLevelLabelId = 40133;
    static constexpr std::int32_t kLevelTextId = 40134;
    // The notification every table window redraws the player's seat on.
    static constexpr std::int32_t kPlayerMarkChanged = 62;
    static constexpr std::uint32_t kStatisticResponse = 573;
    static constexpr std::uint32_t kNoSeat = 255;
    static constexpr const char* kPlaceholderKey = "dlg.table.seat-menu.player-note-placeholder";

    // Kind 1 the Qt Quick menu, 0 the Widgets one; null, nothing built, for any other.
    static ITablePlayerMenuPanel* createInstance(CPlayerMenuParams params);

    explicit ITablePlayerMenuPanel(CPlayerMenuParams params);
    ~ITablePlayerMenuPanel() override;

    // "/tableplayermenupanel", "_vertical" in portrait when the skin has that node, then "_myself"
    // on the user's own seat, "_chinese" at a Chinese poker table whose node the skin has,
    // "_xphone" in the phone layout.
    zad::base::CStringUtf8 skinNode();

    // ---- Receivers of the controls and the purchasing service ----
    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* box) override;
    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    std::int32_t getSubCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onProductsReceived(Poker::cc::CClubPurchasingService* service, int kind, bool success,
                            const zad::base::CStringUtf8& errorText) override;
    void onProductPurchased(Poker::cc::CClubPurchasingService* service, int kind, bool success,
                            const zad::base::CStringUtf8& errorText,
                            const Poker::cc::CClubPurchasingProductPtr& product) override;

    // The statistics of a PlayerStatisticResponse; a list field of another holder type raises
    // ELogicError "Wrong holder type:".
    void onPlayerStatistic(const Poker::cdm::CNotification& notification);
    // The card's texts and pictures, then the avatar; nothing while the player is not seated.
    void updateUserInfo();
    void updateAvatar();
    // The enabled states of the marks and the report button.
    void updateMenuStates();

    // Cells per row of a list: round(client width / first template width), 1 without a width.
    static std::int32_t cellsPerRow(std::int32_t listWidth, std::int32_t templateWidth);

    // ---- Read by the table window and the tests ----
    std::uint32_t playerId() const noexcept { return m_playerId; }
    const zad::base::CStringUtf8& playerName() const noexcept { return m_playerName; }
    bool reportAllowed() const noexcept { return m_reportAllowed; }
    bool chineseNode() const noexcept { return m_chineseNode; }
    const std::vector<Poker::cc::CClubPurchasingProductPtr>& stickers() const noexcept { return m_stickers; }
    const std::vector<std::unique_ptr<Poker::scl::ICheckBox>>& colorLabelBoxes() const noexcept
    {
        return m_colorLabelBoxes;
    }
    const std::vector<std::uint32_t>& ratingColors() const noexcept { return m_ratingColors; }
    Poker::utils::CAvatarBacklightColors& backlight() { return *m_backlight; }
    // The composed avatar picture shown last.
    const Poker::scl::CImage& avatarPicture() const noexcept { return m_avatarPicture; }

    struct Controls
    {
        std::unique_ptr<Poker::scl::IStatic> textBg;
        std::unique_ptr<Poker::scl::IStatic> avatar;
        std::unique_ptr<Poker::scl::IStatic> infoImage;
        std::unique_ptr<Poker::scl::IStatic> nick;
        std::unique_ptr<Poker::scl::IStatic> flag;
        std::unique_ptr<Poker::scl::IStatic> stack;
        std::unique_ptr<Poker::scl::IStatic> ratingLabel;
        std::unique_ptr<Poker::scl::IStatic> ratingText;
        std::unique_ptr<Poker::scl::IStatic> ratingImage;
        std::unique_ptr<Poker::scl::IStatic> levelLabel;
        std::unique_ptr<Poker::scl::IStatic> levelText;
        std::unique_ptr<Poker::scl::IStatic> levelImage;
        std::unique_ptr<Poker::scl::IStatic> noteCaption;
        std::unique_ptr<Poker::scl::IRichEdit> note;
        std::unique_ptr<Poker::scl::IStatic> labelsCaption;
        std::unique_ptr<Poker::scl::IButton> clearColor;
        std::unique_ptr<Poker::scl::IStatic> bounty;
        std::unique_ptr<Poker::scl::ICheckBox> hideAvatar;
        std::unique_ptr<Poker::scl::ICheckBox> blockChat;
        std::unique_ptr<Poker::scl::ICheckBox> blockPopup;
        std::unique_ptr<Poker::scl::IButton> blockToggle;
        std::unique_ptr<Poker::scl::IButton> report;
        std::unique_ptr<Poker::scl::IButton> close;
        // Statistics: hands, VPIP, then WTSD, C-bet, PFR, WSD and 3-bet, each label and value.
        std::unique_ptr<Poker::scl::IStatic> statLabels[7];
        std::unique_ptr<Poker::scl::IStatic> statValues[7];
        std::unique_ptr<Poker::scl::IStatic> vipMessage;
        std::unique_ptr<Poker::scl::IStatic> vipImage;
        std::unique_ptr<Poker::scl::IStatic> lockImage;
        std::unique_ptr<Poker::scl::ITouchedListView> stickerList;
        std::unique_ptr<Poker::scl::IButton> sendSticker;
        std::unique_ptr<Poker::scl::IButton> sendStickerAll;
    };
    Controls& controls() noexcept { return m_controls; }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual void hideSelf(std::int32_t result) = 0;
    virtual Poker::scl::IStatic* captionStatic() = 0;
    Poker::gui::CResLoader* menuResLoader() const noexcept { return m_tableResLoader; }
    CStringBundleHolder* menuSkinStrings() const noexcept { return m_tableSkinStrings; }

    // The steps the back-end class runs at its framework's points.
    void setupMenuControls();
    void afterInitDialog();
    // A press on the menu's form: inside the text background stays (true), elsewhere hides.
    bool handlePress(const Poker::scl::CPoint& point);
    void saveNoteOnClose();
    // False when the notification is handled and the base should not see it.
    void handleMenuNotification(const Poker::cdm::CNotification& notification);

private:
    void createControls(std::int32_t kind);
    void setupCard(const zad::base::CStringUtf8& node);
    void setupStatistics(const zad::base::CStringUtf8& node);
    void setupFlag(const zad::base::CStringUtf8& node);
    void loadRatingColors(const zad::base::CStringUtf8& node);
    bool loadAvatarPicture(Poker::scl::CImage& picture);
    void readMarks();
    void onColorLabel(std::int32_t labelId);
    void clearColorLabel();
    void uncheckLabelsExcept(std::int32_t labelId);
    void toggleChatBlock();
    void updateBlockButton();
    void reportChat();
    void sendSticker(Poker::scl::IButton* button, bool toAll);
    void appendBuiltInStickers();

    // The seat of the menu's player in the table's game state, or null when not seated.
    const Poker::CClientSeat* playerSeat() const;
    std::uint32_t playerSeatIndex() const;
    Poker::gui::CGameOptionsHolder& options();
    bool loggedIn() const;
    zad::base::CStringUtf8 text(const char* key);
    zad::base::CStringUtf8 textWithArg(const char* key, const zad::base::CStringUtf8& arg);
    std::uint32_t tableId() const;

    Poker::gui::CResLoader* m_tableResLoader;
    CStringBundleHolder* m_tableSkinStrings;
    Poker::gui::CGameDataHelperBase* m_gameDataHelper;
    Poker::cdm::CClientDataModel* m_dataModel;
    std::uint32_t m_playerId;
    zad::base::CStringUtf8 m_playerName;
    std::function<void(unsigned)> m_reportCallback;
    // Used only when no application object is installed (tools, tests without one).
    std::unique_ptr<Poker::gui::CGameOptionsHolder> m_ownOptions;
    std::unique_ptr<Poker::utils::CAvatarBacklightColors> m_backlight;
    std::vector<std::uint32_t> m_ratingColors;
    bool m_chineseNode = false;
    bool m_reportAllowed;
    std::int32_t m_layoutOrientation;
    std::int32_t m_kind;
    std::vector<Poker::cc::CClubPurchasingProductPtr> m_stickers;
    Poker::scl::CImage m_defaultStickerImage;
    Poker::scl::CImage m_avatarMask;
    Poker::scl::CImage m_avatarFrame;
    Poker::scl::CImage m_coloredFrame;
    Poker::scl::CImage m_coloredFrameShadow;
    Poker::scl::CImage m_avatarPicture;
    Poker::gui::CRatingImages m_ratingMatrix;
    Poker::utils::CCodeIconsMap m_levelIcons;
    std::vector<std::unique_ptr<Poker::scl::ICheckBox>> m_colorLabelBoxes;
    Poker::scl::CImageList m_vipCardImages;
    Controls m_controls;
};

// The menu on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTablePlayerMenuPanelImpl : public B, public ITablePlayerMenuPanel
{
public:
    explicit CTablePlayerMenuPanelImpl(CPlayerMenuParams params)
        : B(params.dataModel, params.notificationSource, params.tableWindow, true),
          ITablePlayerMenuPanel(std::move(params))
    {
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CTablePlayerMenuPanelImpl*>(this)->skinNode();
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return this->getString("dlg.table.context-menu.player-menu-caption");
    }
    Poker::gui::CResLoader& getResLoader() override { return *tableLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return *tableStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupMenuControls();
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("ITablePlayerMenuPanel::initDialog", [&] { afterInitDialog(); });
    }
    void updateCaption() override
    {
        B::updateCaption();
        zad::base::callGuarded("ITablePlayerMenuPanel::updateCaption", [&] { updateMenuStates(); });
    }
    void onMouseDown(const Poker::scl::CPoint& point, bool left, bool right) override
    {
        bool handled = false;
        zad::base::callGuarded("ITablePlayerMenuPanel::onMouseDown", [&] { handled = handlePress(point); });
        if (!handled)
            B::onMouseDown(point, left, right);
    }
    bool onBackRequested() override
    {
        this->hidePanel(0);
        return true;
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("ITablePlayerMenuPanel::onClose", [&] { saveNoteOnClose(); });
        B::onClose(result);
    }

    using ITablePlayerMenuPanel::onClick;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void hideSelf(std::int32_t result) override { this->hidePanel(result); }
    Poker::scl::IStatic* captionStatic() override { return B::m_captionStatic; }
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        if (!B::isValid())
            return;
        zad::base::callGuarded("ITablePlayerMenuPanel::handleNotification",
                               [&] { handleMenuNotification(notification); });
        // A handler may have closed the menu.
        if (B::isValid())
            B::dispatchNotification(notification);
    }

private:
    Poker::gui::CResLoader* tableLoader() const;
    CStringBundleHolder* tableStrings() const;
};

}  // namespace Poker::forms
