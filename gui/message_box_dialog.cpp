/*
 * Builds a message box from skin nodes and the form data it inherits, and turns clicks into result
 * codes. setupControls creates and skins the controls, choosing between a single OK and a pair of
 * buttons; initDialog then sets the focus and folds away the rows the text leaves empty. The
 * buttons' look, their focus and their answers all depend on the same two fields, isQuestion and
 * extraText, so these must be settled before set-up and stay unchanged while the box is open.
 */
#include "gui/message_box_dialog.h"

#include <algorithm>
#include <exception>

#include <QPushButton>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "gui/skin_gaps.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"

namespace Poker::gui
{

namespace
{
using D = Poker::scl::CMessageBoxFormData;
// The applier's flag that creates a control hidden.
constexpr std::uint32_t kHiddenFlag = 64;
constexpr std::uint32_t kButtonFlags = 11;
}  // namespace

CMessageBoxDialog::CMessageBoxDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CMessageBoxDialog(model, pump, 1, zad::base::CStringUtf8(), zad::base::CStringUtf8(), false,
                        zad::base::CStringUtf8(), false, zad::base::CStringUtf8(), zad::base::CStringUtf8())
{
}

// The further button has no parameter here: its extraText must be set on the form data before
// setupControls runs, which picks the visible buttons by it.
CMessageBoxDialog::CMessageBoxDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                     std::int32_t icon, const zad::base::CStringUtf8& text,
                                     const zad::base::CStringUtf8& caption, bool isQuestion,
                                     const zad::base::CStringUtf8& checkText, bool checked,
                                     const zad::base::CStringUtf8& okText, const zad::base::CStringUtf8& noText)
    : CWidgetPokerDialog(model, pump, nullptr, false),
      CMessageBoxFormData(icon, text, caption, isQuestion, checkText, checked, okText, noText)
{
}

CMessageBoxDialog::~CMessageBoxDialog()
{
    // The controls go before the window that holds them.
    clearSection();
}

// Every node path below starts with this name, so the phone skin needs the same child nodes under
// its own root.
zad::base::CStringUtf8 CMessageBoxDialog::getSkinNodeName() const
{
    return Poker::cc::getUiIdiom() == Poker::cc::kIdiomPhone ? "/message_box_xphone" : "/message_box";
}

std::int32_t CMessageBoxDialog::rowsNeeded(std::int32_t textHeight, std::int32_t rowHeight)
{
    // Rounds up: a text 45 high in rows of 20 gives (45 + 19) / 20 = 3, and one 40 high gives 59 /
    // 20 = 2. An empty text or a row without height gives 0, which also avoids dividing by zero;
    // the sum is 64-bit so that it cannot overflow.
    if (rowHeight <= 0 || textHeight <= 0)
        return 0;
    return static_cast<std::int32_t>((std::int64_t{textHeight} + rowHeight - 1) / rowHeight);
}

void CMessageBoxDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString(D::caption));
    CResLoader& loader = getResLoader();
    const zad::base::CStringUtf8 node = getSkinNodeName();
    D::iconImages.clear();
    loader.loadImageMatrix(node, D::iconImages, "icons");

    // Rows made again from the skin: the section that listed the old ones goes first.
    clearSection();
    m_rows.clear();
    for (std::int32_t n = 1; n <= kMaxRows; ++n)
    {
        // The rows end at the first the skin does not have.
        const zad::base::CStringUtf8 rowNode = node + "/st_line" + zad::base::CStringUtf8::fromInt32(n);
        if (!loader.hasNode(rowNode))
            break;
        auto row = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        // A row joins m_rows only once its properties are applied. An XML error ends the column
        // just as a missing node does, keeping the rows before it; the unfinished row is freed by
        // its unique_ptr.
        try
        {
            loader.applyStaticProperties(this, -1, rowNode, 0, zad::base::CStringUtf8(), *row);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            break;
        }
        m_rows.push_back(std::move(row));
    }

    // Unlike the rows, the labels, check box and buttons are made once and only skinned again when
    // set-up is repeated, so pointers to them stay good.
    auto makeStatic = [](std::unique_ptr<Poker::scl::CWidgetStatic>& label) {
        if (!label)
            label = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    };
    makeStatic(m_top);
    makeStatic(m_bottom);
    makeStatic(m_text);
    makeStatic(m_icon);
    loader.applyStaticProperties(this, -1, node + "/st_top", 0, zad::base::CStringUtf8(), *m_top);
    loader.applyStaticProperties(this, -1, node + "/st_bottom", 0, zad::base::CStringUtf8(), *m_bottom);
    loader.applyStaticProperties(this, -1, node + "/st_text", 0, D::text, *m_text);
    // Puts the caption below the text label in the stacking order, so that the text stays on top
    // where the two overlap.
    if (m_captionStatic != nullptr && m_captionStatic->staticWindow() != nullptr &&
        m_captionStatic->staticWindow()->isValid())
        m_captionStatic->staticWindow()->stackUnder(m_text.get());

    if (!m_checkBox)
        m_checkBox = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
    loader.applyCheckBoxProperties(this, -1, node + "/chk_checkbox", 0, D::checkText, *m_checkBox);
    m_checkBox->setChecked(D::checked != 0, false);

    // All three buttons are made whatever the mode; setupButton hides those not in use, and
    // onClick tells them apart by pointer.
    if (!m_ok)
        m_ok = std::make_unique<Poker::scl::CWidgetButton>(this, false, false);
    if (!m_yes)
        m_yes = std::make_unique<Poker::scl::CWidgetButton>(this, false, false);
    if (!m_no)
        m_no = std::make_unique<Poker::scl::CWidgetButton>(this, false, false);
    setupButton(m_ok.get());
    setupButton(m_yes.get());
    setupButton(m_no.get());
    // In a pair, the button in the place of Yes is the default even when it is labelled OK. The
    // loop also clears the flag on the other two, so a repeated set-up leaves one default.
    Poker::scl::CWidgetButton* byDefault = usesButtonPair() ? m_yes.get() : m_ok.get();
    for (Poker::scl::CWidgetButton* button : {m_ok.get(), m_yes.get(), m_no.get()})
    {
        if (QPushButton* push = button->button())
            push->setDefault(button == byDefault);
    }

    loader.applyStaticProperties(this, -1, node + "/st_icon", 0, zad::base::CStringUtf8(), *m_icon);
    // The icon number selects a picture within the first column of the matrix. A number outside
    // the matrix skips this step instead of reading past its end.
    if (D::icon >= 0 && D::icon < D::iconImages.rows() && D::iconImages.columns() > 0)
    {
        const Poker::scl::CImage picture = D::iconImages.at(0, D::icon);
        m_icon->images().load(picture, 1, 1);
        m_icon->setImage(0, 0);
    }
}

// Recognises the button by pointer, so the three members must exist before this is called; any
// other button is left untouched. With isQuestion unset and extraText "Help", btn_ok is hidden,
// btn_yes reads OK and btn_no reads "Help".
void CMessageBoxDialog::setupButton(Poker::scl::IButton* button)
{
    zad::base::CStringUtf8 name;
    zad::base::CStringUtf8 label;
    bool shown = false;
    // A box with a further button shows OK and that button where a question has Yes and No.
    const bool question = D::isQuestion != 0;
    if (button == m_ok.get())
    {
        name = "/btn_ok";
        label = D::okText.empty() ? getString("common-string.button.ok") : D::okText;
        shown = !usesButtonPair();
    }
    else if (button == m_yes.get())
    {
        name = "/btn_yes";
        // okText replaces the label of OK and Yes alike; noText is used for questions only.
        label = D::okText.empty() ? getString(question ? "common-string.button.yes" : "common-string.button.ok")
                                  : D::okText;
        shown = usesButtonPair();
    }
    else if (button == m_no.get())
    {
        name = "/btn_no";
        if (question)
            label = D::noText.empty() ? getString("common-string.button.no") : D::noText;
        else
            label = D::extraText;
        shown = usesButtonPair();
    }
    else
    {
        return;
    }
    // An unused button is still fully skinned, with the hidden flag added: 11 | 64 = 75.
    getResLoader().applyButtonProperties(this, -1, getSkinNodeName() + name,
                                         shown ? kButtonFlags : kButtonFlags | kHiddenFlag, label, *button,
                                         zad::base::CStringUtf8(), true);
}

void CMessageBoxDialog::initDialog()
{
    try
    {
        CWidgetPokerDialog::initDialog();
        // The window may be gone once the base start-up returns, so nothing below may touch the
        // controls before this check.
        if (!isValid())
            return;
        Poker::scl::CWidgetButton* focused = usesButtonPair() ? m_yes.get() : m_ok.get();
        if (focused != nullptr && focused->isValid())
            focused->setFocus();
        // Comes after set-up because it needs the rows, the text label's font and the design sizes
        // taken from the skin.
        collapseUnusedRows();
    }
    catch (const std::exception& e)
    {
        // A box whose skin lacks one of its controls cannot be shown; the skin author learns which.
        reportSkinGap(SkinGapKind::kNode, getSkinNodeName() + ": " + e.what());
        // Closing may itself throw, and this already runs inside a handler; the guard keeps a
        // second exception from leaving initDialog. The 0 tells the caller that no button was
        // pressed.
        zad::base::callGuarded("CMessageBoxDialog::initDialog", [&] {
            if (isValid())
                close(0);
        });
    }
}

void CMessageBoxDialog::collapseUnusedRows()
{
    // Without a usable row height nothing is folded, not even a check box that has no text.
    if (m_rows.empty() || m_rows.front()->designPosition.height <= 0 || !m_text)
        return;
    const std::int32_t wrapWidth = m_text->designPosition.width > 0 ? m_text->designPosition.width : 0;
    Poker::scl::CSize measured;
    // Measures with the label's own font and width, so the height includes line wrapping as the
    // label will show it.
    m_text->measureText(measured, D::text, wrapWidth, &m_text->font());
    const std::int32_t needed = rowsNeeded(measured.height, m_rows.front()->designPosition.height);
    // With 8 rows and 3 needed, indexes 3 to 7 go into the section. A text needing more rows than
    // the skin has adds none, and all rows stay.
    for (std::size_t i = static_cast<std::size_t>(std::max(needed, 0)); i < m_rows.size(); ++i)
        addSectionControl(m_rows[i].get());
    // The anchor must be a control that stays: the check box normally, or the bottom piece when
    // the check box itself folds away.
    if (D::checkText.empty())
    {
        addSectionControl(m_checkBox.get());
        setSectionAnchor(m_bottom.get());
    }
    else
    {
        setSectionAnchor(m_checkBox.get());
    }
    // Folding comes last, once the section's controls and its anchor are all known.
    toggleSection(false);
}

void CMessageBoxDialog::onClick(Poker::scl::IButton* button)
{
    // Clicks arrive from Qt's event handling, through which exceptions must not pass.
    zad::base::callGuarded("CMessageBoxDialog::onClick", [&] {
        if (button == nullptr)
            return;
        // The answer follows the mode, not the button: btn_yes in a box with a further button
        // answers 1, the same as a lone OK, and 5 only for a question.
        if (button == m_ok.get() || button == m_yes.get())
            close(D::isQuestion != 0 ? kResultYes : kResultOk);
        else if (button == m_no.get())
            close(D::isQuestion != 0 ? kResultNo : Poker::scl::kBoxResultExtra);
    });
}

bool CMessageBoxDialog::usesButtonPair() const
{
    return D::isQuestion != 0 || !D::extraText.empty();
}

// Copies each change into the form data at once, so the last state can be read without asking the
// control.
void CMessageBoxDialog::onCheck(Poker::scl::ICheckBox* checkBox)
{
    if (checkBox != nullptr && checkBox == m_checkBox.get())
        D::checked = checkBox->isChecked() ? 1 : 0;
}

void installMessageBoxDialogFactory()
{
    setMessageBoxFormFactory([](IPokerDialog& owner, std::int32_t icon, const zad::base::CStringUtf8& text,
                                const zad::base::CStringUtf8& caption, bool isQuestion,
                                const zad::base::CStringUtf8& checkText, bool checked,
                                const zad::base::CStringUtf8& okText,
                                const zad::base::CStringUtf8& noText) -> Poker::scl::IForm* {
        // The owner lends its data model and pump only; it is not passed on as the new box's
        // holder.
        return new CMessageBoxDialog(owner.sink().dataModel(), owner.sink().pump(), icon, text, caption, isQuestion,
                                     checkText, checked, okText, noText);
    });
}

}  // namespace Poker::gui
