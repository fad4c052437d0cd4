#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "scl/edit_impl.h"
#include "scl/menu_events.h"
#include "scl/quick_context_menu.h"
#include "scl/quick_control.h"

namespace Poker::scl
{

class IMenu;
class QtQuickEdit;

// The single-line edit of the Qt Quick back end, over a QML TextField driven by a QtQuickEdit.
// It has its own Copy / Paste / Delete / Select All context menu, which the QML form asks for
// through showContextMenu.
class CQuickEdit : public CEditImpl<CQuickControl>, public IMenuEvents, public IQuickContextMenu
{
public:
    CQuickEdit(IEditEvents* events, bool passwordMode);
    ~CQuickEdit() override;

    using IEdit::create;
    // The text is shown as given (no string-bundle look-up on this back end).
    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                const CFontDescription& font, std::uint32_t style, std::int32_t id) override;
    void setPasswordMode(bool on) override;
    zad::base::CStringUtf8 placeholderText() const override;
    void setPlaceholderText(const zad::base::CStringUtf8& text) override;
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly) override;
    void setInputMask(const zad::base::CStringUtf8& mask) override;
    std::int32_t maxLength() const override;
    void setMaxLength(std::int32_t length) override;
    void appendText(const zad::base::CStringUtf8& text) override;
    // Reports the change when there was text.
    void clear() override;
    std::int32_t selectionStart() const override;
    std::int32_t selectionLength() const override;
    // A negative start does nothing; the start is limited to the text's length.
    void setSelection(std::int32_t start, std::int32_t length) override;
    void selectAll() override;
    void deselect() override;
    // The validator, the input-method hints and, for amounts in a centred field, the right
    // alignment (other modes give the anchor's alignment back).
    void applyValidator() override;

    void getText(zad::base::CStringUtf8& out) const override;
    void applyText() override;
    // The colour, the paddings from the text margins, then the background.
    void applyTextColor() override;
    // The menu goes first.
    void destroyWindow() override;

    // The QML form's context-menu request (from the pointer, or from the keyboard while the
    // control has the focus); false when the control has no item.
    bool showContextMenu(const CPoint& globalPoint, const CPoint& localPoint) override;
    void onMenuCommand(IMenu* menu, IMenuItem* item, std::int32_t id) override;

    // Shows a captured key name (or nothing) without reporting a change.
    void showCapturedText(const QString& text);
    QtQuickEdit* quickHelper() const;
    IMenu* contextMenu() const { return m_menu.get(); }

private:
    std::unique_ptr<IMenu> m_menu;
};

}  // namespace Poker::scl
