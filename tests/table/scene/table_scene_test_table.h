#pragma once

// A ten-seat table scene for the seat and table drawing tests: the fixture layout with a data
// model (players, countries), seat templates whose state pictures differ in width, the texts the
// drawing asks for, and the scene's application services as plain fields; and a dump of an
// animation group's tree.

#include <map>
#include <memory>
#include <set>
#include <string>

#include <QColor>
#include <QEasingCurve>
#include <QMetaEnum>
#include <QMetaObject>
#include <QPixmap>
#include <QQmlListReference>
#include <QQuickItem>
#include <QVariant>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/country_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/image.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/scene/table_scene_services.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"

namespace scenetest
{

using Poker::scl::CImage;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

inline CImage solid(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

inline Poker::scl::CImageWithPoint placedPicture(const char* file, int x, int y)
{
    CImage image;
    image.load(CStringUtf8(zad::test::tableGraphicsPicturePath(file).c_str()));
    return Poker::scl::CImageWithPoint(Poker::scl::CPoint(x, y), image);
}

struct Services : Poker::gui::ITableSceneServices
{
    CStringUtf8 playerNote(std::uint32_t playerId, const CStringUtf8&) const override
    {
        const auto it = notes.find(playerId);
        return it == notes.end() ? CStringUtf8() : it->second;
    }
    bool stickerImage(std::uint32_t stickerId, CImage& out) const override
    {
        const auto it = stickers.find(stickerId);
        if (it == stickers.end())
            return false;
        out = it->second;
        return true;
    }
    bool isTableChatHidden() const override { return chatHidden; }
    bool isPlayerMuted(std::uint32_t playerId) const override { return muted.count(playerId) != 0; }
    bool tooltipsUseAlias() const override { return alias; }
    bool isRakeDisplayOff() const override { return rakeOff; }

    std::map<std::uint32_t, CStringUtf8> notes;
    std::map<std::uint32_t, CImage> stickers;
    bool chatHidden = false;
    std::set<std::uint32_t> muted;
    bool alias = false;
    bool rakeOff = false;
};

// Widths of the state pictures of the seat templates: the drawn background tells the state.
constexpr int kDisconnectedWidth = 81;
constexpr int kFoldedWidth = 82;
constexpr int kActiveHighlightedWidth = 83;
constexpr int kActiveWidth = 84;
constexpr int kEmptySeatWidth = 85;
constexpr int kEmptySeatAltWidth = 86;
const QColor kTurnMarkColour(0xff, 0x00, 0xff);

inline void addTexts()
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    for (const auto& [key, value] : std::map<const char*, const char*>{
             {"dlg.table.tablegraphics.nick-tooltip", "<b>%1</b>"},
             {"dlg.table.tablegraphics.stack-tooltip", "Stack: %1"},
             {"dlg.table.tablegraphics.points-tooltip", "Points: %1"},
             {"dlg.table.tablegraphics.empty-seat-text", "Sit here"},
             {"dlg.table.tablegraphics.empty-seat-info-text", "Free"},
             {"dlg.table.tablegraphics.action.draw-cards", "Draws %1"},
             {"dlg.table.tablegraphics.rake-info", "Rake: %1"},
             {"dlg.table.tablegraphics.player.congratulation", "Well done"},
             {"dlg.table.tablegraphics.player.win", "You win %1"}})
        holder.bundle.addEntry(CStringUtf8(key), CStringUtf8(value));
}

// The poker game data helper whose step states the test sets, as the walk of a game record
// would.
class StepHelper : public Poker::gui::CGameDataHelper
{
public:
    using CGameDataHelper::CGameDataHelper;
    void setStep(const Poker::CClientGameState& before, const Poker::CClientGameState& during,
                 const Poker::CClientGameState& after)
    {
        m_step.before = std::make_shared<Poker::CClientGameState>(before);
        m_step.during = std::make_shared<Poker::CClientGameState>(during);
        m_step.after = std::make_shared<Poker::CClientGameState>(after);
    }
};

struct SceneTable
{
    explicit SceneTable(bool quick = true, std::int32_t gameType = 'P', std::uint32_t tournament = 0,
                        std::uint32_t tableFlags = 0)
        : model(CStringUtf8(), CStringUtf8())
    {
        zad::test::ensureSceneApplication();
        addTexts();
        Poker::CTableInfoPermanent info;
        info.m_id = 116;
        info.m_gameType = gameType;
        info.m_seats = zad::test::kLayoutSeats;
        info.m_blinds = {5, 10};
        info.m_tour = tournament;
        info.m_flags = tableFlags;
        helper = std::make_unique<StepHelper>(info, 0, &model, false, false);
        state = std::make_shared<Poker::CClientGameState>(zad::test::kLayoutSeats);
        state->tableId = 1;
        state->gameType = gameType;
        state->tableState = 1;
        helper->setGameState(state);
        data = std::make_unique<Poker::gui::CTableGraphicsData>(helper.get(), false);
        zad::test::fillTenSeatLayout(*data);
        data->tableImages[0] = placedPicture("table_bg.png", 0, 0);
        data->tableImages[1] = placedPicture("felt.png", 100, 100);
        for (auto& [id, t] : data->seatTemplates)
        {
            (void)id;
            t.emptySeat = solid(kEmptySeatWidth, 60, Qt::darkGray);
            t.emptySeatAlt = solid(kEmptySeatAltWidth, 60, Qt::gray);
            t.emptySeatText = Poker::scl::CGraphicsText(CPosition(0, 0, 80, 20));
            t.emptySeatTextAlt = Poker::scl::CGraphicsText(CPosition(0, 0, 80, 20));
            for (Poker::gui::CSeatTemplateVariant* v : {&t.own, &t.others})
            {
                v->disconnectedImage = solid(kDisconnectedWidth, 60, Qt::darkRed);
                v->foldedImage = solid(kFoldedWidth, 60, Qt::darkBlue);
                v->activeHighlightedImage = solid(kActiveHighlightedWidth, 60, Qt::yellow);
                v->activeImage = solid(kActiveWidth, 60, Qt::darkGreen);
                v->turnMarkImage = solid(12, 12, kTurnMarkColour);
                v->disconnectedSeatText = Poker::scl::CGraphicsText(CStringUtf8("Disconnected"), CPosition(0, 40, 80, 16));
                v->absentSeatText = Poker::scl::CGraphicsText(CStringUtf8("Away"), CPosition(0, 40, 80, 16));
            }
        }
        for (std::int32_t p = 0; p < zad::test::kLayoutSeats; ++p)
        {
            Poker::gui::CSeatGraphicsData& seat = data->seats[static_cast<std::size_t>(p)];
            const QPoint centre = zad::test::seatCentre(p);
            // Upright hidden cards, as the skin's "down-card-angle" gives them.
            seat.downCardAngle = -90;
            for (Poker::gui::CSeatPlaceVariant* v : {&seat.own, &seat.others})
            {
                v->namedPlaces["nick"] = CPosition(centre.x() - 40, centre.y() - 28, 80, 16);
                v->namedPlaces["money"] = CPosition(centre.x() - 40, centre.y() + 12, 80, 16);
                // Below the seat's background, which stacks above the mark.
                v->turnMark = CPosition(centre.x() - 6, centre.y() + 32, 0, 0);
                v->avatar = CPosition(centre.x() - 15, centre.y() - 15, 30, 30);
            }
        }
        data->betChipsStyle.chipSet = &data->chipSet;
        data->anteChipsStyle.chipSet = &data->chipSet;
        data->setShowChipAmounts(false);
        data->tableTexts[2] = Poker::scl::CGraphicsText(CStringUtf8("Pot"), CPosition(370, 330, 60, 14));
        data->tableTexts[3] = Poker::scl::CGraphicsText(CStringUtf8("1,000"), CPosition(360, 344, 80, 14));
        data->tableTexts[4] = Poker::scl::CGraphicsText(CStringUtf8("Rake"), CPosition(340, 124, 40, 14));
        data->tableTexts[5] = Poker::scl::CGraphicsText(CStringUtf8("0"), CPosition(390, 124, 40, 14));
        host = std::make_unique<zad::test::CQuickSceneHost>(QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        if (!quick)
            host = std::make_unique<zad::test::CWidgetSceneHost>(QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        opened = zad::test::openHost(*form(), QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        scene = std::make_unique<Poker::gui::CTableQuickSceneBase>(dynamic_cast<Poker::gui::IPokerDialog*>(host.get()),
                                                                   data.get());
        scene->setServices(&services);
    }
    ~SceneTable()
    {
        scene.reset();
        if (Poker::scl::IWindow* window = form()->formWindow())
            window->destroyWindow();
    }
    Poker::scl::IForm* form() const { return dynamic_cast<Poker::scl::IForm*>(host.get()); }

    // A player in the hand at the seat.
    Poker::CClientSeat& sit(int seat, std::uint32_t id, const char* nick, std::int64_t cash = 1000)
    {
        Poker::CClientSeat& s = state->seats[static_cast<std::size_t>(seat)];
        s.id = id;
        s.nk = CStringUtf8(nick);
        s.cash = cash;
        s.flags = 0x2;
        data->setSeatText(Poker::gui::ESeatText::Nick, seat, s.nk);
        data->setSeatFrameColour(seat, 0);
        return s;
    }
    // The ten-seat show-down of the picture test: two boards differing in the river, a pot with
    // rake, bets and antes, the client at seat 0, a sitting-out seat 4, a disconnected seat 7,
    // the dealer at 3 and seat 5 on turn.
    void showdown()
    {
        const char* nicks[] = {"me", "ann", "bo", "cy", "di", "ed", "flo", "gus", "hal", "ivy"};
        for (int seat = 0; seat < zad::test::kLayoutSeats; ++seat)
        {
            Poker::CClientSeat& s = sit(seat, 100 + static_cast<std::uint32_t>(seat), nicks[seat], 2000 + 100 * seat);
            s.ante = 10;
            if (seat == 0)
                s.cards.assign({48, 49, 50, 51});
            else if (seat == 2 || seat == 6)
                s.cards.assign({4 * seat, 4 * seat + 1, 4 * seat + 2, 4 * seat + 3});
            else if (seat != 4)
                s.cards.assign({-1, -1, -1, -1});
        }
        state->seats[1].bet = 100;
        state->seats[2].bet = 250;
        state->seats[5].bet = 40;
        state->seats[4].flags = 0x1;
        state->seats[7].flags = 0x2 | 0x20000100;
        state->clientIdx = 0;
        state->dealerIdx = 3;
        state->activeIdx = 5;
        state->tableState = 2;
        state->flags |= Poker::CClientGameStateBase::kRunTwice;
        for (std::int32_t code : {0, 5, 10, 15, 20})
            state->addBoardCard(code);
        for (std::int32_t code : {0, 5, 10, 15, 24})
            state->addSecondBoardCard(code);
        state->desk.addFundsToPot(1000);
        state->desk.addRake(50);
        data->timeBarShown = true;
        apply();
        data->rebuildChipStacks(true);
    }

    // The state as changed goes to the helper again.
    void apply() { helper->setGameState(state); }
    // A step from `before` to `after` drawn at `during` (the drawn state), the chips rebuilt and
    // the scene redrawn, as the window begins a step.
    void beginStep(const Poker::CClientGameState& before, const Poker::CClientGameState& during,
                   const Poker::CClientGameState& after)
    {
        helper->setStep(before, during, after);
        *state = during;
        apply();
        data->rebuildChipStacks(true);
        scene->redrawAll();
    }

    Poker::gui::CSceneItemsHolder& seatHolder(int seat) { return *scene->seatItems(seat); }
    QQuickItem* quick(Poker::gui::CSceneItemsHolder& holder, const char* name, int index = -1)
    {
        Poker::scl::IStatic* item = index < 0 ? holder.item(CStringUtf8(name)) : holder.item(CStringUtf8(name), index);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(item);
        return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
    }
    QQuickItem* seatItem(int seat, const char* name, int index = -1) { return quick(seatHolder(seat), name, index); }
    QQuickItem* tableItem(const char* name, int index = -1) { return quick(*scene->tableItems(), name, index); }

    Services services;
    Poker::cdm::CClientDataModel model;
    std::unique_ptr<StepHelper> helper;
    std::shared_ptr<Poker::CClientGameState> state;
    std::unique_ptr<Poker::gui::CTableGraphicsData> data;
    std::unique_ptr<Poker::gui::ITableQuickSceneEvents> host;
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> scene;
    bool opened = false;
};

// Groups inside another are bare animation groups: their lists are read directly.
inline QObject* childAt(QObject* group, int i)
{
    QQmlListReference animations(group, "animations");
    return animations.isValid() && i >= 0 && i < animations.count() ? animations.at(i) : nullptr;
}

inline int childCount(QObject* group)
{
    QQmlListReference animations(group, "animations");
    return animations.isValid() ? animations.count() : 0;
}

// The key of the scene's item that `target` is, or that `target` transforms: "moving:name|index",
// "table:name|", "seat3:name|"; a transform adds its object name ("...|2 [rotation]").
inline std::string animationTargetKey(Poker::gui::CTableQuickSceneBase& scene, QObject* target)
{
    if (target == nullptr)
        return "none";
    auto find = [target](Poker::gui::CSceneItemsHolder* holder, const std::string& prefix) -> std::string {
        if (holder == nullptr)
            return std::string();
        for (const Poker::gui::CSceneItemEntry& entry : holder->entries())
        {
            auto* window = dynamic_cast<Poker::scl::IWindow*>(entry.item);
            QObject* object = window != nullptr ? window->object() : nullptr;
            if (object == nullptr)
                continue;
            const std::string key = prefix + ":" + entry.name.c_str() + "|" + entry.suffix.c_str();
            if (object == target)
                return key;
            QQmlListReference transforms(object, "transform");
            for (int i = 0; i < transforms.count(); ++i)
                if (transforms.at(i) == target)
                    return key + " [" + target->objectName().toStdString() + "]";
        }
        return std::string();
    };
    std::string key = find(scene.movingItems(), "moving");
    if (key.empty())
        key = find(scene.tableItems(), "table");
    for (int seat = 0; key.empty() && seat < zad::test::kLayoutSeats; ++seat)
        key = find(scene.seatItems(seat), "seat" + std::to_string(seat));
    return key.empty() ? "unknown" : key;
}

// A group's tree, one animation a line, indented two spaces a level: the type and object name
// of each, and of an animation its duration, and of a move or a turn its target's key, its
// from and to values and its easing:
//   QtTableSceneParallelAnimation parallelAnimation
//     ParallelAnimation parallelAnimation
//       XAnimator xAnimator moving:cardToPlayer_0|6 from 390 to 584 300ms OutSine
// (a top-level group is made from the scene's group file, a group inside it is the bare element)
inline std::string animationGroupDump(Poker::gui::CTableQuickSceneBase& scene, QObject* object, int depth = 0)
{
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    if (object == nullptr)
        return indent + "null\n";
    const QString name = object->objectName();
    // The class without Qt's prefix and the engine's numbering of types made from components.
    QString type = QString::fromLatin1(object->metaObject()->className());
    if (type.startsWith(QLatin1String("QQuick")))
        type.remove(0, 6);
    const int made = type.indexOf(QLatin1String("_QML"));
    if (made > 0)
        type.truncate(made);
    std::string line = indent + type.toStdString() + " " + name.toStdString();
    if (name == QLatin1String("parallelAnimation") || name == QLatin1String("sequentialAnimation"))
    {
        line += "\n";
        for (int i = 0; i < childCount(object); ++i)
            line += animationGroupDump(scene, childAt(object, i), depth + 1);
        return line;
    }
    const QVariant target = object->property("target");
    if (target.isValid())
    {
        auto number = [](const QVariant& v) { return QString::number(v.toDouble()).toStdString(); };
        line += " " + animationTargetKey(scene, target.value<QObject*>()) + " from " +
                number(object->property("from")) + " to " + number(object->property("to"));
    }
    line += " " + std::to_string(object->property("duration").toInt()) + "ms";
    const QVariant easing = object->property("easing");
    if (easing.isValid())
        line += std::string(" ") +
                QMetaEnum::fromType<QEasingCurve::Type>().valueToKey(easing.value<QEasingCurve>().type());
    return line + "\n";
}

}  // namespace scenetest
