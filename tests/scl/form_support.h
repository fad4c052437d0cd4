/*
 * Test doubles for driving a form without a real dialog behind it. The recording form turns hook
 * calls into text lines in one public log, so a test acts on the form and then reads or counts
 * lines to see which hooks ran and in what order. Two public flags make it refuse closing or
 * saving. The check box wraps a live QCheckBox parented to the form's widget, and its state is
 * read from that widget and not from a copy. The application must exist before either is used,
 * which ensureApplication provides.
 */
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QEvent>

#include <cstdint>
#include <string>
#include <vector>

#include "scl/check_box.h"
#include "scl/widget_form.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl::test
{

// A Widgets form that records every hook call as a line and can refuse data and closing.
class CRecordingForm : public CWidgetForm
{
public:
    // The flag is borrowed and must outlive the form. The destructor only ever sets it to true, so
    // the caller starts it at false.
    explicit CRecordingForm(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~CRecordingForm() override
    {
        if (m_destroyed != nullptr)
            *m_destroyed = true;
    }

    bool canClose(std::int32_t result) override
    {
        // Logged before the answer, so a refused close leaves its line too.
        record("canClose " + std::to_string(result));
        return allowClose;
    }
    bool exchangeDialogData(bool save) override
    {
        record(std::string("exchange ") + (save ? "save" : "load"));
        // Only saving can be refused: with dataValid false, a load still returns true.
        return !save || dataValid;
    }
    void onClose(std::int32_t result) override
    {
        // The line goes in before the base class runs, so it precedes whatever the base handler
        // causes to be logged.
        record("onClose " + std::to_string(result));
        CWidgetForm::onClose(result);
    }
    bool onKeyPressed(std::int32_t key, std::int32_t, const zad::base::CStringUtf8&) override
    {
        record("keyPressed " + std::to_string(key));
        return false;
    }
    bool onKeyDown(std::int32_t key, std::int32_t, const zad::base::CStringUtf8&, std::int32_t) override
    {
        record("keyDown " + std::to_string(key));
        return false;
    }
    void onMouseDown(const CPoint& pos, bool left, bool right) override { mouse("down", pos, left, right); }
    void onMouseUp(const CPoint& pos, bool left, bool right) override { mouse("up", pos, left, right); }
    void onMouseDoubleClick(const CPoint& pos, bool left, bool right) override { mouse("double", pos, left, right); }
    bool onMouseWheel(const CPoint& pos, std::int32_t delta) override
    {
        record("wheel " + point(pos) + " " + std::to_string(delta));
        return true;
    }
    bool onContextMenu(const CPoint& globalPos, const CPoint& pos, bool byMouse) override
    {
        // Only the local point is logged. The global one depends on where the window stands on the
        // screen.
        record("context " + point(pos) + (byMouse ? " mouse" : " keyboard"));
        (void)globalPos;
        return true;
    }
    void onMinimized() override { record("minimized"); }
    void onMaximized() override { record("maximized"); }
    void onRestored() override { record("restored"); }
    bool beginGeometryChange(const CPosition& current) override
    {
        record("begin");
        return CWidgetForm::beginGeometryChange(current);
    }
    bool endGeometryChange(const CPosition& rect, bool sizeChanged) override
    {
        // The position is left out of the line: a rectangle of 300 by 200 whose size changed gives
        // "end 300x200 changed".
        record(std::string("end ") + std::to_string(rect.width) + "x" + std::to_string(rect.height) +
               (sizeChanged ? " changed" : ""));
        return CWidgetForm::endGeometryChange(rect, sizeChanged);
    }
    bool formResizing(const CPosition&, CPosition& proposed, std::int32_t edge) override
    {
        // The proposed rectangle is logged but left as it came, although the hook could alter it.
        record("resizing " + std::to_string(proposed.width) + "x" + std::to_string(proposed.height) + " " +
               std::to_string(edge));
        return false;
    }
    void formSizeChanged(const CSize& oldSize, const CSize& newSize) override
    {
        record("size " + std::to_string(oldSize.width) + "x" + std::to_string(oldSize.height) + " -> " +
               std::to_string(newSize.width) + "x" + std::to_string(newSize.height));
    }

    // Matches by prefix, so "exchange" counts loads and saves together, and "keyDown 1" also
    // counts "keyDown 13". An empty prefix counts the whole log.
    std::size_t count(const std::string& prefix) const
    {
        std::size_t n = 0;
        for (const std::string& line : log)
        {
            if (line.compare(0, prefix.size(), prefix) == 0)
                ++n;
        }
        return n;
    }

    std::vector<std::string> log;
    bool allowClose = true;
    bool dataValid = true;

private:
    static std::string point(const CPoint& pos) { return std::to_string(pos.x) + "," + std::to_string(pos.y); }
    void mouse(const char* what, const CPoint& pos, bool left, bool right)
    {
        // Held buttons are appended in a fixed order, as in "down 10,20 left right"; with neither,
        // the line ends after the point.
        record(std::string(what) + " " + point(pos) + (left ? " left" : "") + (right ? " right" : ""));
    }
    void record(const std::string& line) { log.push_back(line); }

    bool* m_destroyed;
};

// A check box over a QCheckBox under a form, enough for a dialog's finish to read.
class CTestCheckBox : public CWidgetWindow, public ICheckBox
{
public:
    CTestCheckBox(IWindow* form, bool checked, bool hidden) : ICheckBox(nullptr)
    {
        // The form must not be null, since it is dereferenced here. If its object is not a widget,
        // the cast gives null and the box has no parent to delete it.
        auto* box = new QCheckBox(qobject_cast<QWidget*>(form->object()));
        box->setChecked(checked);
        // An explicit hide keeps the box hidden when its parent is shown later.
        if (hidden)
            box->hide();
        setObject(box, 40);
    }
    bool isDown() const override { return false; }
    bool isChecked() const override
    {
        // A missing object or one of another type reads as unchecked.
        auto* box = qobject_cast<QCheckBox*>(object());
        return box != nullptr && box->isChecked();
    }
    void setChecked(bool checked, bool) override
    {
        if (auto* box = qobject_cast<QCheckBox*>(object()))
            box->setChecked(checked);
    }
    // Clicking changes nothing here; a test changes the state through setChecked.
    void click() override {}
    void create(IWindow*, const CPosition&, const zad::base::CStringUtf8&, const CFontDescription&, std::uint32_t,
                std::int32_t, const CFontDescription*) override
    {
    }
    bool isRadioButton() const override { return false; }
};

// The process's one application object (tests/support/test_application.h); the name is the old
// executable's, kept so that the call sites read as before.
inline void ensureApplication(const char* /*name*/)
{
    zad::test::application();
}

}  // namespace Poker::scl::test
