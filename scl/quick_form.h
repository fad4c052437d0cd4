#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>

#include "scl/form_impl.h"
#include "scl/quick_window.h"

class QQuickItem;

namespace Poker::scl
{

struct CQuickModalRun;

// The form over Qt Quick: a QQuickWindow for top-level windows and dialogs, a QtCustomQuickItem
// for panels inside another window. The window clears to black, or stays transparent when
// borderless. A panel that overflows its parent by more than 2 pixels is hosted in a QML
// Flickable ("scrollView") until it fits again. Modal runs are event loops of their own, one
// per run, so that ending a run ends only that run. There are no menu bars.
class CQuickForm : public CFormImpl<CQuickWindow>
{
public:
    // The window flags of a QML dialog and of a QML top-level window.
    static constexpr std::int32_t kDialogFlags = 0x0A003103;
    static constexpr std::int32_t kTopLevelFlags = static_cast<std::int32_t>(0x8A00F001u);

    CQuickForm();
    ~CQuickForm() override;

    void setMenuBar(IMenu*) override {}
    void removeMenuBar() override {}
    CPosition formRect() const override;
    QObject* scrollHost() const override;
    // The scroll bars follow the policies of the first scroll view made (the argument is not
    // used); a view that cannot be made leaves the panel unscrolled until the next call.
    void checkForScrollable(bool showScrollBars) override;
    void centerScrollPosition() override {}
    void onClose(std::int32_t result) override;
    void formActivated(bool, bool) override {}
    bool onContextMenu(const CPoint& globalPos, const CPoint& pos, bool byMouse) override;
    QObject* createWindow(IWindow* parent) override;
    QtFormEventWatcherBase* createEventWatcher() override;
    std::int32_t runModal(IForm* owner, bool raiseAboveOwner) override;
    void endModal(std::int32_t result) override;
    void destroyWindow() override;

    void setWindowRect(const CPosition& position) override;
    IWindow* parentWindow(bool includeOwner) const override;
    void applyTextColor() override;
    void refresh() override;
    void setObject(QObject* object, std::int32_t id) override;

    // The QML text of the scroll view with the scroll bar policies of a panel overflowing
    // horizontally and vertically as given.
    static QString scrollViewSource(bool horizontal, bool vertical);
    // Tests put a broken text in (empty: the real one); the shared component is dropped.
    static void setScrollViewSourceOverride(const QString& source);

private:
    void dropScrollView(bool restoreItem);
    QQuickItem* formItem() const;

    QPointer<QQuickItem> m_flickable;
    // The innermost modal run of this form, null outside a run; nested runs keep their own.
    CQuickModalRun* m_modalRun = nullptr;
};

}  // namespace Poker::scl
