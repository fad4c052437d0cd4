#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::cc
{
class CAvatarCacheFolder;
}

namespace Poker::scl
{
class CImage;
}

namespace Poker::gui
{

class CResLoader;

// The application's store of downloaded player pictures: the full path of a file below its
// folder, the file's sub-folder created when missing (EOSError "Cannot create directory - "
// and the folder when that fails); with mustExist, the empty text for a file that is not there.
class IAvatarStore
{
public:
    virtual ~IAvatarStore() = default;
    virtual zad::base::CStringUtf8 createDirectoryPath(const zad::base::CStringUtf8& relative, bool mustExist) = 0;
};

// The store over the client's avatar cache folder.
class CAvatarCacheStore : public IAvatarStore
{
public:
    explicit CAvatarCacheStore(const Poker::cc::CAvatarCacheFolder& folder) : m_folder(folder) {}
    zad::base::CStringUtf8 createDirectoryPath(const zad::base::CStringUtf8& relative, bool mustExist) override;

private:
    const Poker::cc::CAvatarCacheFolder& m_folder;
};

// The store the application installs at start (not owned; null: no player has a picture).
void setAvatarStore(IAvatarStore* store) noexcept;
IAvatarStore* avatarStore() noexcept;

// The skin's avatars node: "avatars", or its "_xphone" / "_xpad" variant on phones and tablets
// when the skin has one.
zad::base::CStringUtf8 avatarsFolder(const CResLoader& reader);

// The skin's default avatar ("default_avatar" of the avatars node); left null without one.
void loadDefaultAvatar(Poker::scl::CImage& picture, const CResLoader& reader);
// The player's downloaded picture (true), else the skin's default avatar (false).
bool loadPlayerAvatar(std::uint32_t playerId, Poker::scl::CImage& picture, const CResLoader& reader);

// Fits a picture to the box of "<path>/avatars" ("own-avatar-min-size" for the player's own,
// else or failing that "avatar-min-size"): scaled to the box when the proportions agree within
// 0.01, else scaled to a square of the box's smaller side and centred on a transparent box.
void fitAvatarToSkin(Poker::scl::CImage& picture, bool own, const zad::base::CStringUtf8& path,
                     const CResLoader& reader);

// The letter shown for a nickname: its first letter or digit by Unicode's classes, else its
// first character, upper-cased; "?" for an empty one.
zad::base::CStringUtf8 nickAbbreviation(const zad::base::CStringUtf8& nick);
// Draws the nickname's letter centred on the picture when the avatars node says
// "use-nick-abbreviation", in the font of "<path>/font" or the avatars node's. A skin without an
// avatars node raises EXmlNullNode.
void drawNickAbbreviation(Poker::scl::CImage& picture, const zad::base::CStringUtf8& nick,
                          const zad::base::CStringUtf8& path, const CResLoader& reader);
// Lays the country flag over the avatar: in the box of "flag/pos" of the node at path (or of the
// avatars node), else half the avatar's width, in proportion, ending at its bottom centre.
void drawAvatarFlag(Poker::scl::CImage& avatar, const Poker::scl::CImage& flag, const zad::base::CStringUtf8& path,
                    const CResLoader& reader);

}  // namespace Poker::gui
