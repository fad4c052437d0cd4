/*
 * Shows message boxes for forms in one of two ways: a skinned box from the form's
 * createMessageBoxForm hook, or a Qt box when skinning is off or the skinned one cannot be made.
 * Blocking calls go through messageBox, which runs a nested event loop, turns the outcome of
 * either box into a kBoxAnswer value and allows for the form being deleted meanwhile. The Async
 * calls pass a callback to messageBoxAsync instead. The members m_modelessBox and
 * m_extraButtonText act as one-shot arguments: they are set around a single call and cleared after
 * it. Screen size helpers follow at the end.
 */
#include "scl/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstring>
#include <exception>

#include "base/logging/call_guarded.h"
#include "config/desktop/desktop_utils.h"
#include "scl/form.h"
#include "scl/qt_custom_message_box.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

// Read each time a box is about to be made, so a change affects later boxes and not one already
// open.
bool g_skinnedMessageBoxes = false;
const char kBlockingBoxProperty[] = "sclBlockingMessageBox";

QString messageBoxToQ(const zad::base::CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

// "Saved" becomes "Saved\n", while "Saved\nagain" and an empty text come back unchanged.
zad::base::CStringUtf8 withParagraphEnd(const zad::base::CStringUtf8& text)
{
    zad::base::CStringUtf8 result = text;
    if (!text.empty() && std::memchr(text.c_str(), '\n', text.size()) == nullptr)
        result.append("\n");
    return result;
}

// Runs `show` with `modeless` set: read by the box it makes, and by no later one.
template <typename Show>
void showModeless(bool& modeless, Show&& show)
{
    // The destructor clears the flag even when show throws; otherwise the next ordinary box of the
    // form would come up modeless.
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{modeless};
    modeless = true;
    show();
}

}  // namespace

bool skinnedMessageBoxes()
{
    return g_skinnedMessageBoxes;
}

void setSkinnedMessageBoxes(bool on)
{
    g_skinnedMessageBoxes = on;
}

CMessageBoxFormData::CMessageBoxFormData(std::int32_t icon_, const zad::base::CStringUtf8& text_,
                                         const zad::base::CStringUtf8& caption_, bool isQuestion_,
                                         const zad::base::CStringUtf8& checkText_, bool checked_,
                                         const zad::base::CStringUtf8& okText_,
                                         const zad::base::CStringUtf8& noText_)
    : icon(icon_),
      text(withParagraphEnd(text_)),
      caption(caption_),
      isQuestion(isQuestion_ ? 1 : 0),
      checkText(checkText_),
      checked(checked_ ? 1 : 0),
      okText(okText_),
      noText(noText_)
{
}

CMessageBoxFormData::~CMessageBoxFormData() = default;

// Finds the window a Qt box is placed over: the form's own window if it is top-level, else the
// root window it sits in. Null when that window is invalid or hidden, in which case messageBox
// makes the box application modal.
IWindow* IForm::boxOwnerWindow() const
{
    IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
        return nullptr;
    IWindow* owner = window->isTopLevel() ? window : window->rootWindow(false);
    if (owner == nullptr || !owner->isValid() || !owner->isVisible())
        return nullptr;
    return owner;
}

// Builds the skinned box but does not run it. Failures, exceptions included, come back as null
// after the half-made box is deleted, so messageBox can go on to its Qt box. A non-null result
// belongs to the caller and has a valid window.
IForm* IForm::makeSkinnedBox(std::int32_t icon, const zad::base::CStringUtf8& text,
                             const zad::base::CStringUtf8& caption, bool isQuestion,
                             const zad::base::CStringUtf8& checkText, bool checked,
                             const zad::base::CStringUtf8& okText, const zad::base::CStringUtf8& noText)
{
    if (!skinnedMessageBoxes())
        return nullptr;
    // Declared outside the try so that the delete after the handlers can reach a half-made box. It
    // is still null if the hook itself throws, and deleting null does nothing.
    IForm* skinned = nullptr;
    try
    {
        skinned = createMessageBoxForm(icon, text, caption, isQuestion, checkText, checked, okText, noText);
        if (skinned == nullptr || skinned->formWindow() == nullptr)
        {
            delete skinned;
            return nullptr;
        }
        if (!m_extraButtonText.empty())
        {
            // A skinned box that cannot show the further button leaves it to the Qt box.
            auto* data = dynamic_cast<CMessageBoxFormData*>(skinned);
            if (data == nullptr)
            {
                delete skinned;
                return nullptr;
            }
            // Has to be in place before createDialog, so that the text is known when the dialog is
            // made.
            data->extraText = m_extraButtonText;
        }
        const IWindow* window = formWindow();
        // A hidden or invalid form is not used as owner; the dialog is then created without one
        // and gets its modality set explicitly below.
        IForm* ownerForm = window != nullptr && window->isValid() && window->isVisible() ? this : nullptr;
        skinned->createDialog(ownerForm);
        IWindow* dialog = skinned->formWindow();
        if (!dialog->isValid())
        {
            delete skinned;
            return nullptr;
        }
        // The one-shot flag is copied into the box here, because showModeless clears it on the
        // form as soon as the call returns.
        if (m_modelessBox)
        {
            skinned->m_showModeless = true;
            dialog->setWindowModality(false, false);
        }
        else if (ownerForm == nullptr)
        {
            dialog->setWindowModality(true, true);
        }
        return skinned;
    }
    catch (const std::exception& error)
    {
        zad::base::reportCaught(zad::base::guardLogger(), "IForm::messageBox", &error);
    }
    catch (...)
    {
        zad::base::reportCaught(zad::base::guardLogger(), "IForm::messageBox", nullptr);
    }
    // A box that failed half-way is not shown: the Qt box stands in for it.
    delete skinned;
    return nullptr;
}

// Blocks until the box is answered and returns a kBoxAnswer value. The check box state is written
// to *checked only when the box was accepted with OK or Yes; after a refusal the caller's value
// stands. A null checked pointer means the box starts unchecked and nothing is written back.
std::int32_t IForm::messageBox(std::int32_t icon, const zad::base::CStringUtf8& text,
                               const zad::base::CStringUtf8& caption, bool isQuestion, bool raiseAboveOwner,
                               const zad::base::CStringUtf8& checkText, bool* checked,
                               const zad::base::CStringUtf8& okText, const zad::base::CStringUtf8& noText)
{
    // Used by the Qt box when no button was clicked: a question then answers No, the other boxes
    // Cancel.
    const std::int32_t refused = isQuestion ? kBoxAnswerNo : kBoxAnswerCancel;
    const bool initiallyChecked = checked != nullptr && *checked;
    IWindow* window = formWindow();
    // Noted before any loop runs, so that formGone can tell a form that lost its window during the
    // run from one that had none to begin with.
    const bool formWasValid = window != nullptr && window->isValid();
    // The run below is a nested loop: the form may be closed and deleted meanwhile.
    QPointer<QObject> formObject = formWasValid ? window->object() : nullptr;
    // A destroyed window lets go of its object at once, though the object goes later.
    auto formGone = [&] { return formWasValid && IWindow::fromObject(formObject.data()) == nullptr; };

    IForm* skinned = makeSkinnedBox(icon, text, caption, isQuestion, checkText, initiallyChecked, okText, noText);
    if (skinned != nullptr)
    {
        QObject* box = skinned->formWindow()->object();
        // Must be set before the run starts: it makes releaseSkinnedBoxLater leave this box alone,
        // since this method deletes it after runModal.
        box->setProperty(kBlockingBoxProperty, true);
        m_messageBoxes.push_back(CMessageBoxEntry{box, isQuestion, nullptr});
        IForm* ownerForm = formWasValid && window->isVisible() ? this : nullptr;
        // Override cursors form a stack, so this shows an arrow over a busy cursor, and the
        // matching restore brings the earlier cursor back.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const std::int32_t result = skinned->runModal(ownerForm, raiseAboveOwner);
        QApplication::restoreOverrideCursor();
        const bool accepted = result == (isQuestion ? 5 : 1);
        if (!checkText.empty() && accepted && checked != nullptr)
        {
            if (auto* data = dynamic_cast<CMessageBoxFormData*>(skinned))
                *checked = data->isChecked();
        }
        // The dialog's result codes become standard answers: 1 gives OK, 5 Yes and 6 No, and other
        // codes, such as that of a box closed without a choice, give Cancel. A dismissed skinned
        // question therefore answers Cancel where the Qt box answers No; askQuestion treats both
        // as not yes.
        const std::int32_t answer = result == 1   ? kBoxAnswerOk
                                    : result == 5 ? kBoxAnswerYes
                                    : result == 6 ? kBoxAnswerNo
                                                  : kBoxAnswerCancel;
        // The list of open boxes is a member, so it may be touched only while the form still
        // exists.
        if (!formGone())
            unregisterMessageBox(box);
        delete skinned;
        return answer;
    }

    // A Widgets owner supplies both a parent widget and its native window. A Qt Quick owner has no
    // widget and supplies only the window, which is why the modality below tests both.
    QWidget* parentWidget = nullptr;
    QWindow* parentWindow = nullptr;
    if (IWindow* owner = boxOwnerWindow())
    {
        parentWidget = qobject_cast<QWidget*>(owner->object());
        if (parentWidget != nullptr)
            parentWindow = parentWidget->window()->windowHandle();
        else
            parentWindow = qobject_cast<QQuickWindow*>(owner->object());
    }
    auto* box = new QtCustomMessageBox(parentWidget, parentWindow);
    box->setText(messageBoxToQ(text));
    box->setWindowTitle(messageBoxToQ(caption));
    // The numbers the callers pass match QMessageBox::Icon: 1 information, 2 warning, 3 critical,
    // 4 question.
    box->setIcon(static_cast<QMessageBox::Icon>(icon));
    // With an owner the box blocks only that window and its ancestors; without one there is
    // nothing to be modal to, so it blocks the whole application.
    box->setWindowModality(parentWidget != nullptr || parentWindow != nullptr ? Qt::WindowModal
                                                                                : Qt::ApplicationModal);
    box->setWindowFlags(box->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QPushButton* accept = box->addButton(isQuestion ? QMessageBox::Yes : QMessageBox::Ok);
    // Only the label changes. The button keeps its standard role, so the answer read after the run
    // does not depend on the custom text.
    if (!okText.empty())
        accept->setText(messageBoxToQ(okText));
    box->setDefaultButton(accept);
    if (isQuestion)
    {
        QPushButton* no = box->addButton(QMessageBox::No);
        if (!noText.empty())
            no->setText(messageBoxToQ(noText));
    }
    if (!checkText.empty())
    {
        auto* checkBox = new QCheckBox(messageBoxToQ(checkText), box);
        checkBox->setChecked(initiallyChecked);
        box->setCheckBox(checkBox);
    }
    m_messageBoxes.push_back(CMessageBoxEntry{box, isQuestion, nullptr});
    // The parent widget may be destroyed during exec and take the box with it; the guard then
    // turns null and the raw pointer must not be dereferenced.
    QPointer<QtCustomMessageBox> guard = box;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (raiseAboveOwner)
        placeAboveOwner(window != nullptr ? window->rootWindow(true) : nullptr, box, WindowKindWidgets);
    const int result = box->exec();
    QApplication::restoreOverrideCursor();

    std::int32_t answer = refused;
    // When the run was cut short or the box is gone, no button can be read and the answer stays at
    // refused.
    if (result != -1 && !guard.isNull())
    {
        const std::int32_t clicked = box->standardButton(box->clickedButton());
        // A box closed without a button (Escape, closeMessageBoxes) counts as refused.
        if (clicked != QMessageBox::NoButton)
            answer = clicked;
        const bool accepted = answer == (isQuestion ? kBoxAnswerYes : kBoxAnswerOk);
        if (!checkText.empty() && accepted && checked != nullptr && box->checkBox() != nullptr)
            *checked = box->checkBox()->isChecked();
    }
    if (!formGone())
        unregisterMessageBox(box);
    // The guard is null if the box has already been destroyed, which makes this delete do nothing
    // instead of freeing it twice.
    delete guard.data();
    return answer;
}

// Delivers the outcome of a skinned box, then schedules its deletion. The check state is read
// before the callback, because the callback may itself destroy the box; the guarded lookup
// afterwards detects that and stops.
void IForm::finishSkinnedBox(IForm* skinned, QObject* box, std::int32_t result, FormFinishedCallback callback)
{
    bool checked = false;
    if (auto* data = dynamic_cast<CMessageBoxFormData*>(skinned))
        checked = data->isChecked();
    QPointer<QObject> guard = box;
    if (callback)
        callback(result, checked);
    if (IWindow::fromObject(guard.data()) == nullptr)
        return;
    // Released even without a callback: nothing else would delete a finished box.
    releaseSkinnedBoxLater(box);
}

void IForm::releaseSkinnedBoxLater(QObject* box)
{
    // A blocking box belongs to its run, which deletes it.
    if (box == nullptr || box->property(kBlockingBoxProperty).toBool() || fromWindow(IWindow::fromObject(box)) == nullptr)
        return;
    // Deletion waits for the next pass of the event loop, so the box is not destroyed while its
    // own code is still on the call stack. With the box as context object, Qt drops the timer if
    // the box dies first.
    QTimer::singleShot(0, box, [box] {
        zad::base::callGuarded("IForm::releaseSkinnedBoxLater", [box] {
            // Looked up again because the window may have been destroyed between scheduling and
            // now; a second release queued for the same box then finds no form and returns.
            IForm* form = fromWindow(IWindow::fromObject(box));
            if (form == nullptr)
                return;
            form->formWindow()->destroyWindow();
            delete form;
        });
    });
}

// Waits for the answer and returns OK, or Cancel when the box is dismissed. The local check flag
// is only a placeholder: with an empty check text messageBox does not write to it.
std::int32_t IForm::showInformation(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                    const zad::base::CStringUtf8& okText, bool raiseAboveOwner)
{
    bool checked = false;
    return messageBox(1, text, caption, false, raiseAboveOwner, {}, &checked, okText, {});
}

std::int32_t IForm::showWarning(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                const zad::base::CStringUtf8& okText, bool raiseAboveOwner)
{
    bool checked = false;
    return messageBox(2, text, caption, false, raiseAboveOwner, {}, &checked, okText, {});
}

std::int32_t IForm::showError(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                              const zad::base::CStringUtf8& okText, bool raiseAboveOwner)
{
    bool checked = false;
    return messageBox(3, text, caption, false, raiseAboveOwner, {}, &checked, okText, {});
}

// True only for Yes; No and a dismissed box both give false, so a caller can treat true as
// explicit consent.
bool IForm::askQuestion(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                        const zad::base::CStringUtf8& yesText, const zad::base::CStringUtf8& noText,
                        bool raiseAboveOwner)
{
    bool checked = false;
    return messageBox(4, text, caption, true, raiseAboveOwner, {}, &checked, yesText, noText) == kBoxAnswerYes;
}

// Returns nothing, so the answer is available only through onAnswer. No check box is shown, as the
// check text is empty.
void IForm::showInformationAsync(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                 FormFinishedCallback onAnswer, const zad::base::CStringUtf8& okText,
                                 bool raiseAboveOwner)
{
    messageBoxAsync(1, text, caption, false, raiseAboveOwner, {}, false, std::move(onAnswer), okText, {});
}

void IForm::showWarningAsync(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                             FormFinishedCallback onAnswer, const zad::base::CStringUtf8& okText,
                             bool raiseAboveOwner)
{
    messageBoxAsync(2, text, caption, false, raiseAboveOwner, {}, false, std::move(onAnswer), okText, {});
}

void IForm::showErrorAsync(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                           FormFinishedCallback onAnswer, const zad::base::CStringUtf8& okText, bool raiseAboveOwner)
{
    messageBoxAsync(3, text, caption, false, raiseAboveOwner, {}, false, std::move(onAnswer), okText, {});
}

void IForm::askQuestionAsync(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                             FormFinishedCallback onAnswer, const zad::base::CStringUtf8& yesText,
                             const zad::base::CStringUtf8& noText, bool raiseAboveOwner)
{
    messageBoxAsync(4, text, caption, true, raiseAboveOwner, {}, false, std::move(onAnswer), yesText, noText);
}

// Here the initial check state is passed by value, and the callback's second argument carries the
// state back, instead of the pointer the blocking messageBox uses.
void IForm::askQuestionAsyncEx(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                               const zad::base::CStringUtf8& checkText, bool checked, FormFinishedCallback onAnswer,
                               const zad::base::CStringUtf8& yesText, const zad::base::CStringUtf8& noText,
                               bool raiseAboveOwner)
{
    messageBoxAsync(4, text, caption, true, raiseAboveOwner, checkText, checked, std::move(onAnswer), yesText,
                    noText);
}

void IForm::askQuestionModelessAsync(const zad::base::CStringUtf8& text,
                                     const zad::base::CStringUtf8& caption, FormFinishedCallback onAnswer,
                                     const zad::base::CStringUtf8& yesText,
                                     const zad::base::CStringUtf8& noText)
{
    // Capturing by reference is fine because showModeless calls the lambda before it returns,
    // while the parameters are still alive.
    showModeless(m_modelessBox, [&] {
        messageBoxAsync(4, text, caption, true, false, {}, false, std::move(onAnswer), yesText, noText);
    });
}

void IForm::showInformationModelessAsync(const zad::base::CStringUtf8& text,
                                         const zad::base::CStringUtf8& caption, FormFinishedCallback onAnswer)
{
    showModeless(m_modelessBox,
                 [&] { messageBoxAsync(1, text, caption, false, false, {}, false, std::move(onAnswer), {}, {}); });
}

void IForm::showErrorAsyncWithButton(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                     const zad::base::CStringUtf8& buttonText, FormFinishedCallback onAnswer)
{
    // Read by the box messageBoxAsync makes, and by no later one.
    struct Reset
    {
        zad::base::CStringUtf8& text;
        ~Reset() { text = zad::base::CStringUtf8(); }
    } reset{m_extraButtonText};
    // Assigned after the reset object exists, so the text is cleared even if messageBoxAsync
    // throws. A text left behind would add the button to the form's next box.
    m_extraButtonText = buttonText;
    messageBoxAsync(3, text, caption, false, false, {}, false, std::move(onAnswer), {}, {});
}

// Keeps only the width and height of the available rectangle; its position on the desktop is
// dropped.
CSize availableScreenSize(const IWindow* window)
{
    const CPosition rect = availableScreenRect(window);
    return CSize(rect.width, rect.height);
}

CSize screenSize(const IWindow* window)
{
    const QSize size = ownerScreenSize(window != nullptr ? window->object() : nullptr);
    CSize result(size.width(), size.height());
    const IForm* form = IForm::fromWindow(window);
    // With orientation 2 the size is reported wide side first: 1080 by 1920 becomes 1920 by 1080,
    // while 1920 by 1080 is left as it is. Windows without a form get the size unchanged.
    if (form != nullptr && form->orientation() == 2 && result.width < result.height)
        std::swap(result.width, result.height);
    return result;
}

// Gives default-constructed margins whatever the form, null included.
CScreenMargins screenMargins(const IForm* form)
{
    (void)form;
    return CScreenMargins();
}

}  // namespace Poker::scl
