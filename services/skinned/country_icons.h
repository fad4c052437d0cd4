#pragma once

#include <map>
#include <memory>

#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace Poker::scl
{
class CImage;
}

namespace Poker::gui
{
class CResLoader;
}

namespace Poker::cdm
{
class CCountriesCache;
}

namespace Poker::cc
{

// The flags shown next to a player's country, read from a client skin node: an image matrix
// "icons" (one flag per row of column 0) and "rows" whose "row" children name the codes, each
// at its counted position or at its "idx" row. Only codes the countries cache knows are kept;
// "??" gives the picture of every other code. GUI thread only.
class CCountryIcons : private zad::base::NoCopy
{
public:
    CCountryIcons(const Poker::gui::CResLoader& skin, const zad::base::CStringUtf8& path,
                  const Poker::cdm::CCountriesCache& countries);

    // Rebuilds the set. A skin error (a missing element, a bad "idx", a row beyond the matrix) is
    // logged and reported; the rows read before it stay.
    void load(const Poker::gui::CResLoader& skin, const zad::base::CStringUtf8& path,
              const Poker::cdm::CCountriesCache& countries);

    // The flag of exactly that code (upper case), else the default one (null without "??").
    std::shared_ptr<Poker::scl::CImage> getIcon(const zad::base::CStringUtf8& code) const;
    std::size_t count() const noexcept { return m_icons.size(); }
    // Every flag by its code (upper case), and the picture of unknown countries (null without "??").
    const std::map<zad::base::CStringUtf8, std::shared_ptr<Poker::scl::CImage>>& icons() const noexcept
    {
        return m_icons;
    }
    const std::shared_ptr<Poker::scl::CImage>& defaultIcon() const noexcept { return m_defaultIcon; }

private:
    void read(const Poker::gui::CResLoader& skin, const zad::base::CStringUtf8& path,
              const Poker::cdm::CCountriesCache& countries);

    std::map<zad::base::CStringUtf8, std::shared_ptr<Poker::scl::CImage>> m_icons;
    std::shared_ptr<Poker::scl::CImage> m_defaultIcon;
};

}  // namespace Poker::cc
