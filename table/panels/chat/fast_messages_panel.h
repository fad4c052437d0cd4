#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "protocol/records/fast_message_info.h"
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

// The canned messages panel, the fast-messages tab of the special chat features picker: the
// room's short phrases two to a cell as speech bubbles, and a tap on a bubble posts that phrase
// to the table chat (a Chat row of messageType 28 holding the phrase's id) and closes the panel
// with 1. The bubbles are pictures drawn from the skin's template button, built once after the
// first layout. The phrases are read afresh from the data model at every list callback: the
// server may replace them at any time. Its node is the opener's node followed by
// "/fastmessagepanel". GUI thread.
class IFastMessagesPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    // Kind 0 the Qt Widgets panel, 1 the Qt Quick one, any other kind null.
    static IFastMessagesPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                              Poker::cc::INotificationFeed* pump,
                                              Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CResLoader* loader,
                                              Poker::gui::CGameDataHelperBase* helper,
                                              const zad::base::CStringUtf8& nodePrefix);
    IFastMessagesPanel(Poker::gui::CResLoader* loader, Poker::gui::CGameDataHelperBase* helper,
                       const zad::base::CStringUtf8& nodePrefix);
    ~IFastMessagesPanel() override;

    // The list: (N + 1) / 2 cells, all in one row when horizontal, else one per row.
    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    std::int32_t getSubCellCount(Poker::scl::ITouchedListView* list) override;
    // Phrase 2k in "msg-left", 2k + 1 (when there is one) in "msg-right", and the bubble
    // picture of the pressed half in "fake-button" once the pictures exist.
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onSelChange(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell) override;
    // Posts the phrase of the clicked bubble, then closes with 1; a bubble without a phrase
    // (the right half of an odd last cell) posts nothing.
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;
    bool onCellTapAndHold(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                          const Poker::scl::CPoint& point) override;

    // Draws the template button into the pair and the single pictures in their three states;
    // nothing when both exist already or the template has no size.
    void buildBubblePictures();

    Poker::scl::ITouchedListView* list() const noexcept { return m_list.get(); }
    Poker::scl::IButton* templateButton() const noexcept { return m_templateButton.get(); }
    const Poker::scl::CImageList& pairPictures() const noexcept { return m_pairPictures; }
    const Poker::scl::CImageList& singlePictures() const noexcept { return m_singlePictures; }
    std::int32_t pressedHalf() const noexcept { return m_pressedHalf; }
    // The phrases as the data model has them now, in id order, and the text a cell shows.
    std::vector<Poker::CFastMessageInfo> phrases() const;
    static zad::base::CStringUtf8 phraseText(const Poker::CFastMessageInfo& phrase);

    // The button events keep their empty defaults.
    void onClick(Poker::scl::IButton*) override {}

    virtual Poker::gui::IPokerDialog& pickerDialog() = 0;

protected:
    void setupList(Poker::scl::IWindow* form, Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& node);
    bool horizontal() const;
    // A phrase as the back end's list shows it as it stands.
    zad::base::CStringUtf8 shownText(const zad::base::CStringUtf8& text);
    // The half under a point of a cell, relative to its "fake-button" item.
    std::int32_t halfAt(const Poker::scl::CPoint& point) const;
    void repaintList();

    std::unique_ptr<Poker::scl::ITouchedListView> m_list;
    Poker::gui::CResLoader* m_resLoader;
    Poker::gui::CGameDataHelperBase* m_gameDataHelper;
    std::unique_ptr<Poker::scl::IButton> m_templateButton;
    Poker::scl::CImageList m_pairPictures;
    Poker::scl::CImageList m_singlePictures;
    // -1 before any press, 0 none, 1 the first (left or upper) bubble, 2 the second.
    std::int32_t m_pressedHalf = -1;
    zad::base::CStringUtf8 m_nodePrefix;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CFastMessagesPanelImpl : public B, public IFastMessagesPanel
{
public:
    CFastMessagesPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CResLoader* loader,
                           Poker::gui::CGameDataHelperBase* helper, const zad::base::CStringUtf8& nodePrefix)
        : B(model, pump, holder, true), IFastMessagesPanel(loader, helper, nodePrefix)
    {
        m_list.reset(Poker::scl::ITouchedListView::createInstance(B::kind(), this, false));
        m_templateButton.reset(Poker::scl::IButton::createInstance(B::kind(), this, false, false));
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_nodePrefix + "/fastmessagepanel"; }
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
        // The template has its size once the layout ran.
        this->postDeferredCall([this] { buildBubblePictures(); }, true);
    }
    void updateCaption() override
    {
        B::updateCaption();
        repaintList();
    }

    Poker::gui::IPokerDialog& pickerDialog() override { return *this; }
};

}  // namespace Poker::forms
