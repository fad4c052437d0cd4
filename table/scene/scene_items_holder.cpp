/*
 * Keeps the picture and text labels of a table scene as Qt Quick items, addressed by a name with
 * an optional index or suffix. The setters build a key and go through setImageByKey or
 * setTextByKey, which find, change or create the label, and erase it when there is nothing to
 * show. m_items owns the labels in use, m_retired holds hidden ones for reuse under their old key,
 * and m_textStamps records what a text was last given so that a repeat costs no redraw. The
 * fitting methods adapt labels to a window that differs from the form's design size, through the
 * form's layout or through QML transforms.
 */
#include "table/scene/scene_items_holder.h"

#include <QImage>
#include <QMetaObject>
#include <QPixmap>
#include <QQmlListReference>
#include <QQuickItem>
#include <QVariant>
#include <QVector3D>

#include <cmath>
#include <iterator>
#include <string_view>

#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/form.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_with_point.h"
#include "scl/quick_static.h"
#include "scl/resizer.h"
#include "scl/window.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPosition;
using Poker::scl::IControl;
using Poker::scl::IStatic;

namespace
{

// Ends the name part of a key, so a search for the group "card" finds "card\r3" but not
// "cards\r3". A name must not contain this character, as entries and forEachItem split at the
// first one; a suffix may.
constexpr char kKeySeparator = '\r';
constexpr std::size_t kInitialBuckets = 8;

// Gives null for a null control, for one that is not a window and for one whose object is not a
// QML item; callers must expect that.
QQuickItem* itemsHolderQuickItemOf(IControl* control)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(control);
    if (window == nullptr)
        return nullptr;
    return qobject_cast<QQuickItem*>(window->object());
}

// The holder's own items: a plain conversion.
QQuickItem* itemsHolderQuickItemOf(Poker::scl::CQuickStatic* item)
{
    if (item == nullptr)
        return nullptr;
    Poker::scl::IWindow* window = item;
    return qobject_cast<QQuickItem*>(window->object());
}

void setQuickZ(QQuickItem* quick, std::int32_t z)
{
    // kKeepZ is a marker, not a height: the item stays at the z it has.
    if (z == CSceneItemsHolder::kKeepZ || quick == nullptr)
        return;
    quick->setZ(static_cast<qreal>(z));
}

void setQuickZ(Poker::scl::CQuickStatic* item, std::int32_t z)
{
    // Tested before the look-up, so that a call which changes nothing does not search for the QML
    // item.
    if (z == CSceneItemsHolder::kKeepZ)
        return;
    setQuickZ(itemsHolderQuickItemOf(item), z);
}

// Both pictures raster and loaded, and the same pixmap or the same pixels. Pictures painted
// afresh on every pass (a turn's countdown bar, ticking twenty times a second while its bar moves
// a pixel every few ticks) come back as new pixmaps with the old pixels: loading one again would
// have the window render a frame that shows nothing new.
bool sameRasterPicture(const CImage& a, const CImage& b)
{
    // Vector, unloaded and animated pictures are never taken as the same, so setImageByKey loads
    // them again on each pass.
    if (a.isSvg() || b.isSvg() || a.isUnloaded() || b.isUnloaded() || a.isAnimated() || b.isAnimated())
        return false;
    const QPixmap& first = a.pixmap();
    const QPixmap& second = b.pixmap();
    // Equal cache keys mean shared pixel data, which spares the costly comparison below. Different
    // keys prove nothing, as the pixels may still match.
    if (first.cacheKey() == second.cacheKey())
        return true;
    // The ratio counts as well as the size: 40 by 40 pixels cover 40 units at ratio 1 but 20 at
    // ratio 2.
    if (first.isNull() || second.isNull() || first.size() != second.size() ||
        first.devicePixelRatio() != second.devicePixelRatio())
        return false;
    QImage one = first.toImage();
    QImage other = second.toImage();
    // A cell cut from a loaded picture may keep its pixels in another format.
    if (one.format() != other.format())
    {
        // QImage treats images of different formats as unequal, so both are brought to one format
        // before they are compared.
        one = one.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        other = other.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return one == other;
}

// What a text item was last given: the same text in the same font at the same place leaves the
// item as it is.
bool sameFont(const Poker::scl::CFontDescription& a, const Poker::scl::CFontDescription& b)
{
    // A font property that affects drawing must be compared here; one left out could change
    // without setTextByKey passing the new font to the label.
    return a.family() == b.family() && a.baseFamily() == b.baseFamily() && a.pointSize() == b.pointSize() &&
           a.bold() == b.bold() && a.italic() == b.italic() && a.underline() == b.underline() &&
           a.quality() == b.quality() && a.color() == b.color() && a.shadowBlurRadius() == b.shadowBlurRadius() &&
           a.shadowColor() == b.shadowColor() && a.shadowOffset() == b.shadowOffset() &&
           a.designPointSize() == b.designPointSize();
}

bool hasText(const Poker::scl::CGraphicsText& text)
{
    CStringUtf8 string;
    text.getText(string);
    // A text in a box without width or height counts as no text: "100" in a box 0 wide has its
    // label erased.
    return !string.empty() && text.currentPosition.width > 0 && text.currentPosition.height > 0;
}

}  // namespace

// Either pointer may be null. Without a form no fitting is done; without a scene control, labels
// are created with a null window and keep their own resize policy.
CSceneItemsHolder::CSceneItemsHolder(Poker::scl::IForm* form, IControl* sceneControl)
    : m_form(form), m_sceneControl(sceneControl)
{
    resetMap();
}

CSceneItemsHolder::~CSceneItemsHolder() = default;

void CSceneItemsHolder::resetMap()
{
    // A swap with a new map also gives back the buckets of a map that had grown. Entries still in
    // the old map die with the local at the end, when m_items is already usable.
    ItemMap fresh(kInitialBuckets);
    fresh.max_load_factor(1.0f);
    m_items.swap(fresh);
}

CStringUtf8 CSceneItemsHolder::makeKey(const CStringUtf8& name, const CStringUtf8& suffix)
{
    // With an empty suffix the key is the name and the separator. That is the key of a label set
    // by name alone and also the prefix shared by the whole group.
    CStringUtf8 key(name);
    key.appendAscii(kKeySeparator);
    key += suffix;
    return key;
}

CStringUtf8 CSceneItemsHolder::makeKey(const CStringUtf8& name, std::int32_t index)
{
    CStringUtf8 key(name);
    key.appendAscii(kKeySeparator);
    key << index;
    return key;
}

CStringUtf8 CSceneItemsHolder::makeKey(const CStringUtf8& name, std::uint32_t index)
{
    CStringUtf8 key(name);
    key.appendAscii(kKeySeparator);
    key << index;
    return key;
}

Poker::scl::CQuickStatic* CSceneItemsHolder::find(const CStringUtf8& key) const
{
    // Looks at labels in use only. A picture hidden in m_retired is reported as absent, though its
    // QML item still exists.
    const auto it = m_items.find(key);
    return it == m_items.end() ? nullptr : it->second.get();
}

// Takes the label out of m_items, then either hides it in m_retired or destroys it. Pointers that
// a setter returned for this key must not be used afterwards. For an unknown key nothing happens
// beyond dropping its stamp.
void CSceneItemsHolder::erase(const CStringUtf8& key)
{
    // The item goes after the entry: its destruction may not re-enter a half-erased map.
    m_textStamps.erase(key);
    const auto it = m_items.find(key);
    if (it == m_items.end())
        return;
    std::unique_ptr<Poker::scl::CQuickStatic> item = std::move(it->second);
    m_items.erase(it);
    // A picture taken away is often back on the next step (a frame where the client may act, a
    // hand's fourteenth card): it is kept hidden for the next image under its key, which shows
    // it again instead of making a new QML item.
    if (item != nullptr && !item->images().isEmpty() && m_retired.size() < kMaxRetiredItems &&
        m_retired.count(key) == 0)
    {
        // A label without a QML item cannot be hidden, so it is destroyed below.
        if (QQuickItem* quick = itemsHolderQuickItemOf(item.get()))
        {
            quick->setVisible(false);
            // The key is known to be free here. With a taken key emplace would not insert, and the
            // label could be lost on the way.
            m_retired.emplace(key, std::move(item));
            return;
        }
    }
    item.reset();
}

// ---- Images ----

IStatic* CSceneItemsHolder::setImageByKey(const CStringUtf8& key, const CImageWithPoint& image, std::int32_t z,
                                          std::uint8_t opacity)
{
    // A null image is a request to remove: the label goes as with removeItem and the caller gets
    // null.
    if (image.isNull())
    {
        erase(key);
        return nullptr;
    }
    // Maps 0 to 255 onto 0.0 to 1.0: 255 gives 1 and 51 gives 0.2.
    const double itemOpacity = opacity / 255.0;
    // Three sources in order: the label in use, a hidden one, a new one. A revived label takes the
    // same branch as one in use, so its old place and picture are compared and corrected there.
    Poker::scl::CQuickStatic* item = find(key);
    if (item == nullptr)
        item = revive(key);
    // Looked up once: a step places every card of the table through here.
    IControl* control = nullptr;
    QQuickItem* quick = nullptr;
    if (item == nullptr)
    {
        // find also gives null for an entry with an empty pointer. Such an entry and a leftover
        // text stamp are cleared before the key is used again.
        erase(key);
        auto created = std::make_unique<Poker::scl::CQuickStatic>(nullptr);
        created->IStatic::create(m_sceneControl != nullptr ? dynamic_cast<Poker::scl::IWindow*>(m_sceneControl) : nullptr,
                                 CPosition(image.point(), Poker::scl::CSize(0, 0), 0, 0), CStringUtf8(),
                                 Poker::scl::CFontDescription(), image, 0, 0);
        // Counts pictures loaded, for a new label here and for a changed one below; a redraw with
        // the same picture does not add to it.
        ++m_imageLoads;
        if (m_sceneControl != nullptr)
            created->setResizePolicy(m_sceneControl->resizePolicy);
        created->setLabelOpacity(itemOpacity);
        // In form layout the setters fit the label themselves. Otherwise it stays as drawn until
        // scaleItem is called for it.
        if (m_formLayout && isWindowResized())
            scaleItem(created.get());
        // The raw pointer is taken before the move into the map and stays valid, since moving a
        // unique_ptr does not move the label.
        item = created.get();
        control = item;
        quick = itemsHolderQuickItemOf(item);
        m_items[key] = std::move(created);
    }
    else
    {
        control = item;
        quick = itemsHolderQuickItemOf(item);
        // Placing a label re-lays it out through its QML item: only a move or a new size does.
        // An animation moves the QML item without the control knowing: a run stopped half way
        // leaves it there, and the redraw puts it back.
        const CPosition place(image.point(), image.size(), 0, 0);
        // In a resized form layout the QML item is rightly away from its design place, so the test
        // is left out there. At twice the design size, a label drawn at 100 may sit at 200, which
        // is no stray animation.
        const bool movedAway = quick != nullptr && !(m_formLayout && isWindowResized()) &&
                               (qRound(quick->x()) != place.x || qRound(quick->y()) != place.y);
        if (control != nullptr && (movedAway || control->currentPosition != place || control->designPosition != place))
            control->setPosition(place);
        // Points into the label's own picture list, so it is for the comparison alone and must not
        // be used once load has run.
        const CImage* old = item->images().isEmpty() ? nullptr : &item->images().cells().front();
        // A list that is not 1 by 1 is loaded again even if its first cell matches, because that
        // cell is then not the whole picture.
        const bool changed = old == nullptr || !sameRasterPicture(*old, image) ||
                             item->images().columns() != 1 || item->images().rows() != 1;
        if (changed)
        {
            // After a failed load the list is emptied, so the old picture is not kept as if it
            // were the new one. The empty list also makes the next pass try the load again.
            if (!item->images().load(image, 1, 1))
                item->images().clear();
            item->updateImage();
            ++m_imageLoads;
        }
        // Done even when the picture is unchanged, as the window may have taken another size since
        // the last pass.
        if (m_formLayout && isWindowResized())
            scaleItem(control);
    }
    // Height and opacity are set on each pass because a revived label still has those of its last
    // use. With kKeepZ it therefore returns at its former height.
    setQuickZ(quick, z);
    item->setLabelOpacity(itemOpacity);
    if (quick != nullptr)
        quick->setOpacity(itemOpacity);
    return item;
}

IStatic* CSceneItemsHolder::setImageItem(const CStringUtf8& name, std::int32_t index, const CImageWithPoint& image,
                                         std::int32_t z, std::uint8_t opacity)
{
    return setImageByKey(makeKey(name, index), image, z, opacity);
}

IStatic* CSceneItemsHolder::setImageItem(const CStringUtf8& name, std::uint32_t index, const CImageWithPoint& image,
                                         std::int32_t z, std::uint8_t opacity)
{
    return setImageByKey(makeKey(name, index), image, z, opacity);
}

IStatic* CSceneItemsHolder::setImageItem(const CStringUtf8& name, const CStringUtf8& suffix,
                                         const CImageWithPoint& image, std::int32_t z, std::uint8_t opacity)
{
    return setImageByKey(makeKey(name, suffix), image, z, opacity);
}

// Set by name alone, the label has its own key, apart from index 0 of the same name; removeItems
// and items still count it in the group.
IStatic* CSceneItemsHolder::setImageItem(const CStringUtf8& name, const CImageWithPoint& image, std::int32_t z,
                                         std::uint8_t opacity)
{
    return setImageByKey(makeKey(name, CStringUtf8()), image, z, opacity);
}

IStatic* CSceneItemsHolder::setImageItem(const CStringUtf8& name, std::int32_t index, const Poker::scl::CPoint& point,
                                         const CImage& image, std::int32_t z, std::uint8_t opacity)
{
    return setImageByKey(makeKey(name, index), CImageWithPoint(point, image), z, opacity);
}

IStatic* CSceneItemsHolder::setImageItem(const CStringUtf8& name, std::uint32_t index, const Poker::scl::CPoint& point,
                                         const CImage& image, std::int32_t z, std::uint8_t opacity)
{
    return setImageByKey(makeKey(name, index), CImageWithPoint(point, image), z, opacity);
}

IStatic* CSceneItemsHolder::setImageItem(const CStringUtf8& name, const Poker::scl::CPoint& point, const CImage& image,
                                         std::int32_t z, std::uint8_t opacity)
{
    return setImageByKey(makeKey(name, CStringUtf8()), CImageWithPoint(point, image), z, opacity);
}

// ---- Texts ----

IStatic* CSceneItemsHolder::setTextByKey(const CStringUtf8& key, const Poker::scl::CGraphicsText& text, std::int32_t z)
{
    if (!hasText(text))
    {
        erase(key);
        return nullptr;
    }
    CStringUtf8 string;
    text.getText(string);
    Poker::scl::CQuickStatic* item = find(key);
    // Unlike for pictures, m_retired is not searched: a text that was taken away gets a new label
    // when it returns.
    if (item == nullptr)
    {
        auto created = std::make_unique<Poker::scl::CQuickStatic>(nullptr);
        created->create(m_sceneControl != nullptr ? dynamic_cast<Poker::scl::IWindow*>(m_sceneControl) : nullptr,
                        text.currentPosition, string, text.font(), 0, 0);
        if (m_sceneControl != nullptr)
            created->setResizePolicy(m_sceneControl->resizePolicy);
        if (m_formLayout && isWindowResized())
            scaleItem(created.get());
        item = created.get();
        m_items[key] = std::move(created);
    }
    else
    {
        QQuickItem* quick = itemsHolderQuickItemOf(item);
        // The item pointer in a stamp is compared but never followed, so a stamp that outlived its
        // item does no harm here.
        const auto stamp = m_textStamps.find(key);
        // Set again as it stands (a redraw of the whole seat, a countdown's text between two
        // seconds): the label is left alone, so the window has nothing to render. An animation
        // that moved or resized the item since makes it a change.
        const bool unchanged = quick != nullptr && stamp != m_textStamps.end() &&
                               stamp->second.quick == quick && stamp->second.text == string &&
                               stamp->second.position == text.currentPosition &&
                               sameFont(stamp->second.font, text.font()) &&
                               stamp->second.geometry == QRectF(quick->position(), quick->size());
        // The text goes first so that the new font and place measure nothing stale.
        if (!unchanged)
        {
            item->setText(CStringUtf8());
            item->setFont(text.font());
            item->setPosition(text.currentPosition);
            item->setText(string);
        }
        // Runs for an unchanged text too, since the window may have been resized while text, font
        // and place stayed the same.
        if (m_formLayout && isWindowResized())
            scaleItem(item);
    }
    setQuickZ(item, z);
    // Stamped after the fit, so the recorded geometry is the one on screen. Taken before it, a
    // label that the fit moves would look changed on each pass and be set again.
    if (QQuickItem* quick = itemsHolderQuickItemOf(item))
        m_textStamps[key] = TextStamp{quick, string, text.currentPosition, text.font(),
                                      QRectF(quick->position(), quick->size())};
    return item;
}

IStatic* CSceneItemsHolder::setTextItem(const CStringUtf8& name, std::int32_t index,
                                        const Poker::scl::CGraphicsText& text, std::int32_t z)
{
    return setTextByKey(makeKey(name, index), text, z);
}

IStatic* CSceneItemsHolder::setTextItem(const CStringUtf8& name, std::uint32_t index,
                                        const Poker::scl::CGraphicsText& text, std::int32_t z)
{
    return setTextByKey(makeKey(name, index), text, z);
}

IStatic* CSceneItemsHolder::setTextItem(const CStringUtf8& name, const CStringUtf8& suffix,
                                        const Poker::scl::CGraphicsText& text, std::int32_t z)
{
    return setTextByKey(makeKey(name, suffix), text, z);
}

IStatic* CSceneItemsHolder::setTextItem(const CStringUtf8& name, const Poker::scl::CGraphicsText& text, std::int32_t z)
{
    return setTextByKey(makeKey(name, CStringUtf8()), text, z);
}

namespace
{

// Moves a copy, so the caller's text keeps its place. Both positions shift together: with offset
// 10, 5 a text at 100, 40 goes to 110, 45 in the current and the design position alike, and the
// two do not drift apart.
Poker::scl::CGraphicsText movedText(const Poker::scl::CPoint& offset, const Poker::scl::CGraphicsText& text)
{
    Poker::scl::CGraphicsText copy(text);
    copy.currentPosition.x += offset.x;
    copy.currentPosition.y += offset.y;
    copy.designPosition.x += offset.x;
    copy.designPosition.y += offset.y;
    copy.updatePosition();
    return copy;
}

}  // namespace

IStatic* CSceneItemsHolder::setTextItem(const CStringUtf8& name, std::uint32_t index, const Poker::scl::CPoint& offset,
                                        const Poker::scl::CGraphicsText& text, std::int32_t z)
{
    return setTextByKey(makeKey(name, index), movedText(offset, text), z);
}

IStatic* CSceneItemsHolder::setTextItem(const CStringUtf8& name, const Poker::scl::CPoint& offset,
                                        const Poker::scl::CGraphicsText& text, std::int32_t z)
{
    return setTextByKey(makeKey(name, CStringUtf8()), movedText(offset, text), z);
}

// ---- Look-up and removal ----

IStatic* CSceneItemsHolder::item(const CStringUtf8& name, std::int32_t index) const
{
    return find(makeKey(name, index));
}

IStatic* CSceneItemsHolder::item(const CStringUtf8& name, std::uint32_t index) const
{
    return find(makeKey(name, index));
}

IStatic* CSceneItemsHolder::item(const CStringUtf8& name, const CStringUtf8& suffix) const
{
    return find(makeKey(name, suffix));
}

// Finds just the label that was set by name alone; those with an index or suffix come from items.
IStatic* CSceneItemsHolder::item(const CStringUtf8& name) const
{
    return find(makeKey(name, CStringUtf8()));
}

void CSceneItemsHolder::removeItem(const CStringUtf8& name, std::int32_t index)
{
    erase(makeKey(name, index));
}

void CSceneItemsHolder::removeItem(const CStringUtf8& name, std::uint32_t index)
{
    erase(makeKey(name, index));
}

void CSceneItemsHolder::removeItem(const CStringUtf8& name, const CStringUtf8& suffix)
{
    erase(makeKey(name, suffix));
}

// Removes just the label set by name alone. To take the indexed and suffixed ones as well, call
// removeItems.
void CSceneItemsHolder::removeItem(const CStringUtf8& name)
{
    erase(makeKey(name, CStringUtf8()));
}

// Removes the whole group of a name: "card" takes "card\r", "card\r1" and "card\rback". Unlike
// removeItem it destroys the labels and puts none into m_retired, so pictures set later under
// these keys are made anew unless one was already hidden.
void CSceneItemsHolder::removeItems(const CStringUtf8& name)
{
    const CStringUtf8 prefix = makeKey(name, CStringUtf8());
    for (auto it = m_textStamps.begin(); it != m_textStamps.end();)
        it = it->first.startsWith(prefix) ? m_textStamps.erase(it) : std::next(it);
    // Collects the labels so that they are destroyed when the function ends, after the walk, and
    // not while an iterator into the map is in use.
    std::vector<std::unique_ptr<IStatic>> doomed;
    for (auto it = m_items.begin(); it != m_items.end();)
    {
        if (it->first.startsWith(prefix))
        {
            doomed.push_back(std::move(it->second));
            it = m_items.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

// The order is that of a hash map: do not rely on it, and expect it to change as labels come and
// go. The pointers are borrowed and hold until the label is removed.
std::vector<IStatic*> CSceneItemsHolder::items(const CStringUtf8& name) const
{
    const CStringUtf8 prefix = makeKey(name, CStringUtf8());
    std::vector<IStatic*> found;
    for (const auto& entry : m_items)
    {
        if (entry.first.startsWith(prefix))
            found.push_back(entry.second.get());
    }
    return found;
}

std::vector<CSceneItemEntry> CSceneItemsHolder::entries() const
{
    std::vector<CSceneItemEntry> list;
    list.reserve(m_items.size());
    for (const auto& entry : m_items)
    {
        CSceneItemEntry e;
        const CStringUtf8& key = entry.first;
        const std::string_view text(key.c_str(), key.size());
        // Splits at the first separator: "card\r3" gives name "card" and suffix "3", while
        // "card\r" gives an empty suffix. A key without a separator would become the name as a
        // whole.
        const std::size_t at = text.find(kKeySeparator);
        const char* separator = at == std::string_view::npos ? nullptr : key.begin() + at;
        if (separator == nullptr)
        {
            e.name = key;
        }
        else
        {
            e.name = CStringUtf8(key.begin(), separator);
            e.suffix = CStringUtf8(separator + 1, key.end());
        }
        e.item = entry.second.get();
        list.push_back(std::move(e));
    }
    return list;
}

// The visitor must not set or remove labels, as that can invalidate the iterator of this loop. The
// name it gets is a view into the map's key: copy it to keep it. Its QML item may be null.
void CSceneItemsHolder::forEachItem(const ItemVisitor& visit) const
{
    for (const auto& entry : m_items)
    {
        const CStringUtf8& key = entry.first;
        const std::string_view text(key.c_str(), key.size());
        Poker::scl::CQuickStatic* item = entry.second.get();
        visit(text.substr(0, text.find(kKeySeparator)), item, itemsHolderQuickItemOf(item));
    }
}

void CSceneItemsHolder::clear()
{
    m_textStamps.clear();
    // The labels leave through a local map and m_items is rebuilt before they die, so code that
    // runs during their destruction and reaches this holder finds an empty, valid map.
    ItemMap doomed;
    doomed.swap(m_items);
    resetMap();
    doomed.clear();
    // Hidden labels go as well, in the same manner, so nothing is left to revive; retireItems is
    // the call that keeps labels for reuse.
    ItemMap retired;
    retired.swap(m_retired);
    retired.clear();
}

// Empties the scene but keeps labels hidden for the next images under the same keys, up to
// kMaxRetiredItems in all, counting those hidden before.
void CSceneItemsHolder::retireItems()
{
    m_textStamps.clear();
    ItemMap leaving;
    leaving.swap(m_items);
    resetMap();
    for (auto& [key, item] : leaving)
    {
        // A label passed over here stays in the local map and is destroyed with it. If 8 labels
        // leave and 5 places are free, with no key already hidden, 5 are kept; which ones depends
        // on the hash order.
        if (item == nullptr || m_retired.size() >= kMaxRetiredItems || m_retired.count(key) != 0)
            continue;
        if (QQuickItem* quick = itemsHolderQuickItemOf(item.get()))
            quick->setVisible(false);
        m_retired.emplace(key, std::move(item));
    }
    // The rest go after the map is whole again.
    leaving.clear();
}

// Moves a hidden label back into m_items, so it is owned by one map at a time. The caller must
// have found no label in use under the key, since the assignment below would replace it. Place,
// picture, z and opacity are left for setImageByKey to bring up to date.
Poker::scl::CQuickStatic* CSceneItemsHolder::revive(const CStringUtf8& key)
{
    const auto it = m_retired.find(key);
    if (it == m_retired.end())
        return nullptr;
    std::unique_ptr<Poker::scl::CQuickStatic> item = std::move(it->second);
    m_retired.erase(it);
    // Animations may have turned, scaled or rotated it: it comes back as a new item would be.
    if (QQuickItem* quick = itemsHolderQuickItemOf(item.get()))
    {
        // Separate x and y scaling is added to this list by fitItem. Resetting rotation and scale
        // below does not touch it, so a label hidden while stretched would come back stretched.
        QQmlListReference transforms(quick, "transform");
        if (transforms.isValid() && transforms.count() > 0)
            transforms.clear();
        quick->setRotation(0);
        quick->setScale(1);
        quick->setVisible(true);
    }
    Poker::scl::CQuickStatic* revived = item.get();
    m_items[key] = std::move(item);
    return revived;
}

// ---- Fitting ----

bool CSceneItemsHolder::isWindowResized() const
{
    if (m_form == nullptr || m_form->formWindow() == nullptr)
        return false;
    const Poker::scl::CPosition client = m_form->formWindow()->clientRect();
    // The extras are not part of the design: with a client area of 1000 by 600, an extra width of
    // 200 and a design of 800 by 600, the window counts as not resized.
    const Poker::scl::CSize current(client.width - m_form->extraWidth(), client.height - m_form->extraHeight());
    return current != m_form->designSize();
}

void CSceneItemsHolder::scaleItem(IControl* item)
{
    if (item == nullptr || m_form == nullptr || m_form->formWindow() == nullptr)
        return;
    const Poker::scl::CPosition client = m_form->formWindow()->clientRect();
    const std::int32_t width = client.width - m_form->extraWidth();
    const std::int32_t height = client.height - m_form->extraHeight();
    // Called at the design size too, because fitItem then has to take off a scaling left from an
    // earlier size.
    fitItem(item, width, height, Poker::scl::CSize(width, height) != m_form->designSize());
}

void CSceneItemsHolder::scaleItem(IControl* item, std::int32_t width, std::int32_t height)
{
    // width and height are compared with the design size as they are, so the caller must already
    // have taken off the form's extras.
    if (item == nullptr || m_form == nullptr)
        return;
    fitItem(item, width, height, Poker::scl::CSize(width, height) != m_form->designSize());
}

void CSceneItemsHolder::fitItem(IControl* item, std::int32_t width, std::int32_t height, bool resized)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(item);
    QQuickItem* quick = itemsHolderQuickItemOf(item);
    const bool isQuick = window != nullptr && window->kind() == Poker::scl::WindowKindQuick;
    // Two ways to fit. In form layout, and for controls that are not Qt Quick ones, the form lays
    // the control out again; otherwise the item keeps its own coordinates and is drawn through a
    // scaling transform.
    if (m_formLayout || !isQuick)
    {
        // At the design size the form route does nothing, so bringing the label back to its design
        // place is left to the setters.
        if (!resized || window == nullptr)
            return;
        // The re-layout must not change what the drawing code set as the item's opacity.
        const qreal opacity = quick != nullptr ? quick->opacity() : 1.0;
        m_form->resizeControl(window, Poker::scl::CSize(width, height));
        if (quick != nullptr)
            quick->setOpacity(opacity);
        return;
    }
    // Back at the design size the transform of an earlier fit has to go, or the label would stay
    // enlarged or shrunk.
    if (!resized || quick == nullptr)
    {
        resetItemScaling(item);
        return;
    }
    const Poker::scl::CSize design = m_form->designSize();
    // Also keeps the divisions for the two scale factors from dividing by 0.
    if (design.width <= 0 || design.height <= 0)
    {
        resetItemScaling(item);
        return;
    }
    const Poker::scl::CResizePolicy policy =
        m_sceneControl != nullptr ? m_sceneControl->resizePolicy : Poker::scl::CResizePolicy();
    const Poker::scl::CResizer resizer(design, Poker::scl::CSize(width, height), policy);
    // Used as a yes or no only: if the resize policy leaves the rectangle as it is, the label is
    // not scaled. The factors themselves come from the window and not from this rectangle.
    CPosition mapped = item->currentPosition;
    resizer.scaleRect(mapped);
    if (mapped == item->currentPosition)
    {
        resetItemScaling(item);
        return;
    }
    // The cast keeps the fraction: 1000 over 800 gives 1.25, where integers would give 1.
    const double xScale = static_cast<double>(width) / design.width;
    const double yScale = static_cast<double>(height) / design.height;
    const double left = item->currentPosition.left();
    const double top = item->currentPosition.top();
    // Factors within 0.01 of each other count as equal, and the x factor serves both directions:
    // 1.25 and 1.255 are drawn at 1.25. This needs no extra QML object.
    if (std::fabs(xScale - yScale) <= 0.01)
    {
        quick->setTransformOrigin(QQuickItem::TopLeft);
        // The origin is in the item's own coordinates, so minus left and top is the scene's
        // corner. The place is scaled along with the size: at factor 1.5 a label at 100 appears at
        // 150.
        quick->setTransformOriginPoint(QPointF(-left, -top));
        quick->setScale(xScale);
        return;
    }
    // An item's scale property is one factor for both directions, so unequal factors need a Scale
    // transform, made and attached by functions of the scene's QML. If the scene or the object is
    // not to be had, no transform is added.
    QQuickItem* scene = itemsHolderQuickItemOf(m_sceneControl);
    if (scene == nullptr)
        return;
    QVariant created;
    // The direct connection matters: the call has to finish here, since its return value is read
    // on the next step.
    if (!QMetaObject::invokeMethod(scene, "createScale", Qt::DirectConnection, Q_RETURN_ARG(QVariant, created)))
        return;
    auto* scale = created.value<QObject*>();
    if (scale == nullptr)
        return;
    scale->setProperty("xScale", xScale);
    scale->setProperty("yScale", yScale);
    // The same origin as in the uniform case: with factors 1.25 and 1.5 a label at 100, 40 appears
    // at 125, 60.
    scale->setProperty("origin", QVector3D(static_cast<float>(-left), static_cast<float>(-top), 0.0f));
    QMetaObject::invokeMethod(scene, "addItemTransform", Qt::DirectConnection,
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(quick)),
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(scale)));
}

void CSceneItemsHolder::resetItemScaling(IControl* item)
{
    QQuickItem* quick = itemsHolderQuickItemOf(item);
    if (quick == nullptr)
        return;
    // Undoes both kinds of scaling: first the item's own factor and origin, then the transform
    // attached through the scene. Harmless for a label that was never scaled, so fitItem calls it
    // without asking.
    quick->setScale(1.0);
    quick->setTransformOriginPoint(QPointF(0, 0));
    quick->setTransformOrigin(QQuickItem::Center);
    // The QML function is found by name at run time. If it is renamed in the scene, the compiler
    // does not notice and the call just fails, as its result is not looked at.
    if (QQuickItem* scene = itemsHolderQuickItemOf(m_sceneControl))
        QMetaObject::invokeMethod(scene, "resetItemScalingTransform", Qt::DirectConnection,
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(quick)));
}

}  // namespace Poker::gui
