#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
#include "scl/image_list.h"
#include "scl/touched_list_view.h"
#include "table/panels/chat/chat_picker_skin.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CGameDataHelperBase;
}

namespace Poker::forms
{

// The seat emoji picker, the emojies tab of the special chat features picker: the skin's emoji
// as a touch list; a tap posts the emoji (a Chat row of messageType 29 holding its id), which the
// table shows over the player's seat, but only while the player is seated, and closes the picker
// with 1 in every case. The emoji set is the element "seat_emoji" under the opener's node (an
// image matrix and one child per emoji with "id" and "imgIndex"); the picker's node is the
// opener's node followed by "/seat_emoji_panel". GUI thread.
class ISeatEmojiPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    // Kind 0 the Qt Widgets picker, 1 the Qt Quick one, any other kind null.
    static ISeatEmojiPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                           Poker::cc::INotificationFeed* pump, Poker::gui::CPokerDialogsHolder* holder,
                                           Poker::gui::CResLoader* loader, Poker::gui::CGameDataHelperBase* helper,
                                           const zad::base::CStringUtf8& nodePrefix);
    ISeatEmojiPanel(Poker::gui::CResLoader* loader, Poker::gui::CGameDataHelperBase* helper,
                    const zad::base::CStringUtf8& nodePrefix);
    ~ISeatEmojiPanel() override;

    // One cell per emoji, "columnCount" per row.
    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    std::int32_t getSubCellCount(Poker::scl::ITouchedListView* list) override;
    // The emoji's matrix row in "leftImage"; empty for a cell past the emoji or a row outside
    // the matrix.
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;

    // The emoji number of a cell (-1 for none) and its id.
    std::int64_t emojiIndex(std::int32_t row, std::int32_t subCell) const;
    const std::map<std::int32_t, std::uint32_t>& emojiIds() const noexcept { return m_emojiIds; }
    const std::vector<std::int32_t>& pictureRows() const noexcept { return m_pictureRows; }
    std::int32_t columnCount() const noexcept { return m_columnCount; }
    std::int32_t rowCount() const noexcept { return m_rowCount; }
    Poker::scl::ITouchedListView* list() const noexcept { return m_list.get(); }

    // The button events keep their empty defaults.
    void onClick(Poker::scl::IButton*) override {}

    virtual Poker::gui::IPokerDialog& pickerDialog() = 0;

protected:
    void setupList(Poker::scl::IWindow* form, Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& node);
    bool horizontal() const;

    std::map<std::int32_t, std::uint32_t> m_emojiIds;
    Poker::gui::CResLoader* m_resLoader;
    Poker::gui::CGameDataHelperBase* m_gameDataHelper;
    std::unique_ptr<Poker::scl::ITouchedListView> m_list;
    Poker::scl::CImageList m_pictures;
    std::vector<std::int32_t> m_pictureRows;
    std::int32_t m_columnCount = 1;
    std::int32_t m_rowCount = 0;
    zad::base::CStringUtf8 m_nodePrefix;
};

// The picker on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CSeatEmojiPanelImpl : public B, public ISeatEmojiPanel
{
public:
    CSeatEmojiPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CResLoader* loader,
                        Poker::gui::CGameDataHelperBase* helper, const zad::base::CStringUtf8& nodePrefix)
        : B(model, pump, holder, true), ISeatEmojiPanel(loader, helper, nodePrefix)
    {
        m_list.reset(Poker::scl::ITouchedListView::createInstance(B::kind(), this, false));
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_nodePrefix + "/seat_emoji_panel"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    Poker::gui::CResLoader& getResLoader() override
    {
        return m_resLoader != nullptr ? *m_resLoader : B::getResLoader();
    }
    // The texts of the table's skin, where its loader lives.
    CStringBundleHolder& getSkinStrings() const override
    {
        if (Poker::gui::CTableSkinsManager* skins = pickerTableSkins(m_gameDataHelper))
            return skins->getSkinStrings();
        return B::getSkinStrings();
    }
    void setupControls() override
    {
        B::setupControls();
        setupList(this, getResLoader(), getSkinNodeName());
    }

    Poker::gui::IPokerDialog& pickerDialog() override { return *this; }
};

}  // namespace Poker::forms
