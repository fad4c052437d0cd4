#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "options/host_skin_panel.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "table/panels/menu/skin_choice_panels.h"

class CStringBundleHolder;

namespace Poker::gui
{
class CSkinsList;
}

namespace Poker::forms
{

// The chooser of one kind of skin: a column of check boxes ("/chk_skin" n) with their captions
// ("/st_skin" n), one per slot the skin describes from n = 1 on (99 at most), that behave as
// radio buttons. It loads and stores nothing: a changed choice reports the slot's index to the
// host's callback. Embedded in the skins page and the table's panels, or popped up by the skins
// page with a dialogs holder: a pop-up hides (0) after every choice and on a press on it, and
// then deletes itself. Both back ends; GUI thread.
class CSelectSkinPanel : public ISelectSkinPanel, public Poker::scl::ICheckBoxEvents
{
public:
    static constexpr std::int32_t kMaxSlots = 99;
    static constexpr std::int32_t kFirstCheckBoxId = 10001;
    static constexpr std::int32_t kFirstCaptionId = 10101;

    explicit CSelectSkinPanel(const CSelectSkinPanelArgs& args);
    ~CSelectSkinPanel() override;

    // Only the box at the index is checked, silently, when the index names a slot; any other
    // index changes nothing. The callback is not called.
    void selectIndex(std::int32_t index) override;
    // The clicked box alone is checked; a changed index goes to the callback; a pop-up hides.
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    std::int32_t selectedIndex() const noexcept { return m_selected; }
    std::int32_t skinType() const noexcept { return m_args.skinType; }
    bool isPopup() const noexcept { return m_args.useHolder; }
    std::size_t slotCount() const noexcept { return m_checkBoxes.size(); }
    Poker::scl::ICheckBox& checkBox(std::size_t slot) const { return *m_checkBoxes.at(slot); }
    Poker::scl::IStatic& caption(std::size_t slot) const { return *m_captions.at(slot); }

    // The kind's own node ("/select_felt_skin_panel" ...), "_xphone" added on phones; empty for
    // an unknown kind.
    static zad::base::CStringUtf8 defaultNode(std::int32_t skinType);
    // "dlg.select-skin-panel.caption.felt-skin" ...; empty for an unknown kind.
    static const char* captionKey(std::int32_t skinType);
    // The per-slot text key before its number: "dlg.select-skin-panel.st-felt" ...
    static const char* slotKeyPrefix(std::int32_t skinType);
    // The list whose titles stand in for missing slot texts: the lobby backgrounds for the
    // background chooser, the kind's own list for the others; null for an unknown kind.
    static const Poker::gui::CSkinsList* titleList(std::int32_t skinType);

    // The panel's dialog and its panel side.
    virtual Poker::gui::IPokerDialog& chooserDialog() = 0;
    virtual Poker::gui::IPokerPanel& chooserPanel() = 0;

protected:
    zad::base::CStringUtf8 nodeName() const;
    zad::base::CStringUtf8 captionText() const;
    // The slots, rebuilt from the skin.
    void setupSlots(std::int32_t kind);
    // A press on a pop-up hides it with 0.
    void pressed();

private:
    CSelectSkinPanelArgs m_args;
    std::int32_t m_selected;
    std::vector<std::unique_ptr<Poker::scl::ICheckBox>> m_checkBoxes;
    std::vector<std::unique_ptr<Poker::scl::IStatic>> m_captions;
};

// The chooser on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CSelectSkinPanelImpl : public CHostSkinPanel<B>, public CSelectSkinPanel
{
public:
    explicit CSelectSkinPanelImpl(const CSelectSkinPanelArgs& args)
        : CHostSkinPanel<B>(args.dataModel, args.notificationSource, args.useHolder ? args.dialogsHolder : nullptr,
                            args.resLoader, args.skinStrings),
          CSelectSkinPanel(args)
    {
        B::setAutoDelete(args.useHolder);
    }
    ~CSelectSkinPanelImpl() override { B::killAllTimers(); }

    Poker::gui::IPokerDialog& chooserDialog() override { return *this; }
    Poker::gui::IPokerPanel& chooserPanel() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return nodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return nodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override { return captionText(); }
    void setupControls() override
    {
        B::setupControls();
        setupSlots(static_cast<std::int32_t>(B::kind()));
    }
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override
    {
        pressed();
        B::onMouseDown(pos, left, right);
    }
};

// The chooser of the back end (0 Qt Widgets, 1 Qt Quick; null for another), not yet built.
Poker::gui::IPokerPanel* makeSelectSkinPanel(const CSelectSkinPanelArgs& args);

// Installs makeSelectSkinPanel as the table menu's and skins page's chooser factory, keeping the
// other installed factories.
void installSelectSkinPanelFactory();

}  // namespace Poker::forms
