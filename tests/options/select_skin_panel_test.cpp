// The one-kind skin chooser on a skin the test writes: how many slots its numbered nodes make,
// the slot texts, the exclusive choice and its report, and the pop-up's hide.
#include <QAbstractButton>

#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "options/select_skin_panel.h"
#include "scl/window.h"
#include "tests/options/skins_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_select_skin_panel_test
{

namespace
{

using optionstest::CStringUtf8;
using optionstest::spinFor;
using optionstest::spinUntil;
using optionstest::str;
using Poker::forms::CSelectSkinPanel;
using Poker::forms::CSelectSkinPanelArgs;
using Poker::forms::ISelectSkinPanel;
using skinstest::PageShape;

// The window the chooser is placed in.
class HostDialog : public Poker::gui::CWidgetPokerDialog
{
public:
    HostDialog() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/options"; }
    CStringUtf8 getDialogId() const override { return "host"; }
};

std::string captionText(Poker::scl::IStatic& label)
{
    return std::string(label.shownText().c_str(), label.shownText().size());
}

class SelectSkinPanelTest : public skinstest::SkinsPageTest
{
protected:
    void TearDown() override
    {
        if (m_host != nullptr)
        {
            // The host's caller owns the panels it made, as a page owns its choosers.
            m_host->destroyPanel(m_panel);
            if (m_host->isValid())
                m_host->destroyWindow();
            delete m_host;
            m_host = nullptr;
        }
        SkinsPageTest::TearDown();
    }

    // The chooser placed in a host from the written skin.
    CSelectSkinPanel* make(std::int32_t skinType, std::int32_t index, bool popup, const PageShape& shape = PageShape())
    {
        loadContent(shape);
        m_host = new HostDialog();
        m_host->setAutoDelete(false);
        m_host->createTopLevel(nullptr);
        CSelectSkinPanelArgs args;
        args.kind = 0;
        args.dialogsHolder = &m_holder;
        args.onChosen = [this](std::int32_t type, std::int32_t chosen) {
            reports.push_back(std::to_string(type) + ":" + std::to_string(chosen));
        };
        args.skinType = skinType;
        args.initialIndex = index;
        args.useHolder = popup;
        m_panel = m_host->createPanel(m_host, [&args] { return Poker::forms::makeSelectSkinPanel(args); }, false, true);
        return dynamic_cast<CSelectSkinPanel*>(m_panel);
    }

    std::vector<bool> checks(const CSelectSkinPanel& chooser) const
    {
        std::vector<bool> states;
        for (std::size_t i = 0; i < chooser.slotCount(); ++i)
            states.push_back(chooser.checkBox(i).isChecked());
        return states;
    }

    std::vector<std::string> reports;
    Poker::gui::CPokerDialogsHolder m_holder;
    HostDialog* m_host = nullptr;
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

TEST_F(SelectSkinPanelTest, TheSkinsNumberedSlotsDecideHowManySkinsAreOffered)
{
    const struct
    {
        int count;
        int gap;
        std::size_t made;
    } cases[] = {{4, 0, 4}, {4, 3, 2}, {100, 0, 99}, {0, 0, 0}};
    for (const auto& entry : cases)
    {
        PageShape shape;
        shape.chooserSlots = entry.count;
        shape.chooserGap = entry.gap;
        CSelectSkinPanel* chooser = make(ISelectSkinPanel::kFelt, 0, false, shape);
        ASSERT_NE(chooser, nullptr) << entry.count;
        EXPECT_EQ(chooser->slotCount(), entry.made) << entry.count << " gap " << entry.gap;
        if (entry.made > 0)
        {
            auto& first = dynamic_cast<Poker::scl::IWindow&>(chooser->checkBox(0));
            EXPECT_EQ(first.controlId(), 10001);
            EXPECT_FALSE(chooser->checkBox(0).isRadioButton());
            EXPECT_EQ(chooser->caption(entry.made - 1).staticWindow()->controlId(),
                      10101 + static_cast<int>(entry.made) - 1);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SelectSkinPanelTest, SlotTextsComeFromTheStringsThenTheListsTitlesThenTheKey)
{
    CSelectSkinPanel* chooser = make(ISelectSkinPanel::kCardBacks, 0, false);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->slotCount(), 4u);
    // Slot 2's key is in the client skin's strings; two card backs are listed.
    EXPECT_EQ(captionText(chooser->caption(0)), "Back 1");
    EXPECT_EQ(captionText(chooser->caption(1)), "The second back");
    EXPECT_EQ(captionText(chooser->caption(2)), "dlg.select-skin-panel.st-card-back3");
    EXPECT_EQ(str(chooser->chooserDialog().getCaptionText()), "dlg.select-skin-panel.caption.card-back-skin");
}

TEST_F(SelectSkinPanelTest, TheBackgroundChoosersTitlesAreTheLobbyBackgrounds)
{
    CSelectSkinPanel* chooser = make(ISelectSkinPanel::kTableBackground, 0, false);
    ASSERT_NE(chooser, nullptr);
    ASSERT_GE(chooser->slotCount(), 2u);
    EXPECT_EQ(captionText(chooser->caption(0)), "Lobby 1");
    EXPECT_EQ(captionText(chooser->caption(1)), "dlg.select-skin-panel.st-background2");
}

TEST_F(SelectSkinPanelTest, AChoiceChecksOneBoxAndReportsOnlyAChange)
{
    CSelectSkinPanel* chooser = make(ISelectSkinPanel::kCardFaces, 1, false);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(checks(*chooser), (std::vector<bool>{false, true, false, false}));

    chooser->checkBox(2).setChecked(true, true);
    EXPECT_EQ(checks(*chooser), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(chooser->selectedIndex(), 2);
    // Clicking the checked box again keeps it checked and reports nothing.
    chooser->checkBox(2).click();
    EXPECT_EQ(checks(*chooser), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(reports, (std::vector<std::string>{"2:2"}));

    // selectIndex moves the check silently and ignores indexes outside the slots.
    chooser->selectIndex(0);
    EXPECT_EQ(checks(*chooser), (std::vector<bool>{true, false, false, false}));
    chooser->selectIndex(-1);
    chooser->selectIndex(4);
    EXPECT_EQ(checks(*chooser), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(chooser->selectedIndex(), 0);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SelectSkinPanelTest, AnIndexOutsideTheSlotsChecksNoBox)
{
    for (std::int32_t index : {-1, 4, 1000})
    {
        CSelectSkinPanel* chooser = make(ISelectSkinPanel::kFelt, index, false);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(checks(*chooser), (std::vector<bool>{false, false, false, false})) << index;
        TearDown();
        SetUp();
    }
}

TEST_F(SelectSkinPanelTest, APopUpHidesAfterEveryChoiceEvenWithoutAChange)
{
    CSelectSkinPanel* chooser = make(ISelectSkinPanel::kCardBacks, 0, true);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(m_holder.dialogCount(), 1u);
    chooser->checkBox(0).click();
    EXPECT_TRUE(reports.empty());
    // It closes, leaves its holder and deletes itself.
    EXPECT_TRUE(spinUntil([&] { return m_holder.dialogCount() == 0; }));
}

TEST_F(SelectSkinPanelTest, APressOnAPopUpHidesItAndOnAnEmbeddedOneDoesNot)
{
    CSelectSkinPanel* embedded = make(ISelectSkinPanel::kFelt, 0, false);
    ASSERT_NE(embedded, nullptr);
    dynamic_cast<Poker::scl::IForm&>(embedded->chooserDialog()).onMouseDown(Poker::scl::CPoint(1, 1), true, false);
    spinFor(50);
    EXPECT_TRUE(embedded->chooserDialog().isAlive(&embedded->chooserDialog()));
    TearDown();
    SetUp();

    CSelectSkinPanel* popup = make(ISelectSkinPanel::kFelt, 0, true);
    ASSERT_NE(popup, nullptr);
    dynamic_cast<Poker::scl::IForm&>(popup->chooserDialog()).onMouseDown(Poker::scl::CPoint(1, 1), true, false);
    EXPECT_TRUE(spinUntil([&] { return m_holder.dialogCount() == 0; }));
}

TEST_F(SelectSkinPanelTest, DefaultNodesPerKindTakeThePhoneVariantAndAGivenNodeStays)
{
    const int saved = Poker::cc::getUiIdiom();
    EXPECT_EQ(str(CSelectSkinPanel::defaultNode(ISelectSkinPanel::kTableBackground)), "/select_background_skin_panel");
    EXPECT_EQ(str(CSelectSkinPanel::defaultNode(ISelectSkinPanel::kFelt)), "/select_felt_skin_panel");
    EXPECT_EQ(str(CSelectSkinPanel::defaultNode(ISelectSkinPanel::kCardFaces)), "/select_card_face_skin_panel");
    EXPECT_EQ(str(CSelectSkinPanel::defaultNode(ISelectSkinPanel::kCardBacks)), "/select_card_back_skin_panel");
    EXPECT_EQ(str(CSelectSkinPanel::defaultNode(7)), "");
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    EXPECT_EQ(str(CSelectSkinPanel::defaultNode(ISelectSkinPanel::kCardBacks)), "/select_card_back_skin_panel_xphone");
    CSelectSkinPanelArgs args;
    args.skinType = ISelectSkinPanel::kCardBacks;
    args.nodePath = "/table/my_chooser";
    std::unique_ptr<Poker::gui::IPokerPanel> given(Poker::forms::makeSelectSkinPanel(args));
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(str(given->panelDialog()->getSkinNodeName()), "/table/my_chooser");
    Poker::cc::setUiIdiom(saved);

    args.kind = 2;
    EXPECT_EQ(Poker::forms::makeSelectSkinPanel(args), nullptr);
}

}  // namespace

}  // namespace zad_select_skin_panel_test
