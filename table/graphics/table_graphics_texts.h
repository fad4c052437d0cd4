#pragma once

#include "base/string_utf8.h"

namespace Poker::gui
{

class CSkinsManagerBase;
class CTableGraphicsDataBase;
class CTableGraphicsReader;

// The table-level steps of the table graphics loading that are not pictures of their own: the
// drawn texts of the table (information texts, pot, rake, table message), the dealer chat
// popup, the table's turn-time bar, and the elements only a poker table has (the Chinese-poker
// grids, combination and results pictures, the insurance texts). The loader entry calls each
// step at its place in the load, with the reader it holds and the "tablegraphics" path.
//
// Elements marked game-specific are read under the game's variant of their name. A missing
// required element raises EElementNotFound, an unknown bar type the loader's error, a bad bar
// number EConversionException; the drawing data keeps what was read before. GUI thread only.
class CTableGraphicsTexts
{
public:
    // The skins manager gives the skin's strings (the labels' texts); `base` is the
    // "tablegraphics" element's path.
    CTableGraphicsTexts(const CTableGraphicsReader& reader, CSkinsManagerBase& tableSkins,
                        CTableGraphicsDataBase& data, const zad::base::CStringUtf8& base);

    // The ten information texts, then the pot and rake labels and values (the Chinese-poker
    // games read the rake's "-chinese" elements).
    void tableTexts() const;
    // The popup's font, its pictures "popup-1" and on and its text places "text-1" and on, up
    // to 99 of each; a gap in the numbers ends the list.
    void dealerChatPopup() const;
    void tableMessage() const;
    // A new straight or round table bar with its pictures, places and time text.
    void tableTimeBar() const;
    // The poker drawing data's Chinese-poker and insurance elements; nothing for another kind
    // of drawing data.
    void gameFamilyElements() const;

private:
    // base/X with the game's variant of X.
    zad::base::CStringUtf8 element(const char* name) const;
    zad::base::CStringUtf8 skinText(const char* key) const;

    const CTableGraphicsReader& m_reader;
    CSkinsManagerBase& m_skins;
    CTableGraphicsDataBase& m_data;
    zad::base::CStringUtf8 m_base;
    bool m_chinese;
};

}  // namespace Poker::gui
