/*
 * Sizes a form to the picture behind it, which a label holds that is made once and then kept. The
 * picture may be set before or after the label has a window: setBackgroundImage stores it either
 * way, and the later of that call and createBackground runs fitToBackground with a picture to
 * measure. Sizes go from the picture, plus the extra margins, to the form's client area.
 * fittedBackgroundSize goes the other way, from the client area to the size left for the content.
 */
#include "scl/form_background.h"

#include <QWidget>

#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/int_clamp.h"
#include "scl/static.h"
#include "scl/window.h"

namespace Poker::scl
{

CFormBackground::CFormBackground(IForm* form) : m_form(form) {}

CFormBackground::~CFormBackground() = default;

const CImage* CFormBackground::backgroundImage() const
{
    if (m_static == nullptr || m_static->images().isEmpty())
        return nullptr;
    return m_static->cellFor(m_static->imageColumn(), m_static->imageRow());
}

std::int32_t CFormBackground::backgroundWidth() const
{
    const CImage* image = backgroundImage();
    if (image == nullptr)
        return 0;
    // Summed in 64 bits, because two 32-bit values could overflow before clampToInt limits the
    // result.
    return clampToInt(std::int64_t{image->width()} + extraWidth());
}

std::int32_t CFormBackground::backgroundHeight() const
{
    const CImage* image = backgroundImage();
    if (image == nullptr)
        return 0;
    return clampToInt(std::int64_t{image->height()} + extraHeight());
}

IStatic* CFormBackground::backgroundStatic()
{
    // The back end is chosen once, from the form's window at the first call. Without a window it
    // is the widget kind, and a window bound later does not change it.
    if (m_static == nullptr)
    {
        const IWindow* window = m_form != nullptr ? m_form->formWindow() : nullptr;
        const std::int32_t kind = window != nullptr ? window->kind() : WindowKindWidgets;
        m_static.reset(IStatic::createInstance(kind, nullptr));
    }
    return m_static.get();
}

void CFormBackground::createBackground()
{
    IStatic* label = backgroundStatic();
    if (label == nullptr || m_form == nullptr)
        return;
    label->create(m_form->formWindow(), CPosition(), zad::base::CStringUtf8(), CFontDescription(), 0, -1);
    if (IWindow* window = label->staticWindow())
    {
        // An object that is not a QWidget fails this cast and is left as it is, since the
        // attribute exists for widgets only.
        if (auto* widget = qobject_cast<QWidget*>(window->object()))
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    fitToBackground();
}

void CFormBackground::setBackgroundImage(const CImage& image)
{
    IStatic* label = backgroundStatic();
    if (label == nullptr)
        return;
    label->images().load(image, 1, 1);
    IWindow* window = label->staticWindow();
    if (window != nullptr && window->isValid())
    {
        label->setImage(0, 0);
        fitToBackground();
    }
    // The form's own colour depends on whether a picture covers it.
    if (IWindow* formWindow = m_form != nullptr ? m_form->formWindow() : nullptr; formWindow != nullptr && formWindow->isValid())
        formWindow->applyTextColor();
}

void CFormBackground::fitToBackground()
{
    const std::int32_t width = backgroundWidth();
    const std::int32_t height = backgroundHeight();
    if (width <= 0 || height <= 0 || m_form == nullptr)
        return;
    IWindow* window = m_form->formWindow();
    if (window == nullptr)
        return;
    // Lowered first, since a minimum larger than the new picture could keep the client area from
    // shrinking to it.
    window->setMinimumSize(10, 10);
    window->setClientSize(width, height);
    if (m_static != nullptr)
    {
        IWindow* labelWindow = m_static->staticWindow();
        if (labelWindow != nullptr && labelWindow->isValid())
        {
            // The label is placed again only after the form has taken its new size.
            if (auto* control = dynamic_cast<IControl*>(labelWindow))
                control->updatePosition();
        }
    }
}

void CFormBackground::destroyBackgroundWindow()
{
    if (m_static == nullptr)
        return;
    // Only the window goes: the label object stays in m_static, so a later createBackground uses
    // the same one.
    if (IWindow* window = m_static->staticWindow())
        window->destroyWindow();
}

CSize CFormBackground::fittedBackgroundSize() const
{
    if (m_fixedSize || m_designSize.width <= 0 || m_designSize.height <= 0 || m_form == nullptr)
        return m_designSize;
    const IWindow* window = m_form->formWindow();
    if (window == nullptr)
        return m_designSize;
    // The aspect is applied to the whole client area and the margins come off afterwards. If the
    // fit leaves 1600x1200 and extraHeight is 20, the result is 1600x1180.
    CSize size = window->clientRect().size();
    m_form->keepDesignAspectRatio(size);
    size.width = clampToInt(std::int64_t{size.width} - extraWidth());
    size.height = clampToInt(std::int64_t{size.height} - extraHeight());
    return size;
}

}  // namespace Poker::scl
