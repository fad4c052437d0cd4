#pragma once

#include <cstdint>
#include <memory>

#include "scl/form_layout.h"
#include "scl/size.h"

namespace Poker::scl
{

class CImage;
class IForm;
class IStatic;

// The first base of every form: the label that shows the form's background picture (made on
// first use, with mouse events passing through it), the form's size taken from that picture, and
// the design size against which the form and its controls are laid out.
class CFormBackground : public IFormLayout
{
public:
    explicit CFormBackground(IForm* form);
    ~CFormBackground() override;

    CFormBackground(const CFormBackground&) = delete;
    CFormBackground& operator=(const CFormBackground&) = delete;

    // 0 without a picture; else the picture's side plus the extra margin.
    virtual std::int32_t backgroundWidth() const;
    virtual std::int32_t backgroundHeight() const;
    // Room of the client area the content does not use (a main window's menu bar).
    virtual std::int32_t extraWidth() const { return 0; }
    virtual std::int32_t extraHeight() const { return 0; }
    // Gives the form's client area the background's size; without a picture nothing changes.
    virtual void fitToBackground();

    // The label, created (without its Qt object) on first use for the form's back end.
    IStatic* backgroundStatic();
    // Null before the label exists or while it holds no picture.
    const CImage* backgroundImage() const;
    // Makes the label's Qt object under the form and fits the form to it.
    void createBackground();
    // The picture becomes the label's only cell; a created label shows it and the form fits it.
    void setBackgroundImage(const CImage& image);
    // Destroys the label's Qt object (the form's window goes next).
    void destroyBackgroundWindow();

    CSize designSize() const override { return m_designSize; }
    void setDesignSize(const CSize& size) { m_designSize = size; }
    // The design size when fixed or not positive; else the client area fitted to the design
    // aspect, less the extra margins.
    CSize fittedBackgroundSize() const override;
    bool isFixedSize() const noexcept { return m_fixedSize; }
    void setFixedSize(bool fixed) noexcept { m_fixedSize = fixed; }
    // Resizes by the user are corrected to the design proportions (with the form's
    // trackResize).
    bool keepsProportions() const noexcept { return m_keepsProportions; }
    void setKeepsProportions(bool keep) noexcept { m_keepsProportions = keep; }
    // The player may resize the form by hand; the skin's background says so.
    bool manualResize() const noexcept { return m_manualResize; }
    void setManualResize(bool on) noexcept { m_manualResize = on; }

protected:
    IForm* backgroundForm() const noexcept { return m_form; }
    bool hasBackgroundStatic() const noexcept { return m_static != nullptr; }

private:
    IForm* m_form;
    std::unique_ptr<IStatic> m_static;
    CSize m_designSize{0, 0};
    bool m_fixedSize = false;
    bool m_keepsProportions = false;
    bool m_manualResize = true;
};

}  // namespace Poker::scl
