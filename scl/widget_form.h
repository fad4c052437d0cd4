#pragma once

#include <cstdint>

#include <QPointer>

#include "scl/form_impl.h"
#include "scl/widget_window.h"

class QScrollArea;
class QWidget;

namespace Poker::scl
{

// The form over Qt Widgets: a QMainWindow with a transparent central widget for top-level
// windows, a QtCustomDialog for dialogs and a flat QGroupBox for panels inside another window.
// A panel that overflows its parent by more than 2 pixels is hosted in a QScrollArea until it
// fits again; a main window carries the menu bar, whose height is the background's extra height.
class CWidgetForm : public CFormImpl<CWidgetWindow>
{
public:
    CWidgetForm();
    ~CWidgetForm() override;

    std::int32_t extraHeight() const override;
    void setMenuBar(IMenu* menu) override;
    void removeMenuBar() override;
    CPosition formRect() const override;
    QObject* scrollHost() const override;
    void checkForScrollable(bool showScrollBars) override;
    void centerScrollPosition() override;
    void onClose(std::int32_t result) override;
    void formActivated(bool active, bool isActiveForm) override;
    QObject* createWindow(IWindow* parent) override;
    QtFormEventWatcherBase* createEventWatcher() override;
    // A scrolled panel takes its scroll area along.
    void destroyWindow() override;

    void setWindowRect(const CPosition& position) override;
    IWindow* parentWindow(bool includeOwner) const override;
    void showWindow(bool show) override;
    void setObject(QObject* object, std::int32_t id) override;
    zad::base::CStringUtf8 buildStyleSheet() const override;

private:
    // Puts the panel back into the scroll area's parent and deletes the area.
    void dropScrollArea(bool showWidget);

    QPointer<QScrollArea> m_scrollArea;
};

}  // namespace Poker::scl
