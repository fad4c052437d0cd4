/*
 * Reads the time bar elements of one player template from the skin and spreads them over the seats
 * that use it. CBarPaths decides whether an element comes from the template's own node or its
 * parent's; CBarReader loads it into the record and copies the result, with its place, into the
 * bars of the matching seats. The order of calls at the end matters: makeTimeBars runs first
 * because the later steps only write to bars a seat already has, and the disconnected pictures
 * must be in the record before the bar step hands them out.
 */
#include "table/graphics/table_graphics_load_bars.h"

#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/position.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_reader.h"
#include "table/graphics/time_bar.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

namespace
{

std::int32_t loadBarsGameTypeOf(const CTableGraphicsDataBase& data)
{
    // Without a helper the bars are read for game type 0.
    return data.helper() != nullptr ? data.helper()->tableInfo().m_gameType : 0;
}

// Resolves the elements of one template: its own element first, else its parent's.
class CBarPaths
{
public:
    CBarPaths(const CTableGraphicsReader& reader, const CStringUtf8& playersPath, std::int32_t id,
              std::int32_t parentId)
        : m_reader(reader)
    {
        // An id of 0 selects the bare players path. With path P and id 7 the own base becomes
        // P[id=7].
        m_own = id != 0 ? playersPath + "[id=" + CStringUtf8::fromInt32(id) + "]" : playersPath;
        if (parentId != 0)
            m_parent = playersPath + "[id=" + CStringUtf8::fromInt32(parentId) + "]";
    }

    // The constructor leaves the parent path empty for parent id 0, so an empty string means that
    // there is nothing to fall back to.
    bool hasParent() const { return !m_parent.empty(); }
    const CStringUtf8& own() const { return m_own; }

    CStringUtf8 resolve(const CStringUtf8& name) const
    {
        const CStringUtf8 candidate = m_own + "/" + m_reader.gameElementName(m_own, name);
        // The parent's path is returned without checking that the element exists there, so a
        // caller with an optional element still has to ask hasNode. The variant name is looked up
        // anew, as it depends on the base.
        if (hasParent() && !m_reader.hasNode(candidate))
            return m_parent + "/" + m_reader.gameElementName(m_parent, name);
        return candidate;
    }

    // The base path under which the element stands (own, else the parent's when the own
    // element has none).
    CStringUtf8 baseOf(const CStringUtf8& name) const
    {
        // Keep this test in step with resolve, so that both methods settle on the same template
        // for an element.
        if (hasParent() && !m_reader.hasNode(m_own + "/" + m_reader.gameElementName(m_own, name)))
            return m_parent;
        return m_own;
    }

private:
    const CTableGraphicsReader& m_reader;
    CStringUtf8 m_own;
    CStringUtf8 m_parent;
};

// The position is taken by value, so one loaded position serves each seat in turn: (10, 5) on an
// anchor at (100, 200) gives (110, 205), and the next seat starts from (10, 5) again.
scl::CPosition movedBy(scl::CPosition position, const scl::CPosition& anchor)
{
    position.x += anchor.x;
    position.y += anchor.y;
    return position;
}

// Both bars of the seat view, when it has them.
template <typename F>
void forEachBar(CSeatPlaceVariant& view, F&& apply)
{
    if (view.timeBar)
        apply(*view.timeBar);
    if (view.disconnectedTimeBar)
        apply(*view.disconnectedTimeBar);
}

// Keeps references to the reader, the data and the paths, so all three must outlive it.
class CBarReader
{
public:
    CBarReader(const CTableGraphicsReader& reader, CTableGraphicsDataBase& data, const CBarPaths& paths,
               std::int32_t id)
        : m_reader(reader), m_loader(reader.loader()), m_data(data), m_paths(paths), m_id(id)
    {
    }

    // Matches seats by template id. When no seat uses the template, the callback is not run and
    // only the record is filled.
    template <typename F>
    void forSeats(bool own, F&& apply) const
    {
        for (CSeatGraphicsData& seat : m_data.seats)
        {
            if (seat.templateId == m_id)
                apply(own ? seat.own : seat.others);
        }
    }

    // "loadbar_bg": the background picture and its place.
    void background(const char* name, CSeatTemplateVariant& view, bool own) const
    {
        const CStringUtf8 path = m_paths.resolve(name);
        m_loader.findNode(path);
        // The picture stays in the record even if no position can be loaded; the seats' bars are
        // then left alone.
        m_loader.loadImage(path, view.timeBarBackgroundImage);
        scl::CPosition position;
        if (!m_loader.loadPosition(path, position))
            return;
        forSeats(own, [&](CSeatPlaceVariant& seat) {
            forEachBar(seat, [&](CTimeBar& bar) {
                bar.backgroundPosition = movedBy(position, seat.infoImage);
                bar.background = view.timeBarBackgroundImage;
            });
        });
    }

    // "loadbar_disconnected": the element is the picture itself.
    void disconnected(const char* name, CSeatTemplateVariant& view, TimeBarType type) const
    {
        // The strip is addressed by base path and element name separately, which is why baseOf is
        // used here instead of resolve.
        const CStringUtf8 base = m_paths.baseOf(name);
        m_reader.loadImageStrip(type, view.disconnectedTimeBarImages, base, m_reader.gameElementName(base, name));
    }

    // "loadbar": the bar pictures and the place of both bars.
    void bar(const char* name, CSeatTemplateVariant& view, TimeBarType type, bool own) const
    {
        const CStringUtf8 path = m_paths.resolve(name);
        m_loader.findNode(path);
        m_reader.loadImageStrip(type, view.timeBarImages, path, "img");
        scl::CPosition position;
        if (!m_loader.loadPosition(path, position))
            return;
        forSeats(own, [&](CSeatPlaceVariant& seat) {
            const scl::CPosition moved = movedBy(position, seat.infoImage);
            if (seat.timeBar)
            {
                seat.timeBar->barPosition = moved;
                seat.timeBar->barImages = view.timeBarImages;
            }
            if (seat.disconnectedTimeBar)
            {
                seat.disconnectedTimeBar->barPosition = moved;
                // These pictures come from the record, so disconnected() has to run before bar()
                // for the same view; otherwise the seats would get whatever the record held
                // before.
                seat.disconnectedTimeBar->barImages = view.disconnectedTimeBarImages;
            }
        });
    }

    // "loadbar_time": the time text, shown only with a place and a font.
    void time(const char* name, CSeatTemplateVariant& view, bool own) const
    {
        const CStringUtf8 path = m_paths.resolve(name);
        m_loader.findNode(path);
        scl::CPosition position;
        if (!m_loader.loadPosition(path, position))
            return;
        // Place and font are both checked before a bar is changed, so an incomplete element does
        // not switch showText on.
        if (!m_loader.loadFont(path, view.timeTextFont))
            return;
        forSeats(own, [&](CSeatPlaceVariant& seat) {
            forEachBar(seat, [&](CTimeBar& bar) {
                bar.showText = true;
                bar.textPosition = movedBy(position, seat.infoImage);
                bar.font = view.timeTextFont;
            });
        });
    }

    // "loadbar_time_bg": optional background of the time text.
    void timeBackground(const char* name, CSeatTemplateVariant& view, bool own) const
    {
        const CStringUtf8 path = m_paths.resolve(name);
        // Absence is an accepted case here: the record's picture and the bars then keep their
        // current state.
        if (!m_reader.hasNode(path))
            return;
        m_loader.loadImage(path, view.timeTextBackgroundImage);
        scl::CPosition position;
        if (!m_loader.loadPosition(path, position))
            return;
        forSeats(own, [&](CSeatPlaceVariant& seat) {
            forEachBar(seat, [&](CTimeBar& bar) {
                bar.textBackgroundPosition = movedBy(position, seat.infoImage);
                bar.textBackground = view.timeTextBackgroundImage;
            });
        });
    }

private:
    const CTableGraphicsReader& m_reader;
    CResLoader& m_loader;
    CTableGraphicsDataBase& m_data;
    const CBarPaths& m_paths;
    std::int32_t m_id;
};

}  // namespace

void loadTableGraphicsLoadBars(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                               const CStringUtf8& playersPath, std::int32_t parentTemplateId,
                               CSeatTemplateGraphicsData& record)
{
    const CTableGraphicsReader reader(tableSkins, loadBarsGameTypeOf(data));
    const CBarPaths paths(reader, playersPath, record.id, parentTemplateId);
    const CBarReader bars(reader, data, paths, record.id);

    const CStringUtf8 props = paths.resolve("loadbar-props");
    // The same type goes to makeTimeBars and to the picture strips, so the bars and their pictures
    // are made for one shape.
    const TimeBarType type = reader.readTimeBarType(props, record.others);
    reader.makeTimeBars(data, record.id, props, type, false);

    CStringUtf8 ownProps = paths.resolve("own-loadbar-props");
    // For template 7 with parent 2 the search runs through own-loadbar-props in 7, then in 2, and
    // finally the loadbar-props already resolved for the other players.
    if (!reader.hasNode(ownProps))
        ownProps = props;
    const TimeBarType ownType = reader.readTimeBarType(ownProps, record.own);
    reader.makeTimeBars(data, record.id, ownProps, ownType, true);

    bars.background("loadbar_bg", record.others, false);
    bars.disconnected("loadbar_disconnected", record.others, type);
    bars.bar("loadbar", record.others, type, false);
    bars.background("own_loadbar_bg", record.own, true);
    // The own disconnected bar falls back to the parent's element like every other element.
    bars.disconnected("own_loadbar_disconnected", record.own, ownType);
    bars.bar("own_loadbar", record.own, ownType, true);
    bars.time("loadbar_time", record.others, false);
    bars.time("own_loadbar_time", record.own, true);
    bars.timeBackground("loadbar_time_bg", record.others, false);
    bars.timeBackground("own_loadbar_time_bg", record.own, true);
}

}  // namespace Poker::gui
