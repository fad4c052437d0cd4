#pragma once

// The filter forms on the client test skin: a per-test settings store, the built-in converters,
// fresh process-wide filter models, a data model whose queue the forms post to, the skin's
// strings, and a top-level host window that holds the panels.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/skins_manager.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/tournament_info.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "scl/screen_size.h"
#include "skingen/skin_image_manifest.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_instances.h"

namespace filterform
{

using zad::base::CStringUtf8;

inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Runs the event loop until `done` answers true or the time is up.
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
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A left click near the left edge of the control's widget, half-way down.
inline void clickControl(const Poker::scl::IWindow& control)
{
    auto* widget = qobject_cast<QWidget*>(control.object());
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
}

// The sample points of a picture of the test skin's manifest (its rows' colours, top first).
inline std::vector<Poker::skingen::SamplePoint> manifestSamples(const char* path)
{
    QFile file(QString::fromStdString(zad::test::testSkinManifestPath()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const Poker::skingen::ImageSpec& spec : Poker::skingen::parseManifest(file.readAll().toStdString()))
    {
        if (spec.path == path)
            return Poker::skingen::samplePoints(spec);
    }
    return {};
}

// What a form of a test reads from the fixture instead of the application's skins manager.
struct SkinAccess
{
    Poker::gui::CResLoader* loader = nullptr;
    CStringBundleHolder* strings = nullptr;
};

// A form of the filters with the test skin's loader and strings.
template <typename Base>
class Skinned : public Base
{
public:
    template <typename... Args>
    explicit Skinned(SkinAccess skin, Args&&... args) : Base(std::forward<Args>(args)...), m_skin(skin)
    {
    }
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }

private:
    SkinAccess m_skin;
};

// The top-level window the bars and pop-ups are placed in.
class HostDialog : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit HostDialog(SkinAccess skin) : CWidgetPokerDialog(nullptr, nullptr, nullptr, false), m_skin(skin) {}
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    CStringUtf8 getSkinNodeName() const override { return "/filter_host"; }
    CStringUtf8 getDialogId() const override { return "filter host"; }
    QWidget* widget() const { return qobject_cast<QWidget*>(object()); }

private:
    SkinAccess m_skin;
};

class FilterFormTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_filters";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        const CStringUtf8 root((zad::test::testSkinContentPath() + "skins/client/base").c_str());
        m_provider.setRoot(root);
        m_loader.load(Poker::gui::joinPaths(root, "res.xml"));
        m_strings.bundle.load(Poker::gui::joinPaths(root, "strings.txt"));
        initValueTextConverters();
        Poker::utils::resetFilterInstancesForTests();
        m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        m_host = std::make_unique<HostDialog>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        m_host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::utils::resetFilterInstancesForTests();
        m_model.reset();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        UserStoreTest::TearDown();
    }

    SkinAccess skin() { return SkinAccess{&m_loader, &m_strings}; }
    // The client skin of the application's skins manager, which forms read unless a test
    // wraps them: the bars make their pop-ups and currency panels themselves.
    void useClientSkin()
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    }
    // A currency of the room; inactive records leave the cache.
    void addCurrency(std::uint32_t id, char moneyType, const char* name, std::uint32_t flags)
    {
        Poker::CCurrencyInfo info;
        info.setId(id);
        info.setMt(moneyType);
        info.setName(name);
        info.setFlags(flags);
        m_model->currencies().updateCurrency(info);
    }
    void addCashTable(std::uint32_t id, std::int32_t moneyType)
    {
        Poker::cdm::CTablesCache& tables = m_model->tables();
        zad::base::CCriticalSectionLock lock(tables.lock());
        tables.findOrCreateTable(id).permanent.m_moneyType = moneyType;
    }
    void addTournament(std::uint32_t id, std::int32_t moneyType)
    {
        Poker::CTournamentInfo info;
        info.m_id = id;
        info.m_moneyType = moneyType;
        m_model->tournaments().applyTournamentInfo(info);
    }
    // The server's "TableAllowedSeats".
    void allowSeats(const std::vector<int>& seats)
    {
        std::string list = "<property-uint-list name=\"TableAllowedSeats\">";
        for (int seat : seats)
            list += "<item value=\"" + std::to_string(seat) + "\"/>";
        list += "</property-uint-list>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options/><rate-table/>" + list + "</mini-config>").c_str()));
        m_model->miniConfig().load(document.root());
    }
    Poker::cdm::CClientDataModel& model() { return *m_model; }
    HostDialog& host() { return *m_host; }

    // The types of the notifications posted since the last call.
    std::vector<std::int32_t> takePosted()
    {
        std::vector<std::int32_t> types;
        while (std::unique_ptr<Poker::cdm::CNotification> n = m_model->notifications().take())
            types.push_back(n->type());
        return types;
    }

    Poker::gui::CResFSDataProvider m_provider;
    Poker::gui::CResLoader m_loader{&m_provider, nullptr};
    CStringBundleHolder m_strings;

private:
    std::unique_ptr<Poker::cdm::CClientDataModel> m_model;
    std::unique_ptr<HostDialog> m_host;
    int m_idiom = 0;
};

}  // namespace filterform
