/*
 * Loads a table skin's card pictures into the drawing data. A short-lived loader object first
 * settles the cards folder and the face and back skin names, then runs the steps in a fixed order:
 * the face matrices, the layout numbers, the points and jokers that depend on them, the deck with
 * its back, and last the spaces that need picture widths. Required pictures that are missing raise
 * an error, and what was stored before it stays in the data; optional ones fall back to something
 * already loaded.
 */
#include "table/graphics/table_graphics_cards.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/xml/xml_elem.h"
#include "config/core/game_parameters.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "scl/position.h"
#include "scl/resizer.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_card_spaces.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/graphics/table_graphics_reader.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

constexpr std::int32_t kSuits = 4;
constexpr std::int32_t kRanks = 13;

// The text after the last separator of either kind, with trailing ones dropped first:
// "skins/blue/" gives "blue". A text made only of separators gives an empty name, which
// selectCardSkinName turns into "base".
CStringUtf8 lastPathComponent(const CStringUtf8& folder)
{
    std::string text(folder.c_str(), folder.size());
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    const std::size_t slash = text.find_last_of("/\\");
    return CStringUtf8((slash == std::string::npos ? text : text.substr(slash + 1)).c_str());
}

// The skin file of a card picture: cardsFolder/kind/skin/source, one "/" before the source.
CStringUtf8 cardsCardSkinFile(const CStringUtf8& cardsFolder, const char* kindFolder, const CStringUtf8& skinName,
                         const CStringUtf8& source)
{
    // "/Cards", "/face/", "base" and "7.png" make "/Cards/face/base/7.png". The kind folder has to
    // bring its slashes on both sides, since none is added around it.
    CStringUtf8 file(cardsFolder);
    file.append(kindFolder);
    file += skinName;
    if (source.empty() || source.c_str()[0] != '/')
        file.append("/");
    file += source;
    return file;
}

// The state of one load. It keeps a reference to the caller's data, which must outlive it, and
// writes the results straight into it.
class CCardsLoad
{
public:
    CCardsLoad(CTableSkinsManager& tableSkins, const CCardsSkinsManager& cardsSkins,
               const CCardBackSkinsManager& cardBackSkins, CTableGraphicsDataBase& data,
               const CStringUtf8& cardsPath)
        : m_data(data),
          m_reader(tableSkins, data.helper() != nullptr ? data.helper()->tableInfo().m_gameType : 0),
          m_loader(m_reader.loader()),
          m_cards(cardsPath)
    {
        // A cards folder found three levels above the skin wins over the common "/Cards". It has
        // to be settled before the two names below, because they are checked against the folders
        // inside it.
        m_cardsFolder = dirExists(m_loader.fullPath("../../../cards")) ? CStringUtf8("../../../cards")
                                                                       : CStringUtf8("/Cards");
        m_faceSkin = selectCardSkinName(m_loader, cardsSkins, m_cardsFolder, "/face/");
        m_backSkin = selectCardSkinName(m_loader, cardBackSkins, m_cardsFolder, "/back/");
    }

    void run()
    {
        const std::int32_t gameType = m_reader.gameType();
        const bool chinese = CGameParameters::isChineseGame(gameType);
        const bool openFace = CGameParameters::isOpenFaceChineseGame(gameType);
        const bool replay = m_data.helper() != nullptr && m_data.helper()->isReplay();
        // Begins with the layout's mapping; loadTableGraphicsCardSpaces may give it the cards
        // element's own rule, and adjustCardSpaces needs that same object at the end.
        scl::CResizer cardSpaceResizer = m_loader.layoutResizer();

        const CStringUtf8 second =
            m_reader.gameElementName(m_cards, chinese ? "second_set_chinese" : "second_set");
        // This set is required, as it is also what the own seat falls back to.
        if (!loadFaces(m_data.smallFaces, second))
            m_reader.raiseTableGraphicsError("Cannot load '%1' cards image matrix!", second);
        const CStringUtf8 own =
            m_reader.gameElementName(m_cards, chinese ? "own_second_set_chinese" : "own_second_set");
        // The result is kept beyond the fallback: jokers needs the name of the element that
        // ownFaces really came from.
        const bool ownLoaded = loadFaces(m_data.ownFaces, own);
        if (!ownLoaded)
            m_data.ownFaces = m_data.smallFaces;

        auto* poker = dynamic_cast<CTableGraphicsData*>(&m_data);
        // Leaved cards are loaded for a live open-face game only, and only when the data object is
        // of the type that has fields for them.
        if (poker != nullptr && openFace && !replay)
            leavedCards(*poker);
        if (openFace && m_reader.hasNode(m_cards + "/undistributed_card_selector"))
            m_loader.loadImage(m_cards + "/undistributed_card_selector", m_data.selectorImage, "img",
                               faceFile("undistributed_card_selector"));

        // Has to come before boardPoint, which may copy the cards point that is read here.
        const bool noOverlap = loadTableGraphicsCardSpaces(m_reader, m_data, m_cards, cardSpaceResizer);
        boardPoint();
        if (auto* rummy = dynamic_cast<CTableGraphicsDataRummy*>(&m_data))
            jokers(*rummy, ownLoaded ? own : second);
        cardImages(chinese);
        // Checked after cardImages because each of its ways may supply the back, the single
        // pictures through a card of type 'S'.
        if (m_data.cardBack.isNull())
            m_reader.raiseTableGraphicsError("Card back image has not been configured properly.");
        // Comes last, since it adds the widths of the face cells and of the back.
        adjustCardSpaces(m_reader, m_data, m_cards, cardSpaceResizer, noOverlap);
    }

private:
    // The board's row (and the open-face games' row of undistributed cards) centres on the
    // selector's point; a skin that gives the selector no place puts the board at the cards
    // element's point, the place the skin gives the cards on the felt.
    void boardPoint()
    {
        // Both branches write the point, so a reload never keeps the place of a former skin.
        scl::CPosition selector;
        const CStringUtf8 node = m_cards + "/undistributed_card_selector";
        if (m_reader.hasNode(node + "/pos") && m_reader.loadScaledPosition(node, selector, "pos"))
            m_data.cardSelectorPoint = QPoint(selector.x, selector.y);
        else
            m_data.cardSelectorPoint = m_data.cardsPoint;
    }

    CStringUtf8 faceFile(const char* name) const
    {
        return m_reader.cardFaceImagePath(m_cards, m_cardsFolder, m_faceSkin, name);
    }

    // A card matrix the scene can look every card up in: four suits of thirteen ranks, and a
    // column of its own for a back cell taken from the back skin. A smaller one is left empty.
    bool loadFaces(scl::CImageList& list, const CStringUtf8& name) const
    {
        // The list is cleared on failure, so that callers find either a usable matrix or an empty
        // one.
        if (!m_reader.loadCardImageMatrix(m_cards, m_cardsFolder, m_faceSkin, m_backSkin, list, name))
        {
            list.clear();
            return false;
        }
        // With a "card_back_img" child the matrix needs 14 columns, without it 13. A sheet of 13
        // columns that names a back cell is refused, as the back would have no column of its own.
        const bool ownBackCell = !m_loader.findNode(m_cards + "/" + name).findChild("card_back_img").isNull();
        if (list.rows() < kSuits || list.columns() < kRanks + (ownBackCell ? 1 : 0))
        {
            list.clear();
            return false;
        }
        return true;
    }

    // Rummy tables: the picture of every joker and the mark painted over wild jokers; either may
    // be missing. Without a joker picture of its own the face sheet of the player's cards (the
    // matrix element `faces`) gives its cell after the aces, the joker of a full sheet, unless
    // the skin puts the card back there: a printed joker is drawn all the same.
    void jokers(CTableGraphicsDataRummy& data, const CStringUtf8& faces) const
    {
        // Both pictures load in the same way, each into its own field; an element the skin lacks
        // leaves its field untouched.
        for (const auto& [name, target] : {std::pair<const char*, scl::CImage*>{"jokercard", &data.jokerImage},
                                           std::pair<const char*, scl::CImage*>{"jokermask", &data.wildJokerMarkImage}})
        {
            const CStringUtf8 path = m_cards + "/" + name;
            if (m_reader.hasNode(path))
                m_loader.loadImage(path, *target, "img", faceFile(name));
        }
        // `faces` must name the element that filled ownFaces, otherwise this would test one sheet
        // for a back cell and take the joker from another.
        const bool backCell = !m_loader.findNode(m_cards + "/" + faces).findChild("card_back_img").isNull();
        // Columns count from 0, so index 13 is the fourteenth cell of the first row; the column
        // test makes sure that it exists.
        if (data.jokerImage.isNull() && !backCell && data.ownFaces.columns() > kRanks && data.ownFaces.rows() > 0)
            data.jokerImage = data.ownFaces.at(kRanks, 0);
    }

    // The picture of "img" below the element, from the face skin, at the element's position.
    void positionedPicture(const CStringUtf8& name, scl::CImageWithPoint& target) const
    {
        const CStringUtf8 path = m_cards + "/" + name;
        m_loader.loadImage(path, target, "img", faceFile(name.c_str()));
        if (target.isNull())
            return;
        scl::CPosition position;
        if (!m_reader.loadScaledPosition(path, position))
            return;
        // The picture's real size goes in before the corner is asked for, so that topLeft works
        // with the size that will be drawn and not with one given by the skin.
        position.width = target.width();
        position.height = target.height();
        const QPoint point = position.topLeft();
        target.setPoint(scl::CPoint(point.x(), point.y()));
    }

    // Without the matrix the whole group is skipped, so the skin's other leaved-card elements have
    // no effect on their own.
    void leavedCards(CTableGraphicsData& data) const
    {
        if (!m_reader.loadCardImageMatrix(m_cards, m_cardsFolder, m_faceSkin, m_backSkin,
                                          data.leavedCardsMatrix, "chinese-leaved-cards"))
            return;
        const CStringUtf8 leaved = m_cards + "/chinese-leaved-cards";
        m_loader.tryGetBoolAttribute(leaved, "hideOnFourSeatsTable", data.hideLeavedCardsOnFourSeatsTable);
        // Positions are read into a scratch value first, so a missing one leaves the field in the
        // data as it was.
        scl::CPosition scratch;
        if (m_reader.loadScaledPosition(leaved, scratch))
            data.leavedCardsPosition = scratch;
        // A background matrix takes precedence: the single background picture is not even looked
        // for when there is one.
        if (m_reader.hasNode(leaved + "/background_matrix"))
        {
            m_loader.loadImageMatrix(leaved, data.leavedCardsMatrixAlt, "background_matrix",
                                     faceFile("chinese-leaved-cards/background_matrix"));
            if (m_reader.loadScaledPosition(leaved + "/background_matrix", scratch))
                data.leavedCardsMatrixPosition = scratch;
        }
        else
        {
            // A skin without a usable background still shows the leaved cards.
            try
            {
                positionedPicture("chinese-leaved-cards/background", data.leavedCardsBackground);
            }
            catch (const std::exception&)
            {
            }
        }
        // Outside the try above, so a suit background that is present but fails to load does end
        // the load with its error.
        if (m_reader.hasNode(leaved + "/suit_background"))
            positionedPicture("chinese-leaved-cards/suit_background", data.leavedCardsSuitBackground);
    }

    // Three ways to get the deck. Chinese games load just the back, since their faces come from
    // the sets loaded earlier; other games take the "set" matrix when it is complete, and else one
    // picture per card. A "set" that is too small counts as absent and leads to the single
    // pictures.
    void cardImages(bool chinese)
    {
        if (chinese)
        {
            m_reader.loadCardBackImage(m_data, m_cards, m_cardsFolder, m_backSkin);
            return;
        }
        if (loadFaces(m_data.cardSet, "set"))
        {
            m_reader.loadCardBackImage(m_data, m_cards, m_cardsFolder, m_backSkin);
            return;
        }
        singleCardImages();
    }

    // Card elements without both "type" and "src" are passed over silently; a card lost that way
    // is noticed by the check of all 52 slots that follows.
    void singleCardImages()
    {
        if (m_reader.hasNode(m_cards))
        {
            const CXmlElem cards = m_loader.findNode(m_cards);
            std::vector<CXmlElem> children;
            cards.children("card", children);
            for (const CXmlElem& card : children)
            {
                if (card.hasAttribute("type") && card.hasAttribute("src"))
                    singleCard(cards, card);
            }
        }
        for (std::int32_t suit = 0; suit < kSuits; ++suit)
        {
            for (std::int32_t rank = 0; rank < kRanks; ++rank)
            {
                // The message gives the slot numbers counted from 0: value 0 is the card the skin
                // writes as 2, value 12 the one it writes as 14.
                if (m_data.suitImages[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)]
                        .isNull())
                    m_reader.raiseTableGraphicsError(
                        "Card images have not been configured properly:\ncard image for suit %1, value %2 "
                        "was not loaded.",
                        CStringUtf8::fromInt32(suit), CStringUtf8::fromInt32(rank));
            }
        }
    }

    void singleCard(const CXmlElem& cards, const CXmlElem& card)
    {
        // The type is one letter with a number behind it, as in "C10"; the letter 'S' stands for
        // the card back and needs no number.
        const CStringUtf8 type = card.attribute("type").value();
        CStringUtf8 file = card.attribute("src").value();
        // A relative source first gets the element's resource path and is then put below the
        // chosen card skin: path "img/" and source "7.png" end as "/Cards/face/base/img/7.png".
        if (!isRootedPath(file))
            file = m_loader.resolveResourcePath(cards, true) + file;
        // An empty type becomes the zero character, which matches no case and is refused below.
        // This also ensures that the substr further down starts within the text.
        const char letter = type.empty() ? '\0' : type.c_str()[0];
        if (letter == 'S')
        {
            if (!file.empty())
                file = cardsCardSkinFile(m_cardsFolder, "/back/", m_backSkin, file);
            m_loader.loadImageFromNode(card, m_data.cardBack, file);
            return;
        }
        if (!file.empty())
            file = cardsCardSkinFile(m_cardsFolder, "/face/", m_faceSkin, file);
        // The number is the first index into suitImages, so the order C, D, P, T has to match what
        // readers of that table expect.
        std::int32_t suit = -1;
        switch (letter)
        {
            case 'C':
                suit = 0;
                break;
            case 'D':
                suit = 1;
                break;
            case 'P':
                suit = 2;
                break;
            case 'T':
                suit = 3;
                break;
            default:
                // This call has to throw: the suit is still -1 here and would index far outside
                // the table if control went on.
                m_reader.raiseTableGraphicsError("Invalid card '%1'.", type);
        }
        // The value is the (at most) two characters after the suit letter.
        const std::string text(type.c_str(), type.size());
        // At most two characters count, so "C100" is read like "C10".
        const CStringUtf8 valueText(text.substr(1, 2).c_str());
        if (valueText.empty())
            m_reader.raiseTableGraphicsError("Invalid card '%1'.", type);
        // Card values start at 2 and slots at 0: "C2" goes to slot 0, "C10" to 8 and "C14" to 12.
        // "C1" gives -1 and "C15" gives 13, and both are refused before the table is indexed.
        const std::int32_t rank = valueText.toInt32(10) - 2;
        if (rank < 0 || rank >= kRanks)
            m_reader.raiseTableGraphicsError("Invalid card '%1'.", type);
        m_loader.loadImageFromNode(
            card, m_data.suitImages[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)], file);
    }

    CTableGraphicsDataBase& m_data;
    // Must stay declared before m_loader, which is bound to this reader's loader; members are
    // initialised in the order of their declaration.
    CTableGraphicsReader m_reader;
    CResLoader& m_loader;
    CStringUtf8 m_cards;
    CStringUtf8 m_cardsFolder;
    CStringUtf8 m_faceSkin;
    CStringUtf8 m_backSkin;
};

}  // namespace

// Gives the name of a folder that exists below cardsFolder and kindFolder, or else "base", whose
// own existence is not tested here.
CStringUtf8 selectCardSkinName(const CResLoader& loader, const CSkinsManagerBase& manager,
                               const CStringUtf8& cardsFolder, const char* kindFolder)
{
    // The skin's own folder name; a folder outside the skins folder still names its last part.
    CStringUtf8 name = lastPathComponent(manager.skinFolder());
    const CStringUtf8 base("base");
    if (name == base)
        return name;
    // "." and ".." would pass the folder test below, as they exist in every directory, but they
    // name no skin.
    if (name.empty() || name == CStringUtf8(".") || name == CStringUtf8(".."))
        return base;
    CStringUtf8 folder(cardsFolder);
    folder.append(kindFolder);
    folder += name;
    // A selected skin may have no folder in this place; the cards then come from "base" and the
    // load goes on.
    return dirExists(loader.fullPath(folder)) ? name : base;
}

void loadTableGraphicsCards(CTableSkinsManager& tableSkins, const CCardsSkinsManager& cardsSkins,
                            const CCardBackSkinsManager& cardBackSkins, CTableGraphicsDataBase& data,
                            const CStringUtf8& cardsPath)
{
    CCardsLoad load(tableSkins, cardsSkins, cardBackSkins, data, cardsPath);
    load.run();
}

}  // namespace Poker::gui
