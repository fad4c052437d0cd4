/*
 * Loads the pictures, texts and positions of one table layout from the skins into the drawing
 * data. The window picture, the resize rule and the table background come first; then the form's
 * screen margins are put on the table skin's loader and the remaining elements are read. CLoad
 * reads table-level elements itself and supplies the reader and the paths that the specialised
 * loaders use. The margins are state of a loader that outlives the load, so both the normal and
 * the failing exit go through restoreLoaderScaling. tableGraphicsForm prepares the margins and the
 * relayout callback for this.
 */
#include "table/graphics/table_graphics_loader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include <tinyxml.h>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "config/core/game_parameters.h"
#include "config/core/value_text_converters.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "gui/shared_skin_folder.h"
#include "gui/skins_manager.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/font_description.h"
#include "scl/form.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_with_point.h"
#include "scl/int_clamp.h"
#include "scl/position.h"
#include "scl/resize_policy.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_cards.h"
#include "table/graphics/table_graphics_chips.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_players.h"
#include "table/graphics/table_graphics_reader.h"
#include "table/graphics/table_graphics_rummy.h"
#include "table/graphics/table_graphics_tables.h"
#include "table/graphics/table_graphics_texts.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

zad::base::logging::CLogger g_logger("Client.TableGraphics");

// One debug line as each of the loaders after the table-level elements starts.
void logStep(const char* step)
{
    // The level is tested first so that the message is put together only when debug lines are
    // wanted.
    if (g_logger.level() <= zad::base::logging::kLevelDebug)
        g_logger.log(static_cast<std::uint32_t>(zad::base::logging::kLevelDebug),
                     (CStringUtf8("Table graphics: ") + step).c_str());
}

// The table pictures by slot of the drawing data's `tableImages`.
constexpr std::size_t kTableBackgroundSlot = 0;
constexpr std::size_t kFeltSlot = 1;
constexpr std::size_t kTableSlot = 3;
constexpr std::size_t kLogoSlot = 4;
constexpr std::size_t kLogSlot = 5;
constexpr std::size_t kRakeInfoSlot = 6;
constexpr std::size_t kJackpotLogoSlot = 7;
constexpr std::size_t kPotBackgroundSlot = 9;
constexpr std::size_t kCongratulationSlot = 10;

// A drawn text that was never placed: empty, at the unset point, of no size.
scl::CGraphicsText unsetText()
{
    // INT32_MIN in both coordinates keeps an unplaced text apart from one really placed at (0, 0).
    return scl::CGraphicsText(CStringUtf8(), scl::CPosition(INT32_MIN, INT32_MIN, 0, 0));
}

// The context of a single load. It refers to the skins and the drawing data without owning them,
// so it must not outlive either.
class CLoad
{
public:
    CLoad(const CTableGraphicsSkins& skins, CTableGraphicsDataBase& data, const CStringUtf8& tablePath,
          std::int32_t gameType)
        : m_skins(skins),
          m_data(data),
          m_reader(skins.table, gameType),
          m_loader(m_reader.loader()),
          m_table(tablePath),
          m_base(tablePath + "/tablegraphics"),
          m_chinese(Poker::CGameParameters::isChineseGame(gameType))
    {
    }

    const CTableGraphicsReader& reader() const { return m_reader; }
    const CStringUtf8& base() const { return m_base; }

    // T/X with the game's variant of X.
    CStringUtf8 element(const char* name) const
    {
        return m_base + "/" + m_reader.gameElementName(m_base, name);
    }
    // The Chinese-poker form of X for the Chinese games.
    CStringUtf8 familyElement(const char* name, const char* chineseName) const
    {
        // Only one of the two names is asked for; this method does not itself go back to the plain
        // name when a Chinese form is missing.
        return element(m_chinese ? chineseName : name);
    }

    // The picture of the "img" below the element, read from the shared folder of the selected
    // skin (`localRoot` in the table skin, else `sharedRoot` beside the skins).
    void loadSharedPicture(const CStringUtf8& path, const CSkinsManagerBase& skin, const char* localRoot,
                           const char* sharedRoot, scl::CImage& target) const
    {
        CStringUtf8 name;
        CStringUtf8 prefix;
        // Fills name and prefix, which together make up the folder put in front of the picture's
        // source below.
        sharedSkinFolder(m_loader, skin.skinFolder(), localRoot, sharedRoot, name, prefix);
        const CXmlElem element = m_loader.findNode(path);
        const CXmlElem img = element.findChild("img");
        // The target is left as it was here. The callers clear it beforehand and treat a null
        // picture as an error.
        if (img.isNull())
            return;
        CStringUtf8 source = img.hasAttribute("src") ? img.attribute("src").value() : CStringUtf8();
        // A source starting with a slash or backslash is not given the element's resource path.
        // With source "a.png", resource path "r/", prefix "p/" and name "n", the file becomes
        // "p/n/r/a.png".
        if (!source.empty() && source.c_str()[0] != '/' && source.c_str()[0] != '\\')
            source = m_loader.resolveResourcePath(element, true) + source;
        CStringUtf8 file;
        if (!source.empty())
        {
            file = prefix + name;
            if (source.c_str()[0] != '/')
                file += CStringUtf8("/");
            file += source;
        }
        // When the img has no source, the file name passed here is empty.
        m_loader.loadImageFromNode(img, target, file);
    }

    void tableBackground()
    {
        scl::CImageWithPoint& background = m_data.tableImages[kTableBackgroundSlot];
        // Cleared ahead of the branch, so a Spin&Go table ends with this slot empty and its
        // picture only in the other one.
        background.clear();
        const CGameDataHelperBase* helper = m_data.helper();
        // The null test must come first, and the tournament info is asked for only at a tournament
        // table. A tournament with a hidden prize pool takes the ordinary background.
        if (helper != nullptr && helper->isTournamentTable() && !helper->prizePoolHidden() &&
            helper->getTournamentInfo().m_prizeDistribution == 'P')
        {
            // The Spin&Go background lies in a slot of its own above the felt.
            scl::CImageWithPoint& spin = m_data.tableImages[CTableGraphicsDataBase::kSpinAndGoBackgroundSlot];
            spin.clear();
            helper->loadSpinAndGoBackground(m_table, m_data, m_skins.table);
            // Success is judged by the picture alone. The clear above is what makes this test
            // valid when the drawing data is loaded again.
            if (spin.isNull())
                m_reader.raiseTableGraphicsError("Error reading 'table_bg' node");
            return;
        }
        loadSharedPicture(element("table_bg"), m_skins.tableBackground, "table_backgrounds/",
                          "../../../table_backgrounds", background);
        if (background.isNull())
            m_reader.raiseTableGraphicsError("Error reading 'table_bg' node");
    }

    void felt()
    {
        scl::CImageWithPoint& felt = m_data.tableImages[kFeltSlot];
        felt.clear();
        loadSharedPicture(element("felt"), m_skins.felt, "Felt/", "../../../Felt", felt);
        if (felt.isNull())
            m_reader.raiseTableGraphicsError("Error reading 'felt' node");
        // This picture does not come through loadScaledImageWithPoint, so the shift by the margins
        // is a step of its own.
        m_reader.shiftByMargins(felt);
    }

    // Cleared, then read when the element exists.
    void optionalImage(const CStringUtf8& path, scl::CImageWithPoint& target) const
    {
        // An element absent from this skin thus ends as a null picture instead of keeping the one
        // from an earlier load.
        target.clear();
        if (m_reader.hasNode(path))
            m_reader.loadScaledImageWithPoint(path, target);
    }

    void tableLevelImages(const CStringUtf8& backgroundName)
    {
        m_reader.loadScaledImageWithPoint(element("table"), m_data.tableImages[kTableSlot]);

        scl::CImageWithPoint& logo = m_data.tableImages[kLogoSlot];
        logo.clear();
        // With background name "night" the element sought is "table-logo-night" or the game's
        // variant of it. The plain logo is used both when that element is missing and when it gave
        // no picture.
        const CStringUtf8 kindLogo =
            m_base + "/" + m_reader.gameElementName(m_base, "table-logo-" + backgroundName);
        if (m_reader.hasNode(kindLogo))
            m_reader.loadScaledImageWithPoint(kindLogo, logo);
        const CStringUtf8 plainLogo = element("table-logo");
        if (logo.isNull() && m_reader.hasNode(plainLogo))
            m_reader.loadScaledImageWithPoint(plainLogo, logo);

        scl::CPosition widow;
        m_reader.loadScaledPosition(familyElement("widow", "widow-chinese"), widow);
        // Without a "pos" the default box reads as (0, 0).
        m_data.widowPoint = widow.topLeft();

        const CStringUtf8 dealerButton = m_reader.gameElementName(m_base, "dealerbutton");
        if (m_reader.hasNode(m_base + "/" + dealerButton))
            m_loader.loadImage(m_base, m_data.dealerButton, dealerButton);

        const CStringUtf8 congratulation = element("congratulation");
        scl::CImageWithPoint& congratulationImage = m_data.tableImages[kCongratulationSlot];
        congratulationImage.clear();
        // The parts of the congratulation are tested one by one, since a skin may supply some of
        // them only. A missing text is left as unsetText, not as the text of an earlier load.
        if (m_reader.hasNode(congratulation + "/img"))
            m_reader.loadScaledImageWithPoint(congratulation, congratulationImage);
        m_data.congratulationText = unsetText();
        if (m_reader.hasNode(congratulation + "/text"))
            m_reader.loadScaledText(congratulation + "/text", CStringUtf8(), m_data.congratulationText);
        optionalImage(congratulation + "/pot-bg-image", m_data.congratulationPotBackground);
        // The background lies inside the congratulation, so its position reads offset by the
        // congratulation's own; the scene draws it at the picture's point plus its own, and so
        // it is kept relative to the picture.
        scl::CImageWithPoint& potBackground = m_data.congratulationPotBackground;
        // With the congratulation at (100, 50) and the background read at (130, 70), the stored
        // point is (30, 20). The difference of two ints may not fit an int, so it is taken in 64
        // bits and clamped. If either picture is null, the point is not changed.
        if (!potBackground.isNull() && !congratulationImage.isNull())
            potBackground.setPoint(scl::CPoint(scl::clampToInt(std::int64_t{potBackground.x} - congratulationImage.x),
                                               scl::clampToInt(std::int64_t{potBackground.y} - congratulationImage.y)));
        m_data.congratulationPotText = unsetText();
        if (m_reader.hasNode(congratulation + "/pot-text"))
            m_reader.loadScaledText(congratulation + "/pot-text", CStringUtf8(),
                                    m_data.congratulationPotText);

        infoBalloons();

        m_reader.loadScaledImageWithPoint(element("log"), m_data.tableImages[kLogSlot]);
    }

    void infoBalloons()
    {
        m_data.balloons.clear();
        const CStringUtf8 list = element("infoballoons");
        // Without a list, one balloon is stored under key 0, the key that list entries without a
        // known type also get. Here it is stored even if its picture is null.
        if (!m_reader.hasNode(list))
        {
            scl::CImage balloon;
            m_loader.loadImage(m_base, balloon, m_reader.gameElementName(m_base, "infoballoon"));
            m_data.balloons[0] = balloon;
            return;
        }
        std::vector<CXmlElem> balloons;
        m_loader.findNode(list).children("balloon", balloons);
        for (const CXmlElem& balloon : balloons)
        {
            // Entries with equal keys replace each other: of two balloons without a type, both
            // under key 0, the later one stays. One whose picture cannot be read is skipped and
            // does not displace an earlier entry.
            std::int32_t key = 0;
            if (balloon.hasAttribute("type"))
            {
                const CStringUtf8 actionKey = balloon.attribute("type").value();
                const auto item = ::PlayerAction.itemByKey(actionKey);
                // The converter answers an unknown key with its default item.
                key = item.key == actionKey ? item.value : 0;
            }
            scl::CImage image;
            if (m_loader.loadImageFromNode(balloon, image) && !image.isNull())
                m_data.balloons[key] = image;
        }
    }

    void optionalImages()
    {
        // The first two elements have separate names for the Chinese games; the last two use one
        // name for all games.
        optionalImage(familyElement("pot-background", "pot-background-chinese"),
                      m_data.tableImages[kPotBackgroundSlot]);
        optionalImage(familyElement("rake-info", "rake-info-chinese"), m_data.tableImages[kRakeInfoSlot]);
        optionalImage(element("share-prize-background"), m_data.sharePrizeBackground);
        optionalImage(element("widow-image"), m_data.widowImage);
    }

    void jackpotAndFrames()
    {
        optionalImage(element("jackpot-logo"), m_data.tableImages[kJackpotLogoSlot]);
        // Emptied before the presence test, so a skin without frames gives an empty list and not
        // the frames of a previous load.
        m_data.coloredFrameImages.clear();
        const CStringUtf8 frames = element("colored-frame");
        if (!m_reader.hasNode(frames))
            return;
        // Every child, whatever its name, is a frame.
        const TiXmlElement* node = m_loader.findNode(frames).node();
        // Walking elements only passes over XML comments and text. Document order becomes the
        // order of the frame list.
        for (const TiXmlElement* e = node->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
        {
            const CXmlElem child(e);
            scl::CImageWithPoint frame;
            // An unreadable child leaves no gap: if the second of three fails, the first and third
            // frames stand at indexes 0 and 1.
            if (!m_loader.readImageWithPoint(child, frame))
                continue;
            // readImageWithPoint is given only the node and the target, so the margins are added
            // here, as for the felt.
            m_reader.shiftByMargins(frame);
            m_data.coloredFrameImages.push_back(frame);
        }
    }

    void winnerPopup()
    {
        // Picture and font are reset together, so a skin without the popup keeps neither from an
        // earlier load.
        m_data.winnerPopupImage.clear();
        m_data.winnerPopupFont = scl::CFontDescription();
        if (!m_reader.hasNode(element("winner-popup")))
            return;
        // Both reads use the plain element, whatever variant was found.
        const CStringUtf8 plain = m_base + "/winner-popup";
        m_reader.loadScaledImageWithPoint(plain, m_data.winnerPopupImage);
        m_loader.loadFont(plain, m_data.winnerPopupFont);
    }

private:
    const CTableGraphicsSkins& m_skins;
    CTableGraphicsDataBase& m_data;
    // Must stay declared before m_loader, which is taken from it in the constructor: members are
    // initialized in the order of their declaration, not of the initializer list.
    CTableGraphicsReader m_reader;
    CResLoader& m_loader;
    CStringUtf8 m_table;
    CStringUtf8 m_base;
    bool m_chinese;
};

}  // namespace

// The returned callback holds the dialog and the loader by reference, so both must live as long as
// the result or any copy of its callback.
CTableGraphicsForm tableGraphicsForm(const scl::IForm* form, IPokerDialog& dialog, CResLoader& tableLoader)
{
    const scl::CScreenMargins margins = scl::screenMargins(form);
    CTableGraphicsForm result;
    result.marginLeft = margins.left;
    result.marginTop = margins.top;
    result.marginRight = margins.right;
    result.marginBottom = margins.bottom;
    result.relayout = [&dialog, &tableLoader]
    {
        // The window's layout starts from a loader without margins: those of the load stay.
        const CResLoader::Insets insets = tableLoader.insets();
        dialog.relayoutWith(tableLoader, nullptr);
        tableLoader.setSafeAreaInsets(insets.left, insets.top, insets.right, insets.bottom);
    };
    return result;
}

void loadTableGraphics(const CTableGraphicsForm& form, const CTableGraphicsSkins& skins,
                       CTableGraphicsDataBase& drawingData, const CStringUtf8& tablePath,
                       std::int32_t seatCount, const CStringUtf8& backgroundName,
                       scl::CResizePolicy& resizeRule)
{
    CResLoader& loader = skins.table.getResLoader();
    const CGameDataHelperBase* helper = drawingData.helper();
    // The helper may be null. Game type 0 is then used, and the helper's own table graphics are
    // skipped further down.
    const std::int32_t gameType = helper != nullptr ? helper->tableInfo().m_gameType : 0;

    // The window picture is selected by its name attribute and loaded into the drawing data object
    // itself, not into one of its slots.
    const CXmlElem window = loader.findNode(tablePath + "/img[name=\"" + backgroundName + "\"]");
    loader.loadImageFromNode(window, drawingData);

    // The caller's object may carry an earlier rule, so it is set back to the default before the
    // skin's rule is read.
    resizeRule = scl::CResizePolicy();
    loader.loadResizeRule(tablePath, resizeRule, "resize");

    CLoad load(skins, drawingData, tablePath, gameType);
    // Read before the margins go onto the loader. It also stands outside the try block: an error
    // raised here has no margins to take off yet.
    load.tableBackground();

    // A single margin other than zero is enough. With all four at zero, neither the insets nor the
    // window layout is touched at this point.
    const bool margins =
        form.marginLeft != 0 || form.marginTop != 0 || form.marginRight != 0 || form.marginBottom != 0;
    if (margins)
    {
        // The insets must be set before the relayout, because the callback from tableGraphicsForm
        // saves the current ones and puts them back afterwards. In the other order it would
        // preserve the old values.
        loader.setSafeAreaInsets(form.marginLeft, form.marginTop, form.marginRight, form.marginBottom);
        if (form.relayout)
            form.relayout();
    }
    // From here on a failure takes the margins off the loader before it leaves.
    try
    {
        // Works with the reader inside `load`, so it must not outlive that object.
        const CTableGraphicsTexts texts(load.reader(), skins.table, drawingData, load.base());
        load.felt();
        load.tableLevelImages(backgroundName);
        texts.tableTexts();
        load.optionalImages();
        texts.dealerChatPopup();
        load.jackpotAndFrames();
        if (helper != nullptr)
            helper->loadTableInfoGraphics(tablePath, drawingData, skins.table);
        texts.tableMessage();
        load.winnerPopup();
        texts.tableTimeBar();
        texts.gameFamilyElements();
        loadTableGraphicsRummy(skins.table, drawingData, load.base());
        // The seats of the layout exist before the templates that fill them are read.
        logStep("cards");
        loadTableGraphicsCards(skins.table, skins.cards, skins.cardBack, drawingData, load.element("cards"));
        logStep("chips");
        loadTableGraphicsChips(skins.table, drawingData, load.element("chips"));
        logStep("tables");
        loadTableGraphicsTables(skins.table, drawingData, seatCount, load.base());
        logStep("players");
        loadTableGraphicsPlayers(skins.table, drawingData, load.base());
        logStep("practice");
        loadTableGraphicsRummyPractice(skins.table, drawingData, load.base() + "/practice");
    }
    catch (...)
    {
        // Runs for any exception type and also when no margins were set. The bare throw then
        // passes the original exception on unchanged.
        load.reader().restoreLoaderScaling(form.relayout);
        throw;
    }
    // The catch block is not entered on success, so the loader has to be restored here as well;
    // the two calls should stay alike.
    load.reader().restoreLoaderScaling(form.relayout);
}

}  // namespace Poker::gui
