/*
 * Builds a numbered column of check boxes with captions from the skin's layout, keeps the chosen
 * one checked and hands a changed index to the host's callback. The skin type number picks a row
 * of a fixed text table, which gives the layout node, the dialog caption and the slot text prefix,
 * while a switch picks the list whose titles fill in for missing texts. setupSlots fills two
 * parallel vectors, and onCheck and selectIndex then work on the boxes by position. The window is
 * reached through the pure virtual chooserDialog and chooserPanel, so methods that use them must
 * not run from this class's constructor or destructor.
 */
#include "options/select_skin_panel.h"

#include <string>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/exception.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Plain check boxes: the panel makes them exclusive itself.
constexpr std::uint32_t kSelectSkinPanelCheckBoxFlags = 11;
constexpr std::uint32_t kCaptionFlags = 0;

struct KindTexts
{
    const char* node;
    const char* caption;
    const char* slotPrefix;
};

// The skin type is used directly as the row index, so the order of the rows carries meaning. With
// four rows, types 0 to 3 give a row, while -1 and 4 give null. The table is static, so the
// pointer stays valid after the call.
const KindTexts* kindTexts(std::int32_t skinType)
{
    static const KindTexts kinds[] = {
        {"/select_background_skin_panel", "dlg.select-skin-panel.caption.background-skin",
         "dlg.select-skin-panel.st-background"},
        {"/select_felt_skin_panel", "dlg.select-skin-panel.caption.felt-skin", "dlg.select-skin-panel.st-felt"},
        {"/select_card_face_skin_panel", "dlg.select-skin-panel.caption.card-face-skin",
         "dlg.select-skin-panel.st-card-face"},
        {"/select_card_back_skin_panel", "dlg.select-skin-panel.caption.card-back-skin",
         "dlg.select-skin-panel.st-card-back"},
    };
    if (skinType < 0 || skinType >= static_cast<std::int32_t>(sizeof(kinds) / sizeof(kinds[0])))
        return nullptr;
    return &kinds[skinType];
}

CStringUtf8 selectSkinPanelDecimal(std::int32_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

}  // namespace

// The initial index is stored without a range check; one that names no slot, such as -1, leaves
// all boxes clear when setupSlots runs.
CSelectSkinPanel::CSelectSkinPanel(const CSelectSkinPanelArgs& args) : m_args(args), m_selected(args.initialIndex)
{
}

// The boxes hold this panel as their event receiver, so they go first. CSelectSkinPanelImpl names
// its window base before this class, so the controls are also gone before the window base is
// destroyed.
CSelectSkinPanel::~CSelectSkinPanel()
{
    m_captions.clear();
    m_checkBoxes.clear();
}

CStringUtf8 CSelectSkinPanel::defaultNode(std::int32_t skinType)
{
    const KindTexts* texts = kindTexts(skinType);
    if (texts == nullptr)
        return CStringUtf8();
    CStringUtf8 node(texts->node);
    if (Poker::cc::isPhoneIdiom())
        node.append("_xphone");
    return node;
}

const char* CSelectSkinPanel::captionKey(std::int32_t skinType)
{
    const KindTexts* texts = kindTexts(skinType);
    return texts != nullptr ? texts->caption : "";
}

const char* CSelectSkinPanel::slotKeyPrefix(std::int32_t skinType)
{
    const KindTexts* texts = kindTexts(skinType);
    return texts != nullptr ? texts->slotPrefix : "";
}

const Poker::gui::CSkinsList* CSelectSkinPanel::titleList(std::int32_t skinType)
{
    switch (skinType)
    {
    case kTableBackground:
        return &Poker::gui::CClientBackgroundSkinsManager::availableSkins();
    case kFelt:
        return &Poker::gui::CFeltSkinsManager::availableSkins();
    case kCardFaces:
        return &Poker::gui::CCardsSkinsManager::availableSkins();
    case kCardBacks:
        return &Poker::gui::CCardBackSkinsManager::availableSkins();
    default:
        return nullptr;
    }
}

// A path given by the host is used as it stands; the phone suffix is added only to the default
// node.
CStringUtf8 CSelectSkinPanel::nodeName() const
{
    return m_args.nodePath.empty() ? defaultNode(m_args.skinType) : m_args.nodePath;
}

CStringUtf8 CSelectSkinPanel::captionText() const
{
    const char* key = captionKey(m_args.skinType);
    if (*key == '\0')
        return CStringUtf8();
    // The cast is needed because chooserDialog is not const.
    return const_cast<CSelectSkinPanel*>(this)->chooserDialog().getString(key);
}

void CSelectSkinPanel::setupSlots(std::int32_t kind)
{
    // Dropping the old slots first lets a repeated setup rebuild the column instead of adding to
    // it.
    m_captions.clear();
    m_checkBoxes.clear();
    Poker::gui::IPokerDialog& dialog = chooserDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    const CStringUtf8 node = dialog.getSkinNodeName();
    const CStringUtf8 prefix(slotKeyPrefix(m_args.skinType));
    const Poker::gui::CSkinsList* titles = titleList(m_args.skinType);
    for (std::int32_t i = 0; i < kMaxSlots; ++i)
    {
        const CStringUtf8 n = selectSkinPanelDecimal(i + 1);
        std::unique_ptr<Poker::scl::ICheckBox> box(Poker::scl::ICheckBox::createInstance(kind, this));
        std::unique_ptr<Poker::scl::IStatic> label(Poker::scl::IStatic::createInstance(kind, nullptr));
        if (box == nullptr || label == nullptr)
            break;
        CStringUtf8 text;
        const CStringUtf8 key = prefix + n;
        // The text comes from the skin's strings, then from the title at the same position, then
        // from the key itself. For a felt chooser with i = 2 the key ends in "st-felt3" and the
        // title tried is skins()[2].
        if (!dialog.findString(key, text))
        {
            if (titles != nullptr && static_cast<std::size_t>(i) < titles->skins().size())
                text = titles->skins()[static_cast<std::size_t>(i)].title;
            else
                text = key;
        }
        // The first missing number ends the slots; it is no gap of the skin.
        if (!loader.hasNode(node + "/chk_skin" + n) || !loader.hasNode(node + "/st_skin" + n))
            break;
        try
        {
            // Ids follow the slot number: i = 98, the last possible slot, gets box id 10099, which
            // stays below the first caption id 10101.
            loader.applyCheckBoxProperties(form, kFirstCheckBoxId + i, node + "/chk_skin" + n, kSelectSkinPanelCheckBoxFlags,
                                           CStringUtf8(), *box);
            box->setChecked(i == m_selected, false);
            loader.applyStaticProperties(form, kFirstCaptionId + i, node + "/st_skin" + n, kCaptionFlags, text,
                                         *label);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            // The skin offers as many skins as it describes slots from 1 on.
            break;
        }
        // Both controls are stored only after both were set up, so the vectors keep equal lengths
        // and a half-described slot leaves no trace.
        m_checkBoxes.push_back(std::move(box));
        m_captions.push_back(std::move(label));
    }
}

void CSelectSkinPanel::selectIndex(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_checkBoxes.size())
        return;
    m_selected = index;
    for (std::size_t i = 0; i < m_checkBoxes.size(); ++i)
        m_checkBoxes[i]->setChecked(static_cast<std::int32_t>(i) == index, false);
}

void CSelectSkinPanel::onCheck(Poker::scl::ICheckBox* clicked)
{
    zad::base::callGuarded("CSelectSkinPanel::onCheck", [&] {
        // Starting from the current index means that a click on the box already chosen reports
        // nothing to the host.
        std::int32_t chosen = m_selected;
        for (std::size_t i = 0; i < m_checkBoxes.size(); ++i)
        {
            const bool mine = m_checkBoxes[i].get() == clicked;
            // The clicked box is set again too, so a click that would have unchecked the current
            // choice leaves it checked.
            m_checkBoxes[i]->setChecked(mine, false);
            if (mine)
                chosen = static_cast<std::int32_t>(i);
        }
        if (chosen != m_selected)
        {
            // The new index is stored before the callback, so a host that asks selectedIndex from
            // there gets the new value.
            m_selected = chosen;
            if (m_args.onChosen)
                m_args.onChosen(m_args.skinType, chosen);
        }
        // Hiding comes last because a pop-up deletes itself once hidden. It also happens when the
        // choice did not change.
        if (isPopup())
            chooserPanel().hidePanel(0);
    });
}

void CSelectSkinPanel::pressed()
{
    if (isPopup())
        zad::base::callGuarded("CSelectSkinPanel::pressed", [this] { chooserPanel().hidePanel(0); });
}

// Auto-delete is switched on only for pop-ups, so whoever asks for an embedded panel has to see to
// its deletion.
Poker::gui::IPokerPanel* makeSelectSkinPanel(const CSelectSkinPanelArgs& args)
{
    switch (args.kind)
    {
    case 0:
        return new CSelectSkinPanelImpl<Poker::gui::CWidgetPokerPanel>(args);
    case 1:
        return new CSelectSkinPanelImpl<Poker::gui::CQuickPokerPanel>(args);
    default:
        return nullptr;
    }
}

void installSelectSkinPanelFactory()
{
    CSkinChoicePanelFactories factories = skinChoicePanelFactories();
    factories.selectSkin = &makeSelectSkinPanel;
    setSkinChoicePanelFactories(std::move(factories));
}

}  // namespace Poker::forms
