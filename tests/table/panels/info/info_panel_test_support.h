/*
 * Sets up what an information panel needs to run in a test: an application manager with its own
 * data model, a table skin, and an owner object for the panel to question. SetUp builds these in
 * order of dependence, and TearDown releases them before the base fixture's own clean-up. A test
 * then calls useTable, which puts one table both in the model's cache and in the helper the owner
 * hands out. The texts and the small configuration can be changed in between. Everything is tied
 * together by the table number, which also serves as the key of the table's skin manager.
 */
#pragma once

// The information panels' fixture: the application manager over a data model of its own, the
// table test skin as the skin of the table, a host form of either back end, and the table window's
// part played by a test owner.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/manager/app_manager.h"
#include "base/xml/xml_document.h"
#include "datamodel/client_data_model.h"
#include "gui/skins_manager.h"
#include "table/gamedata/game_data_helper.h"
#include "table/panels/info/info_panel_owner.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/table/panels/insurance/insurance_test_support.h"

namespace infotest
{

using insurancetest::HostDialog;
using insurancetest::keepPicture;
using insurancetest::spinFor;
using insurancetest::spinUntil;
using insurancetest::str;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = insurancetest::kTable;
constexpr std::uint32_t kTournament = 4242;

// The table window as the panels see it.
class TestOwner : public Poker::forms::IInfoPanelOwner
{
public:
    std::int32_t infoWindowKind() const override { return kind; }
    Poker::cdm::CClientDataModel* infoDataModel() override { return model; }
    Poker::cc::INotificationFeed* infoNotificationFeed() override { return feed; }
    Poker::gui::CPokerDialogsHolder* infoDialogsHolder() override { return holder; }
    Poker::gui::CGameDataHelperBase* gameDataHelper() override { return helper; }
    std::int32_t tableLayoutOrientation() const override { return orientation; }

    // Plain fields that a test sets before it opens a panel. The pointers own nothing, so whatever
    // they point at has to outlive the panel's use of them.
    std::int32_t kind = 0;
    Poker::cdm::CClientDataModel* model = nullptr;
    Poker::cc::INotificationFeed* feed = nullptr;
    Poker::gui::CPokerDialogsHolder* holder = nullptr;
    Poker::gui::CGameDataHelperBase* helper = nullptr;
    std::int32_t orientation = 0;
};

// The user-interface layer: the tournament lobby it opens is the test's stand-in.
class LobbyHelper : public zad::test::IdleAppManagerHelper
{
public:
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*,
                                                  Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t tournamentId, std::uint32_t,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        // Only the tournament number is kept; the other arguments are ignored. The caller gets
        // whatever window the test has put in lobby, or null if it has set none.
        lobbiesOpened.push_back(tournamentId);
        return lobby;
    }
    std::vector<std::uint32_t> lobbiesOpened;
    Poker::gui::IPokerDialog* lobby = nullptr;
};

class InfoFixture : public insurancetest::InsuranceFixture
{
public:
    void SetUp() override
    {
        InsuranceFixture::SetUp();
        // A failed ASSERT here ends SetUp and GoogleTest skips the test body, but TearDown still
        // runs. The resets there accept null pointers, so they cope with a half-built fixture.
        ASSERT_TRUE(m_dir.isValid());
        // Both formats are redirected before the manager is created, because setPath has no effect
        // on QSettings objects that already exist. The user's own settings stay out of the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        app = std::make_unique<Poker::cc::CAppManager>(
            &appHelper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()),
            m_dir.path() + "/run");
        app->initDataModel(false);
        ASSERT_NE(app->dataModel(), nullptr);
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(tableKey()).loadSkin(skinRoot());
        owner.model = app->dataModel();
    }
    void TearDown() override
    {
        // Destroys objects that were released with deleteLater while the model, the skins and the
        // manager still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The helper was built with a pointer to the model, so it has to go before the manager
        // that holds the model.
        m_tableHelper.reset();
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        app.reset();
        InsuranceFixture::TearDown();
    }

    static const void* tableKey()
    {
        // The table number turned into a pointer value. It is only a key for finding the skin
        // manager and must not be dereferenced.
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kTable));
    }
    static CStringUtf8 skinRoot()
    {
        return CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str());
    }
    Poker::cdm::CClientDataModel& model() { return *app->dataModel(); }

    // The table's texts without the keys given (the table skin's file read again).
    void dropTexts(const std::set<std::string>& keys)
    {
        QFile file(QString::fromStdString(zad::test::testSkinContentPath() + "skins/table/base/strings.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<CStringUtf8> lines;
        for (const QByteArray& line : file.readAll().split('\n'))
        {
            const std::string text = line.toStdString();
            const std::size_t mark = text.find(":=");
            // The key is the whole text before the first ":=". With keys {"title"}, the line
            // "title:=Info" has its mark at 5 and is dropped, while "title2:=Info" stays. Lines
            // without a mark are kept as they are.
            if (mark != std::string::npos && keys.count(text.substr(0, mark)) != 0)
                continue;
            lines.emplace_back(text.c_str());
        }
        CStringBundleHolder& strings =
            Poker::gui::CClientTableSkinsManager::instance().getOrCreate(tableKey()).getSkinStrings();
        // The holder's own lock is held while its texts are parsed again.
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.parse(lines);
    }

    void loadMiniConfig(const std::string& body)
    {
        zad::base::xml::CXmlDocument document;
        // The caller passes only the child elements; the root is added here. An empty body gives
        // an empty root element.
        document.parse(CStringUtf8(("<mini-config>" + body + "</mini-config>").c_str()));
        model().miniConfig().load(document.root());
    }

    // The table as the window's game data holds it, and in the tables cache.
    Poker::gui::CGameDataHelper& useTable(const Poker::CTableInfo& table)
    {
        model().tables().setTablePermanent(table.m_id, table);
        // A second call destroys the helper returned by the first, so references from an earlier
        // call must not be used after it.
        m_tableHelper = std::make_unique<Poker::gui::CGameDataHelper>(table, 0, &model(), false, false);
        owner.helper = m_tableHelper.get();
        return *m_tableHelper;
    }

    // Members are destroyed in reverse order, so the folder and appHelper, whose address the
    // manager receives, outlive the manager.
    QTemporaryDir m_dir;
    LobbyHelper appHelper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<Poker::gui::CGameDataHelper> m_tableHelper;
    TestOwner owner;
};

template <typename Panel>
std::vector<std::string> keysOf(const Panel& panel)
{
    // The order of the rows is kept, so an index into this list is also a row number in the panel.
    std::vector<std::string> keys;
    for (const CStringUtf8& key : panel.rowKeys()) keys.push_back(str(key));
    return keys;
}

inline std::string itemText(Poker::scl::CTouchedListViewCellData& data, const char* name)
{
    Poker::scl::CTouchedListViewCellItem* item = data.item(CStringUtf8(name));
    // The marker separates an item the cell lacks from one whose text is empty.
    return item != nullptr ? str(item->text) : "<none>";
}

}  // namespace infotest
