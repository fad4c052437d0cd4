/*
 * Lets the stake tests run without a real table: a test fills a plain stake source field by field,
 * opens a small skinned form on either back end and builds its controls inside the form's setup.
 * The fixture makes the Qt application once per process, then a fresh data model and loaded skin
 * before each test. Opening the host leads to setupControls(), which calls the test's onSetup hook
 * once the form window and resource loader can be used. Controls go first at the end, then the
 * host, then the model.
 */
#pragma once

// What the stake controls' tests share: the offscreen application, a skinned form of the back end
// on the test table skin standing for the table window ("/stake_host"), and a stake source whose
// limits and presets a test sets field by field.

#include <QApplication>
#include <QImage>
#include <QQuickWindow>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/bet_presets.h"
#include "base/string_utf8.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "protocol/records/currency_info.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "table/panels/stake/stake_source.h"
#include "tests/support/test_skin.h"

namespace staketest
{

using zad::base::CStringUtf8;

inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Makes one QApplication per process and returns early if some application already exists. It is
// never deleted. The argument count and array are static because QApplication keeps references to
// them for its whole life.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_table_panels_stake";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr)
        return;
    // Qt reads these variables while the application starts, so they are set before the
    // constructor. The last argument 0 keeps a value from the caller's environment, which allows a
    // run on a real display. The scale and font settings below use 1 and always win, so pixel
    // positions do not depend on the machine.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    setenv("QT_SCALE_FACTOR", "1", 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    new QApplication(argc, argv);
}

// Tests the condition before the deadline, so a condition that already holds returns true at once.
// Between tries it runs pending events, since most conditions here change only through the event
// loop.
inline bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Runs events for the full time without a condition. It suits painting, which offers nothing to
// wait on.
inline void settle(int milliseconds = 60)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

inline void keepPicture(const QImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The limits a test sets; amounts print as plain integers with a "$".
class TestStakeSource : public Poker::forms::IStakeSource
{
public:
    Poker::forms::CStakeLimits stakeLimits() const override { return limits; }
    std::int64_t stakeBigBlind() const override { return bigBlind; }
    bool isPostFlop() const override { return postFlop; }
    bool isAnteGame() const override { return ante; }
    const Poker::gui::CBetPresets& betPresets() const override { return presets; }
    CStringUtf8 formatPresetAmount(std::int64_t amount) const override
    {
        return CStringUtf8(("$" + std::to_string(amount)).c_str());
    }

    Poker::forms::CSliderStepSource sliderStepSource() const override { return step; }
    bool amountsInBigBlinds() const override { return inBigBlinds; }
    bool isTournament() const override { return tournament; }
    // Display units are hundredths of the table money at cash tables.
    double displayToTableMoney(double value) const override { return tournament ? value : value * 100.0; }
    // In big blinds the text is cut to four characters: 250 at a blind of 100 prints as 2.500000
    // and becomes "2.50". At cash tables 1205 becomes "12.05", the extra zero padding cents below
    // ten. Amounts are expected to be zero or more.
    CStringUtf8 editAmountText(std::int64_t total) const override
    {
        if (inBigBlinds)
            return CStringUtf8(std::to_string(static_cast<double>(total) / bigBlind).substr(0, 4).c_str());
        if (tournament)
            return CStringUtf8(std::to_string(total).c_str());
        return CStringUtf8((std::to_string(total / 100) + "." + (total % 100 < 10 ? "0" : "") +
                            std::to_string(total % 100)).c_str());
    }
    CStringUtf8 captionAmountText(std::int64_t total) const override
    {
        return CStringUtf8(("$" + std::to_string(total)).c_str());
    }
    CStringUtf8 moneyFormat() const override { return format; }
    Poker::CCurrencyInfo tableCurrency() const override { return currency; }
    const Poker::cdm::CClientDataModel* dataModel() const override { return model; }
    std::uint32_t gameId() const override { return 7; }
    std::uint32_t roundNumber() const override { return 2; }

    Poker::forms::CStakeLimits limits;
    Poker::forms::CSliderStepSource step;
    bool inBigBlinds = false;
    bool tournament = false;
    CStringUtf8 format{"$%1"};
    std::int64_t bigBlind = 100;
    bool postFlop = false;
    bool ante = false;
    Poker::gui::CBetPresets presets;
    Poker::CCurrencyInfo currency = dollars();
    // Not owned. A test that sets it must keep the model alive while controls use this source.
    const Poker::cdm::CClientDataModel* model = nullptr;

    // Cents written "1,234.56".
    static Poker::CCurrencyInfo dollars()
    {
        Poker::CCurrencyInfo info;
        info.setId(1);
        info.setMt('R');
        info.setPrec(2);
        info.setPrecShow(2);
        info.setDecimalSep(".");
        info.setDigitGroupSep(",");
        info.setDigitGroupType('A');
        info.setFlags(Poker::CCurrencyInfo::kActive);
        return info;
    }
};

// A top-level skinned form on a node of the test table skin.
template <typename B>
class StakeHost : public B, public Poker::gui::CPokerDialogsHolder
{
public:
    // The skins manager is kept by reference and must outlive the host.
    StakeHost(Poker::cdm::CClientDataModel* model, Poker::gui::CTableSkinsManager& skins, const char* node)
        : B(model, nullptr, nullptr, false), m_skins(skins), m_node(node)
    {
        // Tests hold the host in a unique_ptr, so the form must not delete itself as well.
        B::setAutoDelete(false);
    }
    // Destroys the window while the base form still exists. The pointer is null when no window was
    // created.
    ~StakeHost() override
    {
        if (Poker::scl::IWindow* window = B::formWindow())
            window->destroyWindow();
    }

    Poker::gui::CResLoader& getResLoader() override { return m_skins.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_skins.getSkinStrings(); }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return "stake host"; }
    // The hook runs after the base setup, so it can hand the form window and loader to the
    // controls under test.
    void setupControls() override
    {
        B::setupControls();
        if (onSetup)
            onSetup();
    }

    // Returns true only once the window is really showing. A Quick window must be exposed before
    // it renders, so being visible is not enough there; a widget only has to be visible. A missing
    // or invalid window, or a timeout, gives false.
    bool open()
    {
        B::createTopLevel(nullptr);
        Poker::scl::IWindow* window = B::formWindow();
        if (window == nullptr || !window->isValid())
            return false;
        window->showWindow(true);
        if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
            return spinUntil([quick] { return quick->isExposed(); });
        auto* widget = qobject_cast<QWidget*>(window->object());
        return widget != nullptr && spinUntil([widget] { return widget->isVisible(); });
    }
    // Runs queued events first so that recent changes reach the picture. The result is a null
    // image when the form is neither a Quick window nor a widget.
    QImage grabbed()
    {
        QCoreApplication::processEvents();
        if (auto* window = qobject_cast<QQuickWindow*>(this->object()))
            return Poker::scl::grabQuickWindow(*window);
        if (auto* widget = qobject_cast<QWidget*>(this->object()))
            return widget->grab().toImage();
        return QImage();
    }

    // Set it before open(), or the form comes up without the controls.
    std::function<void()> onSetup;

private:
    Poker::gui::CTableSkinsManager& m_skins;
    CStringUtf8 m_node;
};

class StakeTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }
    void SetUp() override
    {
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        skins().loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
    }
    // Derived fixtures release their controls and host before calling this, because the host
    // refers to both the skins manager and the model.
    void TearDown() override
    {
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        model.reset();
    }
    static Poker::gui::CTableSkinsManager& skins()
    {
        return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr);
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model;
};

// Gives "#RRGGBB" in upper case, so expected colours must be written that way. A point off the
// image gives "outside", which equals no colour.
inline std::string colourAt(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return "outside";
    return QColor(image.pixel(x, y)).name().toUpper().toStdString();
}

}  // namespace staketest
