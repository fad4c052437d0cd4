#pragma once

#include <cstdint>
#include <memory>

#include "gui/skin_ls.h"
#include "loader/program/loader_controller.h"
#include "scl/button.h"
#include "scl/widget_form.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetProgressBar;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The loader's only window: a borderless form laid out by the client skin's "/loader" section
// ("/loader_xphone" on phones) with its background, logo, one text line, progress bar, progress
// picture and Cancel button. It shows what its CLoaderController reports; Cancel asks first.
// GUI thread only; it lives on the stack of the loader's main routine.
class CLoaderMainWindow : public Poker::scl::CWidgetForm,
                          public Poker::gui::CSkinLS,
                          public ILoaderView,
                          public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCancelId = 7;
    static constexpr std::int32_t kProgressBarId = 11801;
    static constexpr const char* kCaption = "Vantor Poker";

    // Seams left empty take the window's own boxes, the desktop's URL handler and QProcess.
    CLoaderMainWindow(Poker::cc::CNetworkClient& client, Poker::cc::CSingleInstanceGuard& guard,
                      LoaderRunSettings settings, LoaderSeams seams);
    ~CLoaderMainWindow() override;

    // After createTopLevel: builds the window from the skin, centres it and starts the update
    // run (unless `startRun` is false: the window as it first shows, for pictures of the skin). A
    // skin that fails shows a warning and closes the window (false).
    bool setUp(bool startRun = true);
    // The skin section used: "/loader", with "_xphone" on phones.
    static zad::base::CStringUtf8 sectionName();

    CStringBundleHolder& getSkinStrings() const override;

    void setStatusText(const zad::base::CStringUtf8& text) override;
    void setProgressBar(int minimum, int maximum, int value) override;
    void closeMessageBoxes() override;
    void closeWindow() override;
    std::uint32_t nativeWindowId() const override;

    bool canClose(std::int32_t result) override;
    void onClose(std::int32_t result) override;
    void onClick(Poker::scl::IButton* button) override;

    CLoaderController* controller() const { return m_controller.get(); }
    Poker::scl::CWidgetStatic* statusLabel() const { return m_text.get(); }
    Poker::scl::CWidgetProgressBar* progressBar() const { return m_bar.get(); }
    Poker::scl::CWidgetButton* cancelButton() const { return m_cancel.get(); }

private:
    void buildFromSkin();

    Poker::cc::CNetworkClient& m_client;
    Poker::cc::CSingleInstanceGuard& m_guard;
    LoaderRunSettings m_settings;
    LoaderSeams m_seams;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_logo;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_barBackground;
    std::unique_ptr<Poker::scl::CWidgetProgressBar> m_bar;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_text;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_progressImage;
    bool m_hasBar = false;
    bool m_hasProgressImage = false;
    bool m_closing = false;
    // Last: it is destroyed first, while the controls it reports to still exist.
    std::unique_ptr<CLoaderController> m_controller;
};

}  // namespace Poker::forms
