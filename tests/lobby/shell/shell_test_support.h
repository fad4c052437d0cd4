/*
 * Gives the lobby shell tests a fixture that swaps process-wide state for known values and puts it
 * back afterwards. SetUp makes the one QApplication if needed, loads the skin and strings, builds
 * a fresh data model and registers it with the formatter and the shell services. Forms made
 * through the templates here take their skin from the fixture by raw pointer, so they must be gone
 * before it is. TearDown runs pending deletions first, then clears the global pointers, and only
 * then destroys the model.
 */
#pragma once

// The shell panels on the client test skin: the skin's loader and strings, a data model with a
// currency list and a logged-in player set by hand, the application services of a test, and a
// top-level host window on either back end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QQuickWindow>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "lobby/shell/shell_services.h"
#include "lobby/shell/user_info_panel.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_info.h"
#include "scl/image.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/formatter_model.h"

namespace shelltest
{

using zad::base::CStringUtf8;

// Copies by size rather than up to the first zero byte, so embedded zeros survive.
inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Checks the condition before the time limit, so it is tried at least once, and a condition that
// already holds returns true without running any events. False means the limit passed with the
// condition still unmet.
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

// Keeps events running for at least this long, for cases with no condition to wait on.
inline void spinFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Borrowed pointers into the fixture. The forms dereference them without a check, so both must be
// set.
struct SkinAccess
{
    Poker::gui::CResLoader* loader = nullptr;
    CStringBundleHolder* strings = nullptr;
};

// A form of the tests with the test skin's loader and strings.
template <typename Base>
class Skinned : public Base
{
public:
    // Base is constructed before m_skin is set, and virtual calls made in its constructor don't
    // reach the overrides below. The test skin is therefore available only once construction has
    // finished.
    template <typename... Args>
    explicit Skinned(SkinAccess skin, Args&&... args) : Base(std::forward<Args>(args)...), m_skin(skin)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }

private:
    SkinAccess m_skin;
};

// The top-level window the panels are placed in.
template <typename Base>
class HostDialog : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit HostDialog(SkinAccess skin) : Base(nullptr, nullptr, nullptr, false), m_skin(skin) {}
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    CStringUtf8 getSkinNodeName() const override { return "/user_info_host"; }
    CStringUtf8 getDialogId() const override { return "user info host"; }

    // What the host shows now, panels included.
    QImage grabbed()
    {
        // A Quick window has nothing to grab until it is exposed, so this waits up to the default
        // 3 seconds and then grabs whatever is there. A widget is grabbed directly. If the object
        // is neither, the result is a null image.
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
};

// The application as a test sets it.
class TestAppServices : public Poker::forms::IShellAppServices
{
public:
    bool playerDetailsSeen() const override { return detailsSeen; }
    bool displayFlagOnAvatar() const override { return flagOnAvatar; }
    std::shared_ptr<Poker::scl::CImage> countryFlag(const CStringUtf8& code) override
    {
        // Keeps the codes in the order they were asked, repeats included. The same flag is
        // returned for whatever code is asked, and it is null until a test sets one.
        askedCodes.push_back(str(code));
        return flag;
    }

    bool detailsSeen = true;
    bool flagOnAvatar = false;
    std::shared_ptr<Poker::scl::CImage> flag;
    std::vector<std::string> askedCodes;
};

constexpr std::uint32_t kPlayer = 1001;
// Joins the account that logIn fills to the country record that SetUp stores, so the player's
// country can be found by id.
constexpr std::uint32_t kCountry = 7;
// Pure blue (the colour word holds red in its low byte).
constexpr std::uint32_t kFlagColour = 0xFFFF0000;

// The active flag is added to whatever the caller passes, so callers give just the kind of money.
// The letter in mt is the key that logIn uses for the balances.
inline Poker::CCurrencyInfo currency(std::uint32_t id, int mt, std::uint32_t flags, const char* name, const char* iso)
{
    Poker::CCurrencyInfo info;
    info.setId(id);
    info.setMt(mt);
    info.setFlags(Poker::CCurrencyInfo::kActive | flags);
    info.setName(name);
    info.setIsoCode(iso);
    info.setPrec(2);
    info.setPrecShow(2);
    return info;
}

class ShellTest : public testing::Test
{
public:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and uses argv for its whole life, which spans
        // many tests, so these must be static rather than locals of one SetUp.
        static int argc = 1;
        static char name[] = "test_lobby_shell";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
        {
            // The main menu's banners are web views, which share the application's GL contexts:
            // set before the one application of the process is made, whichever test makes it.
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            // Made once and left alive for the rest of the process; later fixtures find it through
            // instance().
            new QApplication(argc, argv);
        }
        // Saved before it is overwritten, so TearDown can return the idiom the test began with.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        // A fixed size keeps layouts from depending on the machine's screen.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        const CStringUtf8 root((zad::test::testSkinContentPath() + "skins/client/base").c_str());
        m_provider.setRoot(root);
        m_loader.load(Poker::gui::joinPaths(root, "res.xml"));
        m_strings.bundle.load(Poker::gui::joinPaths(root, "strings.txt"));
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is a singleton shared by all tests in the process. Both switches are
        // remembered and turned off, so balances and real money show the same way whatever ran
        // earlier.
        m_preferredOnly = config->showBalanceInPreferredCurrency();
        m_checkBonus = config->checkBonusCodeToHideRealMoney();
        config->setShowBalanceInPreferredCurrency(false);
        config->setCheckBonusCodeToHideRealMoney(false);
        // A new model for each test: options, balances or currencies set in one can't reach the
        // next.
        m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        Poker::utils::setFormatterModel(m_model.get());
        Poker::forms::setShellAppServices(&app);
        using Poker::CCurrencyInfo;
        // Read during SetUp, so a test class that wants an empty currency cache must clear the
        // flag in its constructor or before calling this SetUp.
        if (fixtureCurrencies)
        {
            for (const Poker::CCurrencyInfo& c :
                 {currency(1, 'R', CCurrencyInfo::kRealMoney, "Euro", "EUR"),
                  currency(2, 'E', CCurrencyInfo::kRealMoney, "Dollar", "USD"),
                  currency(3, 'P', CCurrencyInfo::kPlayMoney, "Play", "PLY"),
                  currency(4, 'A', CCurrencyInfo::kCustomMoney, "Points", "PTS"),
                  currency(5, 'B', CCurrencyInfo::kCustomMoney, "Bonus", "BNS"),
                  // Letters no skin path may take.
                  currency(6, ']', CCurrencyInfo::kPlayMoney, "Odd", "ODD"),
                  currency(7, '/', CCurrencyInfo::kPlayMoney, "Slash", "SLH")})
                m_model->currencies().updateCurrency(c);
        }
        Poker::CCountryInfo country;
        country.m_id = kCountry;
        country.m_isoCode = "DE";
        country.m_name = "Germany";
        m_model->countries().setCountries({country});
    }
    void TearDown() override
    {
        // Removes factories a test may have installed; left in place, they could run in a later
        // test with captures that no longer exist.
        Poker::forms::setInfoPanelFactory(nullptr);
        Poker::forms::setCashierOpener(nullptr);
        Poker::forms::setAvatarManagerFactory(nullptr);
        // Deferred deletions can stay pending when events are pumped by hand, as the spin helpers
        // do, so they are forced here. Objects destroyed now can still reach the services and the
        // model.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setShellAppServices(nullptr);
        // The formatter holds a plain pointer to the model, so it is cleared before the reset
        // below.
        Poker::utils::setFormatterModel(nullptr);
        m_model.reset();
        auto* config = Poker::common::CPokerConfiguration::instance();
        config->setShowBalanceInPreferredCurrency(m_preferredOnly);
        config->setCheckBonusCodeToHideRealMoney(m_checkBonus);
        // The screen size goes back to 0 by 0, as SetUp saved no earlier value; the idiom and the
        // two switches return to what was saved.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    SkinAccess skin() { return SkinAccess{&m_loader, &m_strings}; }
    // Valid only between SetUp and TearDown, as the model doesn't exist outside them.
    Poker::cdm::CClientDataModel& model() { return *m_model; }

    // Logs alice in by hand: balances, account, rating.
    void logIn(std::int32_t avatar = 0, const char* bonusCode = "web", std::uint32_t preferredCurrency = 0)
    {
        Poker::cdm::CPlayerState& state = m_model->playerState();
        state.setPlayerId(kPlayer);
        Poker::cdm::CUserAccountInfo account;
        account.nickName = "alice";
        account.avatar = avatar;
        account.bonusCode = bonusCode;
        account.countryId = kCountry;
        account.preferedCurrencyId = preferredCurrency;
        state.setAccountInfo(account);
        state.setBalance('R', 12345);
        state.setBalance('E', 500);
        state.setBalance('P', 100000);
        state.setBalance('A', 6000);
        state.setBalance('B', 700);
        // Comes last, so whatever reacts to the login finds the account and balances already
        // filled in.
        m_model->loginState().setLoggedIn(true);
    }
    void logOut()
    {
        // The reverse of logIn: the flag drops first, then the player's data is cleared.
        m_model->loginState().setLoggedIn(false);
        m_model->playerState().resetOnLogout();
    }
    // The rate table: (status, threshold in whole units).
    void setRateTable(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items)
    {
        std::string text = "<mini-config><custom-options/><rate-table>";
        for (const auto& item : items)
            text += "<rate-item level=\"" + std::to_string(item.first) + "\" amount-from=\"" +
                    std::to_string(item.second) + "\" name=\"s\"/>";
        text += "</rate-table></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        m_model->miniConfig().load(document.root());
    }
    // The types and object ids posted since the last call.
    std::vector<std::pair<std::int32_t, std::uint32_t>> takePosted()
    {
        std::vector<std::pair<std::int32_t, std::uint32_t>> posted;
        // Takes until the queue returns null, so the queue is empty afterwards. A test can call
        // this once to discard the noise of its setup and again to see just what its action
        // posted.
        while (std::unique_ptr<Poker::cdm::CNotification> n = m_model->notifications().take())
            posted.emplace_back(n->type(), n->objectId());
        return posted;
    }

    template <typename Host, typename PanelBase>
    Poker::forms::IUserInfoPanel* makePanel(Host& host, const char* node, Poker::cc::INotificationFeed* pump = nullptr)
    {
        using Panel = Skinned<Poker::forms::CUserInfoPanelImpl<PanelBase>>;
        // The host calls the lambda to make the panel, so the captured references are needed only
        // during this call. The panel itself keeps pointers into the fixture's skin and model.
        Poker::gui::IPokerPanel* made = host.createPanel(
            &host, [&]() -> Poker::gui::IPokerPanel* { return new Panel(skin(), &model(), pump, true, CStringUtf8(node)); },
            false, false);
        if (made != nullptr)
            made->panelWindow()->showWindow(true);
        // A cast across to the interface; it gives null when the host made no panel.
        return dynamic_cast<Poker::forms::IUserInfoPanel*>(made);
    }

    TestAppServices app;
    // The currencies R, E, P, A, B and two with odd letters; off: the cache starts empty.
    bool fixtureCurrencies = true;
    // Declared before the loader, which is given its address: members are built in this order and
    // destroyed in reverse, so the provider outlives the loader.
    Poker::gui::CResFSDataProvider m_provider;
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
    CStringBundleHolder m_strings;

private:
    std::unique_ptr<Poker::cdm::CClientDataModel> m_model;
    int m_idiom = 0;
    bool m_preferredOnly = false;
    bool m_checkBonus = false;
};

// Crosses from the control's interface to its window interface. A null label, or one that is no
// window, gives null.
inline Poker::scl::IWindow* win(Poker::scl::IStatic* label)
{
    return dynamic_cast<Poker::scl::IWindow*>(label);
}

// The same for a control held by a unique_ptr, which keeps ownership; the result is valid only as
// long as the control.
template <typename T>
Poker::scl::IWindow* win(const std::unique_ptr<T>& control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control.get());
}

// The label's first cell, or a null picture.
inline QImage cellOf(const Poker::scl::IStatic& label)
{
    // An empty image grid has no cell (0, 0) to read.
    if (label.images().isEmpty())
        return QImage();
    return label.images().at(0, 0).pixmap().toImage();
}

// Writes a grab into $ZAD_PICTURES (a folder ending in "/") when it is set, for a look.
inline void keepPicture(const QImage& picture, const QString& name)
{
    // The parts are simply joined, which is why the folder must end in a slash: "out/" and
    // "play_now_confirm" give out/play_now_confirm.png. The result of save is ignored, so a folder
    // that can't be written doesn't fail the test.
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + name + ".png");
}

}  // namespace shelltest
