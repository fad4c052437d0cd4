/*
 * Puts one lobby information panel at a time into a real top-level window of the widget or the
 * Quick back end, and lets a test feed the data model and read back what the panel shows. make()
 * builds the host and then the panel, and the reading helpers go through the m_panel pointer it
 * leaves behind. The data helpers write into the model inherited from the players fixture, and
 * notify() hands the panel's dialog a notification directly. notify() and period() dereference
 * m_panel, so they need a successful make() first. Teardown drops the panel and its host before
 * the base fixture releases the model.
 */
#pragma once

// The tournament lobby's information panels on the client test skin, hosted by a window of either
// back end: the panel's statics read as texts, the tournament, its level record, tables and
// players put into the data model, the mini-config's values loaded.
#include "tournaments/lobby/tournament_lobby_entries_info_panel.h"
#include "tournaments/lobby/tournament_lobby_level_info_panel.h"
#include "tournaments/lobby/tournament_lobby_prize_pool_info_panel.h"
#include "tournaments/lobby/tournament_lobby_stacks_info_panel.h"
#include "tournaments/lobby/tournament_lobby_structure_info_panel.h"

#include <QElapsedTimer>
#include <QQuickWindow>

#include "base/critical_section.h"
#include "base/xml/xml_document.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "scl/quick_window.h"
#include "tests/tournaments/lobby/panel_fixture.h"
#include "utils/skinned/text_formatter.h"

namespace infotest
{

using lobbytest::kSelf;
using lobbytest::kTournament;
using lobbytest::QuickBackEnd;
using lobbytest::SkinAccess;
using lobbytest::Skinned;
using lobbytest::str;
using lobbytest::WidgetsBackEnd;
using Poker::CTournamentInfoEx;
using Poker::forms::ITournamentLobbyInfoPanelBase;
using zad::base::CStringUtf8;

// A dialog that is also a holder of panels, so make() can pass the host to its own createPanel().
// Base chooses the back end, and loader and strings come from the fixture through m_skin instead
// of the application.
template <typename Base>
class InfoHost : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    explicit InfoHost(SkinAccess skin) : Base(nullptr, nullptr, nullptr, false), m_skin(skin) {}
    Poker::gui::CResLoader& getResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skin.strings; }
    CStringUtf8 getSkinNodeName() const override { return "/tournament_info_panels_host"; }
    CStringUtf8 getDialogId() const override { return "info panels host"; }

    // What the host shows now, panels included.
    QImage grabbed()
    {
        if (auto* window = qobject_cast<QQuickWindow*>(this->object()))
        {
            // A Quick window becomes exposed asynchronously, so events are pumped until it is. The
            // wait ends after 5000 ms, and the grab is then attempted anyway, so a platform that
            // does not expose windows delays a test but cannot hang it here.
            QElapsedTimer timer;
            timer.start();
            while (!window->isExposed() && timer.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return Poker::scl::grabQuickWindow(*window);
        }
        // The widget branch needs no wait, because QWidget::grab() renders the widget on demand.
        if (auto* widget = qobject_cast<QWidget*>(this->object()))
            return widget->grab().toImage();
        // An object of neither kind gives a null image, the same answer the fixture's grabbed()
        // gives when there is no host.
        return QImage();
    }

private:
    SkinAccess m_skin;
};

// Writes a grab into $ZAD_PICTURES (a folder ending in "/") when it is set, for a look.
inline void keepPicture(const QImage& picture, const QString& name)
{
    // An unset variable and an empty one both read as empty and write nothing. Folder and name are
    // joined without a separator: "/tmp/pics/" and "a" give "/tmp/pics/a.png", while "/tmp/pics"
    // would give "/tmp/picsa.png".
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + name + ".png");
}

class InfoPanelFixture : public lobbytest::PlayersPanelFixture
{
public:
    void TearDown() override
    {
        // The panel was built with a raw pointer to the model, which the base TearDown() resets,
        // so the panel has to go first.
        dropInfo();
        lobbytest::PlayersPanelFixture::TearDown();
    }

    void dropInfo()
    {
        // The panel is destroyed through the host that created it, while that host still exists.
        // At most one host is set, because make() comes through here before it creates the next
        // one.
        if (m_info != nullptr)
        {
            if (m_widgetInfoHost)
                m_widgetInfoHost->destroyPanel(m_info);
            else if (m_quickInfoHost)
                m_quickInfoHost->destroyPanel(m_info);
        }
        m_info = nullptr;
        m_widgetInfoHost.reset();
        m_quickInfoHost.reset();
        // Objects queued with deleteLater() are destroyed now, so nothing of this panel is left
        // for the next make() or the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The panel Impl<B> of the back end over the test skin, built in its host; null when its
    // window did not survive.
    template <template <typename> class Impl, typename BackEnd>
    ITournamentLobbyInfoPanelBase* make(const char* node = "")
    {
        // Dropping the previous panel and host lets one test call make() repeatedly, also with a
        // different back end.
        dropInfo();
        const SkinAccess skin{&m_loader, &m_strings};
        const CStringUtf8 path(node);
        // The factory captures skin and path by reference, so it must not be run after make() has
        // returned.
        const auto factory = [&]() -> Poker::gui::IPokerPanel*
        { return new Skinned<Impl<typename BackEnd::Panel>>(skin, model.get(), nullptr, kTournament, path); };
        Poker::gui::IPokerPanel* made = nullptr;
        // The two hosts have different types, so the choice is made at compile time. A BackEnd
        // other than WidgetsBackEnd takes the Quick branch.
        if constexpr (std::is_same_v<BackEnd, WidgetsBackEnd>)
        {
            m_widgetInfoHost = std::make_unique<InfoHost<Poker::gui::CWidgetPokerDialog>>(skin);
            m_widgetInfoHost->createTopLevel(nullptr);
            m_widgetInfoHost->showWindow(true);
            made = m_widgetInfoHost->createPanel(m_widgetInfoHost.get(), factory, false, true);
        }
        else
        {
            m_quickInfoHost = std::make_unique<InfoHost<Poker::gui::CQuickPokerDialog>>(skin);
            m_quickInfoHost->createTopLevel(nullptr);
            m_quickInfoHost->showWindow(true);
            made = m_quickInfoHost->createPanel(m_quickInfoHost.get(), factory, false, true);
        }
        m_info = made;
        if (made != nullptr)
            made->panelWindow()->showWindow(true);
        // m_info and m_panel are two views of one object: the first is what destroyPanel() takes,
        // the second is the information panel's interface. The cast gives null for a null panel
        // and for one that lacks that interface.
        m_panel = dynamic_cast<ITournamentLobbyInfoPanelBase*>(made);
        return m_panel;
    }
    QImage grabbed()
    {
        return m_widgetInfoHost  ? m_widgetInfoHost->grabbed()
               : m_quickInfoHost ? m_quickInfoHost->grabbed()
                                 : QImage();
    }

    // The value as shown: "x" for a static the skin left out, "-" for a hidden one, else its text.
    std::string shown(const char* name) const
    {
        // A missing panel and a missing static both end as "x", so a test can call this after a
        // failed make() without crashing.
        Poker::scl::IWindow* window = m_panel != nullptr ? m_panel->validWindow(name) : nullptr;
        if (window == nullptr)
            return "x";
        // Hidden is checked before the text is read, so text left in a hidden static reads as "-"
        // here; textOf() still returns it.
        return window->isHidden() ? "-" : str(window->text());
    }
    // The text whether shown or not.
    std::string textOf(const char* name) const
    {
        Poker::scl::IWindow* window = m_panel != nullptr ? m_panel->validWindow(name) : nullptr;
        return window != nullptr ? str(window->text()) : "x";
    }

    // A detailed record of the tournament, written into the cache without a notification.
    void put(const CTournamentInfoEx& record)
    {
        // The lock is held until the end of the function, because entry refers to data inside the
        // cache and is filled in several steps.
        Poker::cdm::CTournamentsCache& cache = model->tournaments();
        zad::base::CCriticalSectionLock lock(cache.lock());
        Poker::cdm::CTournamentEntry& entry = cache.findOrCreateTournament(kTournament);
        entry.record = record;
        // The id is set again after the copy, so a record built by hand with another id still
        // matches the entry it is stored under.
        entry.record.m_id = kTournament;
        entry.hasDetails = true;
    }
    // The smallest record a case starts from: state and flags from the caller, money type 'R'. A
    // test changes further fields and passes the result to put().
    static CTournamentInfoEx record(std::int32_t state, std::uint32_t flags = 0)
    {
        CTournamentInfoEx r;
        r.m_id = kTournament;
        r.m_state = state;
        r.m_flags = flags;
        r.m_moneyType = 'R';
        return r;
    }
    void notify(std::int32_t type, std::uint32_t objectId)
    {
        Poker::cdm::CNotification notification(type, objectId);
        m_panel->dialog().handleNotification(notification);
    }
    void loadMiniConfig(const std::string& properties)
    {
        zad::base::xml::CXmlDocument document;
        // The properties become siblings of the two empty elements under the root, so they must be
        // well-formed XML elements themselves.
        document.parse(CStringUtf8(
            ("<mini-config><custom-options/><rate-table/>" + properties + "</mini-config>").c_str()));
        model->miniConfig().load(document.root());
    }
    void logIn() { model->loginState().setLoggedIn(true); }
    std::string money(std::int64_t amount, std::int32_t type) const
    {
        // Expected amounts come from the same formatter call throughout, so the tests do not
        // hard-code separators or currency signs.
        return str(Poker::utils::formatAmountInCurrentCurrency(amount, type, true, true, false));
    }
    std::string chips(std::int64_t amount) const { return money(amount, 'T'); }
    std::string period(std::int32_t seconds) const
    {
        return str(Poker::utils::formatDateTimePeriod(m_panel->dialog(), seconds, false));
    }

    // Both pointers are borrowed: the host owns the panel and destroys it in dropInfo().
    ITournamentLobbyInfoPanelBase* m_panel = nullptr;
    Poker::gui::IPokerPanel* m_info = nullptr;
    // At most one of the two hosts is set, and which one decides where dropInfo() and grabbed()
    // go.
    std::unique_ptr<InfoHost<Poker::gui::CWidgetPokerDialog>> m_widgetInfoHost;
    std::unique_ptr<InfoHost<Poker::gui::CQuickPokerDialog>> m_quickInfoHost;
};

}  // namespace infotest
