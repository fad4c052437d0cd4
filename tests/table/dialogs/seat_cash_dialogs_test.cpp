// The seat return-cash and buy-in dialogs on the client test skin, driven directly as a table
// window would: the amounts and states they show, the accept checks, the settings section, the
// timers on a manual clock and the pictures at the skin's positions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QWidget>
#include <QtTest/QTest>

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
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "scl/widget_track_bar.h"
#include "table/dialogs/seat_return_cash_dialog.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/test_skin.h"

namespace
{

using Poker::forms::CSeatReturnCashDialog;
using zad::base::CStringUtf8;

constexpr std::uint32_t kOwnId = 4242;
constexpr std::uint32_t kTable = 31;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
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

template <typename T>
int liveForms()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)) != nullptr ? 1 : 0;
    return count;
}

QMessageBox* shownMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

std::string colorAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).name(QColor::HexRgb).toUpper().toStdString();
}

// What the money edit shows: its text, or while it has the focus its placeholder.
std::string shownAmount(Poker::scl::CWidgetEdit* edit)
{
    const CStringUtf8 text = edit->text();
    return str(text.empty() ? edit->placeholderText() : text);
}

void saveIfAsked(const QImage& image, const char* name)
{
    if (const char* folder = std::getenv("ZAD_DIALOG_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/" + name);
}

// Stands for the table window as the dialogs' holder: it hears each close with its result.
class RecordingHolder : public Poker::gui::CPokerDialogsHolder
{
public:
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result) override
    {
        results.push_back(result);
        if (auto* returnCash = dynamic_cast<CSeatReturnCashDialog*>(dialog))
            amounts.push_back(returnCash->amount());
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }
    std::vector<std::int32_t> results;
    std::vector<std::int64_t> amounts;
};

class SeatCashDialogsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_table_dialogs";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        initValueTextConverters();
        model->playerState().setPlayerId(kOwnId);
        addCurrency(1, 'R', 2);
        addCurrency(2, 'C', 0);
        setTable('R', 'H', 'U', 50, 100, 2000, 10000);
    }
    void TearDown() override
    {
        if (QMessageBox* box = shownMessageBox())
            box->close();
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (dynamic_cast<CSeatReturnCashDialog*>(Poker::scl::IWindow::fromObject(widget)) != nullptr)
                widget->close();
        }
        spinUntil([] { return liveForms<CSeatReturnCashDialog>() == 0; }, 500);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    void addCurrency(std::uint32_t id, int moneyType, std::int32_t precision)
    {
        Poker::CCurrencyInfo currency;
        currency.setId(id);
        currency.setMt(moneyType);
        currency.setName(moneyType == 'R' ? "Euro" : "Chip");
        currency.setPrec(precision);
        currency.setPrecShow(precision);
        currency.setFlags(Poker::CCurrencyInfo::kActive);
        model->currencies().updateCurrency(currency);
    }

    void setTable(int moneyType, int gameType, int potType, std::int64_t smallBlind, std::int64_t bigBlind,
                  std::int64_t min, std::int64_t max)
    {
        Poker::CTableInfoPermanent table;
        table.m_name = "Riverside";
        table.m_moneyType = moneyType;
        table.m_gameType = gameType;
        table.m_potType = potType;
        table.m_blinds = {smallBlind, bigBlind};
        model->tables().setTablePermanent(kTable, table);
        model->tables().setBuyInRange(kTable, min, max);
    }

    void seatOwnCash(std::int64_t cash)
    {
        Poker::CTablePlayerInfo row;
        row.m_playerId = kOwnId;
        row.m_cash = cash;
        row.m_entryCnt = 1;
        model->tables().setSeatedPlayers(kTable, {row});
    }

    CSeatReturnCashDialog* openReturnCash()
    {
        auto* dialog = new CSeatReturnCashDialog(model.get(), nullptr, &holder, kTable);
        dialog->createDialog(nullptr);
        if (!dialog->isValid())
            return nullptr;
        dialog->setWindowModality(false, false);
        dialog->showWindow(true);
        QCoreApplication::processEvents();
        return dialog;
    }

    static void typeAmount(Poker::scl::CWidgetEdit* edit, const char* text)
    {
        auto* line = qobject_cast<QLineEdit*>(edit->object());
        ASSERT_NE(line, nullptr);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
    RecordingHolder holder;

private:
    int m_idiom = 0;
};

// ---- The return-cash dialog ----

TEST_F(SeatCashDialogsTest, ReturnCashOffersTheMoneyAboveTheTableMinimum)
{
    seatOwnCash(5000);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->availableAmount(), 3000);
    EXPECT_TRUE(dialog->hasFormatter());
    EXPECT_FALSE(dialog->notEnoughMoneyLabel()->isVisible());
    EXPECT_TRUE(dialog->commentLabel()->isVisible());
    EXPECT_TRUE(dialog->moneyEdit()->isVisible());
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    EXPECT_EQ(dialog->slider()->maximum(), 3000);
    EXPECT_EQ(dialog->slider()->value(), 3000);
    EXPECT_NE(str(dialog->balanceValueLabel()->text()).find("30"), std::string::npos);

    // Slider positions: down to hundreds, 50 to 0 unless it is the maximum.
    auto* slider = qobject_cast<QSlider*>(dialog->slider()->object());
    ASSERT_NE(slider, nullptr);
    dialog->onValueChanged(dialog->slider(), 1250);
    EXPECT_EQ(shownAmount(dialog->moneyEdit()), "12");
    dialog->onValueChanged(dialog->slider(), 50);
    EXPECT_EQ(shownAmount(dialog->moneyEdit()), "0");
    dialog->onValueChanged(dialog->slider(), 3000);
    EXPECT_EQ(shownAmount(dialog->moneyEdit()), "30");

    QImage picture = widgetOf(dialog)->grab().toImage();
    saveIfAsked(picture, "seat_return_cash.png");
    EXPECT_EQ(picture.size(), QSize(360, 230));
    EXPECT_EQ(colorAt(picture, 355, 225), "#E8E8F4");

    typeAmount(dialog->moneyEdit(), "25");
    dialog->okButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatReturnCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{1});
    EXPECT_EQ(holder.amounts, std::vector<std::int64_t>{2500});
}

TEST_F(SeatCashDialogsTest, ReturnCashAtTheTableMinimumOffersNothing)
{
    seatOwnCash(2000);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->availableAmount(), 0);
    EXPECT_TRUE(dialog->notEnoughMoneyLabel()->isVisible());
    EXPECT_EQ(str(dialog->notEnoughMoneyLabel()->text()), "You have nothing above the table minimum.");
    EXPECT_FALSE(dialog->commentLabel()->isVisible());
    EXPECT_FALSE(dialog->moneyEdit()->isVisible());
    EXPECT_FALSE(dialog->moneyEdit()->isEnabled());
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    saveIfAsked(widgetOf(dialog)->grab().toImage(), "seat_return_cash_nothing.png");
}

TEST_F(SeatCashDialogsTest, ReturnCashAcceptsAtMostTheAvailableAmount)
{
    seatOwnCash(5000);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    typeAmount(dialog->moneyEdit(), "30.01");
    dialog->okButton()->click();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (box = shownMessageBox()) != nullptr; }));
    EXPECT_NE(box->text().toStdString().find("You may take from"), std::string::npos);
    EXPECT_EQ(box->windowTitle().toStdString(), "Error");
    box->close();
    EXPECT_EQ(liveForms<CSeatReturnCashDialog>(), 1) << "a unit too much keeps the dialog open";
    EXPECT_TRUE(holder.results.empty());

    typeAmount(dialog->moneyEdit(), "0");
    dialog->okButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatReturnCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{1});
    EXPECT_EQ(holder.amounts, std::vector<std::int64_t>{0});
}

TEST_F(SeatCashDialogsTest, ReturnCashInACurrencyWithoutDecimalsTakesIntegers)
{
    setTable('C', 'H', 'U', 5, 10, 200, 1000);
    seatOwnCash(950);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->hasFormatter());
    EXPECT_EQ(dialog->tableCurrency().prec(), 0);
    EXPECT_EQ(shownAmount(dialog->moneyEdit()), "750");
    auto* line = qobject_cast<QLineEdit*>(dialog->moneyEdit()->object());
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->validator(), nullptr);
    QString text = "12.5";
    int position = 0;
    EXPECT_NE(line->validator()->validate(text, position), QValidator::Acceptable);
    dialog->cancelButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatReturnCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{0});
}

TEST_F(SeatCashDialogsTest, ReturnCashOnAChineseTableShowsPoints)
{
    setTable('R', 'N', 'U', 10, 20, 2000, 10000);
    seatOwnCash(3000);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(str(dialog->blindsLabel()->text()), "200/none");
}

}  // namespace
