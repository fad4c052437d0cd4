/*
 * Puts up the application's message boxes and switches the busy cursor. The public show functions
 * all end in showBox, which looks for a form to carry the box: the main dialog if asked for, then
 * whatever activeForm finds. With no form at all it tries a skinned box of its own, and a plain
 * QMessageBox if that cannot be made. The callers do not wait: answers arrive later as numeric
 * codes, which showBox turns into the caller's callbacks. Windowless skinned boxes are tracked in
 * m_windowlessBoxes, so that closeWindowlessBoxes can remove those still open while the data model
 * and the pump exist.
 */
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <exception>
#include <memory>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "base/logging/call_guarded.h"
#include "config/qt_text.h"
#include "gui/message_box_dialog.h"
#include "scl/message_box.h"
#include "scl/form.h"
#include "scl/window.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

// The form of a dialog whose window is still there.
Poker::scl::IForm* liveFormOf(Poker::gui::IPokerDialog* dialog)
{
    // A null dialog passes through the cast as null, so callers may hand over mainDialog()
    // unchecked.
    auto* form = dynamic_cast<Poker::scl::IForm*>(dialog);
    if (form == nullptr)
        return nullptr;
    const Poker::scl::IWindow* window = form->formWindow();
    return window != nullptr && window->isValid() ? form : nullptr;
}

// Goes from a Qt object to its window, from there to the form, and then up to the top-level form,
// so a box asked for from a nested form opens over the outermost one. Null when the object belongs
// to no form.
Poker::scl::IForm* formOfObject(const QObject* object)
{
    if (object == nullptr)
        return nullptr;
    Poker::scl::IForm* form = Poker::scl::IForm::fromWindow(Poker::scl::IWindow::fromObject(object));
    return form != nullptr ? form->topLevelForm() : nullptr;
}

using Poker::common::toQString;

// Without any window: a plain box of its own, gone when answered.
void showWindowlessBox(QMessageBox::Icon icon, const CStringUtf8& text, const CStringUtf8& caption, bool question,
                       const CStringUtf8& extraText, Poker::scl::FormFinishedCallback onAnswer)
{
    auto* box = new QMessageBox(icon, toQString(caption), toQString(text),
                                question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // Nothing else owns this box: closing it deletes it, which is why a bare new is enough here.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QPushButton* extra = extraText.empty() ? nullptr : box->addButton(toQString(extraText), QMessageBox::ActionRole);
    // The box and its extra button are captured as plain pointers. That holds because the signal
    // comes from the box itself, which is still there while it reports its result.
    QObject::connect(box, &QMessageBox::finished, [box, extra, onAnswer](int result) {
        // The callback runs inside Qt's signal delivery, and an exception must not travel through
        // Qt's event loop.
        zad::base::callGuarded("CAppManager message box", [&] {
            // The form's boxes answer 5 for Yes, 1 for Ok.
            const std::int32_t answer = extra != nullptr && box->clickedButton() == extra ? Poker::scl::kBoxResultExtra
                                        : result == QMessageBox::Yes                     ? 5
                                        : result == QMessageBox::Ok                      ? 1
                                                                                         : 0;
            // The extra button is tested first by pointer, since QMessageBox gives no standard
            // result value for a custom button. A No falls through to 0. This box has no check
            // box, so the second argument is false.
            if (onAnswer)
                onAnswer(answer, false);
        });
    });
    box->show();
}

// Without any window, with skinned boxes on: a skinned box of its own, kept until it answers and
// destroyed on the next pass after its answer. Answers the box's window object, null when none
// could be made (the skin failed).
QObject* showWindowlessSkinnedBox(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool question,
                              const CStringUtf8& extraText, Poker::scl::FormFinishedCallback onAnswer)
{
    // Each null answer from here on sends showBox to the plain box, so the message is shown either
    // way.
    if (!Poker::scl::skinnedMessageBoxes())
        return nullptr;
    std::unique_ptr<Poker::gui::CMessageBoxDialog> box;
    try
    {
        // Both the constructor and createDialog stand inside the try: whichever throws, the error
        // is reported, the unique_ptr frees the half-made box and the caller gets null.
        box = std::make_unique<Poker::gui::CMessageBoxDialog>(model, pump, icon, text, caption, question,
                                                              CStringUtf8(), false, CStringUtf8(), CStringUtf8());
        box->extraText = extraText;
        box->createDialog(nullptr);
    }
    catch (const std::exception& error)
    {
        zad::base::reportCaught(zad::base::guardLogger(), "CAppManager message box", &error);
        return nullptr;
    }
    if (!box->isValid())
        return nullptr;
    // The box deletes itself once its finished window is destroyed.
    box->setAutoDelete(true);
    // Ownership passes to the box itself before it is shown. If the unique_ptr still held it, the
    // box would be deleted a second time at the end of this function.
    Poker::gui::CMessageBoxDialog* shown = box.release();
    shown->showDialog(nullptr,
                      [onAnswer](std::int32_t result, bool checked) {
                          zad::base::callGuarded("CAppManager message box", [&] {
                              if (onAnswer)
                                  onAnswer(result, checked);
                          });
                      },
                      false);
    return shown->object();
}

}  // namespace

// Removes the skinned boxes nobody has answered yet. Plain QMessageBoxes are not in the list and
// are left as they are.
void CAppManager::closeWindowlessBoxes() noexcept
{
    std::vector<QPointer<QObject>> boxes;
    // The list is emptied before any box is touched, so code that runs during the destruction
    // cannot change the vector being walked.
    boxes.swap(m_windowlessBoxes);
    for (const QPointer<QObject>& object : boxes)
    {
        // A box answered already names no form any more.
        auto* box = dynamic_cast<Poker::gui::CMessageBoxDialog*>(
            Poker::scl::IForm::fromWindow(Poker::scl::IWindow::fromObject(object.data())));
        if (box == nullptr)
            continue;
        // Guarded box by box: a failure on one does not keep the others open, and nothing may
        // escape because the function is noexcept.
        zad::base::callGuarded("CAppManager::closeWindowlessBoxes", [box] {
            // Unanswered: the box goes before the data model and the pump it reads; its window's
            // objects are deleted from the event loop.
            box->formWindow()->destroyWindow();
            delete box;
        });
    }
}

// Looks for the form the player is working in: the active widget window first, then the focused
// QWindow, which also covers windows that are not widgets, and last the main dialog. Although
// const, it has a visible effect, as the form found is brought to the front. Null means that no
// live form exists.
Poker::scl::IForm* CAppManager::activeForm() const
{
    Poker::scl::IForm* form = formOfObject(QApplication::activeWindow());
    if (form == nullptr)
        form = formOfObject(QGuiApplication::focusWindow());
    if (form == nullptr)
        form = liveFormOf(mainDialog());
    if (form != nullptr)
        form->bringToFront(false);
    return form;
}

void CAppManager::showBox(BoxKind kind, const CStringUtf8& text, const CStringUtf8& caption, MessageCallback callback,
                          bool useMainWindow, const CStringUtf8& extraText, std::function<void()> onExtra)
{
    const bool question = kind == BoxKind::Question;
    // Only the error box takes a further button.
    const CStringUtf8 extra = kind == BoxKind::Error ? extraText : CStringUtf8();
    // Translates the box's answer code for the caller. The extra button runs onExtra first, and
    // the callback still follows with false. The callback gets true only for code 5 on a question;
    // Ok on an information box, code 1, gives false.
    Poker::scl::FormFinishedCallback onAnswer = [callback, question, onExtra](std::int32_t result, bool) {
        if (result == Poker::scl::kBoxResultExtra && onExtra)
            onExtra();
        if (callback)
            callback(question && result == 5);
    };
    Poker::scl::IForm* form = nullptr;
    if (useMainWindow)
        form = liveFormOf(mainDialog());
    // Also reached when the main dialog was asked for but has no valid window.
    if (form == nullptr)
        form = activeForm();
    if (form == nullptr)
    {
        static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning,
                                                       QMessageBox::Critical, QMessageBox::Question};
        // The enumerator's value is the index, so BoxKind has to count Information, Warning,
        // Error, Question from 0 in this order. Question, as 3, picks the last icon. A new kind
        // needs an entry here and a case in the switch below.
        const QMessageBox::Icon icon = kIcons[static_cast<int>(kind)];
        // onAnswer is copied here and not moved, because the plain box below still needs it if
        // this attempt fails.
        QObject* skinned =
            showWindowlessSkinnedBox(dataModel(), notificationPump(), icon, text, caption, question, extra, onAnswer);
        if (skinned == nullptr)
        {
            showWindowlessBox(icon, text, caption, question, extra, std::move(onAnswer));
            return;
        }
        // Answered boxes leave only empty handles behind.
        m_windowlessBoxes.erase(std::remove_if(m_windowlessBoxes.begin(), m_windowlessBoxes.end(),
                                               [](const QPointer<QObject>& box) { return box.isNull(); }),
                                m_windowlessBoxes.end());
        // QPointer turns null by itself when Qt deletes the window object, so a stale entry cannot
        // lead to a dead box.
        m_windowlessBoxes.emplace_back(skinned);
        return;
    }
    // Only an error box can get here, since the extra text was left empty for the other kinds.
    if (!extra.empty())
    {
        form->showErrorAsyncWithButton(text, caption, extra, std::move(onAnswer));
        return;
    }
    switch (kind)
    {
    case BoxKind::Information:
        form->showInformationAsync(text, caption, std::move(onAnswer));
        break;
    case BoxKind::Warning:
        form->showWarningAsync(text, caption, std::move(onAnswer));
        break;
    case BoxKind::Error:
        form->showErrorAsync(text, caption, std::move(onAnswer));
        break;
    case BoxKind::Question:
        form->askQuestionAsync(text, caption, std::move(onAnswer));
        break;
    }
}

void CAppManager::showInformationMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageCallback callback,
                                         bool useMainWindow)
{
    showBox(BoxKind::Information, text, caption, std::move(callback), useMainWindow);
}

void CAppManager::showWarningMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageCallback callback,
                                     bool useMainWindow)
{
    showBox(BoxKind::Warning, text, caption, std::move(callback), useMainWindow);
}

void CAppManager::showErrorMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageCallback callback,
                                   bool useMainWindow)
{
    showBox(BoxKind::Error, text, caption, std::move(callback), useMainWindow);
}

// Reports only the extra button, through onButton; a plain Ok is not passed on. With an empty
// buttonText the box is an ordinary error box.
void CAppManager::showErrorMessageWithButton(const CStringUtf8& text, const CStringUtf8& caption,
                                             const CStringUtf8& buttonText, std::function<void()> onButton,
                                             bool useMainWindow)
{
    showBox(BoxKind::Error, text, caption, MessageCallback(), useMainWindow, buttonText, std::move(onButton));
}

void CAppManager::showQuestionMessage(const CStringUtf8& text, const CStringUtf8& caption, MessageCallback callback,
                                      bool useMainWindow, const CStringUtf8&, const CStringUtf8&)
{
    showBox(BoxKind::Question, text, caption, std::move(callback), useMainWindow);
}

// The flag is turned round for showBox: true goes straight to the active form, false tries the
// main dialog first.
void CAppManager::showInformationBox(const CStringUtf8& text, const CStringUtf8& caption, bool onActiveDialog)
{
    showInformationMessage(text, caption, MessageCallback(), !onActiveDialog);
}

void CAppManager::showErrorMessageBox(const CStringUtf8& text, const CStringUtf8& caption, bool onActiveDialog)
{
    showErrorMessage(text, caption, MessageCallback(), !onActiveDialog);
}

// Sets the cursor on the dialog's own window when it has a valid one, so that other windows keep
// theirs, and otherwise on the whole application.
void CAppManager::setBusyCursor(IQueuedNotificationSink* window, bool on)
{
    if (auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(window))
    {
        if (!Poker::gui::IPokerDialog::isAlive(dialog))
            return;
        if (Poker::scl::IForm* form = liveFormOf(dialog))
        {
            Poker::scl::IWindow* formWindow = form->formWindow();
            if (on)
                formWindow->setCursor(QCursor(Qt::BusyCursor));
            else
                formWindow->unsetCursor();
            return;
        }
    }
    // Reached for a null window, for a sink that is no dialog, and for a dialog without a valid
    // window. Qt stacks override cursors, so here each call with on needs its own call without it.
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace Poker::cc
