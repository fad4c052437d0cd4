/*
 * Copies a rummy table's places, pictures and labels from the skin description into the rummy
 * drawing data, in two separate passes: the table itself and the practice-mode help. Each pass
 * builds its own reader from the skins manager and the table's game type, casts the drawing data
 * to the rummy type and then writes straight into its fields. Labels go through one helper that
 * reads the layout from the element and then puts in the skin's text.
 */
#include "table/graphics/table_graphics_rummy.h"

#include <utility>

#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_with_point.h"
#include "scl/position.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/graphics/table_graphics_reader.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

namespace
{

// Gives 0 when the data has no helper, so a reader can be built even without a table behind the
// data.
std::int32_t rummyGameTypeOf(const CTableGraphicsDataBase& data)
{
    return data.helper() != nullptr ? data.helper()->tableInfo().m_gameType : 0;
}

// A drawn text from the element with the skin's text of the key.
void labelText(const CTableGraphicsReader& reader, const CSkinLS& texts, const CStringUtf8& path, const char* key,
               scl::CGraphicsText& target)
{
    // The empty text is only a placeholder while position, font and capitalization are read. The
    // result is dropped, so the skin's text is set even when the element lacks its position or
    // font.
    reader.loadScaledText(path, CStringUtf8(), target);
    target.setText(texts.getString(CStringUtf8(key)));
}

}  // namespace

void loadTableGraphicsRummy(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                            const CStringUtf8& tableGraphicsPath)
{
    // The pointer form of the cast gives null for another game's data, where a reference cast
    // would throw std::bad_cast.
    auto* rummy = dynamic_cast<CTableGraphicsDataRummy*>(&data);
    if (rummy == nullptr)
        return;
    const CTableGraphicsReader reader(tableSkins, rummyGameTypeOf(data));
    const CSkinLSImpl texts(&tableSkins);
    const CStringUtf8& t = tableGraphicsPath;

    reader.loadScaledPosition(t, rummy->handArea, "cards-expand");
    // Follows the widthGiven flag and not the number: a given width of 600 makes the limit 600,
    // while a width that was not given makes it -1, whatever the position holds.
    rummy->handWidthLimit = rummy->handArea.widthGiven ? rummy->handArea.width : -1;
    reader.loadScaledPosition(t, rummy->wildJokerPosition, "wild-joker");
    reader.loadScaledPosition(t, rummy->closedDeckPosition, "closed-deck");

    // The results are dropped here: an element without its picture or point is accepted, and the
    // load goes on.
    reader.loadScaledImageWithPoint(t + "/finish-slot", rummy->finishSlot);
    reader.loadScaledImageWithPoint(t + "/opened-deck", rummy->openedDeck);
    // Required: a missing element raises before its picture is looked for.
    reader.loader().loadImage(t + "/new-group-slot", rummy->newGroupSlotImage, "img");

    labelText(reader, texts, t + "/finish-slot-label", CTableGraphicsDataRummy::kFinishSlotLabelKey,
              rummy->finishSlotLabel);
    labelText(reader, texts, t + "/new-group-slot-label", CTableGraphicsDataRummy::kNewGroupLabelKey,
              rummy->newGroupLabel);

    // Pairs each path suffix with its target so that the optional frames share one check. The
    // reader raises for a missing element, so without hasNode a skin lacking one frame would end
    // the whole load.
    for (const auto& [name, frame] : {std::pair<const char*, scl::CImageWithPoint*>{"/closed-deck-frame", &rummy->closedDeckFrame},
                                      std::pair<const char*, scl::CImageWithPoint*>{"/opened-deck-frame", &rummy->openedDeckFrame},
                                      std::pair<const char*, scl::CImageWithPoint*>{"/finish-slot-frame", &rummy->finishSlotFrame}})
    {
        if (reader.hasNode(t + name))
            reader.loadScaledImageWithPoint(t + name, *frame);
    }

    // Tested first for the same reason as the frames. Without the element neither layout nor text
    // is touched.
    if (reader.hasNode(t + "/opened-deck-label"))
        labelText(reader, texts, t + "/opened-deck-label", CTableGraphicsDataRummy::kOpenedDeckLabelKey,
                  rummy->openedDeckLabel);
}

void loadTableGraphicsRummyPractice(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                                    const CStringUtf8& practicePath)
{
    const CTableGraphicsReader reader(tableSkins, rummyGameTypeOf(data));
    // A skin without practice elements ends here, before the type of the data is even looked at.
    if (!reader.hasNode(practicePath))
        return;
    auto* rummy = dynamic_cast<CTableGraphicsDataRummy*>(&data);
    if (rummy == nullptr)
        return;
    const CSkinLSImpl texts(&tableSkins);
    CResLoader& loader = reader.loader();
    const CStringUtf8& p = practicePath;

    reader.loadScaledImageWithPoint(p + "/joker-bg", rummy->jokerHelpBg);
    reader.loadScaledImageWithPoint(p + "/closed-deck-bg", rummy->closedDeckHelpBg);
    reader.loadScaledImageWithPoint(p + "/opened-deck-bg", rummy->openedDeckHelpBg);
    reader.loadScaledImageWithPoint(p + "/finish-slot-bg", rummy->finishSlotHelpBg);

    // The two group elements are used three times: their picture here, then the text in their
    // "card-group-text" child, then their place.
    loader.loadImage(p + "/valid-group", rummy->validGroupImage, "img");
    loader.loadImage(p + "/invalid-group", rummy->invalidGroupImage, "img");

    labelText(reader, texts, p + "/joker-text", CTableGraphicsDataRummy::kJokerHelpKey, rummy->jokerHelpText);
    labelText(reader, texts, p + "/closed-deck-text", CTableGraphicsDataRummy::kClosedDeckHelpKey,
              rummy->closedDeckHelpText);
    labelText(reader, texts, p + "/opened-deck-text", CTableGraphicsDataRummy::kOpenedDeckHelpKey,
              rummy->openedDeckHelpText);
    labelText(reader, texts, p + "/finish-slot-text", CTableGraphicsDataRummy::kFinishSlotHelpKey,
              rummy->finishSlotHelpText);

    // Unlike the help texts above, these get only their layout here; the text stays empty.
    reader.loadScaledText(p + "/valid-group/card-group-text", CStringUtf8(), rummy->validGroupText);
    reader.loadScaledText(p + "/invalid-group/card-group-text", CStringUtf8(), rummy->invalidGroupText);

    // No child name is passed, so the reader takes the "pos" child of the group element.
    reader.loadScaledPosition(p + "/valid-group", rummy->validGroupMarkPosition);
    reader.loadScaledPosition(p + "/invalid-group", rummy->invalidGroupMarkPosition);
}

}  // namespace Poker::gui
