#pragma once

// The insurance panel tests' fixture: the table test skin loaded into a loader of its own, a
// host form of either back end to place panels in, a table whose latest game state the data
// model holds, and a card matrix whose cells are told apart by colour.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQuickWindow>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "table/gamedata/game_data_helper.h"
#include "tests/support/test_skin.h"

namespace insurancetest
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 77;
constexpr std::int32_t kCell = 10;

inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

inline bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline void spinFor(int milliseconds)
{
    spinUntil([] { return false; }, milliseconds);
}

inline void keepPicture(const QImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The colour of a card cell: every rank and suit its own, the back (column 13) magenta.
inline QColor cellColour(std::int32_t column, std::int32_t row)
{
    if (column == 13)
        return QColor(255, 0, 255);
    return QColor(20 + column * 15, 30 + row * 50, 200 - column * 5);
}

inline QColor cardColour(std::int32_t code)
{
    if (code < 0 || code >= 52)
        return cellColour(13, 0);
    return cellColour(code / 4, code % 4);
}

// 14 columns (ranks, then the back) by 4 rows (suits) of solid cells.
inline Poker::scl::CImageList cardMatrix()
{
    QPixmap pixmap(14 * kCell, 4 * kCell);
    QPainter painter(&pixmap);
    for (std::int32_t row = 0; row < 4; ++row)
        for (std::int32_t column = 0; column < 14; ++column)
            painter.fillRect(column * kCell, row * kCell, kCell, kCell, cellColour(column, row));
    painter.end();
    Poker::scl::CImage image;
    image.setPixmap(pixmap);
    Poker::scl::CImageList list;
    list.load(image, 14, 4);
    return list;
}

struct SkinAccess
{
    Poker::gui::CResLoader* loader = nullptr;
    CStringBundleHolder* strings = nullptr;
};

// The top-level form the panels are placed in, on the table skin.
template <typename Base>
class HostDialog : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit HostDialog(SkinAccess skin) : Base(nullptr, nullptr, nullptr, false), m_skin(skin) {}
    // The panels placed here go with the host, as the table window destroys its own: a panel left
    // behind and its control keep each other.
    ~HostDialog() override
    {
        for (Poker::gui::IPokerPanel*& panel : m_placed)
            this->destroyPanel(panel);
    }
    // A panel placed in this host (null is ignored), destroyed with it unless it went before.
    Poker::gui::IPokerPanel* keepPanel(Poker::gui::IPokerPanel* panel)
    {
        if (panel != nullptr)
            m_placed.push_back(panel);
        return panel;
    }
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    CStringUtf8 getSkinNodeName() const override { return "/insurance_host"; }
    CStringUtf8 getDialogId() const override { return "insurance host"; }

    QImage grabbed()
    {
        if (auto* window = qobject_cast<QQuickWindow*>(this->object()))
        {
            spinUntil([window] { return window->isExposed(); });
            return Poker::scl::grabQuickWindow(*window);
        }
        if (auto* widget = qobject_cast<QWidget*>(this->object()))
            return widget->grab().toImage();
        return QImage();
    }

private:
    SkinAccess m_skin;
    std::vector<Poker::gui::IPokerPanel*> m_placed;
};

class InsuranceFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_table_panels_insurance";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        qputenv("QT_QUICK_BACKEND", "software");
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        initValueTextConverters();
        const CStringUtf8 root((zad::test::testSkinContentPath() + "skins/table/base").c_str());
        m_provider.setRoot(root);
        m_loader.load(Poker::gui::joinPaths(root, "res.xml"));
        m_strings.bundle.load(Poker::gui::joinPaths(root, "strings.txt"));
        // The client skin's texts are the global ones the table skin falls back to (durations).
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.clear();
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base/strings.txt").c_str()));
        }
        m_model = createModel();
        m_model->tables().setTablePermanent(kTable, tableInfo());
        m_helper = std::make_unique<Poker::gui::CGameDataHelper>(tableInfo(), 0, m_model.get(), false, false);
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_helper.reset();
        m_model.reset();
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.clear();
        }
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    virtual std::unique_ptr<Poker::cdm::CClientDataModel> createModel()
    {
        return std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    }

    static Poker::CTableInfo tableInfo()
    {
        Poker::CTableInfo info;
        info.m_id = kTable;
        info.m_gameType = 'H';
        info.m_potType = 'L';
        info.m_seats = 6;
        info.m_blinds = {5, 10};
        info.m_moneyType = 'R';
        return info;
    }

    // The table's latest game state as the server sends it.
    void receive(const Poker::CClientGameState& state)
    {
        m_model->processGameState(state, {});
        m_helper->resetCursorToGame(state.gameId);
        m_helper->setGameState(std::make_shared<Poker::CClientGameState>(state));
    }

    SkinAccess skin() { return SkinAccess{&m_loader, &m_strings}; }

    Poker::gui::CResFSDataProvider m_provider;
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
    CStringBundleHolder m_strings;
    std::unique_ptr<Poker::cdm::CClientDataModel> m_model;
    std::unique_ptr<Poker::gui::CGameDataHelper> m_helper;
    std::int32_t m_idiom = 0;
};

// A six-seat hold'em state of the table in an insurance pause: seat 1 and seat 4 all in.
inline Poker::CClientGameState pausedState(const std::vector<std::int32_t>& board, std::uint32_t clientIdx = 1)
{
    Poker::CClientGameState state(6);
    state.tableId = kTable;
    state.gameId = 9001;
    state.tableState = 1;
    state.gameType = 'H';
    state.potType = 'L';
    state.clientIdx = clientIdx;
    state.tablePauseType = 'I';
    for (std::int32_t code : board) state.addBoardCard(code);
    state.seats[1].id = 501;
    state.seats[1].nk = "alice";
    state.seats[1].cards = Poker::CCardsSet({48, 49});
    state.seats[1].hcnu = "Pair of aces";
    state.seats[1].flags |= 0x2;
    state.seats[4].id = 502;
    state.seats[4].nk = "bob";
    state.seats[4].cards = Poker::CCardsSet({20, 21});
    state.seats[4].hcnu = "Pair of sevens";
    state.seats[4].flags |= 0x2;
    return state;
}

}  // namespace insurancetest
