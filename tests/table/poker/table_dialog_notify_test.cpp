// The poker table window's notification chain on both back ends: the jackpot box for this table
// (the room's text shown as it stands), the layers' order for a table description change, the
// game-state codes of another subscriber and of another table, a reaction that closes or destroys the window, a
// notification after the window's object is gone, a modal jackpot box during which the window is
// deleted, and a message field of the wrong kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/value_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/message_box.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_notify_test
{

namespace
{

using Poker::cdm::CNotification;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 910;
constexpr std::uint32_t kOtherTable = 911;

// The poker window with what its layers reach written to a log that outlives it; `onMessage`
// stands in for the common logic's reaction to a server message.
template <typename Base>
class WatchedWindow : public Base
{
public:
    using Base::Base;
    void updateWaitListLabel() override
    {
        // With the table's name as the window knows it then.
        const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
        log->push_back(std::string("wait list ") + (helper != nullptr ? helper->tableInfo().m_name.c_str() : ""));
        Base::updateWaitListLabel();
    }
    void updateTableCaption() override
    {
        log->push_back("caption");
        Base::updateTableCaption();
    }
    void onGameStateRefresh() override
    {
        log->push_back("game state refresh");
        Base::onGameStateRefresh();
    }
    void onServerMessage(const CNotification& notification) override
    {
        log->push_back("server message");
        if (onMessage)
            onMessage();
        else
            Base::onServerMessage(notification);
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::function<void()> onMessage;

protected:
    void dispatchNotification(const CNotification& notification) override
    {
        log->push_back("framework " + std::to_string(notification.type()));
        Base::dispatchNotification(notification);
    }
};

std::unique_ptr<CNotification> note(std::int32_t type, std::uint32_t objectId, const void* requester = nullptr)
{
    auto n = std::make_unique<CNotification>(type);
    if (objectId != 0)
        n->setObjectId(objectId);
    n->setRequester(const_cast<void*>(requester));
    return n;
}

bool contains(const std::vector<std::string>& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// Watches for the Qt boxes a modal run shows: each one's title and text are kept, `whileShown`
// runs once for the first, and every box is answered.
class BoxWatcher
{
public:
    explicit BoxWatcher(std::function<void()> whileShown = {}) : m_whileShown(std::move(whileShown))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    std::vector<std::string> titles;
    std::vector<std::string> texts;
    std::vector<Qt::TextFormat> formats;

private:
    void poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible() || box->property("watched").toBool())
                continue;
            box->setProperty("watched", true);
            titles.push_back(box->windowTitle().toStdString());
            texts.push_back(box->text().toStdString());
            formats.push_back(box->textFormat());
            // The box as the player sees it, when the pictures are kept.
            if (const char* dir = std::getenv("ZAD_TEST_GRAB_DIR"))
                box->grab().save(QString::fromUtf8(dir) + QStringLiteral("/box-") + QString::number(titles.size()) +
                                 QStringLiteral(".png"));
            if (m_whileShown)
            {
                const std::function<void()> run = std::move(m_whileShown);
                m_whileShown = nullptr;
                QPointer<QMessageBox> still = box;
                run();
                // The run may have deleted windows: the list is read afresh next time.
                if (!still.isNull())
                    box->accept();
                return;
            }
            box->accept();
        }
    }
    QTimer m_timer;
    std::function<void()> m_whileShown;
};

template <typename End>
class PokerNotifyTest : public testing::Test
{
protected:
    using Window = WatchedWindow<typename End::Window>;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void TearDown() override { Poker::scl::setSkinnedMessageBoxes(false); }

    std::unique_ptr<Window> open(std::uint32_t tableId = kTable)
    {
        auto window = pokertabletest::openPokerWindow<Window>(model, holder, tablewindowtest::tableOf(tableId));
        window->log->clear();
        return window;
    }
    static const void* cursorOf(Window& window)
    {
        return &window.Poker::gui::ITableDialogBase::gameData()->stepCursor();
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};
using BothEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerNotifyTest, BothEnds, EndNames);

// Code 52 shows the jackpot box only for this table, with the room's text as it stands; the chain
// goes on to the lower layers after it.
TYPED_TEST(PokerNotifyTest, TheJackpotBoxShowsForThisTableOnly)
{
    auto window = this->open();
    struct Row
    {
        std::uint32_t objectId;
        const char* tag;
        bool shown;
    };
    const Row rows[] = {
        {kTable, "Bad beat jackpot: 1,200.00 to alice", true},
        {kTable, "<b>alice</b> wins <img src=\"x.png\"/> & more", true},
        {kOtherTable, "Not here", false},
        // No "objectId": read as 0, no table's.
        {0, "No table", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tag);
        window->log->clear();
        BoxWatcher boxes;
        auto n = note(52, row.objectId);
        n->setTag(row.tag);
        window->handleNotification(*n);
        if (row.shown)
        {
            ASSERT_EQ(boxes.titles.size(), 1u);
            EXPECT_EQ(boxes.titles.front(), "Jackpot awarded");
            EXPECT_EQ(boxes.texts.front(), row.tag);
            EXPECT_EQ(boxes.formats.front(), Qt::PlainText);
        }
        else
        {
            EXPECT_TRUE(boxes.titles.empty());
        }
        EXPECT_TRUE(contains(*window->log, "framework 52"));
    }
}

// A skinned box reads markup in any text that looks like it: a server text that does is handed
// over as markup that shows it literally; other texts, and every text for the Qt box, as they are.
TEST(PokerNotifyBoxText, TheRoomsTextIsShownAsItStands)
{
    struct Row
    {
        bool skinned;
        const char* text;
        bool converted;
    };
    const Row rows[] = {
        {true, "<b>alice</b> wins & more", true},
        {true, "a < b\nline two <br/>", true},
        {true, "1 < 2 plain", false},
        {true, "", false},
        {false, "<b>alice</b> wins", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        Poker::scl::setSkinnedMessageBoxes(row.skinned);
        const CStringUtf8 shown = Poker::forms::ITableDialog::plainBoxText(CStringUtf8(row.text));
        if (!row.converted)
        {
            EXPECT_EQ(std::string(shown.c_str()), row.text);
            continue;
        }
        EXPECT_TRUE(Qt::mightBeRichText(QString::fromUtf8(shown.c_str())));
        QTextDocument document;
        document.setHtml(QString::fromUtf8(shown.c_str()));
        EXPECT_EQ(document.toPlainText().replace(QChar::LineSeparator, '\n').replace(QChar(0x2029), '\n').toStdString(),
                  row.text);
    }
    Poker::scl::setSkinnedMessageBoxes(false);
}

// Code 17 for this table: the wait-list texts (common logic) first, then the table description
// read again (view base); another table's reaches neither.
TYPED_TEST(PokerNotifyTest, ATableDescriptionChangeUpdatesTheWaitListThenRereadsTheTable)
{
    auto window = this->open();
    Poker::CTableInfo renamed = tablewindowtest::tableOf(kTable);
    renamed.m_name = "Renamed";
    this->model.tables().setTablePermanent(kTable, renamed);

    const auto name = [&] { return std::string(window->Poker::gui::ITableDialogBase::gameData()->tableInfo().m_name.c_str()); };

    window->handleNotification(*note(17, kOtherTable));
    EXPECT_FALSE(contains(*window->log, "wait list Ten"));
    EXPECT_EQ(name(), "Ten");

    window->log->clear();
    window->handleNotification(*note(17, kTable));
    // The wait list saw the old description; the view base read the new one after it.
    EXPECT_TRUE(contains(*window->log, "wait list Ten"));
    EXPECT_FALSE(contains(*window->log, "wait list Renamed"));
    EXPECT_EQ(name(), "Renamed");
    EXPECT_TRUE(contains(*window->log, "framework 17"));
}

// Code 28 reaches the common logic and the view base only from the window's own game-state
// subscriber; another subscriber's, for this very table, reaches neither.
TYPED_TEST(PokerNotifyTest, GameStateCodesOfAnotherSubscriberAreIgnored)
{
    auto window = this->open();
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->tableId = kTable;
    state->tableState = 2;
    window->Poker::gui::ITableDialogBase::gameData()->setGameState(state);
    Poker::gui::CTableGraphicsDataBase* graphics = window->Poker::gui::ITableDialogBase::graphicsData();
    ASSERT_NE(graphics, nullptr);
    using Poker::gui::ESeatCodedText;
    int other = 0;
    struct Row
    {
        const void* requester;
        bool reached;
    };
    const Row rows[] = {{&other, false}, {nullptr, false}, {this->cursorOf(*window), true}};
    for (const Row& row : rows)
    {
        window->log->clear();
        graphics->setSeatTextAndValue(ESeatCodedText::ActionLabel, 2, 7, CStringUtf8("Raise"));
        window->handleNotification(*note(28, kTable, row.requester));
        EXPECT_EQ(contains(*window->log, "game state refresh"), row.reached);
        // The view base clears the seats' action labels.
        EXPECT_EQ(graphics->seatCodedText(ESeatCodedText::ActionLabel, 2).code == 0, row.reached);
        EXPECT_TRUE(contains(*window->log, "framework 28"));
    }
}

// Another table's game-state steps pass every layer without rebuilding the caption; this table's,
// other notifications and the window's own refreshes afterwards rebuild it.
TYPED_TEST(PokerNotifyTest, AnotherTablesStepsLeaveTheCaptionAlone)
{
    auto window = this->open();
    int other = 0;
    struct Row
    {
        std::int32_t type;
        std::uint32_t objectId;
        bool caption;
    };
    const Row rows[] = {{24, kOtherTable, false}, {26, kOtherTable, false}, {31, 0, false},
                        {26, kTable, true},       {17, kOtherTable, true},  {52, kOtherTable, true}};
    for (const Row& row : rows)
    {
        window->log->clear();
        window->handleNotification(*note(row.type, row.objectId, &other));
        EXPECT_TRUE(contains(*window->log, "framework " + std::to_string(row.type))) << row.type;
        EXPECT_EQ(contains(*window->log, "caption"), row.caption) << row.type << " " << row.objectId;
        window->log->clear();
        window->updateCaption();
        EXPECT_TRUE(contains(*window->log, "caption")) << row.type;
    }
}

// A reaction that destroys the window's object stops the lower layers; one that only schedules the
// close does not; a notification after the object is gone reaches no layer.
TYPED_TEST(PokerNotifyTest, AReactionThatDestroysTheWindowStopsTheLowerLayers)
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, 0);
    struct Row
    {
        const char* name;
        bool destroys;
    };
    for (const Row row : {Row{"postClose", false}, Row{"destroyWindow", true}})
    {
        SCOPED_TRACE(row.name);
        auto window = this->open();
        auto* raw = window.get();
        window->onMessage = [raw, &row]
        {
            if (row.destroys)
                raw->destroyWindow();
            else
                raw->postClose(-1);
        };
        auto n = note(9, 0);
        n->setMessage(Poker::CMessageFactory::instance().createMessage(nullptr, 0));
        window->handleNotification(*n);
        EXPECT_TRUE(contains(*window->log, "server message"));
        EXPECT_EQ(contains(*window->log, "framework 9"), !row.destroys);
        EXPECT_EQ(window->isValid(), !row.destroys);

        window->log->clear();
        window->onMessage = nullptr;
        window->destroyWindow();
        BoxWatcher boxes;
        auto jackpot = note(52, kTable);
        jackpot->setTag("Too late");
        window->handleNotification(*jackpot);
        window->handleNotification(*n);
        EXPECT_TRUE(boxes.titles.empty());
        EXPECT_TRUE(window->log->empty());
    }
}

// The window deleted while its modal jackpot box runs: the box goes, the chain stops there and
// nothing of the window is read again.
TYPED_TEST(PokerNotifyTest, AWindowDeletedDuringTheJackpotBoxEndsTheChain)
{
    auto window = this->open();
    const std::shared_ptr<std::vector<std::string>> log = window->log;
    auto* raw = window.get();
    BoxWatcher boxes([this, &window] { window.reset(); });
    auto n = note(52, kTable);
    n->setTag("Jackpot to bob");
    raw->handleNotification(*n);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(boxes.titles.size(), 1u);
    EXPECT_FALSE(contains(*log, "framework 52"));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// An offer message whose "offer" has another kind of field: the exception ends at the layer's
// guard, and neither the common logic nor the framework sees the notification.
TYPED_TEST(PokerNotifyTest, AnOfferFieldOfTheWrongKindEndsTheChain)
{
    auto window = this->open();
    // Kept for the process, as the protocol's own descriptors are.
    static Poker::CFieldDescriptor* fields[] = {new Poker::CValueFieldDescriptor<unsigned int>("tableId", "", 0u, 0),
                                                new Poker::CValueFieldDescriptor<int>("offer", "", 0, 0)};
    static const Poker::CMessageDescriptor kOdd(604, CStringUtf8("InsuranceOffer"), 2, fields);
    for (const std::uint32_t table : {kOtherTable, kTable})
    {
        window->log->clear();
        auto message = std::make_unique<Poker::CMessage>(&kOdd, nullptr);
        message->uintHolder("tableId").setValue(table);
        auto n = note(9, 0);
        n->setMessage(std::move(message));
        EXPECT_NO_THROW(window->handleNotification(*n));
        // Another table's offer is not read further and goes on down the chain.
        EXPECT_EQ(contains(*window->log, "server message"), table == kOtherTable) << table;
        EXPECT_EQ(contains(*window->log, "framework 9"), table == kOtherTable) << table;
        EXPECT_TRUE(window->isValid());
    }
}

}  // namespace

}  // namespace zad_table_dialog_notify_test
