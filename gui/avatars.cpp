// Player pictures as the client skin wants them: the avatars node, the default avatar, the
// downloaded picture, its fitting, the nickname's letter and the country flag.
#include "gui/avatars.h"

#include <algorithm>
#include <cmath>

#include <QString>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "config/client_utils.h"
#include "config/qt_text.h"
#include "gui/res_loader.h"
#include "scl/font_description.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/int_clamp.h"
#include "services/avatar_cache_folder.h"

namespace Poker::gui
{

using Poker::scl::CImage;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

IAvatarStore* g_store = nullptr;

const char* const kAvatars = "avatars";

CXmlElem avatarsNode(const CResLoader& reader)
{
    const CStringUtf8 path = CStringUtf8("/") + avatarsFolder(reader);
    return reader.hasNode(path) ? reader.findNode(path) : CXmlElem();
}

std::int32_t roundedRatio(std::int32_t value, std::int32_t numerator, std::int32_t denominator)
{
    if (denominator == 0)
        return 0;
    return Poker::scl::clampToInt(std::llround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

CStringUtf8 CAvatarCacheStore::createDirectoryPath(const CStringUtf8& relative, bool mustExist)
{
    return m_folder.filePath(relative, mustExist);
}

void setAvatarStore(IAvatarStore* store) noexcept
{
    g_store = store;
}

IAvatarStore* avatarStore() noexcept
{
    return g_store;
}

CStringUtf8 avatarsFolder(const CResLoader& reader)
{
    const int idiom = Poker::cc::getUiIdiom();
    const CStringUtf8 base(kAvatars);
    if (idiom == Poker::cc::kIdiomPhone && reader.hasNode(CStringUtf8("/") + base + "_xphone"))
        return base + "_xphone";
    if (idiom == Poker::cc::kIdiomTablet && reader.hasNode(CStringUtf8("/") + base + "_xpad"))
        return base + "_xpad";
    return base;
}

void loadDefaultAvatar(CImage& picture, const CResLoader& reader)
{
    const CStringUtf8 path = CStringUtf8("/") + avatarsFolder(reader) + "/default_avatar";
    if (reader.hasNode(path))
        reader.loadImage(path, picture, "img");
}

bool loadPlayerAvatar(std::uint32_t playerId, CImage& picture, const CResLoader& reader)
{
    picture.clear();
    if (g_store != nullptr)
    {
        const CStringUtf8 file = g_store->createDirectoryPath(::avatarFileName(playerId), true);
        if (!file.empty())
            picture.load(file);
    }
    if (!picture.isNull())
        return true;
    loadDefaultAvatar(picture, reader);
    return false;
}

void fitAvatarToSkin(CImage& picture, bool own, const CStringUtf8& path, const CResLoader& reader)
{
    if (picture.isNull())
        return;
    CPosition box(0, 0, 100, 20);
    const CStringUtf8 node = path + "/avatars";
    try
    {
        bool found = reader.loadPosition(node, box, own ? "own-avatar-min-size" : "avatar-min-size");
        if (!found && own)
            reader.loadPosition(node, box, "avatar-min-size");
    }
    catch (const zad::base::xml::EXmlException&)
    {
        // A skin without the node keeps the box read so far.
    }
    const std::int32_t w = box.width;
    const std::int32_t h = box.height;
    // A box without area has nothing to fit into.
    if (w <= 0 || h <= 0 || picture.width() <= 0 || picture.height() <= 0)
        return;
    const double wanted = static_cast<double>(w) / h;
    const double actual = static_cast<double>(picture.width()) / picture.height();
    if (std::fabs(wanted - actual) <= 0.01)
    {
        picture.scaled(w, h, picture);
        return;
    }
    const std::int32_t side = std::min(w, h);
    CImage square;
    picture.scaled(side, side, square);
    if (side < w || side < h)
    {
        CImage placed;
        square.placeOnCanvas((w - side) / 2, w, (h - side) / 2, h, placed);
        picture = placed;
    }
    else
    {
        picture = square;
    }
}

CStringUtf8 nickAbbreviation(const CStringUtf8& nick)
{
    // Unicode's classes, not the C library's: under the "C" locale those know no letter
    // outside ASCII.
    const QVector<uint> points = Poker::common::toQString(nick).toUcs4();
    if (points.isEmpty())
        return CStringUtf8("?");
    uint chosen = points.front();
    for (const uint point : points)
    {
        if (QChar::isLetterOrNumber(point))
        {
            chosen = point;
            break;
        }
    }
    return Poker::common::fromQString(QString::fromUcs4(&chosen, 1).toUpper());
}

void drawNickAbbreviation(CImage& picture, const CStringUtf8& nick, const CStringUtf8& path, const CResLoader& reader)
{
    const CXmlElem avatars = avatarsNode(reader);
    if (avatars.isNull())
        throw zad::base::xml::EXmlNullNode();
    if (picture.isNull() || !avatars.hasAttribute("use-nick-abbreviation") ||
        avatars.attribute("use-nick-abbreviation").value() != CStringUtf8("true"))
        return;
    Poker::scl::CFontDescription font;
    if (!path.empty() && reader.hasNode(path + "/font"))
        reader.readFont(reader.findNode(path), font, "font");
    else
        reader.readFont(avatars, font, "font");

    CPosition box(picture.width() / 2, picture.height() / 2, picture.width(), picture.height(),
                  CPosition::kAnchorCentre, CPosition::kAnchorCentre);
    box.widthGiven = true;
    box.heightGiven = true;
    Poker::scl::CGraphicsText letter(nickAbbreviation(nick), box);
    letter.setFont(font);
    letter.setPosition(box);
    letter.drawOn(picture);
}

void drawAvatarFlag(CImage& avatar, const CImage& flag, const CStringUtf8& path, const CResLoader& reader)
{
    if (avatar.isNull() || flag.isNull())
        return;
    CXmlElem node = avatarsNode(reader);
    if (!path.empty() && reader.hasNode(path))
        node = reader.findNode(path);

    CPosition box(avatar.width() / 2, avatar.height(), 0, 0, CPosition::kAnchorEnd, CPosition::kAnchorEnd);
    const CXmlElem flagNode = node.isNull() ? CXmlElem() : node.findChild("flag");
    const CXmlElem pos = flagNode.isNull() ? CXmlElem() : flagNode.findChild("pos");
    if (!pos.isNull())
        reader.readPosition(pos, box);

    std::int32_t width = avatar.width() / 2;
    if (box.widthGiven)
        width = box.width;
    else if (box.heightGiven)
        width = roundedRatio(box.height, flag.width(), flag.height());
    const std::int32_t height = box.heightGiven ? box.height : roundedRatio(width, flag.height(), flag.width());
    if (width <= 0 || height <= 0)
        return;
    box.width = width;
    box.height = height;

    CImage scaled;
    flag.scaled(width, height, scaled);
    scaled.drawToWithOpacity(box.left(), box.top(), avatar, 255);
}

}  // namespace Poker::gui
