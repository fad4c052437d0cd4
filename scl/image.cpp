/*
 * Loads raster, SVG and animated pictures, derives cut, scaled, masked and recoloured ones from
 * them, and paints them. An image keeps its file path, source rectangle, shown size, shade,
 * opacity and layers beside its pixels, so that unload() can drop the pixels of a file picture and
 * reload() can rebuild them by the same steps. load() goes through process-wide caches of sizes,
 * SVG renderers and pixmaps, while pixmap() fills in SVG renderings and animated frames when they
 * are first asked for. Cuts and draws into another image meet in drawRegion(), which makes a new
 * picture or adds a layer. The pixmap cache and the cell cache must change together, through
 * cachePixmap(), forgetCells() and forgetAllCells().
 */
#include "scl/image.h"
#include "scl/image_cache_counts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <QBitmap>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QSvgRenderer>
#include <QTransform>

#include "config/qt_text.h"
#include "scl/int_clamp.h"

namespace Poker::scl
{

namespace
{

using zad::base::CStringUtf8;

template <typename Value>
using CCache = std::unordered_map<CStringUtf8, Value>;

// Process-wide, GUI thread only; keys are file paths (and SVG renderings), hashed by CRC-32.
CCache<QSize>& imageSizeCache()
{
    static CCache<QSize> cache(8);
    return cache;
}

// Images of the same file share one renderer from here, so whoever changes a renderer's state,
// such as its view box, has to put it back.
CCache<std::shared_ptr<QSvgRenderer>>& svgRendererCache()
{
    static CCache<std::shared_ptr<QSvgRenderer>> cache(8);
    return cache;
}

// Holds two kinds of entry: decoded files under the path that was read, and SVG renderings under
// the image's path followed by the suffix built in renderSvg().
CCache<QPixmap>& pixmapCache()
{
    static CCache<QPixmap> cache(8);
    return cache;
}

// The cells cut from the pictures of pixmapCache, by the picture's pixmap and the cut: every
// window of a skin cuts the same cells from the same cached pictures, and the cut of a pixmap
// never changes (a pixmap painted on afterwards has a new cache key; a cell painted on detaches
// from the one here). Only cached pictures have cells here, and their cells leave with them:
// the cells of a picture that goes (one scaled for a window, one made in memory) could never be
// asked for again.
struct CImageCut
{
    // The rectangle is in the logical coordinates of the source picture. The target size is the
    // size asked for, before the screen's ratio is applied.
    std::int32_t x, y, width, height;
    std::int32_t targetWidth, targetHeight;
    double ratio;
    // Either a shade or an opacity, told apart by the flag below: the same number gives different
    // pixels for each, so both belong to the key.
    std::uint8_t value;
    bool shade;

    bool operator==(const CImageCut& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height &&
               targetWidth == other.targetWidth && targetHeight == other.targetHeight && ratio == other.ratio &&
               value == other.value && shade == other.shade;
    }
};

struct CImageCutHash
{
    std::size_t operator()(const CImageCut& cut) const noexcept
    {
        // The hash mixes the same fields that operator== compares, so equal cuts get equal hashes.
        // A field that changes the pixels of a cell has to be added to operator== and is best
        // added here too.
        std::size_t h = std::hash<double>()(cut.ratio);
        for (const std::int32_t part : {cut.x, cut.y, cut.width, cut.height, cut.targetWidth, cut.targetHeight,
                                        std::int32_t{cut.value}, std::int32_t{cut.shade}})
            h = h * 1000003u ^ std::hash<std::int32_t>()(part);
        return h;
    }
};

using CImageCells = std::unordered_map<CImageCut, QPixmap, CImageCutHash>;

// Past this many cells the cells start again (their pictures stay known) rather than grow
// without end.
constexpr std::size_t kImageCutCacheMax = 4096;

struct CImageCutCache
{
    // One entry for every pixmap of pixmapCache, by its cache key (serial, never reused).
    std::unordered_map<qint64, CImageCells> bySource;
    // The sum of the sizes of the inner maps, kept by hand. Code that adds or removes cells has to
    // adjust it, or the limit in drawRegion() acts at the wrong time.
    std::size_t cells = 0;
};

CImageCutCache& imageCutCache()
{
    static CImageCutCache cache;
    return cache;
}

CImageCut imageCut(const CPosition& rect, std::int32_t width, std::int32_t height, double ratio, std::uint8_t value,
                   bool shade)
{
    return CImageCut{rect.x, rect.y, rect.width, rect.height, width, height, ratio, value, shade};
}

// The cells of a cached picture, null for any other pixmap.
CImageCells* cellsOf(const QPixmap& source)
{
    if (source.isNull())
        return nullptr;
    // The returned pointer refers into the map. It survives the insertion of other pictures, but
    // not the erasure of this one.
    auto& bySource = imageCutCache().bySource;
    const auto known = bySource.find(source.cacheKey());
    return known != bySource.end() ? &known->second : nullptr;
}

// Must run while the pixmap is still at hand, before its cache entry is erased or overwritten,
// because the cells are found by the pixmap's own cache key.
void forgetCells(const QPixmap& source)
{
    CImageCutCache& cuts = imageCutCache();
    const auto known = cuts.bySource.find(source.cacheKey());
    if (known == cuts.bySource.end())
        return;
    cuts.cells -= known->second.size();
    cuts.bySource.erase(known);
}

void forgetAllCells()
{
    CImageCutCache fresh;
    imageCutCache().bySource.swap(fresh.bySource);
    imageCutCache().cells = 0;
}

// Stores a pixmap and opens an empty cell map for it; that map is what marks a pixmap as cached
// for cellsOf(). Writing to pixmapCache() directly would leave the picture without cells.
void cachePixmap(const CStringUtf8& key, const QPixmap& pixmap)
{
    QPixmap& entry = pixmapCache()[key];
    // An entry being replaced gives up its cells first: after the assignment its old cache key is
    // gone and its cells could no longer be found.
    if (!entry.isNull())
        forgetCells(entry);
    entry = pixmap;
    imageCutCache().bySource.emplace(pixmap.cacheKey(), CImageCells());
}

CImageCacheCounts& cacheCounts()
{
    static CImageCacheCounts counts;
    return counts;
}

template <typename Value>
void resetCache(CCache<Value>& cache)
{
    // Swapping with a new map also releases the grown bucket table, which clear() would keep.
    CCache<Value> fresh(8);
    cache.swap(fresh);
}

// Drops the entries whose key begins with the prefix, byte for byte. The prefix knows no folder
// borders: "skins/a" also takes "skins/ab/x.png", and an empty prefix takes everything.
template <typename Value, typename Erasing>
void dropPrefix(CCache<Value>& cache, const CStringUtf8& prefix, Erasing erasing)
{
    for (auto it = cache.begin(); it != cache.end();)
    {
        const CStringUtf8& key = it->first;
        if (key.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), key.begin()))
        {
            // Called before the erase, while the value still exists; forgetCells needs the pixmap
            // to find its cells.
            erasing(it->second);
            it = cache.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

template <typename Value>
void dropPrefix(CCache<Value>& cache, const CStringUtf8& prefix)
{
    dropPrefix(cache, prefix, [](const Value&) {});
}

using Poker::common::toQString;

bool sideAllowed(std::int64_t side)
{
    return side > 0 && side <= CImage::kMaxSide;
}

// A picture is read only when its header promises at most kMaxSide on each side; a header that
// gives no size is decoded and checked afterwards.
bool sizeAllowed(const QSize& size)
{
    return !size.isValid() || (sideAllowed(size.width()) && sideAllowed(size.height()));
}

bool readImage(QImageReader& reader, QImage& image)
{
    // The size from the header is tested before decoding, so a huge picture is turned away before
    // memory is taken for its pixels. The image holds a usable result only when this returns true.
    if (!sizeAllowed(reader.size()))
        return false;
    image = reader.read();
    return !image.isNull() && sideAllowed(image.width()) && sideAllowed(image.height());
}

// The raster content of a file, from the pixmap cache or read; automatic detection first, then
// the explicit formats that skins are known to misname.
bool loadRaster(const CStringUtf8& path, QPixmap& out)
{
    auto& cache = pixmapCache();
    const auto hit = cache.find(path);
    if (hit != cache.end())
    {
        out = hit->second;
        ++cacheCounts().reused;
        return true;
    }
    const QString name = toQString(path);
    QImage image;
    bool read = false;
    {
        QImageReader reader(name);
        read = readImage(reader, image);
    }
    if (!read)
    {
        // A path that does not exist ends here rather than being opened again for each of the
        // formats below.
        if (!QFile::exists(name))
            return false;
        for (const char* format : {"JPG", "GIF", "BMP"})
        {
            QImageReader reader(name, format);
            if (readImage(reader, image))
            {
                read = true;
                break;
            }
        }
    }
    if (!read)
        return false;
    out = QPixmap::fromImage(image);
    if (out.isNull())
        return false;
    // Counted and cached only once the pixmap exists, so a failed read leaves no entry and the
    // next call tries the file again.
    ++cacheCounts().decoded;
    cachePixmap(path, out);
    imageSizeCache()[path] = out.size();
    return true;
}

// Turns logical coordinates into device pixels: at ratio 2 the rectangle (10, 5, 20x20) becomes
// (20, 10, 40x40).
QRect deviceRect(const CPosition& rect, double ratio)
{
    return QRect(toInt(rect.x * ratio, false), toInt(rect.y * ratio, false), toInt(rect.width * ratio, false),
                 toInt(rect.height * ratio, false));
}

// The copy of a region given in logical coordinates; parts outside the pixmap are left out.
QPixmap copyRegionOf(const QPixmap& pixmap, const CPosition& rect)
{
    const QRect wanted = deviceRect(rect, pixmap.devicePixelRatio()).intersected(pixmap.rect());
    QPixmap copy = pixmap.copy(wanted);
    // The copy gets the source's ratio explicitly, since the logical sizes worked out from it by
    // the callers depend on it.
    copy.setDevicePixelRatio(pixmap.devicePixelRatio());
    return copy;
}

// The region is in logical pixels, the units in which a painter on the pixmap takes its clip. A
// dense pixmap is therefore shrunk first, with the fast method, which picks pixels rather than
// blending their alpha. A picture without alpha counts as opaque all over.
QRegion alphaMaskRegion(const QPixmap& pixmap)
{
    QPixmap logical = pixmap;
    if (pixmap.devicePixelRatio() > 1.0)
    {
        logical = pixmap.scaled(toInt(pixmap.width() / pixmap.devicePixelRatio(), false),
                                toInt(pixmap.height() / pixmap.devicePixelRatio(), false), Qt::IgnoreAspectRatio,
                                Qt::FastTransformation);
        logical.setDevicePixelRatio(1.0);
    }
    const QImage image = logical.toImage();
    if (!image.hasAlphaChannel())
        return QRegion(image.rect());
    return QRegion(QBitmap::fromImage(image.createAlphaMask()));
}

// The grey laid over the opaque pixels of a pixmap being painted.
void paintShade(QPainter& painter, const QRect& target, std::uint8_t shade)
{
    // Works on what the pixmap already holds, so the picture has to be drawn before its shade. 255
    // means no shade, and painting to anything but a pixmap leaves the shade out. The clip, pen
    // and brush stay changed afterwards, so a caller that goes on painting saves the painter
    // first.
    auto* device = painter.device();
    if (shade >= 255 || device == nullptr || device->devType() != QInternal::Pixmap)
        return;
    const QTransform transform = painter.worldTransform();
    // The mask counts from the pixmap's own corner, so the clip is set without the painter's
    // transform. The transform is put back before the target is drawn, because the target is in
    // the painter's coordinates.
    painter.resetTransform();
    painter.setClipRegion(alphaMaskRegion(*static_cast<QPixmap*>(device)));
    painter.setWorldTransform(transform);
    painter.setPen(Qt::transparent);
    // A lower shade gives a denser grey: 155 lays grey with alpha 100 over the picture, and 0
    // covers it with solid grey.
    painter.setBrush(QColor(64, 64, 64, 255 - shade));
    painter.drawRect(target);
}

// Draws part of a pixmap stretched to the target, then its shade. Opacity is set on the painter
// and stays set, so it weakens the shade as well and holds until the caller restores the painter.
void paintPixmapRegion(const QPixmap& pixmap, QPainter& painter, const CPosition& sourceRect,
                       const CPosition& targetRect, std::uint8_t shade, std::uint8_t opacity)
{
    if (pixmap.isNull())
        return;
    if (opacity < 255)
        painter.setOpacity(opacity / 255.0);
    QRect source = deviceRect(sourceRect, pixmap.devicePixelRatio());
    // A width or height of zero stands for the whole pixmap, which is why callers pass an empty
    // CPosition() to paint everything.
    if (source.width() == 0)
        source.setWidth(pixmap.width());
    if (source.height() == 0)
        source.setHeight(pixmap.height());
    const QRect target = targetRect.toRect();
    painter.drawPixmap(target, pixmap, source);
    paintShade(painter, target, shade);
}

void setRenderHints(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

CPosition scaledRect(const CPosition& rect, double factor)
{
    return CPosition(toInt(rect.x * factor, false), toInt(rect.y * factor, false), toInt(rect.width * factor, false),
                     toInt(rect.height * factor, false));
}

// Colours here carry red in the lowest byte, then green, blue and alpha: 0x800000FF is red at
// about half opacity. This is the reverse of the red and blue order in QRgb.
std::uint8_t channel(std::uint32_t colour, int shift)
{
    return static_cast<std::uint8_t>((colour >> shift) & 0xFFu);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Screen

double devicePixelRatio()
{
    // Without an application object there is no screen to ask, so pictures are treated as single
    // density.
    if (qGuiApp == nullptr)
        return 1.0;
    return qGuiApp->devicePixelRatio();
}

bool isHighDpi()
{
    return devicePixelRatio() > 1.9;
}

std::int32_t screenLogicalDpiX()
{
    const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    return screen != nullptr ? toInt(screen->logicalDotsPerInchX(), false) : 96;
}

std::int32_t screenLogicalDpiY()
{
    const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    return screen != nullptr ? toInt(screen->logicalDotsPerInchY(), false) : 96;
}

CStringUtf8 variantPath(const CStringUtf8& path, std::int32_t factor)
{
    const std::string text(path.c_str(), path.size());
    const std::size_t dot = text.rfind('.');
    const std::string base = dot == std::string::npos ? text : text.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : text.substr(dot);
    const std::string variant = base + "@" + std::to_string(factor) + "x" + extension;
    return CStringUtf8(variant.c_str(), variant.size());
}

// Picks the file to read for a screen ratio and reports its factor. Without a variant it returns
// the path itself with factor 1, so the factor always describes the returned path.
CStringUtf8 findHiDpiVariant(const CStringUtf8& path, double ratio, std::int32_t* factor)
{
    if (factor != nullptr)
        *factor = 1;
    // The test is written as a negation so that a ratio that is not a number also falls back to
    // the plain path.
    if (!(ratio > 1.9) || path.empty())
        return path;
    // Qt names no variant above @9x; the bound also keeps an odd ratio from running long.
    const std::int32_t wanted = std::min(toInt(ratio, true), 9);
    // Tries the densest useful file first: at ratio 3 it looks for @3x, then @2x, then settles for
    // the plain file.
    for (std::int32_t n = wanted; n >= 2; --n)
    {
        const CStringUtf8 candidate = variantPath(path, n);
        if (QFileInfo::exists(toQString(candidate)))
        {
            if (factor != nullptr)
                *factor = n;
            return candidate;
        }
    }
    return path;
}

// ---------------------------------------------------------------------------------------------
// Construction

CImage::CImage() = default;

CImage::CImage(const CImage& other) = default;

// Makes a transparent canvas at screen density, so width and height are logical: 100x50 at ratio 2
// holds 200x100 pixels. When a side is refused the sizes stay recorded but there is no pixmap, and
// the image is null.
CImage::CImage(std::int32_t width, std::int32_t height)
    : m_sourceRect(0, 0, width, height),
      m_naturalWidth(width),
      m_naturalHeight(height),
      m_currentWidth(width),
      m_currentHeight(height)
{
    // The limit holds in device pixels: on a double-density screen a picture has four times the
    // pixels of its logical size.
    const double ratio = devicePixelRatio();
    const std::int32_t deviceWidth = toInt(width * ratio, false);
    const std::int32_t deviceHeight = toInt(height * ratio, false);
    if (!sideAllowed(width) || !sideAllowed(height) || !sideAllowed(deviceWidth) || !sideAllowed(deviceHeight))
        return;
    QPixmap pixmap(deviceWidth, deviceHeight);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, so it is cleared before anything is painted over it.
    pixmap.fill(Qt::transparent);
    m_rasterPixmap = pixmap;
}

// Makes a plain area with one pixel per logical unit whatever the screen's ratio, unlike the
// transparent canvas above.
CImage::CImage(std::int32_t width, std::int32_t height, std::uint32_t colour)
    : m_sourceRect(0, 0, width, height),
      m_naturalWidth(width),
      m_naturalHeight(height),
      m_currentWidth(width),
      m_currentHeight(height)
{
    if (!sideAllowed(width) || !sideAllowed(height))
        return;
    QPixmap pixmap(width, height);
    pixmap.fill(QColor(channel(colour, 0), channel(colour, 8), channel(colour, 16), channel(colour, 24)));
    m_rasterPixmap = pixmap;
}

CImage& CImage::operator=(const CImage& other)
{
    if (this == &other)
        return *this;
    // An animated picture's frame is not carried over; the copy fetches it again when pixmap() is
    // called. Other pixmaps are shared, not duplicated, until one side is painted on.
    m_rasterPixmap = other.m_animated ? QPixmap() : other.m_rasterPixmap;
    m_svgRenderer = other.m_svgRenderer;
    m_animated = other.m_animated;
    m_filePath = other.m_filePath;
    m_pixelRatio = other.m_pixelRatio;
    m_sourceRect = other.m_sourceRect;
    m_naturalWidth = other.m_naturalWidth;
    m_naturalHeight = other.m_naturalHeight;
    m_currentWidth = other.m_currentWidth;
    m_currentHeight = other.m_currentHeight;
    m_layers = other.m_layers;
    m_shade = other.m_shade;
    m_opacity = other.m_opacity;
    m_unloaded = other.m_unloaded;
    // Assignment takes over this setting too, which is why clear() and setPixmap() save it before
    // assigning an empty image.
    m_keepRendered = other.m_keepRendered;
    return *this;
}

CImage::~CImage() = default;

// ---------------------------------------------------------------------------------------------
// Queries

bool CImage::isNull() const
{
    // An SVG without a rendering, an animated picture without a frame and an unloaded picture are
    // not null: each still has something to get pixels from. A picture that is not null can
    // therefore still return a null pixmap().
    return m_svgRenderer == nullptr && !m_animated && m_rasterPixmap.isNull() && !m_unloaded;
}

bool CImage::isScaled() const
{
    return m_currentWidth != m_sourceRect.width || m_currentHeight != m_sourceRect.height;
}

// The factor from the source rectangle to the shown size: a source 50 wide shown 100 wide gives
// 2.0. An empty source gives 1.0, so there is no division by zero.
double CImage::horizontalScale() const
{
    if (m_sourceRect.width > 0 && isScaled())
        return static_cast<double>(m_currentWidth) / m_sourceRect.width;
    return 1.0;
}

double CImage::verticalScale() const
{
    if (m_sourceRect.height > 0 && isScaled())
        return static_cast<double>(m_currentHeight) / m_sourceRect.height;
    return 1.0;
}

// Gives the pixels, making them first for an SVG or an animated picture and keeping them for the
// next call, even though the method is const. It does not reload: for an unloaded picture the
// result is null, so callers run reload() first. The reference is to the member and shows later
// changes to it.
const QPixmap& CImage::pixmap() const
{
    if (m_rasterPixmap.isNull())
    {
        if (m_svgRenderer != nullptr)
        {
            renderSvg();
        }
        else if (m_animated)
        {
            QPixmap frame;
            if (loadRaster(hiDpiPath(), frame))
                m_rasterPixmap = frame;
        }
    }
    return m_rasterPixmap;
}

QPixmap& CImage::canvas()
{
    // Called for its effect of filling m_rasterPixmap. Painting on the result detaches it from the
    // pixmap shared with the cache, so the cached picture keeps its pixels.
    pixmap();
    return m_rasterPixmap;
}

CStringUtf8 CImage::hiDpiPath() const
{
    return findHiDpiVariant(m_filePath, devicePixelRatio(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Loading

void CImage::clear()
{
    // Whether SVGs stay rendered is a setting of the holder, not of the picture, so it outlives
    // the content. load() still reads it after clearing.
    const bool keep = m_keepRendered;
    *this = CImage();
    m_keepRendered = keep;
}

bool CImage::load(const CStringUtf8& path, const CPosition& sourceRect)
{
    // Clearing first means that a failed load leaves a null image, not the former picture. For the
    // same reason path must not refer to a string held by this image.
    clear();
    // Past the limit the whole cache goes, not just the oldest entries. Pictures in use keep their
    // pixels through sharing. The cells must go at the same moment, since they hang on the entries
    // dropped here.
    if (pixmapCache().size() > kPixmapCacheLimit)
    {
        resetCache(pixmapCache());
        forgetAllCells();
    }

    const double ratio = devicePixelRatio();
    std::int32_t factor = 1;
    const CStringUtf8 readPath = findHiDpiVariant(path, ratio, &factor);
    const QString name = toQString(readPath);
    const QString suffix = QFileInfo(name).suffix().toUpper();
    // A rectangle without a positive width and height means the whole picture.
    const bool wantedRect = sourceRect.width > 0 && sourceRect.height > 0;

    if (suffix == QLatin1String("SVG") || suffix == QLatin1String("SVGZ"))
    {
        auto& renderers = svgRendererCache();
        std::shared_ptr<QSvgRenderer> renderer;
        const auto hit = renderers.find(readPath);
        if (hit != renderers.end())
        {
            // Only a valid renderer is taken from the cache; any other entry is removed and the
            // file is read again below.
            if (hit->second != nullptr && hit->second->isValid())
                renderer = hit->second;
            else
                renderers.erase(hit);
        }
        if (renderer == nullptr)
        {
            renderer = std::make_shared<QSvgRenderer>();
            if (!renderer->load(name) || !renderer->isValid())
                return false;
            renderers[readPath] = renderer;
            imageSizeCache()[readPath] = renderer->viewBox().size();
        }
        m_svgRenderer = renderer;
        m_naturalWidth = renderer->viewBox().width();
        m_naturalHeight = renderer->viewBox().height();
    }
    else
    {
        bool animated = false;
        if (suffix == QLatin1String("GIF") || suffix == QLatin1String("WEBP"))
        {
            QImageReader reader(name);
            // A file with a single frame is treated as an ordinary picture. For a real animation
            // only the sizes are noted here, and decoding waits for pixmap().
            if (reader.canRead() && reader.supportsAnimation() && reader.imageCount() > 1)
            {
                const QSize size = reader.size();
                if (!sizeAllowed(size))
                    return false;
                animated = true;
                m_animated = true;
                m_naturalWidth = size.width();
                m_naturalHeight = size.height();
            }
        }
        if (!animated)
        {
            QPixmap pixmap;
            if (!loadRaster(readPath, pixmap))
                return false;
            // Must come before the region is cut, because copyRegionOf() uses the ratio to turn
            // the logical rectangle into pixels. An @2x file of 200x100 pixels then counts as
            // 100x50.
            if (ratio > 1.9)
                pixmap.setDevicePixelRatio(factor);
            if (wantedRect)
                pixmap = copyRegionOf(pixmap, sourceRect);
            if (ratio <= 1.9)
                pixmap.setDevicePixelRatio(1.0);
            m_rasterPixmap = pixmap;
            m_naturalWidth = toInt(pixmap.width() / pixmap.devicePixelRatio(), false);
            m_naturalHeight = toInt(pixmap.height() / pixmap.devicePixelRatio(), false);
        }
    }

    m_pixelRatio = factor;
    m_sourceRect = wantedRect ? CPosition(sourceRect.x, sourceRect.y, sourceRect.width, sourceRect.height)
                              : CPosition(0, 0, m_naturalWidth, m_naturalHeight);
    m_currentWidth = m_sourceRect.width;
    m_currentHeight = m_sourceRect.height;
    // The path as asked for is kept, not the variant that was read, so that hiDpiPath() and
    // reload() choose the variant for the ratio that holds at that time.
    m_filePath = path;
    // Comes last because renderSvg() depends on the source rectangle, the shown size, the path and
    // the pixel ratio set above.
    if (m_svgRenderer != nullptr && m_keepRendered)
        renderSvg();
    return true;
}

bool CImage::loadFromData(const char* bytes, std::size_t length)
{
    clear();
    if (bytes == nullptr || length == 0 || length > static_cast<std::size_t>(INT32_MAX))
        return false;
    // Wraps the caller's bytes without copying them, so they must stay unchanged until this method
    // returns. The length was limited above so that it fits the int taken here.
    const QByteArray data = QByteArray::fromRawData(bytes, static_cast<int>(length));

    // Data counts as SVG here only if it opens with an XML declaration; all other data goes to the
    // image readers below.
    if (data.startsWith("<?xml"))
    {
        auto renderer = std::make_shared<QSvgRenderer>();
        if (!renderer->load(data) || !renderer->isValid())
            return false;
        m_svgRenderer = renderer;
        m_naturalWidth = renderer->viewBox().width();
        m_naturalHeight = renderer->viewBox().height();
        m_sourceRect = CPosition(0, 0, m_naturalWidth, m_naturalHeight);
        m_currentWidth = m_naturalWidth;
        m_currentHeight = m_naturalHeight;
        return true;
    }

    {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (reader.canRead() && reader.supportsAnimation() && reader.imageCount() > 1)
        {
            m_animated = true;
            return true;
        }
    }

    // Starts from a new buffer, because the check for animation may have moved the position in its
    // own.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    if (!readImage(reader, image))
        return false;
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return false;
    m_rasterPixmap = pixmap;
    m_naturalWidth = toInt(pixmap.width() / pixmap.devicePixelRatio(), false);
    m_naturalHeight = toInt(pixmap.height() / pixmap.devicePixelRatio(), false);
    m_sourceRect = CPosition(0, 0, m_naturalWidth, m_naturalHeight);
    m_currentWidth = m_naturalWidth;
    m_currentHeight = m_naturalHeight;
    return true;
}

// Takes over a finished pixmap and derives the logical sizes from its ratio: 200x100 pixels at
// ratio 2 give 100x50. The result has no path, so unload() keeps its pixels and setSourceRect()
// ignores it. A null pixmap leaves a null image.
void CImage::setPixmap(const QPixmap& pixmap)
{
    const bool keep = m_keepRendered;
    *this = CImage();
    m_keepRendered = keep;
    m_rasterPixmap = pixmap;
    if (pixmap.isNull())
        return;
    m_pixelRatio = toInt(pixmap.devicePixelRatio(), true);
    m_naturalWidth = toInt(pixmap.width() / pixmap.devicePixelRatio(), false);
    m_naturalHeight = toInt(pixmap.height() / pixmap.devicePixelRatio(), false);
    m_sourceRect = CPosition(0, 0, m_naturalWidth, m_naturalHeight);
    m_currentWidth = m_naturalWidth;
    m_currentHeight = m_naturalHeight;
}

// ---------------------------------------------------------------------------------------------
// SVG

void CImage::renderSvg() const
{
    if (m_svgRenderer == nullptr || !sideAllowed(m_currentWidth) || !sideAllowed(m_currentHeight))
        return;
    // Pictures made from memory have no path to tell their renderings apart: they are not
    // cached.
    const bool cacheable = m_layers.empty() && m_opacity == 255 && m_shade == 255 && !m_filePath.empty();
    CStringUtf8 key;
    if (cacheable)
    {
        // The key names everything the pixels depend on: "a.svg" with source (0,0) 32x32, shown at
        // 64x64 and factor 1, becomes "a.svg (0,0 32x32) (64x64) 1". As it starts with the path,
        // dropping that prefix also drops the renderings. Layers, shade and opacity are not part
        // of it, so pictures with them stay out of the cache.
        const std::string suffix = " (" + std::to_string(m_sourceRect.x) + "," + std::to_string(m_sourceRect.y) + " " +
                                   std::to_string(m_sourceRect.width) + "x" + std::to_string(m_sourceRect.height) +
                                   ") (" + std::to_string(m_currentWidth) + "x" + std::to_string(m_currentHeight) +
                                   ") " + std::to_string(m_pixelRatio);
        key = m_filePath;
        key += CStringUtf8(suffix.c_str(), suffix.size());
        const auto hit = pixmapCache().find(key);
        if (hit != pixmapCache().end())
        {
            m_rasterPixmap = hit->second;
            ++cacheCounts().reused;
            return;
        }
    }
    QPixmap pixmap = CImage(m_currentWidth, m_currentHeight).m_rasterPixmap;
    {
        // The block ends the painter before the pixmap is shared and renderLayers() opens a
        // painter of its own; a pixmap takes only one painter at a time.
        QPainter painter(&pixmap);
        setRenderHints(painter);
        paintSvg(painter, CPoint(0, 0), CSize(m_currentWidth, m_currentHeight));
    }
    m_rasterPixmap = pixmap;
    const_cast<CImage*>(this)->renderLayers();
    if (cacheable)
    {
        cachePixmap(key, m_rasterPixmap);
        ++cacheCounts().decoded;
    }
}

void CImage::paintSvg(QPainter& painter, const CPoint& point, const CSize& size) const
{
    if (m_svgRenderer == nullptr)
        return;
    if (m_opacity < 255)
        painter.setOpacity(m_opacity / 255.0);
    const QRect target = size.width > 0 && size.height > 0
                             ? QRect(point.x, point.y, size.width, size.height)
                             : QRect(point.x, point.y, m_currentWidth, m_currentHeight);
    painter.setClipRect(target);
    // The source rectangle counts from the view box's corner, which need not be (0, 0).
    const QRect viewBox = m_svgRenderer->viewBox();
    // For a view box at (10, 10) of 100x100, the source rectangle (0, 0, 50x50) asks for (10, 10,
    // 50x50).
    const QRect wanted = m_sourceRect.toRect().translated(viewBox.topLeft());
    if (wanted != viewBox)
    {
        // The view box is changed only for this rendering and put back at once, because other
        // images of the same file use the same renderer.
        m_svgRenderer->setViewBox(wanted);
        m_svgRenderer->render(&painter, target);
        m_svgRenderer->setViewBox(viewBox);
    }
    else
    {
        m_svgRenderer->render(&painter, target);
    }
    paintShade(painter, target, m_shade);
}

// Paints the layers into the picture's own pixels, later ones over earlier ones. The base has to
// be there already, so this is the last step whenever pixels are rebuilt. Saving and restoring
// keeps the opacity and clip of one layer from reaching the next.
void CImage::renderLayers()
{
    if (m_layers.empty() || m_rasterPixmap.isNull())
        return;
    QPainter painter(&m_rasterPixmap);
    setRenderHints(painter);
    for (CLayer& layer : m_layers)
    {
        painter.save();
        if (layer.image.isSvg())
        {
            layer.image.paintSvg(painter, CPoint(layer.x, layer.y), layer.image.size());
        }
        else
        {
            if (layer.image.m_unloaded)
                layer.image.reload();
            // A layer whose reload failed is still marked as unloaded and is passed over, while
            // the others are painted.
            if (!layer.image.isNull() && !layer.image.m_unloaded)
                paintPixmapRegion(layer.image.pixmap(), painter, CPosition(),
                                  CPosition(layer.x, layer.y, layer.image.width(), layer.image.height()),
                                  layer.image.m_shade, layer.image.m_opacity);
        }
        painter.restore();
    }
}

// ---------------------------------------------------------------------------------------------
// Deriving pictures

void CImage::drawRegion(const CPosition& rect, std::int32_t x, std::int32_t y, CImage& target, std::uint8_t value,
                        bool isShade) const
{
    // The one place where a region goes into another image. A null target at the origin becomes a
    // new picture of the region; any other target gets a layer, painted at once if the pixels are
    // there. Drawing an image into itself is refused, because the target changes while the source
    // is still being read.
    if (isNull() || &target == this)
        return;
    const std::int32_t left = std::max(x, 0);
    const std::int32_t top = std::max(y, 0);
    // The sum is taken in 64 bits and clamped, so extreme widths and offsets do not overflow. If
    // nothing remains, the target is left untouched.
    const std::int32_t w = clampToInt(std::int64_t{rect.width} + std::min(x, 0));
    const std::int32_t h = clampToInt(std::int64_t{rect.height} + std::min(y, 0));
    if (w <= 0 || h <= 0)
        return;

    CImage* receiving = nullptr;
    // A whole new picture of the region alone: its pixels depend on the source and the cut only,
    // so a cut made before is taken as it is (`cutKnown`).
    bool cut = false;
    bool cutKnown = false;
    if (target.isNull() && left == 0 && top == 0)
    {
        cut = true;
        // The new picture starts as a full copy, so it keeps the path and can rebuild itself
        // later. The source rectangle, sizes and shade or opacity are corrected further down.
        target = *this;
        if (!m_unloaded && !(target.isSvg() && !target.m_keepRendered))
        {
            const CImageCells* cells = cellsOf(m_rasterPixmap);
            const QPixmap* known = nullptr;
            if (cells != nullptr)
            {
                const auto hit = cells->find(imageCut(rect, w, h, devicePixelRatio(), value, isShade));
                known = hit != cells->end() ? &hit->second : nullptr;
            }
            cutKnown = known != nullptr;
            // Either the finished cell or an empty canvas to paint on. The canvas has the screen's
            // ratio, the same value the lookup used, so a cell stored below is found by the next
            // lookup.
            target.m_rasterPixmap = cutKnown ? *known : CImage(w, h).m_rasterPixmap;
        }
        receiving = &target;
    }
    else
    {
        if (target.isNull())
            target = CImage(w, h);
        target.m_layers.push_back(CLayer{left, top, *this});
        // Taken after push_back, which may move the layers in memory.
        receiving = &target.m_layers.back().image;
        // The layer keeps only its region, so it paints alone as it reloads from its file.
        if (!m_unloaded && !isSvg())
        {
            const QPixmap& source = pixmap();
            if (!source.isNull())
                receiving->m_rasterPixmap = copyRegionOf(source, rect);
        }
    }

    if (isShade)
        receiving->m_shade = value;
    else
        receiving->m_opacity = value;
    // The rectangle is given in shown coordinates, but the source rectangle counts in those of the
    // file. With a source 200 wide shown 100 wide, sx is 2: x = 10 and width = 30 become 20 and
    // 60. The offset is added to the present one, so a cut from a cut at 40 starts at 60 in the
    // file.
    const double sx = m_currentWidth != 0 ? static_cast<double>(m_sourceRect.width) / m_currentWidth : 1.0;
    const double sy = m_currentHeight != 0 ? static_cast<double>(m_sourceRect.height) / m_currentHeight : 1.0;
    receiving->m_sourceRect.x = clampToInt(std::int64_t{receiving->m_sourceRect.x} + toInt(rect.x * sx, true));
    receiving->m_sourceRect.width = toInt(rect.width * sx, true);
    receiving->m_sourceRect.y = clampToInt(std::int64_t{receiving->m_sourceRect.y} + toInt(rect.y * sy, true));
    receiving->m_sourceRect.height = toInt(rect.height * sy, true);
    receiving->m_currentWidth = w;
    receiving->m_currentHeight = h;

    // An SVG that is not kept rendered stays a vector picture: only its source rectangle and size
    // describe the cut, and draw() renders it from those.
    if (target.isSvg() && !target.m_keepRendered)
        target.m_rasterPixmap = QPixmap();
    // Nothing is painted for an unloaded source, whose pixels come with reload(), nor for a known
    // cell, which is shared with the cache and already complete.
    if (!m_unloaded && !target.m_rasterPixmap.isNull() && !cutKnown)
    {
        const QPixmap& source = pixmap();
        {
            QPainter painter(&target.m_rasterPixmap);
            setRenderHints(painter);
            paintPixmapRegion(source, painter, rect, CPosition(left, top, w, h), isShade ? value : 255,
                              isShade ? 255 : value);
        }
        if (cut)
        {
            CImageCutCache& cuts = imageCutCache();
            CImageCells* cells = cellsOf(source);
            if (cells != nullptr && cuts.cells >= kImageCutCacheMax)
            {
                // The inner maps are emptied but their entries stay, because `cells` points at one
                // of them and is used again just below. Erasing the entries would leave that
                // pointer dangling.
                for (auto& known : cuts.bySource)
                    known.second = CImageCells();
                cuts.cells = 0;
            }
            // Counted only if the cell is new, so that the count stays equal to the number of
            // stored cells.
            if (cells != nullptr &&
                cells->emplace(imageCut(rect, w, h, target.m_rasterPixmap.devicePixelRatio(), value, isShade),
                               target.m_rasterPixmap)
                    .second)
                ++cuts.cells;
        }
    }
    if (receiving->isSvg() && !receiving->m_keepRendered)
        receiving->m_rasterPixmap = QPixmap();
}

// Copies a region to a place in the target. The position (-1, -1) is a signal, not a place: it
// empties the target first and then copies to the origin. The target must be a different image.
void CImage::copyRegion(const CPosition& rect, CImage& target, std::int32_t x, std::int32_t y) const
{
    if (isNull() || rect.isNull())
        return;
    if (x == -1 && y == -1)
    {
        target.clear();
        x = 0;
        y = 0;
    }
    // The whole picture going into an empty target needs no painting: a plain copy shares the
    // pixels and keeps the layers, shade and opacity.
    if (rect.x == 0 && rect.y == 0 && rect.width == m_currentWidth && rect.height == m_currentHeight &&
        target.isNull() && x == 0 && y == 0)
    {
        target = *this;
        return;
    }
    drawRegion(rect, x, y, target, 255, false);
}

// The shade goes into the pixels drawn and is also recorded in the receiving picture; 255 leaves
// the colours as they are.
void CImage::drawTo(std::int32_t x, std::int32_t y, CImage& target, std::uint8_t shade) const
{
    drawRegion(rect(), x, y, target, shade, true);
}

void CImage::drawToWithOpacity(std::int32_t x, std::int32_t y, CImage& target, std::uint8_t opacity) const
{
    drawRegion(rect(), x, y, target, opacity, false);
}

// Applies this image's shade and then its opacity to another image. Each pass goes through a new
// image, since drawRegion() does not draw an image into itself, and the result carries the values
// as fields too.
void CImage::applyShadeAndOpacity(CImage& image) const
{
    if (m_shade < 255)
    {
        CImage shaded;
        image.drawTo(0, 0, shaded, m_shade);
        image = shaded;
    }
    if (m_opacity < 255)
    {
        CImage faded;
        image.drawToWithOpacity(0, 0, faded, m_opacity);
        image = faded;
    }
}

void CImage::scaled(std::int32_t width, std::int32_t height, CImage& out) const
{
    // The work below overwrites out while it still reads this image, so scaling in place goes
    // through a temporary.
    if (&out == this)
    {
        CImage result;
        scaled(width, height, result);
        out = result;
        return;
    }
    out = *this;
    if (width == m_currentWidth && height == m_currentHeight)
        return;
    out.m_rasterPixmap = QPixmap();
    out.m_currentWidth = width;
    out.m_currentHeight = height;

    const double fx = m_currentWidth != 0 ? static_cast<double>(width) / m_currentWidth : 0.0;
    const double fy = m_currentHeight != 0 ? static_cast<double>(height) / m_currentHeight : 0.0;
    // Layers move and shrink with the base, and their own layers likewise by recursion: going from
    // 100 to 50 wide, a layer at x = 20 moves to 10.
    for (CLayer& layer : out.m_layers)
    {
        layer.x = toInt(layer.x * fx, false);
        layer.y = toInt(layer.y * fy, false);
        CImage resized;
        layer.image.scaled(toInt(layer.image.width() * fx, false), toInt(layer.image.height() * fy, false), resized);
        layer.image = resized;
    }

    if (isSvg())
    {
        // An SVG needs no resampling: with its new size it is simply rendered anew, here if
        // renderings are kept and otherwise when it is asked for.
        if (out.m_keepRendered)
            out.pixmap();
        return;
    }
    // Here there are no pixels to resample, but the new size is already recorded: an unloaded
    // picture takes it up in reload(), and an animated one fetches its frame in pixmap().
    if (m_animated || isNull() || m_unloaded || width <= 0 || height <= 0)
        return;
    if (!sideAllowed(width) || !sideAllowed(height))
    {
        out.m_rasterPixmap = QPixmap();
        return;
    }

    const double ratio = devicePixelRatio();
    const double pixmapRatio = m_rasterPixmap.devicePixelRatio();
    if (ratio <= 1.9 && m_currentWidth > 0 && m_currentHeight > 0)
    {
        // Up-scaling by more than half again prefers a sharper variant of the file.
        const double up = std::min(height * ratio / (pixmapRatio * m_currentHeight),
                                   width * ratio / (pixmapRatio * m_currentWidth));
        // The smaller of the two growths decides. At ratio 1, going from 100x100 to 250x200 gives
        // 2.5 and 2.0, so up is 2.0 and the @2x file is looked for.
        if (up > 1.5)
        {
            const std::int32_t factor = toInt(std::min(up, 9.0), true);
            const CStringUtf8 variant = variantPath(m_filePath, factor);
            if (factor > 1 && !m_filePath.empty() && QFileInfo::exists(toQString(variant)))
            {
                // Built as an unloaded picture of the variant, so that reload() does the reading
                // and cutting. The variant has factor times the pixels on each side, so the source
                // rectangle grows by the same factor.
                CImage sharper;
                sharper.m_filePath = variant;
                sharper.m_sourceRect = scaledRect(m_sourceRect, factor);
                sharper.m_currentWidth = sharper.m_sourceRect.width;
                sharper.m_currentHeight = sharper.m_sourceRect.height;
                sharper.m_unloaded = true;
                sharper.reload();
                if (!sharper.isNull() && !sharper.m_unloaded)
                    out.m_rasterPixmap =
                        sharper.m_rasterPixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        }
    }

    if (out.m_rasterPixmap.isNull())
    {
        QPixmap base = m_rasterPixmap;
        // A picture that is already scaled is scaled again from its file, not from its present
        // pixels, so that losses do not add up. If the file cannot be loaded, the present pixels
        // serve.
        if (isScaled() && !m_filePath.empty())
        {
            CImage whole;
            if (whole.load(m_filePath, CPosition()))
                base = copyRegionOf(whole.m_rasterPixmap, m_sourceRect);
        }
        double f = ratio;
        // On a dense screen a picture of at least 320 on both sides keeps the density of its
        // source: a 400x400 result from a single density source at ratio 2 is made with 400x400
        // pixels rather than 800x800.
        if (ratio >= 1.9 && width >= 320 && height >= 320)
            f = std::min(base.devicePixelRatio(), ratio);
        const std::int32_t deviceWidth = toInt(width * f, false);
        const std::int32_t deviceHeight = toInt(height * f, false);
        if (!sideAllowed(deviceWidth) || !sideAllowed(deviceHeight))
            return;
        QPixmap scaledPixmap = base.scaled(deviceWidth, deviceHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaledPixmap.setDevicePixelRatio(f);
        out.m_rasterPixmap = scaledPixmap;
    }

    // Scaling gave bare pixels, so shade and opacity are painted into them again. The fields are
    // set to 255 for the copying and come back through drawRegion(). The layers are set aside
    // meanwhile, and renderLayers() paints them over the finished base, untouched by its shade.
    const std::uint8_t shade = out.m_shade;
    const std::uint8_t opacity = out.m_opacity;
    if (shade < 255 || opacity < 255)
    {
        std::vector<CLayer> layers;
        layers.swap(out.m_layers);
        out.m_shade = 255;
        out.m_opacity = 255;
        CImage source = out;
        source.m_shade = shade;
        source.m_opacity = opacity;
        source.applyShadeAndOpacity(out);
        out.m_layers.swap(layers);
    }
    out.renderLayers();
}

// Keeps this picture where the mask is opaque and fades it by the mask's alpha elsewhere; the
// mask's colours play no part. The result has the mask's size and no file path. As out is written
// only at the end, it may be this image or the mask.
void CImage::compose(const CImage& mask, CImage& out) const
{
    if (isNull() || mask.isNull() || !sideAllowed(mask.width()) || !sideAllowed(mask.height()))
    {
        out.clear();
        return;
    }
    CImage source = *this;
    if (source.m_unloaded)
        source.reload();
    if (source.size() != mask.size())
    {
        CImage resized;
        source.scaled(mask.width(), mask.height(), resized);
        source = resized;
    }
    QImage image = source.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
    {
        out.clear();
        return;
    }
    {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawPixmap(QRect(0, 0, mask.width(), mask.height()), mask.pixmap());
    }
    out.setPixmap(QPixmap::fromImage(image));
}

// The arguments go by axis, x with the canvas width and then y with the canvas height. What falls
// outside the canvas is cut off, and a canvas with a refused size gives a null result.
void CImage::placeOnCanvas(std::int32_t x, std::int32_t canvasWidth, std::int32_t y, std::int32_t canvasHeight,
                           CImage& out) const
{
    QPixmap canvas = CImage(canvasWidth, canvasHeight).m_rasterPixmap;
    if (!canvas.isNull())
    {
        CImage source = *this;
        if (source.m_unloaded)
            source.reload();
        const QPixmap& pixmap = source.pixmap();
        if (!pixmap.isNull())
        {
            QPainter painter(&canvas);
            painter.drawPixmap(x, y, pixmap);
        }
    }
    out.setPixmap(canvas);
}

// Replaces the key colour and, unless exactOnly is set, also its lighter and darker tones, which
// become matching tones of the new colour. The alpha of each pixel stays as it is, and the alpha
// bytes of both colours are ignored.
void CImage::recolor(CImage& out, std::uint32_t keyColour, std::uint32_t newColour, bool exactOnly) const
{
    if (isNull())
    {
        out.clear();
        return;
    }
    CImage source = *this;
    if (source.m_unloaded)
        source.reload();
    // Plain ARGB32 holds colours not multiplied by alpha, so a half transparent pixel of the key
    // colour still compares equal to it.
    QImage image = source.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const int keyRed = channel(keyColour, 0);
    const int keyGreen = channel(keyColour, 8);
    const int keyBlue = channel(keyColour, 16);
    const int newRed = channel(newColour, 0);
    const int newGreen = channel(newColour, 8);
    const int newBlue = channel(newColour, 16);
    const double kr = keyRed / 255.0;
    const double kg = keyGreen / 255.0;
    const double kb = keyBlue / 255.0;
    const auto nonZero = [](double value) { return value == 0.0 ? 0.000001 : value; };
    // Brings the new colour to the brightness of the pixel. The cap matters when c is above 1: a
    // channel of 200 at c = 1.5 would be 300.
    const auto scaleChannel = [](int value, double c) {
        if (c == 1.0)
            return value;
        return std::min(toInt(value * c, true), 255);
    };

    bool changed = false;
    for (int row = 0; row < image.height(); ++row)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column)
        {
            const QRgb pixel = line[column];
            const int r = qRed(pixel);
            const int g = qGreen(pixel);
            const int b = qBlue(pixel);
            const int a = qAlpha(pixel);
            if (r == keyRed && g == keyGreen && b == keyBlue)
            {
                line[column] = qRgba(newRed, newGreen, newBlue, a);
                changed = true;
                continue;
            }
            if (exactOnly)
                continue;
            // The brightness of the pixel relative to the key, measured on the key's first channel
            // that is not zero. For the key (200, 100, 0) the pixel (100, 50, 0) has c = 0.5, so
            // the new colour (40, 80, 120) is written as (20, 40, 60). Pixels under half or over
            // twice the key's brightness stay as they are.
            double c = 1.0;
            if (keyRed != 0)
                c = nonZero(r / 255.0) / kr;
            else if (keyGreen != 0)
                c = nonZero(g / 255.0) / kg;
            else if (keyBlue != 0)
                c = nonZero(b / 255.0) / kb;
            if (c < 0.5 || c > 2.0)
                continue;
            // The pixel with its brightness difference divided out, for comparison with the key.
            // Zero is replaced by a tiny value because these numbers are divisors below.
            const double dr = nonZero(r / 255.0 / c);
            const double dg = nonZero(g / 255.0 / c);
            const double db = nonZero(b / 255.0 / c);
            if (kr / dr < 1.2 && kg / dg < 1.2 && kb / db < 1.2)
            {
                line[column] = qRgba(scaleChannel(newRed, c), scaleChannel(newGreen, c), scaleChannel(newBlue, c), a);
                changed = true;
            }
        }
    }
    // A changed picture consists of memory pixels without a path, since reading the file again
    // would undo the recolouring. If nothing matched, the copy keeps its path and can still be
    // unloaded.
    if (changed)
        out.setPixmap(QPixmap::fromImage(image));
    else
        out = *this;
}

// ---------------------------------------------------------------------------------------------
// Changing in place

void CImage::setSourceRect(const CPosition& rect)
{
    const CPosition wanted(rect.x, rect.y, rect.width, rect.height);
    // Without a path there is no file for the rectangle to refer to, so the call does nothing.
    if (wanted == m_sourceRect || wanted.isNull() || m_filePath.empty())
        return;
    m_sourceRect = wanted;
    // The shown size follows the new rectangle, so an earlier scaling is given up.
    m_currentWidth = wanted.width;
    m_currentHeight = wanted.height;
    // An unloaded picture needs only the new numbers; reload() cuts by them later.
    if (isNull() || m_unloaded)
        return;
    // The layers are already painted into the pixels, so those cannot serve as the source of a new
    // cut.
    if (!m_layers.empty())
    {
        unload();
        reload();
    }
    else if (isSvg())
    {
        if (!m_rasterPixmap.isNull())
        {
            m_rasterPixmap = QPixmap();
            renderSvg();
        }
    }
    else if (m_animated)
    {
        m_rasterPixmap = QPixmap();
    }
    else
    {
        m_rasterPixmap = copyRegionOf(m_rasterPixmap, wanted);
    }
}

// Affects the pixels of SVG pictures only: turning it on renders at once, turning it off frees the
// rendering and leaves the renderer to paint from.
void CImage::setKeepRendered(bool keep)
{
    if (keep == m_keepRendered)
        return;
    m_keepRendered = keep;
    if (!isSvg())
        return;
    if (keep)
        pixmap();
    else
        m_rasterPixmap = QPixmap();
}

void CImage::unload()
{
    if (isNull())
        return;
    // These get their pixels back through pixmap(), so dropping them needs no mark. A file picture
    // is marked as unloaded, and a picture from memory keeps its pixels, because nothing could
    // bring them back.
    if (isSvg() || m_animated)
    {
        m_rasterPixmap = QPixmap();
    }
    else if (!m_filePath.empty() && !m_unloaded)
    {
        m_rasterPixmap = QPixmap();
        m_unloaded = true;
    }
    for (CLayer& layer : m_layers)
        layer.image.unload();
}

void CImage::reload()
{
    // The picture itself has its pixels, so only layers that were unloaded are fetched.
    if (!m_unloaded)
    {
        for (CLayer& layer : m_layers)
        {
            if (layer.image.m_unloaded && !layer.image.isSvg())
                layer.image.reload();
        }
        return;
    }
    if (m_filePath.empty())
        return;
    CImage whole;
    // On failure the picture stays marked as unloaded, so a later call can try again.
    if (!whole.load(m_filePath, CPosition()))
        return;
    CImage rebuilt = whole;
    // The order matters: the source rectangle counts in the file's coordinates, so the cut comes
    // before the scaling. A source of 60x20 shown at 30x10 is first cut at 60x20 and then halved.
    if (whole.m_sourceRect != m_sourceRect)
    {
        CImage region;
        whole.copyRegion(m_sourceRect, region, -1, -1);
        rebuilt = region;
    }
    if (m_sourceRect.width != m_currentWidth || m_sourceRect.height != m_currentHeight)
    {
        CImage resized;
        rebuilt.scaled(m_currentWidth, m_currentHeight, resized);
        rebuilt = resized;
    }
    applyShadeAndOpacity(rebuilt);
    m_rasterPixmap = rebuilt.m_rasterPixmap;
    m_unloaded = false;
    // Layers come last, over the shaded and faded base, since the pixels read from the file know
    // nothing of them.
    renderLayers();
}

// ---------------------------------------------------------------------------------------------
// Painting

void CImage::draw(QPainter& painter)
{
    // An empty rectangle means the picture's own size at the origin.
    draw(painter, CPosition());
}

void CImage::draw(QPainter& painter, const CPoint& point)
{
    draw(painter, CPosition(point.x, point.y, 0, 0));
}

void CImage::draw(QPainter& painter, const CPosition& rect)
{
    if (isNull())
        return;
    painter.save();
    const std::int32_t left = rect.left();
    const std::int32_t top = rect.top();
    if (isSvg())
    {
        paintSvg(painter, CPoint(left, top), rect.size());
    }
    else
    {
        // Drawing can bring back an unloaded picture, which is why this method is not const.
        if (m_unloaded)
            reload();
        const QPixmap& content = pixmap();
        if (!content.isNull())
        {
            std::int32_t w = rect.width;
            std::int32_t h = rect.height;
            if (w <= 0 || h <= 0)
            {
                w = m_currentWidth;
                h = m_currentHeight;
            }
            paintPixmapRegion(content, painter, CPosition(), CPosition(left, top, w, h), m_shade, m_opacity);
        }
    }
    for (CLayer& layer : m_layers)
    {
        // A layer's offset counts from the corner at which the picture is drawn; the sum is taken
        // in 64 bits so that extreme positions clamp.
        const CPoint at(clampToInt(std::int64_t{left} + layer.x), clampToInt(std::int64_t{top} + layer.y));
        painter.save();
        if (layer.image.isSvg())
            layer.image.paintSvg(painter, at, layer.image.size());
        else
            paintPixmapRegion(layer.image.pixmap(), painter, CPosition(),
                              CPosition(at.x, at.y, layer.image.width(), layer.image.height()), layer.image.m_shade,
                              layer.image.m_opacity);
        painter.restore();
    }
    painter.restore();
}

// Returns the number of bytes written, or 0 on failure, in which case out is left alone. A null
// out asks for the size only. An unloaded picture gives 0, since a const method does not reload
// it.
std::size_t CImage::encode(QByteArray* out, bool png) const
{
    if (isNull() || m_unloaded)
        return 0;
    const QPixmap& content = pixmap();
    if (content.isNull())
        return 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return 0;
    // JPG is written at quality 75.
    const bool written = png ? content.save(&buffer, "PNG") : content.save(&buffer, "JPG", 75);
    if (!written || bytes.isEmpty())
        return 0;
    if (out != nullptr)
        *out = bytes;
    return static_cast<std::size_t>(bytes.size());
}

// ---------------------------------------------------------------------------------------------
// Caches

CSize CImage::imageFileSize(const CStringUtf8& path)
{
    // Finds the size of a file mostly from its header, without decoding pixels. The answer is the
    // size of exactly this path, in the file's own pixels; no denser variant is looked for.
    auto& sizes = imageSizeCache();
    const auto hit = sizes.find(path);
    if (hit != sizes.end())
        return CSize(hit->second.width(), hit->second.height());
    const QString name = toQString(path);
    if (!QFile::exists(name))
        return CSize();
    const QString suffix = QFileInfo(name).suffix().toUpper();
    QSize size;
    if (suffix == QLatin1String("SVG") || suffix == QLatin1String("SVGZ"))
    {
        QImageReader reader(name, "SVG");
        reader.setAutoDetectImageFormat(false);
        size = reader.size();
        if (!size.isValid() || size.isEmpty())
        {
            auto renderer = std::make_shared<QSvgRenderer>();
            if (renderer->load(name) && renderer->isValid())
            {
                size = renderer->viewBox().size();
                // The renderer had to be loaded in full to learn the size, so it is kept for a
                // later load() of the same path.
                svgRendererCache()[path] = renderer;
            }
        }
    }
    else if (suffix == QLatin1String("GIF") || suffix == QLatin1String("WEBP"))
    {
        QImageReader reader(name);
        size = reader.size();
    }
    else
    {
        // Tries the formats one by one without looking at the file's ending, so a picture with the
        // wrong ending still gives its size.
        for (const char* format : {"PNG", "JPG", "GIF", "WEBP", "BMP"})
        {
            QImageReader reader(name, format);
            reader.setAutoDetectImageFormat(false);
            size = reader.size();
            if (size.width() > 0 && size.height() > 0)
                break;
        }
    }
    // A failed attempt is not remembered, so the file is examined again next time.
    if (size.width() <= 0 || size.height() <= 0)
        return CSize();
    sizes[path] = size;
    return CSize(size.width(), size.height());
}

void CImage::dropCachedImages(const CStringUtf8& prefix)
{
    dropPrefix(imageSizeCache(), prefix);
    dropPrefix(svgRendererCache(), prefix);
    // The pixmaps take their cells with them. Images that still show one of these pictures keep
    // their pixels through sharing.
    dropPrefix(pixmapCache(), prefix, forgetCells);
}

void CImage::clearImageCaches()
{
    resetCache(imageSizeCache());
    resetCache(svgRendererCache());
    resetCache(pixmapCache());
    // Belongs to the reset above: cells of pictures no longer cached could not be reached and
    // would still be counted.
    forgetAllCells();
    cacheCounts() = CImageCacheCounts();
}

std::vector<CStringUtf8> CImage::cachedPixmapKeys()
{
    std::vector<CStringUtf8> keys;
    keys.reserve(pixmapCache().size());
    for (const auto& entry : pixmapCache())
        keys.push_back(entry.first);
    return keys;
}

// Frees cached pixmaps that no image shares and that are not named in keep, and returns how many
// went. A picture cut from an entry has pixels of its own and does not hold the entry.
std::size_t CImage::dropUnheldCachedImages(const std::vector<CStringUtf8>& keep)
{
    const std::unordered_set<CStringUtf8> kept(keep.begin(), keep.end());
    auto& cache = pixmapCache();
    std::size_t dropped = 0;
    for (auto it = cache.begin(); it != cache.end();)
    {
        // A picture made from the entry shares its pixmap data: the entry is held while one lives.
        if (it->second.isDetached() && kept.count(it->first) == 0)
        {
            // Before the erase, which destroys the pixmap whose cache key leads to the cells.
            forgetCells(it->second);
            it = cache.erase(it);
            ++dropped;
        }
        else
        {
            ++it;
        }
    }
    return dropped;
}

std::size_t CImage::cachedPixmapCount()
{
    return pixmapCache().size();
}

std::size_t CImage::cachedCellCount()
{
    return imageCutCache().cells;
}

// Returns a copy, so the numbers a caller holds do not change with later loads.
CImageCacheCounts imageCacheCounts()
{
    return cacheCounts();
}

}  // namespace Poker::scl
