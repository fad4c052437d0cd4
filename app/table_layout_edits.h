#pragma once

#include <vector>

#include "base/string_utf8.h"

namespace Poker::cc
{

class CTableLayouts;

// The changes the player makes to the saved tables layouts beside saving and applying them:
// whether a name is taken, removing a layout and renaming one. They work on the same settings
// store as the layouts (an empty path: the per-user store) and only on layouts the player has
// listed, so nothing happens without a player. "CurrentLayout" is never touched. GUI thread.
class CTableLayoutEdits
{
public:
    explicit CTableLayoutEdits(CTableLayouts& layouts,
                               zad::base::CStringUtf8 settingsPath = zad::base::CStringUtf8());

    CTableLayouts& layouts() const noexcept { return m_layouts; }
    // Whether the player has a layout saved under the name.
    bool hasTableLayout(const zad::base::CStringUtf8& name) const;
    // Removes the layout's whole group at once. False for a name that is not listed.
    bool removeTableLayout(const zad::base::CStringUtf8& name);
    // Copies "x", "y", "w" and "h" of every table of `from` to `to`, then removes `from`. A layout
    // saved under `to` is replaced as a whole (the caller asks the player first), so none of its
    // rectangles is left mixed in. False with nothing changed for `from` not listed or without a
    // table, for `to` equal to `from` (the copy would be removed with the old group), or for a
    // name that CTableLayouts::isValidLayoutName refuses.
    bool renameTableLayout(const zad::base::CStringUtf8& from, const zad::base::CStringUtf8& to);

private:
    // The parts of a settings key below the player's layouts root ("Evening", "Table0", "x"),
    // blanks trimmed and empty parts dropped; empty for any other key.
    std::vector<zad::base::CStringUtf8> partsBelowRoot(const zad::base::CStringUtf8& key) const;

    CTableLayouts& m_layouts;
    zad::base::CStringUtf8 m_settingsPath;
};

}  // namespace Poker::cc
