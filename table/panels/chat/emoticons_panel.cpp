/*
 * Builds a button for each usable emoticon of the table skin and turns a click on it into text in
 * the target editor. Set-up reads the skin's set, cuts each picture out of one image matrix and
 * gives button and code the same running number. A click goes back from the control id to that
 * number, looks up the code, inserts it and then leaves the picker. The buttons and codes are
 * built and cleared together, because the number is the only link between them.
 */
#include "table/panels/chat/emoticons_panel.h"

#include <tinyxml.h>

#include <string>

#include "base/exception.h"

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "scl/image_list.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

zad::base::logging::CLogger g_logger("Client.EmoticonsPanel");

// The element that holds the picker's node: the opener's node.
CXmlElem parentOf(const CXmlElem& element)
{
    // A root element's parent is the document, for which ToElement gives null, so the result is
    // then a null element just as for null input.
    const TiXmlNode* parent = element.isNull() ? nullptr : element.node()->Parent();
    return CXmlElem(parent != nullptr ? parent->ToElement() : nullptr);
}

void logSkinError(const CXmlElem& element, const char* what)
{
    // A logger level above warning means the line would be dropped, so the text isn't put together
    // at all.
    if (g_logger.level() > zad::base::logging::kLevelWarn)
        return;
    const std::string line = std::string("skin error: emoticon ") + element.location().c_str() + " left out: " + what;
    g_logger.log(zad::base::logging::kLevelWarn, line.c_str());
}

}  // namespace

IEmoticonsPanel::IEmoticonsPanel(Poker::gui::CGameDataHelperBase* helper, const CStringUtf8& nodePrefix,
                                 Poker::scl::IRichEdit* editor, bool closeThroughPostClose)
    : m_gameDataHelper(helper), m_nodePrefix(nodePrefix), m_targetEditor(editor),
      m_closeThroughPostClose(closeThroughPostClose)
{
    // The QPointer turns null by itself when the window object is destroyed. If the editor has no
    // window now, it stays null and clicks insert nothing.
    if (editor != nullptr && editor->richEditWindow() != nullptr)
        m_targetEditorObject = editor->richEditWindow()->object();
}

IEmoticonsPanel::~IEmoticonsPanel() = default;

void IEmoticonsPanel::deleteEmoticons()
{
    m_buttons.clear();
    m_codes.clear();
}

void IEmoticonsPanel::setupEmoticons(Poker::scl::IWindow* form, std::int32_t kind, Poker::gui::CResLoader& loader,
                                     const CStringUtf8& node)
{
    // A skin reload builds the buttons again.
    deleteEmoticons();
    const CXmlElem picker = loader.findNode(node);
    // The old buttons are already gone at this point, so a missing node leaves the picker without
    // emoticons.
    if (picker.isNull())
        throw zad::base::xml::EXmlNullNode();
    const CXmlElem set = parentOf(picker).findChild("emoticons");
    Poker::scl::CImageList matrix;
    // A skin without a set or a readable matrix isn't an error: the picker then gets no emoticon
    // buttons and goes on to the close button.
    if (!set.isNull() && loader.readImageMatrix(set, matrix))
    {
        // Counts only the buttons kept, so a skipped element leaves no gap. If the second of three
        // is left out, the third gets number 1 and control id 1001.
        std::int32_t number = 0;
        for (const CXmlElem& element : childElements(set))
        {
            // Children lacking one of these parts are passed over silently; only a bad "imgIndex"
            // is logged.
            if (!element.hasAttribute("id") || !element.hasChild("pos") || !element.hasAttribute("imgIndex"))
                continue;
            std::int64_t row = 0;
            if (!parseDecimal(element.attribute("imgIndex").value(), row))
            {
                logSkinError(element, "\"imgIndex\" is no number");
                continue;
            }
            // Checked as 64 bits before the cast below, so a huge value can't wrap round into a
            // valid row.
            if (row < 0 || row >= matrix.rows())
            {
                logSkinError(element, "\"imgIndex\" outside the picture's rows");
                continue;
            }
            std::unique_ptr<Poker::scl::IButton> button(Poker::scl::IButton::createInstance(kind, this, false, false));
            // Ends the loop instead of trying the next element; the buttons made so far stay.
            if (button == nullptr)
                break;
            button->images().load(matrix.at(0, static_cast<std::int32_t>(row)), 1, 1);
            // The path is built from the prefix, while the set was found through the picker's
            // parent. Both lead to the same element because the node passed in is the prefix plus
            // "/emoticons_panel".
            loader.applyButtonProperties(form, kFirstEmoticonId + number,
                                         m_nodePrefix + "/emoticons/" + element.name(), 0x4000, CStringUtf8(),
                                         *button, CStringUtf8(), false);
            if (Poker::scl::IWindow* window = button->buttonWindow(); window != nullptr && window->isValid())
                window->setEnabled(true);
            m_codes[number] = element.attribute("id").value();
            m_buttons.push_back(std::move(button));
            ++number;
        }
    }
    if (m_closeButton != nullptr && loader.hasNode(node + "/btnclose"))
    {
        const Poker::gui::IPokerDialog* dialog = dynamic_cast<const Poker::gui::IPokerDialog*>(form);
        // A form that isn't a dialog has no string lookup, so the key itself serves as the text.
        const CStringUtf8 text =
            dialog != nullptr ? dialog->getString("common-string.button.close") : CStringUtf8("common-string.button.close");
        loader.applyButtonProperties(form, kCloseButtonId, node + "/btnclose", 3, text, *m_closeButton, text, true);
    }
}

void IEmoticonsPanel::onClick(Poker::scl::IButton* button)
{
    if (button == nullptr || button->buttonWindow() == nullptr)
        return;
    playButtonSound();
    // Control id 1003 stands for emoticon 3. An id without a code inserts nothing, yet the picker
    // still leaves.
    const std::int32_t id = button->buttonWindow()->controlId();
    if (id != kCloseButtonId && m_targetEditor != nullptr && !m_targetEditorObject.isNull())
    {
        const auto code = m_codes.find(id - kFirstEmoticonId);
        if (code != m_codes.end())
        {
            // Inserting comes before leaving because onClose clears m_codes, and the text is taken
            // from there.
            m_targetEditor->insertText(m_targetEditor->cursorPosition(), code->second);
            m_targetEditor->richEditWindow()->setFocus();
        }
    }
    // The close button and an emoticon both leave with 1; a press on the picker's own area leaves
    // with 0.
    leave(1);
}

void IEmoticonsPanel::onOwnAreaPressed()
{
    leave(0);
}

void IEmoticonsPanel::leave(std::int32_t result)
{
    // A picker nobody holds stays open.
    if (pickerDialog().holder() == nullptr)
        return;
    if (m_closeThroughPostClose)
        pickerDialog().postClose(result);
    else
        pickerPanel().hidePanel(result);
}

IEmoticonsPanel* IEmoticonsPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* pump,
                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                 Poker::gui::CGameDataHelperBase* helper, const CStringUtf8& nodePrefix,
                                                 Poker::scl::IRichEdit* editor, bool closeThroughPostClose)
{
    switch (kind)
    {
        case 0:
            // Nothing here keeps the new object; the caller gets the only pointer.
            return new CEmoticonsPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, helper, nodePrefix,
                                                                          editor, closeThroughPostClose);
        case 1:
            return new CEmoticonsPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, helper, nodePrefix,
                                                                         editor, closeThroughPostClose);
        default:
            return nullptr;
    }
}

}  // namespace Poker::forms
