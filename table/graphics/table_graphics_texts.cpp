/*
 * Fills the drawing data with the table's texts, the dealer popup, the turn-time bar and the
 * Chinese-poker and insurance elements, read from the skin below one base path. A step builds an
 * element's path, usually through the game-variant lookup, and for optional elements asks the
 * reader whether the node exists before it loads. Where the node is missing, the step leaves a
 * fallback: an empty text, a place in the corner, an empty list or a copy of another picture.
 * Results go straight into the shared drawing data, so an exception part way leaves the earlier
 * results in place. Within a step the order matters, because resets and fallback copies must come
 * before the loads that may replace them.
 */
#include "table/graphics/table_graphics_texts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/xml/xml_elem.h"
#include "config/core/game_parameters.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "scl/font_description.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "scl/position.h"
#include "table/graphics/rounded_time_bar.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_reader.h"
#include "table/graphics/time_bar.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// Places in `tableTexts`.
constexpr std::size_t kTableInfoText = 0;
constexpr std::size_t kTableInfoTournamentText = 1;
// Slots 2 to 5 are filled by name in tableTexts() and slot 6 by tableMessage(); the other ten come
// from the kInfoTexts loop.
constexpr std::size_t kPotLabel = 2;
constexpr std::size_t kPotValue = 3;
constexpr std::size_t kRakeLabel = 4;
constexpr std::size_t kRakeValue = 5;
constexpr std::size_t kTableMessageText = 6;
constexpr std::size_t kGameTypeText = 7;
constexpr std::size_t kGameTypeTournamentText = 8;
constexpr std::size_t kTableNameText = 9;
constexpr std::size_t kClubNameText = 10;
constexpr std::size_t kStakesText = 11;
constexpr std::size_t kPlacePlayerText = 12;
constexpr std::size_t kPlayersAndPrizesText = 13;
constexpr std::size_t kRestrictionText = 14;

// The information texts in the order they are read.
struct InfoText
{
    const char* element;
    // Independent of the row's place in the table: "table-stakes" is read last but goes to slot
    // 11, not 9.
    std::size_t slot;
};
constexpr InfoText kInfoTexts[] = {
    {"table-info", kTableInfoText},           {"table-info-tournament", kTableInfoTournamentText},
    {"table-name", kTableNameText},           {"club-name", kClubNameText},
    {"table-game-type", kGameTypeText},       {"table-game-type-tournament", kGameTypeTournamentText},
    {"table-place-player", kPlacePlayerText}, {"table-num-players-and-prizes", kPlayersAndPrizesText},
    {"table-restriction", kRestrictionText},  {"table-stakes", kStakesText},
};

// The dealer's popup has at most this many pictures and text places.
constexpr std::int32_t kMaxPopupEntries = 99;

// A label without its element sits out of sight in the corner: right- and bottom-anchored at
// (-1, -1), 10 x 10.
scl::CPosition cornerReset()
{
    scl::CPosition corner(-1, -1, 10, 10, scl::CPosition::kAnchorEnd, scl::CPosition::kAnchorEnd);
    // Both flags mark the 10 x 10 as a size that was given, not as a default.
    corner.widthGiven = true;
    corner.heightGiven = true;
    return corner;
}

// With "popup-" and 3 this gives path + "/popup-3". The numbered part is used as it stands,
// without a game-variant lookup.
CStringUtf8 numbered(const CStringUtf8& path, const char* name, std::int32_t n)
{
    return path + "/" + name + CStringUtf8::fromInt32(n);
}

}  // namespace

// The reader, the skins manager and the drawing data are kept as references and must outlive this
// object; the base path is copied. The Chinese-poker switch is worked out once here, so an object
// belongs to the game type its reader had at construction.
CTableGraphicsTexts::CTableGraphicsTexts(const CTableGraphicsReader& reader, CSkinsManagerBase& tableSkins,
                                         CTableGraphicsDataBase& data, const CStringUtf8& base)
    : m_reader(reader),
      m_skins(tableSkins),
      m_data(data),
      m_base(base),
      m_chinese(CGameParameters::isChineseGame(reader.gameType()))
{
}

// Only the last part of the path can vary by game. The path is built whether or not the node
// exists, so callers with an optional element test it with hasNode first.
CStringUtf8 CTableGraphicsTexts::element(const char* name) const
{
    return m_base + "/" + m_reader.gameElementName(m_base, name);
}

CStringUtf8 CTableGraphicsTexts::skinText(const char* key) const
{
    const CSkinLSImpl texts(&m_skins);
    return texts.getString(key);
}

// The pot texts are replaced by empty ones before their elements are looked up, while the rake
// texts only have their place reset. A label is given its words from the skin's strings; a value
// is given an empty text and takes the rest from its element.
void CTableGraphicsTexts::tableTexts() const
{
    for (const InfoText& info : kInfoTexts)
        m_reader.loadGraphicsTextElement(m_base, info.element, m_data.tableTexts[info.slot]);

    scl::CGraphicsText& potLabel = m_data.tableTexts[kPotLabel];
    // Reset before the lookup, so that a skin without the element does not keep the label of an
    // earlier load.
    potLabel = scl::CGraphicsText();
    const CStringUtf8 potLabelPath = element("pot-label");
    if (m_reader.hasNode(potLabelPath))
        m_reader.loadScaledText(potLabelPath, skinText("dlg.table.tablegraphics.pot-label"), potLabel);

    scl::CGraphicsText& potValue = m_data.tableTexts[kPotValue];
    potValue = scl::CGraphicsText();
    const CStringUtf8 potValuePath = element("pot-value");
    if (m_reader.hasNode(potValuePath))
        m_reader.loadScaledText(potValuePath, CStringUtf8(), potValue);

    scl::CGraphicsText& rakeLabel = m_data.tableTexts[kRakeLabel];
    // The corner place is set first and stays only when the element is missing; loading the
    // element afterwards may replace it. The rest of the text object is not reset here.
    rakeLabel.setPosition(cornerReset());
    // The "-chinese" name still goes through element(), so it can have a game variant of its own.
    const CStringUtf8 rakeLabelPath = element(m_chinese ? "rake-label-chinese" : "rake-label");
    if (m_reader.hasNode(rakeLabelPath))
        m_reader.loadScaledText(rakeLabelPath, skinText("dlg.table.tablegraphics.rake-label"), rakeLabel);

    scl::CGraphicsText& rakeValue = m_data.tableTexts[kRakeValue];
    rakeValue.setPosition(cornerReset());
    const CStringUtf8 rakeValuePath = element(m_chinese ? "rake-value-chinese" : "rake-value");
    if (m_reader.hasNode(rakeValuePath))
        m_reader.loadScaledText(rakeValuePath, CStringUtf8(), rakeValue);
}

// Both lists are emptied before the popup is looked up, so a skin without it ends with no pictures
// and no text places. The font is not reset and keeps its earlier value in that case.
void CTableGraphicsTexts::dealerChatPopup() const
{
    m_data.dealerPopupImages.clear();
    m_data.dealerPopupTextPositions.clear();
    const CStringUtf8 popup = element("dealer-chat-msg-popup");
    if (!m_reader.hasNode(popup))
        return;
    CResLoader& loader = m_reader.loader();
    // Read into a local, so that a font that does not load leaves the drawing data's font
    // unchanged.
    scl::CFontDescription font;
    if (loader.loadFont(popup, font))
        m_data.dealerPopupFont = font;

    // Numbers start at 1 and the first missing one ends the loop: with popup-1, popup-2 and
    // popup-4 in the skin, only the first two are read.
    for (std::int32_t n = 1; n <= kMaxPopupEntries; ++n)
    {
        const CStringUtf8 path = numbered(popup, "popup-", n);
        if (!m_reader.hasNode(path))
            break;
        // A picture that does not read takes no number of the list; the next one is still read.
        scl::CImageWithPoint image;
        // An index in the list is therefore not always the element's number less one: if popup-2
        // does not read, popup-3 is stored at index 1.
        if (m_reader.loadScaledImageWithPoint(path, image))
            m_data.dealerPopupImages.push_back(image);
    }
    // The text places are counted on their own, so this list can be longer or shorter than the
    // picture list.
    for (std::int32_t n = 1; n <= kMaxPopupEntries; ++n)
    {
        const CStringUtf8 path = numbered(popup, "text-", n);
        if (!m_reader.hasNode(path))
            break;
        scl::CPosition position;
        // As with the pictures, a place that does not read is left out and the next number is
        // still tried.
        if (m_reader.readScaledPosition(loader.findNode(path), position))
            m_data.dealerPopupTextPositions.push_back(position);
    }
}

// The message slot is emptied first, so without the element no earlier message text stays. With
// it, the text starts empty and takes its other settings from the skin.
void CTableGraphicsTexts::tableMessage() const
{
    scl::CGraphicsText& message = m_data.tableTexts[kTableMessageText];
    message = scl::CGraphicsText();
    const CStringUtf8 path = element("table-message");
    if (m_reader.hasNode(path))
        m_reader.loadScaledText(path, CStringUtf8(), message);
}

// Makes a new bar on each call instead of changing the old one, so a holder of the previous shared
// pointer keeps that bar unchanged. The type is settled before the drawing data is touched; an
// unknown type therefore leaves the previous bar in place.
void CTableGraphicsTexts::tableTimeBar() const
{
    CResLoader& loader = m_reader.loader();
    const CStringUtf8 props = element("common_loadbar-props");
    // Without the props element the bar is straight. A props element has to name its type: one
    // without "type" matches neither word and raises the same error as an unknown type.
    TimeBarType type = TimeBarType::bar;
    if (m_reader.hasNode(props))
    {
        const CXmlElem node = loader.findNode(props);
        const CStringUtf8 text = node.hasAttribute("type") ? node.attribute("type").value() : CStringUtf8();
        if (text == CStringUtf8("round"))
            type = TimeBarType::round;
        else if (text != CStringUtf8("bar"))
            m_reader.raiseTableGraphicsError("Unknown time bar type: '%1'", text);
    }

    std::shared_ptr<CTimeBar> bar;
    if (type == TimeBarType::round)
    {
        // All three numbers are read before the drawing data's bar is replaced.
        const double range = m_reader.readFiniteNumber(props, "range");
        const double angleStart = m_reader.readFiniteNumber(props, "angleStart");
        const double angleProgress = m_reader.readFiniteNumber(props, "angleProgress");
        auto rounded = std::make_shared<CRoundedTimeBar>(range, angleStart, angleProgress);
        // With 6, a turn of 30 seconds has its warning span in the last 5. The straight bar keeps
        // the default 0.
        rounded->warningDivisor = 6;
        bar = std::move(rounded);
    }
    else
    {
        bar = std::make_shared<CTimeBar>();
    }
    // The drawing data and the local pointer share the bar from here on, so the pictures and
    // places set below reach the drawing data without another assignment.
    m_data.commonTimeBar = bar;

    const CStringUtf8 backgroundPath = element("common_loadbar_bg");
    if (m_reader.hasNode(backgroundPath))
    {
        scl::CImage background;
        loader.loadImage(backgroundPath, background, "img");
        scl::CPosition position;
        // Picture and place are stored together or not at all: when the place does not read, the
        // loaded picture is dropped and the bar keeps its defaults.
        if (m_reader.loadScaledPosition(backgroundPath, position))
        {
            bar->backgroundPosition = position;
            bar->background = background;
        }
    }

    const CStringUtf8 barPath = element("common_loadbar");
    if (m_reader.hasNode(barPath))
    {
        scl::CImageList cells;
        // The strip is read according to the bar type. The straight bar draws only cell 0 of it.
        m_reader.loadImageStrip(type, cells, barPath, "img");
        scl::CPosition position;
        if (m_reader.loadScaledPosition(barPath, position))
        {
            bar->barPosition = position;
            bar->barImages = cells;
        }
    }

    const CStringUtf8 timePath = element("common_loadbar_time");
    if (m_reader.hasNode(timePath))
    {
        scl::CPosition position;
        scl::CFontDescription font;
        // The text needs both a place and a font. If either does not read, showText stays false
        // and the bar is drawn without a time.
        if (m_reader.loadScaledPosition(timePath, position) && loader.loadFont(timePath, font))
        {
            // The time text is drawn at the anchor point of its box.
            anchorPointOfBox(position);
            bar->showText = true;
            bar->textPosition = position;
            bar->font = font;
        }
    }
}

void CTableGraphicsTexts::gameFamilyElements() const
{
    // Only the poker drawing data has these elements.
    auto* poker = dynamic_cast<CTableGraphicsData*>(&m_data);
    if (poker == nullptr)
        return;
    CResLoader& loader = m_reader.loader();

    const CStringUtf8 margin = element("chinese_results_margin");
    // Zero is the margin for a skin without the element; a value from an earlier load does not
    // stay.
    poker->chineseResultsMargin = {0, 0};
    if (m_reader.hasNode(margin))
    {
        // Without a "pos" the default box gives 100 x 20.
        scl::CPosition position;
        m_reader.loadScaledPosition(margin, position);
        poker->chineseResultsMargin = {position.width, position.height};
    }

    auto& images = poker->chineseImages;
    // An element without an "img" leaves its picture as it was: a copy made before or null.
    const auto optionalPicture = [&](const CStringUtf8& path, std::size_t slot)
    {
        if (m_reader.hasNode(path))
            loader.loadImage(path, images[slot], "img");
    };
    // Read without a hasNode test, so this element is required, unlike those that go through
    // optionalPicture.
    loader.loadImage(element("grid"), images[CTableGraphicsData::kGridSlot], "img");
    // The fallback copies must be made before the optional loads, which then replace them. With
    // only "grid" in the skin, all four own-grid slots end with that picture; with "grid_27" as
    // well, the two 27-card slots take it and the inactive slot keeps "grid".
    images[CTableGraphicsData::kGridInactiveSlot] = images[CTableGraphicsData::kGridSlot];
    images[CTableGraphicsData::kGrid27Slot] = images[CTableGraphicsData::kGridSlot];
    optionalPicture(element("grid-inactive"), CTableGraphicsData::kGridInactiveSlot);
    loader.loadImage(element("opponent_grid"), images[CTableGraphicsData::kOpponentGridSlot], "img");
    images[CTableGraphicsData::kOpponentGrid27Slot] = images[CTableGraphicsData::kOpponentGridSlot];
    // The 27-card grids have no game variants.
    optionalPicture(m_base + "/grid_27", CTableGraphicsData::kGrid27Slot);
    optionalPicture(m_base + "/opponent_grid_27", CTableGraphicsData::kOpponentGrid27Slot);
    // Copied only after "grid_27" had its chance to load, so the inactive 27-card grid falls back
    // to the active 27-card one and not to "grid-inactive".
    images[CTableGraphicsData::kGridInactive27Slot] = images[CTableGraphicsData::kGrid27Slot];
    optionalPicture(m_base + "/grid_inactive_27", CTableGraphicsData::kGridInactive27Slot);

    loader.loadImage(element("combination"), images[CTableGraphicsData::kCombinationSlot], "img");
    // Relies on the combination picture loaded just above, which stands in when the element is
    // missing.
    const CStringUtf8 own = element("owncombination");
    if (m_reader.hasNode(own))
        loader.loadImage(own, images[CTableGraphicsData::kOwnCombinationSlot], "img");
    else
        images[CTableGraphicsData::kOwnCombinationSlot] = images[CTableGraphicsData::kCombinationSlot];
    loader.loadImage(element("chinese-results-1-opponent"), images[CTableGraphicsData::kResults1OpponentSlot],
                     "img");
    loader.loadImage(element("chinese-results-2-opponents"),
                     images[CTableGraphicsData::kResults2OpponentsSlot], "img");
    loader.loadImage(element("chinese-results-3-opponents"),
                     images[CTableGraphicsData::kResults3OpponentsSlot], "img");

    // The label and value move to the corner only when their elements are missing; otherwise their
    // place is left to the loader.
    m_reader.loadGraphicsTextElement(m_base, "table-insurance", poker->tableInsuranceText);
    const CStringUtf8 label = element("insurance-label");
    if (m_reader.hasNode(label))
        m_reader.loadScaledText(label, skinText("dlg.table.tablegraphics.insurance-label"),
                                poker->insuranceLabel);
    else
        poker->insuranceLabel.setPosition(cornerReset());
    const CStringUtf8 value = element("insurance-value");
    if (m_reader.hasNode(value))
        m_reader.loadScaledText(value, CStringUtf8(), poker->insuranceValue);
    else
        poker->insuranceValue.setPosition(cornerReset());
    // Cleared when missing, so that no background of an earlier load stays behind the texts.
    const CStringUtf8 background = element("insurance-background");
    if (m_reader.hasNode(background))
        m_reader.loadScaledImageWithPoint(background, poker->insuranceBackground);
    else
        poker->insuranceBackground.clear();
}

}  // namespace Poker::gui
