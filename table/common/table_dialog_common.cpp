/*
 * Carries the behaviour that table windows share: tracking their turn message boxes, taking closed
 * dialogs and panels off the books, routing check boxes, writing countdown texts and sorting
 * player entries. The class does not hold its dialog, form or table-base side as members; it finds
 * them by dynamic_cast on its own object, so most methods have a quiet path for a side that is
 * absent. Closing a dialog passes through two hooks, with the panel list trimmed between them,
 * before the base holder is told. File-level statics set up the module's log categories and then
 * its fonts at load time, and undo them at exit.
 */
#include "table/common/table_dialog_common.h"

// The compiled-in fonts tree; a function outside the namespaces, as the resource macros want.
static void registerTableFonts()
{
    Q_INIT_RESOURCE(table_fonts);
}

static void unregisterTableFonts()
{
    Q_CLEANUP_RESOURCE(table_fonts);
}

#include <algorithm>
#include <cstring>
#include <string_view>

#include <QFont>
#include <QString>

#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "gui/action_button.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/menu.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "scl/window.h"
#include "table/chat/chat_history.h"
#include "table/common/table_fonts.h"
#include "table/gamedata/table_info_text_builder.h"
#include "table/gamedata/table_stat_processor.h"
#include "table/panels/layout_menu/table_layout_menu_container.h"
#include "table/window/freed_memory.h"
#include "table/window/table_dialog_base.h"
#include "utils/skinned/lobby_chat_view.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

namespace logging = zad::base::logging;
using zad::base::CStringUtf8;

namespace
{

// The categories of the table window module, created before main in this order and gone at
// exit in reverse. The insurance mini panel's category is there twice; the chat view's
// ("Client.Table.WebChat") lives with the chat view.
logging::CLogger g_mainLogger("Main");
logging::CLogger g_supportChatDialogLogger("SUPPORT_CHAT_DIALOG");
logging::CLogger g_supportChatLogger("SUPPORT_CHAT");
logging::CLogger g_tableLogger("Client.Table");
logging::CLogger g_tableImplLogger("Client.TableImpl");
logging::CLogger g_tableCommonLogger("Client.TableCommon");
logging::CLogger g_tableCommonImplLogger("Client.TableCommonImpl");
logging::CLogger g_tableRummyLogger("Client.TableRummy");
logging::CLogger g_tableRummyImplLogger("Client.TableRummyImpl");
logging::CLogger g_insuranceMiniPanelLogger("Client.InsuranceMiniPanel");
logging::CLogger g_insuranceMiniPanelLogger2("Client.InsuranceMiniPanel");

// After the categories: the fonts tree, with the stand-in for the face that cannot ship.
struct CTableFontsTree
{
    // Statics of one source file are constructed in the order they are defined, so the loggers
    // above exist by now. Both calls work before main: they touch Qt's resource registry and font
    // substitution table, neither of which needs an application object.
    CTableFontsTree()
    {
        registerTableFonts();
        QFont::insertSubstitution(QString::fromLatin1(kFuturaFamily), QString::fromLatin1(kFuturaStandIn));
    }
    // Takes back the resource tree; the font substitution stays in Qt's table.
    ~CTableFontsTree() { unregisterTableFonts(); }
};
CTableFontsTree g_tableFonts;

}  // namespace

// The null history makes the chat provider create its own, so this window's messages are kept here
// and can be lent to other views of the same chat.
ITableDialogCommon::ITableDialogCommon(const Poker::CTableInfo& table)
    : Poker::utils::CChatWebViewProvider(nullptr, false),
      m_tableKey(table.m_id),
      m_leaveMethod(leaveMethodOf(table))
{
    Poker::gui::tableWindowOpened();
}

// The members go in reverse declaration order: the controls last first, the panels only
// forgotten.
ITableDialogCommon::~ITableDialogCommon()
{
    // Pairs with tableWindowOpened in the constructor, and runs while the members still exist,
    // since they are destroyed after this body.
    Poker::gui::tableWindowClosed();
}

// Remembers a box opened during a turn. The caller notes the newest box beforehand and passes it
// as `before`: if that was A and the form now reports B, B is kept; if it still reports A, or no
// box, nothing was opened and the list stays as it is.
void ITableDialogCommon::keepTurnBox(QObject* before)
{
    auto* form = dynamic_cast<Poker::scl::IForm*>(this);
    QObject* shown = form != nullptr ? form->newestMessageBox() : nullptr;
    if (shown == nullptr || shown == before)
        return;
    // A QPointer turns null when its box is deleted, so boxes that have gone are dropped here and
    // the list does not grow over a long session.
    m_turnBoxes.erase(std::remove_if(m_turnBoxes.begin(), m_turnBoxes.end(),
                                     [](const QPointer<QObject>& box) { return box.isNull(); }),
                      m_turnBoxes.end());
    m_turnBoxes.emplace_back(shown);
}

// Closes the boxes gathered by keepTurnBox. Each pointer is tested just before its use, because
// closing one box may lead to another being deleted.
void ITableDialogCommon::closeTurnBoxes()
{
    if (m_turnBoxes.empty())
        return;
    // Taken first: an answer may open the next box of a turn.
    std::vector<QPointer<QObject>> boxes;
    boxes.swap(m_turnBoxes);
    auto* form = dynamic_cast<Poker::scl::IForm*>(this);
    if (form == nullptr)
        return;
    // Closed, not deleted: a box deletes itself from the event loop once it has finished.
    for (const QPointer<QObject>& box : boxes)
        if (!box.isNull())
            form->closeMessageBox(box.data());
}

// Gives 'N' when the table is time-based and also has the no-rake schema; a time-based table with
// another schema gets 'C', as does an ordinary table.
std::int32_t ITableDialogCommon::leaveMethodOf(const Poker::CTableInfo& table)
{
    return (table.m_flags & kTimeBasedTableFlag) != 0 && table.m_tbtRakeSchema == kNoRakeLeaveSchema ? 'N'
                                                                                                     : 'C';
}

// The order matters: the money hook runs while the dialog is still listed, the panel hook once it
// is off m_panels, and the base holder comes last, so both hooks run before it drops the
// registration.
void ITableDialogCommon::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                               std::int32_t result)
{
    zad::base::callGuarded(commonLogger(), "ITableDialogCommon::onMoneyDialogClosed",
                           [&] { onMoneyDialogClosed(dialog, result); });
    m_panels.erase(std::remove_if(m_panels.begin(), m_panels.end(),
                                  [dialog](Poker::gui::IPokerPanel* panel) {
                                      // Panel and dialog are separate interfaces of one object and
                                      // their addresses may differ, hence the cast before
                                      // comparing. The cast reads the panel, so listed panels must
                                      // still be alive here.
                                      return panel != nullptr &&
                                             dynamic_cast<Poker::gui::IPokerDialog*>(panel) == dialog;
                                  }),
                   m_panels.end());
    zad::base::callGuarded(commonLogger(), "ITableDialogCommon::onPanelClosed",
                           [&] { onPanelClosed(dialog, result); });
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

CStringUtf8 ITableDialogCommon::confirmLeave()
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    return dialog != nullptr ? dialog->getString("confirmation-message.table.leave") : CStringUtf8();
}

// The window's own boxes get the first look; onCheckBox runs when onWindowCheckBox returns false.
void ITableDialogCommon::onCheck(Poker::scl::ICheckBox* box)
{
    zad::base::callGuarded(commonLogger(), "ITableDialogCommon::onCheck",
                           [&]
                           {
                               if (!onWindowCheckBox(box))
                                   onCheckBox(box);
                           });
}

void ITableDialogCommon::requestDidFinish(Poker::cc::CNetworkClient* client,
                                          Poker::cc::CNetworkRequest* request, bool ok,
                                          const CStringUtf8& answer)
{
    (void)client;
    (void)request;
    (void)ok;
    (void)answer;
}

// Null when the object has no table base. During this class's constructor and destructor a base
// that a derived class supplies is not found either, so callers must test the result.
const Poker::gui::CGameDataHelperBase* ITableDialogCommon::gameData() const
{
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    return base != nullptr ? base->gameData() : nullptr;
}

// The table base is itself the options holder; a failed cast stays null through the conversion.
const Poker::gui::CGameOptionsHolder* ITableDialogCommon::gameOptions() const
{
    return dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
}

void ITableDialogCommon::setCountdownText(Poker::scl::IStatic* label, const CStringUtf8& key,
                                          std::int32_t seconds)
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    Poker::scl::IWindow* window = windowOf(label);
    if (dialog == nullptr || window == nullptr || !window->isValid())
        return;
    const CStringUtf8 text = dialog->getString(key);
    const CStringUtf8 duration = Poker::utils::formatDuration(seconds, *dialog);
    // A text such as "Starts in %1" gets the duration in its place. One without the mark, such as
    // "Starts in ", has it appended with no separator, so the text must bring its own trailing
    // space.
    if (std::string_view(text.c_str(), text.size()).find("%1") != std::string_view::npos)
    {
        window->setText(zad::base::strFormat(text, duration));
        return;
    }
    CStringUtf8 joined = text;
    joined.append(duration.c_str());
    window->setText(joined);
}

// Names compare byte by byte, so "Zed" comes before "adam"; equal names fall back to the second
// value, which puts ("bob", 2) before ("bob", 5) although std::sort is not stable.
void ITableDialogCommon::sortPlayerEntries(std::vector<PlayerEntry>& entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const PlayerEntry& a, const PlayerEntry& b)
              {
                  const std::string_view left(a.first.c_str(), a.first.size());
                  const std::string_view right(b.first.c_str(), b.first.size());
                  if (left != right)
                      return left < right;
                  return a.second < b.second;
              });
}

Poker::scl::IWindow* ITableDialogCommon::windowOf(Poker::scl::CControlBitmap* control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control);
}

// Null gives false, but the pointer must not dangle: the cast and isValid both read the object.
bool ITableDialogCommon::isLive(Poker::scl::CControlBitmap* control)
{
    Poker::scl::IWindow* window = windowOf(control);
    return window != nullptr && window->isValid();
}

void ITableDialogCommon::resetAntiBotClock()
{
    // Monotonic time, so a change of the system clock does not distort the span measured from
    // here.
    m_antiBotClock = zad::base::clock::monotonicMs();
}

logging::CLogger& ITableDialogCommon::commonLogger()
{
    return g_tableCommonLogger;
}

logging::CLogger& ITableDialogCommon::tableImplLogger()
{
    return g_tableImplLogger;
}

// Listed in creation order, the repeated category included. The pointers refer to file statics, so
// callers must not delete them.
std::vector<const logging::CLogger*> ITableDialogCommon::moduleLogCategories()
{
    return {&g_mainLogger,
            &g_supportChatDialogLogger,
            &g_supportChatLogger,
            &g_tableLogger,
            &g_tableImplLogger,
            &g_tableCommonLogger,
            &g_tableCommonImplLogger,
            &g_tableRummyLogger,
            &g_tableRummyImplLogger,
            &g_insuranceMiniPanelLogger,
            &g_insuranceMiniPanelLogger2};
}

}  // namespace Poker::forms
