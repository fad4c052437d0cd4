#pragma once

#include "base/string_utf8.h"

namespace Poker::gui
{

class CResLoader;

// Pictures that every skin of a kind shares (client and table backgrounds, felts) lie in a
// folder per selected skin below a common root, seen from the skin loader that draws them.
// `prefix` becomes the skin's own `localRoot` (ending in "/") when it exists, else `sharedRoot`
// with "_mobile" on phones and tablets and a final "/"; `name` the last component of
// `skinFolder`, or "base" when that folder is empty or missing below the prefix.
void sharedSkinFolder(const CResLoader& loader, const zad::base::CStringUtf8& skinFolder,
                      const zad::base::CStringUtf8& localRoot, const zad::base::CStringUtf8& sharedRoot,
                      zad::base::CStringUtf8& name, zad::base::CStringUtf8& prefix);

}  // namespace Poker::gui
