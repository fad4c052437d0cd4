/*
 * Puts a recorded poker hand on screen without a skin or a server. dressDrawingData fills the
 * layout, TestTableWindow hands it to the table base through the create overrides, and PlayedTable
 * opens that window over a client data model. A test feeds states from recordedHand through
 * receive, lets runToIdle walk them frame by frame, then reads seatTexts or holderDump. The scene,
 * the drawing data and the game data helper refer to one another, so the order in which they are
 * made and destroyed matters throughout.
 */
#pragma once

// A minimal table window on the table window base for the window tests: no skin, the ten-seat
// layout of the scene tests, drawing data and scene made as the window implementation makes
// them, the base's timers dispatched; a data model that records a hand's states as the game
// server sends them, and the walk of the record on the manual clock.

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "scl/timer.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/table_quick_scene.h"
#include "table/window/table_dialog_base.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/scene/table_scene_test_table.h"

namespace tablewindowtest
{

using Poker::CAnimationEvent;
using Poker::CClientGameState;
using Poker::CClientGameStateBase;
using Poker::gui::CGameDataHelperBase;
using Poker::gui::ESeatCodedText;
using Poker::gui::ESeatText;
using Poker::gui::ITableDialogBase;
using zad::base::CStringUtf8;

// PlayedTable files the table's permanent data in the model under this id whatever info it is
// given, so a caller passing its own info should keep m_id equal to it; otherwise window and model
// would name different tables.
constexpr std::uint32_t kTable = 116;

inline Poker::CTableInfo tableInfo(std::uint32_t seats = zad::test::kLayoutSeats)
{
    Poker::CTableInfo info;
    info.m_id = kTable;
    info.m_gameType = 'H';
    info.m_potType = 'L';
    info.m_seats = seats;
    info.m_blinds = {5, 10};
    info.m_moneyType = 'R';
    return info;
}

// The drawing data of the scene tests: the fixture layout with distinct seat state pictures,
// nick, money and avatar places, the table pictures and pot texts.
inline void dressDrawingData(Poker::gui::CTableGraphicsData& data)
{
    // Has to come first: the loops below dress the seat templates and seats that already exist and
    // add none, so on empty data they would do nothing.
    zad::test::fillTenSeatLayout(data);
    data.tableImages[0] = scenetest::placedPicture("table_bg.png", 0, 0);
    data.tableImages[1] = scenetest::placedPicture("felt.png", 100, 100);
    for (auto& [id, t] : data.seatTemplates)
    {
        (void)id;
        // The state pictures share a height of 60 and differ in width and colour, so a test can
        // tell a seat's state from the size of the picture alone.
        t.emptySeat = scenetest::solid(scenetest::kEmptySeatWidth, 60, Qt::darkGray);
        t.emptySeatAlt = scenetest::solid(scenetest::kEmptySeatAltWidth, 60, Qt::gray);
        t.emptySeatText = Poker::scl::CGraphicsText(Poker::scl::CPosition(0, 0, 80, 20));
        t.emptySeatTextAlt = Poker::scl::CGraphicsText(Poker::scl::CPosition(0, 0, 80, 20));
        // The client's own seat and the other seats get the same pictures, so a check by picture
        // does not depend on which seat is the client's.
        for (Poker::gui::CSeatTemplateVariant* v : {&t.own, &t.others})
        {
            v->foldedImage = scenetest::solid(scenetest::kFoldedWidth, 60, Qt::darkBlue);
            v->activeImage = scenetest::solid(scenetest::kActiveWidth, 60, Qt::darkGreen);
            v->activeHighlightedImage = scenetest::solid(scenetest::kActiveHighlightedWidth, 60, Qt::yellow);
            v->disconnectedImage = scenetest::solid(scenetest::kDisconnectedWidth, 60, Qt::darkRed);
            v->turnMarkImage = scenetest::solid(12, 12, scenetest::kTurnMarkColour);
        }
    }
    // Bounded on both sides: data.seats is indexed below its own count, and seatCentre is asked
    // for seats of the fixture layout alone.
    for (std::int32_t p = 0; p < data.seatCount() && p < zad::test::kLayoutSeats; ++p)
    {
        Poker::gui::CSeatGraphicsData& seat = data.seats[static_cast<std::size_t>(p)];
        const QPoint centre = zad::test::seatCentre(p);
        seat.downCardAngle = -90;
        for (Poker::gui::CSeatPlaceVariant* v : {&seat.own, &seat.others})
        {
            // Places are offsets from the seat's centre, each centred across it. With the centre
            // at (400, 300) the nick covers x 360 to 440 and y 272 to 288, and the money the same
            // width at y 312 to 328.
            v->namedPlaces["nick"] = Poker::scl::CPosition(centre.x() - 40, centre.y() - 28, 80, 16);
            v->namedPlaces["money"] = Poker::scl::CPosition(centre.x() - 40, centre.y() + 12, 80, 16);
            // Half of the 12-pixel turn mark made above, so the mark is centred under the seat;
            // the place itself carries no size.
            v->turnMark = Poker::scl::CPosition(centre.x() - 6, centre.y() + 32, 0, 0);
            v->avatar = Poker::scl::CPosition(centre.x() - 15, centre.y() - 15, 30, 30);
        }
    }
    // The styles point at the chip set inside this same object, so the data must stay at its
    // address once dressed. createGraphicsData allocates it on the heap first and afterwards moves
    // just the pointer.
    data.betChipsStyle.chipSet = &data.chipSet;
    data.anteChipsStyle.chipSet = &data.chipSet;
    data.potChipsStyle.chipSet = &data.chipSet;
    data.winChipsStyle.chipSet = &data.chipSet;
    data.setShowChipAmounts(false);
    // The table texts are all centred on x = 400: 370 + 60 / 2 here, 360 + 80 / 2 for the amount,
    // 340 + 120 / 2 for the congratulations. The amount starts at y 344, where this label ends
    // (330 + 14).
    data.tableTexts[2] = Poker::scl::CGraphicsText(CStringUtf8("Pot"), Poker::scl::CPosition(370, 330, 60, 14));
    data.tableTexts[3] = Poker::scl::CGraphicsText(CStringUtf8("0"), Poker::scl::CPosition(360, 344, 80, 14));
    data.congratulationText = Poker::scl::CGraphicsText(Poker::scl::CPosition(340, 372, 120, 17));
    data.congratulationPotText = Poker::scl::CGraphicsText(Poker::scl::CPosition(340, 390, 120, 17));
}

// The smallest window on the table base: no skin, the design size the table's, drawing data and
// scene made from the layout above, the base's timers dispatched, a skin reload rebuilding both.
template <typename B>
class TestTableWindow : public B, public ITableDialogBase
{
public:
    TestTableWindow(Poker::cdm::CClientDataModel* model, const Poker::CTableInfo& info)
        : B(model, nullptr, nullptr, false), ITableDialogBase(info)
    {
        // PlayedTable holds the window in a unique_ptr; a window that also deleted itself on
        // closing would be destroyed twice.
        B::setAutoDelete(false);
    }
    ~TestTableWindow() override
    {
        // The scene keeps the address of services, a member of this class, while m_scene belongs
        // to a base and would outlive it. Resetting it here destroys the scene while services, the
        // drawing data and the form window still exist.
        m_scene.reset();
        if (Poker::scl::IWindow* window = B::formWindow())
            window->destroyWindow();
    }
    CStringUtf8 getSkinNodeName() const override { return "/table_scene_host"; }
    CStringUtf8 getDialogId() const override { return "table_dialog_base_test"; }
    void initDialog() override
    {
        // The size PlayedTable also opens the host with, so the layout's coordinates and the
        // window's agree.
        B::setDesignSize(Poker::scl::CSize(zad::test::kTableWidth, zad::test::kTableHeight));
    }
    // No skin to lay out from.
    void relayoutWith(Poker::gui::CResLoader&, Poker::scl::IWindow*) override {}
    void updateScreenSizesWith(Poker::gui::CResLoader&, Poker::scl::IWindow*) override {}
    void reloadSkin(bool) override
    {
        // Lets a test count the reloads; the rebuild happens on every call, whatever the argument.
        ++reloads;
        build();
    }
    void onBeforeStep() override
    {
        // The hook is optional, and calling an empty std::function would throw.
        if (beforeStep)
            beforeStep();
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        // The table base gets the first look at a timer; an id it does not claim goes on to the
        // dialog base, so neither side's timers are lost.
        if (!onTableTimer(timer->id()))
            B::onTimer(timer);
    }

    std::unique_ptr<CGameDataHelperBase> createGameDataHelper(const Poker::CTableInfoPermanent& info,
                                                              std::uint32_t entry, bool isReplay) override
    {
        return std::make_unique<Poker::gui::CGameDataHelper>(info, entry, B::sink().dataModel(), isReplay, false);
    }
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override
    {
        // The helper is read here, so createGameData must have run before build(). The cast gives
        // null when there is no helper or it is of another type.
        auto data = std::make_unique<Poker::gui::CTableGraphicsData>(
            dynamic_cast<Poker::gui::CGameDataHelper*>(gameData()), false);
        dressDrawingData(*data);
        return data;
    }
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> createScene() override
    {
        auto* data = dynamic_cast<Poker::gui::CTableGraphicsData*>(graphicsData());
        auto scene = std::make_unique<Poker::gui::CTableQuickScene>(this, data);
        scene->setServices(&services);
        return scene;
    }
    // What the window implementation does at each layout.
    void build()
    {
        // createScene reads graphicsData(), so the new data must be in place before the scene is
        // made; in the other order the scene would be built over the previous data, or over none.
        setGraphicsData(createGraphicsData());
        setScene(createScene());
        scene()->initScene();
        scene()->setControlTimeout(60000);
    }
    // Valid once build() has set the drawing data; before that there is nothing to dereference.
    Poker::gui::CTableGraphicsData& data() { return *dynamic_cast<Poker::gui::CTableGraphicsData*>(graphicsData()); }

    using ITableDialogBase::setGraphicsData;
    scenetest::Services services;
    int reloads = 0;
    std::function<void()> beforeStep;
};

// The game states of a hand, in order, with their events.
struct RecordedState
{
    // Copies of a record share one state, so passing recorded vectors around does not duplicate
    // the game states.
    std::shared_ptr<CClientGameState> state;
    std::vector<CAnimationEvent> events;
};

inline std::vector<RecordedState> recordedHand(const std::string& fixture)
{
    const zad::test::Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/" + fixture);
    std::vector<RecordedState> out;
    for (const auto& message : hand.messages)
    {
        // A hand file holds other messages too; they are skipped and the rest keep their order. A
        // hand without any game state gives an empty vector.
        if (std::string(message->descriptor().name().c_str()) != "GameState")
            continue;
        RecordedState item;
        // State and events are copied out of the message, because the loaded hand is gone when
        // this function returns.
        item.state = std::make_shared<CClientGameState>(
            message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value());
        item.events = message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values();
        out.push_back(std::move(item));
    }
    return out;
}

inline void addTexts()
{
    // The bundle is global and every PlayedTable calls this. The function is inline, so the whole
    // program shares one flag and the texts are added once.
    static bool added = false;
    if (added)
        return;
    added = true;
    scenetest::addTexts();
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    // Held to the end of the function, so the four entries go in under one lock.
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.bundle.addEntry(CStringUtf8("dlg.table.tablegraphics.player.sitting-out-text"), CStringUtf8("Sitting out"));
    holder.bundle.addEntry(CStringUtf8("dlg.table.tablegraphics.player.disconnected-text"), CStringUtf8("Disconnected"));
    holder.bundle.addEntry(CStringUtf8("dlg.table.tablegraphics.player.allintext"), CStringUtf8("All-in"));
    holder.bundle.addEntry(CStringUtf8("dlg.table.tablegraphics.player.nocashtext"), CStringUtf8("No cash"));
}

inline void keepPicture(const QImage& image, const std::string& name)
{
    // Without the variable nothing is written. With it set to "out", the name
    // "table_window_skin_2" gives out/table_window_skin_2.png; the folder must exist, and a failed
    // save goes unnoticed.
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// A table window over a data model that records the hand's states as the room's game server
// sends them.
template <typename B>
struct PlayedTable
{
    // An external model stays the caller's and must outlive this object; without one, a model of
    // its own is made.
    explicit PlayedTable(bool animation, const Poker::CTableInfo& info = tableInfo(),
                         Poker::cdm::CClientDataModel* external = nullptr)
        : ownModel(external == nullptr ? std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8())
                                       : nullptr),
          model(external != nullptr ? *external : *ownModel)
    {
        // Qt needs its application object before the first widget or window is made.
        zad::test::ensureSceneApplication();
        addTexts();
        model.tables().setTablePermanent(kTable, info);
        window = std::make_unique<TestTableWindow<B>>(&model, info);
        window->setAnimation(animation);
        window->setSound(true);
        // Before build(), which passes the game data helper to the new drawing data.
        window->createGameData(info, 0, false);
        opened = zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        window->build();
        // Sounds play only in the active window.
        if (Poker::scl::IWindow* top = window->formWindow(); top != nullptr && top->isValid())
        {
            // The top object is a widget or a Qt Quick window depending on B, and each is
            // activated by a different call.
            if (auto* widget = qobject_cast<QWidget*>(top->object()))
                widget->activateWindow();
            else if (auto* quick = qobject_cast<QWindow*>(top->object()))
                quick->requestActivate();
        }
        // Activation arrives as an event from the window system. The wait is limited to 200 rounds
        // of at most 5 ms, about a second; after that the test goes on with an inactive window.
        for (int i = 0; i < 200 && !window->isActiveForm(false); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The window works on the model, so it goes first.
    ~PlayedTable() { window.reset(); }

    // The server's states from..to (exclusive) arrive; the window is told and steps.
    void receive(const std::vector<RecordedState>& states, std::size_t from, std::size_t to)
    {
        // A range past the end is cut: from 0 to 100 over 12 states delivers 12.
        for (std::size_t i = from; i < to && i < states.size(); ++i)
            model.processGameState(*states[i].state, states[i].events);
        // The first batch places the cursor at the recorded game, after the model has received its
        // states; later batches continue from where the cursor stands. states must not be empty
        // here.
        if (from == 0)
            window->gameData()->resetCursorToGame(states[0].state->gameId);
        window->moveToNextStep(true);
    }
    // Frames of 16 ms until the scene is idle and the record walked.
    int runToIdle(zad::test::ManualClock* clock, int ms = 60000)
    {
        int t = 0;
        // Returns the time in whole frames: a scene idle after three frames gives 48. If it is
        // still busy after the frame at ms, the result is -1.
        for (; t <= ms; t += 16)
        {
            // Pending events run before the idle check, so a step already queued can start instead
            // of the scene being taken for idle.
            QCoreApplication::processEvents();
            if (!window->scene()->animationRunning() && window->scene()->currentGroup() == nullptr)
                return t;
            (void)zad::test::grabScene(*window->scene());
            // Advanced after the frame is drawn, so the first picture shows time zero. Without a
            // clock, t still counts frames but no time is moved.
            if (clock != nullptr)
                clock->advance(16);
        }
        return -1;
    }
    std::vector<std::string> seatTexts()
    {
        std::vector<std::string> out;
        Poker::gui::CTableGraphicsData& d = window->data();
        // Every seat gives a line, so the index in the result is the seat; one with no texts reads
        // "4 nick= money= action= status=".
        for (int seat = 0; seat < d.seatCount(); ++seat)
            out.push_back(std::to_string(seat) + " nick=" + d.seatText(ESeatText::Nick, seat).c_str() +
                          " money=" + d.seatColouredText(Poker::gui::ESeatColouredText::Money, seat).text.c_str() +
                          " action=" + d.seatCodedText(ESeatCodedText::Action, seat).text.c_str() +
                          " status=" + d.seatText(ESeatText::Status, seat).c_str());
        return out;
    }
    std::vector<std::string> holderDump()
    {
        // Pixmap cache keys differ from one window to the next: left out.
        const QRegularExpression key(QStringLiteral(" key \\d+"));
        auto strip = [&key](const std::string& line) {
            return QString::fromStdString(line).remove(key).toStdString();
        };
        std::vector<std::string> out;
        for (const std::string& line : zad::test::dumpHolder(*window->scene()->tableItems()))
            out.push_back(strip(line));
        // The table's items come first without a prefix, then each seat's with its number, so a
        // difference between two dumps shows where it lies.
        for (int seat = 0; seat < zad::test::kLayoutSeats; ++seat)
            for (const std::string& line : zad::test::dumpHolder(*window->scene()->seatItems(seat)))
                out.push_back(std::to_string(seat) + ": " + strip(line));
        return out;
    }

    // Declared before model, which is bound to it in the constructor: members are initialised in
    // the order of declaration.
    std::unique_ptr<Poker::cdm::CClientDataModel> ownModel;
    Poker::cdm::CClientDataModel& model;
    std::unique_ptr<TestTableWindow<B>> window;
    // The result of opening the host, kept for the test to check, since the constructor goes on
    // either way.
    bool opened = false;
};

}  // namespace tablewindowtest
