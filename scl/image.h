#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <QPixmap>

#include "base/string_utf8.h"
#include "scl/point.h"
#include "scl/position.h"
#include "scl/size.h"

class QByteArray;
class QPainter;
class QSvgRenderer;

namespace Poker::scl
{

// The one picture type of the control library and of every window built on it: a raster
// picture (a QPixmap), a vector picture (a shared QSvgRenderer rendered on demand at any size)
// or an animation (GIF or WEBP with several frames, played by the control that shows it). It
// remembers where it came from (file, region, size, darkening, opacity, pictures drawn onto it)
// so that its pixmap can be released and rebuilt from the file, and a scaled or cropped copy
// re-derived at a better resolution. Three process-wide caches (pixel sizes, SVG renderers,
// pixmaps) spare repeated file access. GUI thread only.
//
// Pictures come from skins and from the network: unreadable, invalid or oversized content gives
// a null picture, never an exception.
class CImage
{
public:
    struct CLayer;

    // The largest side, in pixels, of a picture that is decoded or made.
    static constexpr std::int32_t kMaxSide = 8192;
    // The pixmap cache is emptied at the next load once it holds more entries than this.
    static constexpr std::size_t kPixmapCacheLimit = 2048;

    CImage();
    CImage(const CImage& other);
    // A transparent picture of that logical size at the application's device pixel ratio.
    CImage(std::int32_t width, std::int32_t height);
    // A picture of exactly that many device pixels (ratio 1) filled with the colour word (red
    // in bits 0-7, green 8-15, blue 16-23, alpha 24-31).
    CImage(std::int32_t width, std::int32_t height, std::uint32_t colour);
    // Copies every field; an animated source leaves the pixmap null (its frame is read again on
    // demand).
    CImage& operator=(const CImage& other);
    virtual ~CImage();

    // No renderer, no animation, no pixmap and not unloaded.
    bool isNull() const;
    bool isSvg() const { return m_svgRenderer != nullptr; }
    bool isAnimated() const { return m_animated; }
    bool isUnloaded() const { return m_unloaded; }
    // The current size differs from the source rectangle's size.
    bool isScaled() const;
    std::int32_t width() const { return m_currentWidth; }
    std::int32_t height() const { return m_currentHeight; }
    CSize size() const { return CSize(m_currentWidth, m_currentHeight); }
    CPosition rect() const { return CPosition(0, 0, m_currentWidth, m_currentHeight); }
    const CPosition& sourceRect() const { return m_sourceRect; }
    std::int32_t naturalWidth() const { return m_naturalWidth; }
    std::int32_t naturalHeight() const { return m_naturalHeight; }
    double horizontalScale() const;
    double verticalScale() const;
    // The path as given to load, never the @Nx variant read; empty for pictures made in memory.
    const zad::base::CStringUtf8& filePath() const { return m_filePath; }
    // The N of the @Nx variant read (1 for the plain file).
    std::int32_t pixelRatio() const { return m_pixelRatio; }
    std::uint8_t shade() const { return m_shade; }
    std::uint8_t opacity() const { return m_opacity; }
    bool keepRendered() const { return m_keepRendered; }
    const std::vector<CLayer>& layers() const { return m_layers; }
    // The pixmap, materialised first: a pending SVG picture is rendered, an animation's first
    // frame read. An unloaded picture answers its null pixmap.
    const QPixmap& pixmap() const;
    // The materialised pixmap to paint into (window grabs); null for a null picture.
    QPixmap& canvas();
    // The @Nx variant of filePath for the screen, or filePath.
    zad::base::CStringUtf8 hiDpiPath() const;

    // Reads a file: the @Nx variant for the screen when there is one, then SVG, animation or
    // raster by suffix and content. A positive `sourceRect` shows that region of the file.
    bool load(const zad::base::CStringUtf8& path, const CPosition& sourceRect);
    bool load(const zad::base::CStringUtf8& path) { return load(path, CPosition()); }
    // Reads a picture from memory (avatars, icons from the network); no cache is used. An SVG
    // document must start with "<?xml".
    bool loadFromData(const char* bytes, std::size_t length);
    // Takes the pixmap as a picture made in memory.
    void setPixmap(const QPixmap& pixmap);
    // Back to a null picture; the keep-rendered choice stays.
    void clear();

    // `out` becomes this picture shown at width × height.
    void scaled(std::int32_t width, std::int32_t height, CImage& out) const;
    // Copies the region into the target at (x, y); x = y = -1 clears the target first and copies
    // to (0, 0).
    void copyRegion(const CPosition& rect, CImage& target, std::int32_t x, std::int32_t y) const;
    // Draws the whole picture into the target at (x, y), darkened by `shade` (255: none). A
    // negative offset squeezes the picture into what is left.
    void drawTo(std::int32_t x, std::int32_t y, CImage& target, std::uint8_t shade) const;
    void drawToWithOpacity(std::int32_t x, std::int32_t y, CImage& target, std::uint8_t opacity) const;
    // This picture where the mask is opaque, at the mask's size.
    void compose(const CImage& mask, CImage& out) const;
    // This picture at (x, y) on a transparent canvas of the given size.
    void placeOnCanvas(std::int32_t x, std::int32_t canvasWidth, std::int32_t y, std::int32_t canvasHeight,
                       CImage& out) const;
    // Pixels of the key colour become the new colour; without `exactOnly` also the darker and
    // lighter shades of the key (half to twice its brightness) keep their brightness.
    void recolor(CImage& out, std::uint32_t keyColour, std::uint32_t newColour, bool exactOnly) const;

    void setSourceRect(const CPosition& rect);
    void setKeepRendered(bool keep);
    // Releases the pixmap of a raster picture read from a file, and the renderings of SVG and
    // animated pictures; pictures made in memory keep theirs.
    void unload();
    // Rebuilds an unloaded picture from its file with region, size, shade, opacity and layers.
    void reload();

    // Paints the picture with its layers at the painter's origin, at a point (own size) or into
    // a rectangle (own size when a side is not positive).
    void draw(QPainter& painter);
    void draw(QPainter& painter, const CPoint& point);
    void draw(QPainter& painter, const CPosition& rect);

    // PNG, else JPEG at quality 75, into `out` when given; the length, 0 when there is nothing
    // to write or writing fails.
    std::size_t encode(QByteArray* out, bool png) const;

    // The pixel size of a picture file without decoding it; (0, 0) when missing or unreadable.
    static CSize imageFileSize(const zad::base::CStringUtf8& path);
    // Drops every cached entry whose key starts with the prefix (a folder, a file).
    static void dropCachedImages(const zad::base::CStringUtf8& prefix);
    static void clearImageCaches();
    // The keys of the pixmap cache's entries, for dropUnheldCachedImages.
    static std::vector<zad::base::CStringUtf8> cachedPixmapKeys();
    // Drops the pixmap cache's entries that no picture holds any more (the cache alone keeps their
    // pixels), with their cells, but for the keys in `keep`; answers how many went. A later load
    // reads their files again.
    static std::size_t dropUnheldCachedImages(const std::vector<zad::base::CStringUtf8>& keep);
    static std::size_t cachedPixmapCount();
    // Cells cut from cached pictures and kept for the next cut of the same cell.
    static std::size_t cachedCellCount();

private:
    void renderSvg() const;
    void paintSvg(QPainter& painter, const CPoint& point, const CSize& size) const;
    void renderLayers();
    void drawRegion(const CPosition& rect, std::int32_t x, std::int32_t y, CImage& target, std::uint8_t value,
                    bool isShade) const;
    // The shade, then the opacity, applied to `image` by drawing it into fresh pictures.
    void applyShadeAndOpacity(CImage& image) const;

    mutable QPixmap m_rasterPixmap;
    std::shared_ptr<QSvgRenderer> m_svgRenderer;
    bool m_animated = false;
    zad::base::CStringUtf8 m_filePath;
    std::int32_t m_pixelRatio = 1;
    CPosition m_sourceRect;
    std::int32_t m_naturalWidth = 0;
    std::int32_t m_naturalHeight = 0;
    std::int32_t m_currentWidth = 0;
    std::int32_t m_currentHeight = 0;
    std::vector<CLayer> m_layers;
    std::uint8_t m_shade = 255;
    std::uint8_t m_opacity = 255;
    bool m_unloaded = false;
    bool m_keepRendered = true;
};

// A picture drawn over another at a point.
struct CImage::CLayer
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    CImage image;
};

// The application's device pixel ratio (1 without an application).
double devicePixelRatio();
// A device pixel ratio above 1.9.
bool isHighDpi();
std::int32_t screenLogicalDpiX();
std::int32_t screenLogicalDpiY();
// The @Nx variant of `path` for a screen of that ratio: above 1.9, N runs from the ratio
// rounded down to 2 and the first "<base>@<N>x<.extension>" that exists is taken (the whole
// path is the base when it has no dot). `factor` gets N, or 1 for the path itself.
zad::base::CStringUtf8 findHiDpiVariant(const zad::base::CStringUtf8& path, double ratio, std::int32_t* factor);
// "<base>@<factor>x<.extension>", the whole path being the base when it has no dot.
zad::base::CStringUtf8 variantPath(const zad::base::CStringUtf8& path, std::int32_t factor);

}  // namespace Poker::scl
