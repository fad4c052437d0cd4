#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/image_list.h"

namespace Poker::scl
{

// Process-wide: forms show the skinned boxes of their createMessageBoxForm hook. Off at start;
// the client turns it on before anything else, the loader never does (it shows Qt boxes only).
bool skinnedMessageBoxes();
void setSkinnedMessageBoxes(bool on);

// Standard answers of a blocking box (QMessageBox::StandardButton values).
constexpr std::int32_t kBoxAnswerOk = 0x00000400;
constexpr std::int32_t kBoxAnswerYes = 0x00004000;
constexpr std::int32_t kBoxAnswerNo = 0x00010000;
constexpr std::int32_t kBoxAnswerCancel = 0x00400000;
// The answer of a box's further button (IForm::showErrorAsyncWithButton), in both kinds of box.
constexpr std::int32_t kBoxResultExtra = 8;

// What a skinned message box is built from; the dialog framework's box derives from it. A
// one-line text gets a line feed appended so that the box lays it out like a paragraph.
class CMessageBoxFormData
{
public:
    CMessageBoxFormData(std::int32_t icon, const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                        bool isQuestion, const zad::base::CStringUtf8& checkText, bool checked,
                        const zad::base::CStringUtf8& okText, const zad::base::CStringUtf8& noText);
    virtual ~CMessageBoxFormData();
    // The check box's state: the initial one, then the user's choice.
    virtual bool isChecked() const { return checked != 0; }

    std::int32_t icon = 0;
    zad::base::CStringUtf8 text;
    zad::base::CStringUtf8 caption;
    std::int32_t isQuestion = 0;
    zad::base::CStringUtf8 checkText;
    std::int32_t checked = 0;
    zad::base::CStringUtf8 okText;
    zad::base::CStringUtf8 noText;
    // The text of a further button beside OK (none when empty); it answers kBoxResultExtra.
    zad::base::CStringUtf8 extraText;
    CImageList iconImages;
};

}  // namespace Poker::scl
