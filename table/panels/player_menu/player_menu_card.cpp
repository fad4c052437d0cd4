// The player menu's card (avatar, nick, flag, stack, rating, level) and its statistics.

#include <QPainter>

#include <algorithm>
#include <memory>

#include <tinyxml.h>

#include "app/manager/app_manager.h"
#include "base/xml/xml_elem.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "gui/avatars.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/player_feature_info.h"
#include "protocol/records/player_statistic_info.h"
#include "scl/control.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/skinned/country_icons.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_funds.h"
#include "table/panels/player_menu/table_player_menu_panel.h"
#include "utils/skinned/avatar_backlight_colors.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The feature that setupStatistics asks the player state for; when it is on, the five further rows
// are shown.
constexpr char kStatisticsFeature = 'O';
// onPlayerStatistic takes only rows of this statistic type and passes over the others for the same
// game type.
constexpr char kShownStatistic = 'A';

// The statistics rows: hands and VPIP for everybody, then the five the feature unlocks.
struct StatRow
{
    // The first two members are node names below the statistics node, the last two are text keys.
    // The text of valueKey takes the number as its argument.
    const char* label;
    const char* value;
    const char* key;
    const char* valueKey;
};
// The order is binding: a row's index is also its index in statLabels and statValues. The first
// two rows are shown without the feature, and rows 2 to 6 must match the order of the array in
// onPlayerStatistic.
const StatRow kStatRows[7] = {
    {"/label-hands", "/label-hands-value", "dlg.table.context-menu.statistic-hands",
     "dlg.table.context-menu.statistic-hands-value"},
    {"/label-vpip", "/label-vpip-value", "dlg.table.context-menu.statistic-vpip",
     "dlg.table.context-menu.statistic-percent-value"},
    {"/label-wtsd", "/label-wtsd-value", "dlg.table.context-menu.statistic-wtsd",
     "dlg.table.context-menu.statistic-percent-value"},
    {"/label-cbet", "/label-cbet-value", "dlg.table.context-menu.statistic-cbet",
     "dlg.table.context-menu.statistic-percent-value"},
    {"/label-pfr", "/label-pfr-value", "dlg.table.context-menu.statistic-pfr",
     "dlg.table.context-menu.statistic-percent-value"},
    {"/label-wsd", "/label-wsd-value", "dlg.table.context-menu.statistic-wsd",
     "dlg.table.context-menu.statistic-percent-value"},
    {"/label-3bet", "/label-3bet-value", "dlg.table.context-menu.statistic-3bet",
     "dlg.table.context-menu.statistic-percent-value"},
};

template <typename T>
Poker::scl::IWindow* cardWindowOf(T* control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control);
}

// Skins may leave out controls, and such a label is not set up with window properties. Code that
// touches a label's window therefore asks here first, which also covers an empty pointer.
bool valid(const std::unique_ptr<Poker::scl::IStatic>& label)
{
    Poker::scl::IWindow* window = label ? label->staticWindow() : nullptr;
    return window != nullptr && window->isValid();
}

void setText(const std::unique_ptr<Poker::scl::IStatic>& label, const CStringUtf8& text)
{
    if (valid(label))
        label->staticWindow()->setText(text);
}

// The picture is loaded as a matrix of one row and one column, so cell (0, 0) is the whole
// picture.
void setPicture(Poker::scl::IStatic& label, const Poker::scl::CImage& picture)
{
    label.images().load(picture, 1, 1);
    label.setImage(0, 0);
}

// A tooltip needs the IControl interface; for a label whose window lacks it, or which has no
// window, the call does nothing.
void setToolTip(Poker::scl::IStatic& label, const CStringUtf8& text)
{
    if (auto* control = dynamic_cast<Poker::scl::IControl*>(label.staticWindow()))
        control->setToolTip(text);
}

// The server's figures are in tenths of a percent: 253 becomes 25.3 before it is turned into text.
CStringUtf8 percent(std::uint32_t tenths)
{
    return CStringUtf8::fromDouble(tenths / 10.0);
}

}  // namespace

// Builds the card from the nodes the skin has; a missing node simply leaves its control out. The
// resources are loaded along the way, and the player's data is filled in at the end by
// updateUserInfo, which needs them.
void ITablePlayerMenuPanel::setupCard(const CStringUtf8& node)
{
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&form);
    const CStringUtf8 card = node + "/user-info-panel";
    Controls& c = m_controls;
    auto has = [&](const char* name) { return loader.hasNode(card + name); };
    auto staticAt =
        [&](const char* name, std::int32_t id, const CStringUtf8& caption, Poker::scl::IStatic& label)
    { loader.applyStaticProperties(window, id, card + name, 0, caption, label); };

    if (has("/player-avatar"))
        staticAt("/player-avatar", kAvatarId, CStringUtf8(), *c.avatar);
    if (has("/st-player-info-image"))
        staticAt("/st-player-info-image", -1, CStringUtf8(), *c.infoImage);
    if (has("/st-avatar-mask"))
        loader.loadImage(card + "/st-avatar-mask", m_avatarMask);
    // The coloured frame and its shadow are loaded only along with the plain frame, because
    // updateAvatar draws no frame at all when m_avatarFrame is empty.
    if (has("/st-avatar-frame"))
    {
        loader.loadImage(card + "/st-avatar-frame", m_avatarFrame);
        if (has("/st-avatar-colored-frame"))
            loader.loadImage(card + "/st-avatar-colored-frame", m_coloredFrame);
        if (has("/st-avatar-colored-frame-shadow"))
            loader.loadImage(card + "/st-avatar-colored-frame-shadow", m_coloredFrameShadow);
    }
    if (has("/player-nick"))
        staticAt("/player-nick", kNickId, CStringUtf8(), *c.nick);
    if (has("/player-flag"))
    {
        staticAt("/player-flag", -1, CStringUtf8(), *c.flag);
        setupFlag(node);
    }
    if (has("/player-stack"))
        staticAt("/player-stack", -1, CStringUtf8(), *c.stack);
    if (has("/player-rating-label"))
        staticAt("/player-rating-label", kRatingLabelId, text("dlg.mainlobby.player-rating-label"),
                 *c.ratingLabel);
    if (has("/player-rating-txt"))
        staticAt("/player-rating-txt", kRatingTextId, CStringUtf8(), *c.ratingText);
    if (has("/player-rating-img-label"))
        staticAt("/player-rating-img-label", kRatingImageId, CStringUtf8(), *c.ratingImage);
    if (has("/player-rating-img"))
        m_ratingMatrix.loadImages(loader, card + "/player-rating-img");
    // Loaded even when the skin has no rating pictures, since updateUserInfo takes the rating text
    // from these names.
    m_ratingMatrix.loadNames(form);
    if (has("/player-level-label"))
        staticAt("/player-level-label", kLevelLabelId, text("dlg.mainlobby.player-level-label"),
                 *c.levelLabel);
    if (has("/player-level-txt"))
        staticAt("/player-level-txt", kLevelTextId, CStringUtf8(), *c.levelText);
    if (has("/level-image"))
    {
        staticAt("/level-image", -1, CStringUtf8(), *c.levelImage);
        if (has("/level-image/levels"))
            m_levelIcons.load(loader, card + "/level-image/levels");
    }
    // Must come before updateUserInfo, which picks the colour of the rating text from this list.
    loadRatingColors(node);
    updateUserInfo();
}

// Prefers flag icons from the skin's own node and falls back to the application's set. The flag is
// set once during set-up; updateUserInfo does not touch it.
void ITablePlayerMenuPanel::setupFlag(const CStringUtf8& node)
{
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    const CStringUtf8 flags = node + "/user-info-panel/player-flag/country-flags";
    // Keeps the skin's icon set alive for as long as the plain pointer below refers to it. The
    // application's set is borrowed and must not be deleted here.
    std::unique_ptr<Poker::cc::CCountryIcons> own;
    Poker::cc::CCountryIcons* icons = nullptr;
    // The skin's icons also need the country list of the data model, so without a model the
    // application's icons are used even if the node exists.
    if (loader.hasNode(flags) && m_dataModel != nullptr)
    {
        own = std::make_unique<Poker::cc::CCountryIcons>(loader, flags, m_dataModel->countries());
        icons = own.get();
    }
    else if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices()))
        icons = app->getCountryIcons();
    if (icons == nullptr || m_gameDataHelper == nullptr)
        return;
    const Poker::CCountryInfo country = m_gameDataHelper->playerCountry(m_playerId);
    const auto found = icons->icons().find(country.m_isoCode);
    // The icon is used only for a known country (id not 0) whose entry really holds a picture. In
    // the other cases the default icon is shown, if there is one, and no tooltip is set.
    if (country.m_id != 0 && found != icons->icons().end() && found->second)
    {
        setToolTip(*m_controls.flag, country.m_name);
        setPicture(*m_controls.flag, *found->second);
    }
    else if (icons->defaultIcon())
        setPicture(*m_controls.flag, *icons->defaultIcon());
}

void ITablePlayerMenuPanel::loadRatingColors(const CStringUtf8& node)
{
    // Emptied first, so that a repeated set-up does not append to the old list and a skin without
    // the node ends up with no colours.
    m_ratingColors.clear();
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    const CStringUtf8 path = node + "/user-info-panel/rating_colors";
    if (!loader.hasNode(path))
        return;
    const zad::base::xml::CXmlElem colors = loader.findNode(path);
    // Bounded by the skin file: one entry per element.
    for (const TiXmlElement* child =
             colors.node() != nullptr ? colors.node()->FirstChildElement("rating_color") : nullptr;
         child != nullptr; child = child->NextSiblingElement("rating_color"))
    {
        const zad::base::xml::CXmlElem color(child);
        // Only elements with the attribute get a place in the list. The first of them serves
        // rating 1, the second rating 2, and so on.
        if (color.hasAttribute("color"))
            m_ratingColors.push_back(Poker::gui::parseSkinColor(color.attribute("color").value()));
    }
}

// Fills the card from the player's seat and can be called again after a change. Without a seat it
// returns early and the card keeps what it last showed.
void ITablePlayerMenuPanel::updateUserInfo()
{
    const Poker::CClientSeat* seat = playerSeat();
    if (seat == nullptr)
        return;
    Controls& c = m_controls;
    setText(c.nick, textWithArg("dlg.mainlobby.player-nick-label", m_playerName));
    // The stack is written only while the seat has the in-hand flag; at other times the label
    // keeps its earlier text.
    if (valid(c.stack) && (seat->flags & Poker::CBaseSeat::kInHand) != 0 && m_gameDataHelper != nullptr)
    {
        const CStringUtf8 funds = Poker::gui::formatTableFunds(seat->cash, m_gameDataHelper->tableInfo(),
                                                               m_gameDataHelper->bigBlind(), true);
        setText(c.stack, textWithArg("dlg.table.player-menu.stack", funds));
    }
    if (m_dataModel != nullptr)
    {
        // The lower-case name serves twice, as the text shown and as the key for the level icon,
        // so a change of case here would affect the icon lookup as well.
        const CStringUtf8 level = m_dataModel->getPlayerLevelInfoById(seat->lvl).m_name.toLower();
        setText(c.levelText, level);
        if (!m_levelIcons.empty() && valid(c.levelImage))
            if (std::shared_ptr<Poker::scl::CImage> picture = m_levelIcons.find(level))
            {
                setPicture(*c.levelImage, *picture);
                c.levelImage->staticWindow()->setVisible(true);
            }
    }
    // The rating comes from the server: any number picks a name, a colour only inside the list.
    const auto rating = static_cast<std::int32_t>(seat->pr);
    if (valid(c.ratingText))
    {
        // Colours are counted from rating 1: rating 3 takes m_ratingColors[2]. For a rating of 0,
        // a negative one or one beyond the list, the label's font is left as it is.
        if (rating >= 1 && static_cast<std::size_t>(rating) <= m_ratingColors.size())
        {
            Poker::scl::IWindow* window = c.ratingText->staticWindow();
            Poker::scl::CFontDescription font = window->font();
            const std::uint32_t word = m_ratingColors[static_cast<std::size_t>(rating - 1)];
            // The lowest byte of the word is red, then come green, blue and alpha. For example
            // 0x80FF4020 gives red 0x20, green 0x40, blue 0xFF and alpha 0x80.
            font.setColor(QColor(word & 0xff, (word >> 8) & 0xff, (word >> 16) & 0xff, (word >> 24) & 0xff));
            window->setFont(font);
        }
    }
    const std::vector<CStringUtf8>& names = m_ratingMatrix.names();
    CStringUtf8 ratingName;
    // Names, unlike colours, are indexed by the rating itself, and entry 0 doubles as the
    // fallback. With seven names, rating 6 takes the last one while 9 or -1 takes the first. An
    // empty list gives an empty text.
    if (!names.empty())
        ratingName = rating >= 0 && static_cast<std::size_t>(rating) < names.size()
                         ? names[static_cast<std::size_t>(rating)]
                         : names.front();
    setText(c.ratingText, ratingName);
    if (valid(c.ratingLabel))
        c.ratingLabel->staticWindow()->setVisible(rating > 0);
    // A rating of 0 or less hides the picture, as it does the label above. When a positive rating
    // has no picture in the matrix, the former picture and tooltip remain.
    if (valid(c.ratingImage))
    {
        c.ratingImage->staticWindow()->setVisible(rating > 0);
        if (rating > 0)
            if (const Poker::scl::CImage* picture =
                    m_ratingMatrix.imageFor(static_cast<std::uint32_t>(rating), -1))
            {
                setPicture(*c.ratingImage, *picture);
                setToolTip(*c.ratingImage, ratingName);
            }
    }
    updateAvatar();
}

// The result says whether the player's own avatar was loaded, not whether there is a picture:
// without a seat the default avatar is filled in and the result is still false. The skin's mask is
// already applied on return.
bool ITablePlayerMenuPanel::loadAvatarPicture(Poker::scl::CImage& picture)
{
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    const Poker::CClientSeat* seat = playerSeat();
    bool loaded = false;
    if (seat != nullptr)
        loaded = Poker::gui::loadPlayerAvatar(seat->avt, picture, loader);
    else
        Poker::gui::loadDefaultAvatar(picture, loader);
    if (!m_avatarMask.isNull() && !picture.isNull())
    {
        Poker::scl::CImage masked;
        picture.compose(m_avatarMask, masked);
        picture = masked;
    }
    return loaded;
}

// Builds the avatar in layers: the player's picture or the default one, the mask, the initials,
// then the frame. The finished picture is kept in m_avatarPicture and shown in the label.
void ITablePlayerMenuPanel::updateAvatar()
{
    const Poker::CClientSeat* seat = playerSeat();
    if (seat == nullptr || !m_controls.avatar)
        return;
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&form);
    // On a loader that needs no scaling, the screen sizes are updated before the pictures are
    // loaded and the form is laid out again at the end. Both steps hang on the same condition and
    // belong together.
    const bool unscaled = !loader.needsScaling();
    if (unscaled && window != nullptr)
        form.updateScreenSizes(window);
    Poker::scl::CImage picture;
    // Avatar id 0 means there is nothing to load; the call is skipped and the default picture is
    // fetched below.
    const bool loaded = seat->avt != 0 && loadAvatarPicture(picture);
    if (!loaded)
    {
        // Masking is needed only in this branch. After a failed load for another id, the picture
        // is whatever loadAvatarPicture left, and that has been through the mask already.
        if (seat->avt == 0)
        {
            Poker::gui::loadDefaultAvatar(picture, loader);
            if (!m_avatarMask.isNull() && !picture.isNull())
            {
                Poker::scl::CImage masked;
                picture.compose(m_avatarMask, masked);
                picture = masked;
            }
        }
        // Initials only where the skin asks for them, and only on a skin with an avatars node.
        const CStringUtf8 avatarNode = skinNode() + "/user-info-panel/player-avatar";
        // Reached only when the player's own avatar was not loaded. The initials are drawn after
        // the mask, so the mask does not cut into them.
        if (!picture.isNull() && loader.hasNode(CStringUtf8("/") + Poker::gui::avatarsFolder(loader)))
            Poker::gui::drawNickAbbreviation(picture, Poker::utils::displayedPlayerName(seat->nk, seat->dn),
                                             avatarNode, loader);
    }
    // Without any picture the frame alone still shows the colour label.
    if (picture.isNull() && !m_avatarFrame.isNull())
        picture = Poker::scl::CImage(m_avatarFrame.width(), m_avatarFrame.height(), 0u);
    Poker::scl::CImage result = picture;
    std::uint32_t color = 0;
    if (!m_avatarFrame.isNull() && !result.isNull())
    {
        Poker::scl::CImage frame = m_avatarFrame;
        // The coloured frame needs both a stored colour for the player and a skin with that image;
        // otherwise the plain frame is used. The word read here has the same byte order as the
        // rating colours.
        if (m_backlight->storedColor(&color) && !m_coloredFrame.isNull())
        {
            // The tint is painted on the local frame and not on the member, which has to serve
            // again when the colour changes.
            frame = m_coloredFrame;
            QPainter painter(&frame.canvas());
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            // SourceIn keeps the fill only where the frame image is opaque, in proportion to its
            // alpha. The rectangle drawn below thus colours the shape of the frame and leaves its
            // transparent middle open.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.setPen(Qt::NoPen);
            painter.setBrush(
                QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff, (color >> 24) & 0xff));
            painter.drawRect(0, 0, frame.width(), frame.height());
            if (!m_coloredFrameShadow.isNull())
            {
                // SourceAtop lays the shadow over the tinted pixels without adding to the
                // transparent parts, so it does not spill over the avatar.
                painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                m_coloredFrameShadow.draw(painter, Poker::scl::CPoint(0, 0));
            }
            painter.end();
        }
        // The frame goes over the picture from its top left corner at full opacity, so the avatar
        // shows through where the frame is transparent.
        frame.drawToWithOpacity(0, 0, result, 255);
    }
    // Stored even when it is empty, so the member does not keep an outdated picture; the label
    // itself is changed only by a picture that exists.
    m_avatarPicture = result;
    if (!result.isNull())
    {
        setPicture(*m_controls.avatar, result);
        if (Poker::scl::IWindow* label = m_controls.avatar->staticWindow();
            label != nullptr && label->isValid())
            label->update();
    }
    if (unscaled && window != nullptr)
        form.relayout(window);
}

// Sets up two rows for everybody and all seven when the feature is on; without it, the VIP
// message, card and lock are set up too. The values start at "0" until onPlayerStatistic brings
// real ones.
void ITablePlayerMenuPanel::setupStatistics(const CStringUtf8& node)
{
    Poker::gui::IPokerDialog& form = dialog();
    Poker::gui::CResLoader& loader = form.getResLoader();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&form);
    Controls& c = m_controls;
    // Nodes missing from the skin are passed over, so a skin may show fewer rows than the table
    // lists.
    auto place = [&](const char* name, const CStringUtf8& caption, Poker::scl::IStatic& label)
    {
        if (loader.hasNode(node + name))
            loader.applyStaticProperties(window, -1, node + name, 0, caption, label);
    };
    Poker::CPlayerFeatureInfo feature;
    // The feature must be both found and switched on. The flag is read last because getFeature
    // fills the record first.
    const bool unlocked = m_dataModel != nullptr &&
                          m_dataModel->playerState().getFeature(kStatisticsFeature, feature) && feature.m_on;
    const std::size_t shown = unlocked ? std::size(kStatRows) : 2;
    for (std::size_t i = 0; i < shown; ++i)
    {
        place(kStatRows[i].label, text(kStatRows[i].key), *c.statLabels[i]);
        place(kStatRows[i].value, textWithArg(kStatRows[i].valueKey, "0"), *c.statValues[i]);
    }
    if (unlocked)
        return;
    place("/st-vip-card-msg-bg", text("dlg.table.context-menu.statistic-vip-card-msg"), *c.vipMessage);
    // The matrix has to be loaded before the card image below, which shows its cell (0, 0). If the
    // matrix is not valid, the control keeps what its own node gave it.
    if (loader.hasNode(node + "/vip-card-img-matrix"))
        loader.loadImageMatrix(node + "/vip-card-img-matrix", m_vipCardImages, "imgm");
    if (loader.hasNode(node + "/vip-card-img"))
    {
        place("/vip-card-img", CStringUtf8(), *c.vipImage);
        if (m_vipCardImages.isValid())
            setPicture(*c.vipImage, m_vipCardImages.at(0, 0));
    }
    place("/lock-img", CStringUtf8(), *c.lockImage);
}

// Writes the figures of a statistics reply into the rows. An unusable first label means the
// statistics are not on show, and the reply is dropped, as it is without a message or game data.
void ITablePlayerMenuPanel::onPlayerStatistic(const Poker::cdm::CNotification& notification)
{
    if (!valid(m_controls.statLabels[0]) || notification.message() == nullptr || m_gameDataHelper == nullptr)
        return;
    using Rows = Poker::CVectorFieldDescriptor<Poker::CPlayerStatisticInfo>::Holder;
    const std::vector<Poker::CPlayerStatisticInfo>& rows =
        notification.message()->holderAs<Rows>("playerStatisticsByGameTypes").values();
    const std::int32_t gameType = m_gameDataHelper->tableInfo().m_gameType;
    // The reply can hold rows for several game types and statistic types. The first one matching
    // this table's game type and the shown type is used; without a match the old values stay.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [gameType](const Poker::CPlayerStatisticInfo& r)
                                  { return r.m_GT == gameType && r.m_statisticType == kShownStatistic; });
    if (row == rows.end())
        return;
    Controls& c = m_controls;
    // The number of hands is a plain count and goes in undivided, unlike the percentages after it.
    setText(c.statValues[0],
            textWithArg(kStatRows[0].valueKey, CStringUtf8(std::to_string(row->m_numHands).c_str())));
    setText(c.statValues[1], textWithArg(kStatRows[1].valueKey, percent(row->m_vpip)));
    // Listed in the order of kStatRows from index 2, so entry 0 (WTSD) goes to statValues[2] and
    // entry 4 (3-bet) to statValues[6]. Where these rows were not set up because the feature is
    // off, setText skips them.
    const std::uint32_t extended[5] = {row->m_wtsd, row->m_cbet, row->m_pfr, row->m_wsd, row->m_bet3};
    for (std::size_t i = 0; i < 5; ++i)
        setText(c.statValues[i + 2], textWithArg(kStatRows[i + 2].valueKey, percent(extended[i])));
}

}  // namespace Poker::forms
