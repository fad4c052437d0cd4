/*
 * Puts a single lobby tab into a real window and lets a test send it notifications and take
 * pictures of it. A test calls hostTab with a back end and a factory; that drops the former tab,
 * opens a host window of the chosen kind, and has the host create and show the panel. The host
 * answers the panel's requests for skin resources with the loader and strings of the fixture. The
 * host therefore has to go before the fixture's base is torn down, and the panel before its host.
 */
#pragma once

// The tournament lobby's status, prizes, levels and satellites tabs on the client test skin, held
// by a host window of either back end. The skins manager holds the same skin, so that the
// information panels the tabs host find their nodes.
#include <memory>
#include <string>
#include <type_traits>

#include <QElapsedTimer>
#include <QQuickWindow>

#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "scl/quick_window.h"
#include "tests/tournaments/lobby/panel_fixture.h"

namespace tabtest
{

using lobbytest::kTournament;
using lobbytest::QuickBackEnd;
using lobbytest::SkinAccess;
using lobbytest::str;
using lobbytest::WidgetsBackEnd;
using zad::base::CStringUtf8;

// A dialog of either back end that is also the holder its panel is created with. It keeps the
// pointers in SkinAccess without owning them and dereferences them unchecked, so both must be set
// and must outlive the host.
template <typename Base>
class TabsHost : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit TabsHost(SkinAccess skin) : Base(nullptr, nullptr, nullptr, false), m_skin(skin) {}
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    CStringUtf8 getSkinNodeName() const override { return "/tournament_tabs_host"; }
    CStringUtf8 getDialogId() const override { return "tabs host"; }

    // Gives a null image when the window object is of neither kind or does not exist.
    QImage grabbed()
    {
        if (auto* window = qobject_cast<QQuickWindow*>(this->object()))
        {
            // A Quick window draws only once it is exposed, so events are run until then, for at
            // most five seconds. After that the grab is tried anyway.
            QElapsedTimer timer;
            timer.start();
            while (!window->isExposed() && timer.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return Poker::scl::grabQuickWindow(*window);
        }
        if (auto* widget = qobject_cast<QWidget*>(this->object()))
            return widget->grab().toImage();
        return QImage();
    }

private:
    SkinAccess m_skin;
};

// Writes a grab into $ZAD_PICTURES (a folder ending in "/") when it is set, for a look.
inline void keepPicture(const QImage& picture, const QString& name)
{
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + name + ".png");
}

class TabFixture : public lobbytest::PlayersPanelFixture
{
public:
    void SetUp() override
    {
        lobbytest::PlayersPanelFixture::SetUp();
        // Fills the shared skins manager, which is separate from m_loader and m_strings, the pair
        // the host itself answers with.
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        // The information texts of time-limited tournaments, which the skin leaves to its users.
        auto& bundle = Poker::gui::CClientSkinsManager::instance().getSkinStrings().bundle;
        bundle.addEntry("dlg.tournament-lobby.lbl-equal-prizes-distribution-info",
                        "Prizes are shared equally");
        bundle.addEntry("dlg.tournament-lobby.lbl-stack-based-prizes-distribution-info",
                        "Prizes follow the stacks");
    }
    void TearDown() override
    {
        // Comes first because the host still points to members of the base fixture.
        dropTab();
        lobbytest::PlayersPanelFixture::TearDown();
    }

    // May be called with no tab or twice in a row. The panel is destroyed through the host that
    // created it, while that host still exists.
    void dropTab()
    {
        if (m_tab != nullptr)
        {
            if (m_widgetTabs)
                m_widgetTabs->destroyPanel(m_tab);
            else if (m_quickTabs)
                m_quickTabs->destroyPanel(m_tab);
        }
        m_tab = nullptr;
        m_widgetTabs.reset();
        m_quickTabs.reset();
        // Objects released with deleteLater would otherwise stay alive into the next tab or test,
        // as processEvents alone does not deliver these events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The tab `make` builds, placed in a new host of the back end.
    template <typename BackEnd, typename Make>
    Poker::gui::IPokerPanel* hostTab(Make make)
    {
        // Keeps at most one host alive, which grabbed() and dropTab() rely on when they pick one.
        // A panel returned earlier is invalid from here on.
        dropTab();
        const SkinAccess skin{&m_loader, &m_strings};
        if constexpr (std::is_same_v<BackEnd, WidgetsBackEnd>)
        {
            m_widgetTabs = std::make_unique<TabsHost<Poker::gui::CWidgetPokerDialog>>(skin);
            m_widgetTabs->createTopLevel(nullptr);
            m_widgetTabs->showWindow(true);
            m_tab = m_widgetTabs->createPanel(m_widgetTabs.get(), make, false, true);
        }
        else
        {
            m_quickTabs = std::make_unique<TabsHost<Poker::gui::CQuickPokerDialog>>(skin);
            m_quickTabs->createTopLevel(nullptr);
            m_quickTabs->showWindow(true);
            m_tab = m_quickTabs->createPanel(m_quickTabs.get(), make, false, true);
        }
        // The panel may be null, and null is then returned, so callers check the result before
        // using it.
        if (m_tab != nullptr)
            m_tab->panelWindow()->showWindow(true);
        return m_tab;
    }
    QImage grabbed()
    {
        return m_widgetTabs ? m_widgetTabs->grabbed() : m_quickTabs ? m_quickTabs->grabbed() : QImage();
    }
    // Hands the notification straight to the panel's dialog, so its effects can be checked right
    // after the call. Without a tab it does nothing.
    void notifyTab(std::int32_t type, std::uint32_t objectId)
    {
        Poker::cdm::CNotification notification(type, objectId);
        if (m_tab != nullptr)
            m_tab->panelDialog()->handleNotification(notification);
    }

    // Not owned here: the host destroys it, in dropTab().
    Poker::gui::IPokerPanel* m_tab = nullptr;
    std::unique_ptr<TabsHost<Poker::gui::CWidgetPokerDialog>> m_widgetTabs;
    std::unique_ptr<TabsHost<Poker::gui::CQuickPokerDialog>> m_quickTabs;
};

}  // namespace tabtest
