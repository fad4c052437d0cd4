#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QRectF>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/position.h"

class QQuickItem;

namespace Poker::scl
{
class CGraphicsText;
class CImage;
class CImageWithPoint;
class IControl;
class IForm;
class CQuickStatic;
class IStatic;
struct CPoint;
}  // namespace Poker::scl

namespace Poker::gui
{

// One item of a holder's listing: the key split at its carriage return. The item stays the
// holder's.
struct CSceneItemEntry
{
    zad::base::CStringUtf8 name;
    zad::base::CStringUtf8 suffix;
    Poker::scl::IStatic* item = nullptr;
};

// The registry of a table scene's Qt Quick items (Qt Quick labels under the scene's root item),
// kept under keys made of an element name, a carriage return and an optional index or text. The
// drawing code sets an image or a text under a key again and again: the first call makes the
// item, later ones update it in place (an unchanged raster picture is not loaded again), and an
// empty picture or text removes it. The holder also fits its items to a window shown at another
// size than its design size, by the form's re-layout or by QML scale transforms.
//
// Owned by the table scene (one holder for the table, one per seat, one for moving items); the
// form and the scene control are borrowed and outlive it. GUI thread only.
class CSceneItemsHolder
{
public:
    // The z value that leaves an item's z as it is.
    static constexpr std::int32_t kKeepZ = INT32_MIN;

    CSceneItemsHolder(Poker::scl::IForm* form, Poker::scl::IControl* sceneControl);
    CSceneItemsHolder(const CSceneItemsHolder&) = delete;
    CSceneItemsHolder& operator=(const CSceneItemsHolder&) = delete;
    ~CSceneItemsHolder();

    // True: items follow the form's re-layout; false: only scaleItem fits them, by transforms.
    bool formLayout() const { return m_formLayout; }
    void setFormLayout(bool on) { m_formLayout = on; }

    // The item, or null (and the key's item removed) for a null picture.
    Poker::scl::IStatic* setImageItem(const zad::base::CStringUtf8& name, std::int32_t index,
                                      const Poker::scl::CImageWithPoint& image, std::int32_t z, std::uint8_t opacity);
    Poker::scl::IStatic* setImageItem(const zad::base::CStringUtf8& name, std::uint32_t index,
                                      const Poker::scl::CImageWithPoint& image, std::int32_t z, std::uint8_t opacity);
    Poker::scl::IStatic* setImageItem(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& suffix,
                                      const Poker::scl::CImageWithPoint& image, std::int32_t z, std::uint8_t opacity);
    Poker::scl::IStatic* setImageItem(const zad::base::CStringUtf8& name, const Poker::scl::CImageWithPoint& image,
                                      std::int32_t z, std::uint8_t opacity);
    // The point forms.
    Poker::scl::IStatic* setImageItem(const zad::base::CStringUtf8& name, std::int32_t index,
                                      const Poker::scl::CPoint& point, const Poker::scl::CImage& image, std::int32_t z,
                                      std::uint8_t opacity);
    Poker::scl::IStatic* setImageItem(const zad::base::CStringUtf8& name, std::uint32_t index,
                                      const Poker::scl::CPoint& point, const Poker::scl::CImage& image, std::int32_t z,
                                      std::uint8_t opacity);
    Poker::scl::IStatic* setImageItem(const zad::base::CStringUtf8& name, const Poker::scl::CPoint& point,
                                      const Poker::scl::CImage& image, std::int32_t z, std::uint8_t opacity);

    // The item, or null (and the key's item removed) for an empty text or an empty rectangle.
    Poker::scl::IStatic* setTextItem(const zad::base::CStringUtf8& name, std::int32_t index,
                                     const Poker::scl::CGraphicsText& text, std::int32_t z);
    Poker::scl::IStatic* setTextItem(const zad::base::CStringUtf8& name, std::uint32_t index,
                                     const Poker::scl::CGraphicsText& text, std::int32_t z);
    Poker::scl::IStatic* setTextItem(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& suffix,
                                     const Poker::scl::CGraphicsText& text, std::int32_t z);
    Poker::scl::IStatic* setTextItem(const zad::base::CStringUtf8& name, const Poker::scl::CGraphicsText& text,
                                     std::int32_t z);
    // The offset forms: a copy of the text moved by the offset.
    Poker::scl::IStatic* setTextItem(const zad::base::CStringUtf8& name, std::uint32_t index,
                                     const Poker::scl::CPoint& offset, const Poker::scl::CGraphicsText& text,
                                     std::int32_t z);
    Poker::scl::IStatic* setTextItem(const zad::base::CStringUtf8& name, const Poker::scl::CPoint& offset,
                                     const Poker::scl::CGraphicsText& text, std::int32_t z);

    Poker::scl::IStatic* item(const zad::base::CStringUtf8& name, std::int32_t index) const;
    Poker::scl::IStatic* item(const zad::base::CStringUtf8& name, std::uint32_t index) const;
    Poker::scl::IStatic* item(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& suffix) const;
    Poker::scl::IStatic* item(const zad::base::CStringUtf8& name) const;

    void removeItem(const zad::base::CStringUtf8& name, std::int32_t index);
    void removeItem(const zad::base::CStringUtf8& name, std::uint32_t index);
    void removeItem(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& suffix);
    void removeItem(const zad::base::CStringUtf8& name);
    // Every item of the name, whatever its suffix; a longer name sharing the start stays.
    void removeItems(const zad::base::CStringUtf8& name);
    std::vector<Poker::scl::IStatic*> items(const zad::base::CStringUtf8& name) const;
    std::vector<CSceneItemEntry> entries() const;
    // Each item (not the kept ones) with its key's name and its QML item (null without one), the
    // keys not copied: the loops over a seat's items on every step go through here. The visitor
    // must not add or remove items (entries() is the listing for that).
    using ItemVisitor = std::function<void(std::string_view name, Poker::scl::IStatic* item, QQuickItem* quick)>;
    void forEachItem(const ItemVisitor& visit) const;
    void clear();
    std::size_t size() const { return m_items.size(); }
    // Hides every item and keeps it (as removeItem keeps a picture item), so that the next image
    // item under the same key shows it again in its new place instead of making a new QML item
    // (making one costs far more than placing a kept one). Kept items count in no size() or
    // entries(); beyond kMaxRetiredItems they are deleted.
    void retireItems();
    std::size_t retiredCount() const { return m_retired.size(); }
    static constexpr std::size_t kMaxRetiredItems = 512;

    // Fits the item to the form's current size, or to the given one.
    void scaleItem(Poker::scl::IControl* item);
    void scaleItem(Poker::scl::IControl* item, std::int32_t width, std::int32_t height);
    // Scale 1, no origin, no "scale" or "translate" transform.
    void resetItemScaling(Poker::scl::IControl* item);

    // How many pictures were loaded into items (created or changed) since construction.
    std::int32_t imageLoads() const { return m_imageLoads; }

    // The key of a name and a suffix: name, carriage return, suffix.
    static zad::base::CStringUtf8 makeKey(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& suffix);
    static zad::base::CStringUtf8 makeKey(const zad::base::CStringUtf8& name, std::int32_t index);
    static zad::base::CStringUtf8 makeKey(const zad::base::CStringUtf8& name, std::uint32_t index);

private:
    // Every item is a Qt Quick label the holder made: its control and window sides are reached
    // without a type look-up.
    using ItemMap = std::unordered_map<zad::base::CStringUtf8, std::unique_ptr<Poker::scl::CQuickStatic>>;
    // What a text item was last given, and its QML item's place and size right after.
    struct TextStamp
    {
        QPointer<QQuickItem> quick;
        zad::base::CStringUtf8 text;
        Poker::scl::CPosition position;
        Poker::scl::CFontDescription font;
        QRectF geometry;
    };

    Poker::scl::IStatic* setImageByKey(const zad::base::CStringUtf8& key, const Poker::scl::CImageWithPoint& image,
                                       std::int32_t z, std::uint8_t opacity);
    Poker::scl::IStatic* setTextByKey(const zad::base::CStringUtf8& key, const Poker::scl::CGraphicsText& text,
                                      std::int32_t z);
    Poker::scl::CQuickStatic* find(const zad::base::CStringUtf8& key) const;
    // The kept item of the key moved back among the items, shown and untransformed, or null.
    Poker::scl::CQuickStatic* revive(const zad::base::CStringUtf8& key);
    void erase(const zad::base::CStringUtf8& key);
    bool isWindowResized() const;
    void fitIfResized(Poker::scl::IControl* item);
    void fitItem(Poker::scl::IControl* item, std::int32_t width, std::int32_t height, bool resized);
    void resetMap();

    Poker::scl::IForm* m_form;
    Poker::scl::IControl* m_sceneControl;
    ItemMap m_items;
    ItemMap m_retired;
    std::unordered_map<zad::base::CStringUtf8, TextStamp> m_textStamps;
    bool m_formLayout = true;
    std::int32_t m_imageLoads = 0;
};

}  // namespace Poker::gui
