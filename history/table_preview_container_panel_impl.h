#pragma once

#include <cstdint>
#include <memory>

#include "gui/poker_dialog_bases.h"
#include "history/table_preview_container_panel.h"
#include "lobby/dialogs/scrollable_content_container_panel_impl.h"

namespace Poker::forms
{

// The preview container on a back end (B is CWidgetPokerPanel or CQuickPokerPanel): the
// scrollable container whose content panel hosts the previews and the buy-in statics
// ("/content_panel/st-buy-in-bg", "/content_panel/st-buy-in"). Both back ends compile
// table_preview_container_panel.cpp. GUI thread only.
template <typename B>
class CTablePreviewContainerPanelImpl : public CScrollableContentContainerPanelImpl<B>, public ITablePreviewContainer
{
    using Base = CScrollableContentContainerPanelImpl<B>;

public:
    static constexpr std::int32_t kAppearanceChanged = 5;

    CTablePreviewContainerPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    const zad::base::CStringUtf8& nodePath);
    ~CTablePreviewContainerPanelImpl() override;

    // ---- IPokerDialog ----
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void onClose(std::int32_t result) override;
    void showWindow(bool show) override;
    void onPlaced() override;

    // ---- The holder of the previews ----
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    // ---- ITablePreviewContainerPanel ----
    void showTable(const Poker::CTableInfo& table) override;
    void hidePreview(bool hideAll) override;
    zad::base::CStringUtf8 lookKey(const Poker::CTableInfo& table) const override;
    Poker::scl::IStatic* buyInText() const override;
    Poker::scl::IStatic* buyInBackground() const override;

private:
    void showTableUnguarded(const Poker::CTableInfo& table);
    // A new preview for the key, embedded in the content panel and shown; null when none could be
    // made (the wait cursor is restored either way).
    ITablePreviewDialog* buildPreview(const Poker::CTableInfo& table, const zad::base::CStringUtf8& key);
    void destroyPreview(ITablePreviewDialog* preview);
    void showPreview(ITablePreviewDialog* preview);
    void fitToContent(ITablePreviewDialog* preview);
    void updateBuyIn(const Poker::CTableInfo& table);
    void switchScrollingOff();
    Poker::scl::IWindow* contentWindow() const;
    Poker::gui::IPokerDialog* topDialog();

    std::unique_ptr<Poker::scl::IStatic> m_buyInBackground;
    std::unique_ptr<Poker::scl::IStatic> m_buyInText;
    // Whether the caption's skin position gives its width (a "w" attribute); without one the
    // caption takes its text's width and the background follows it.
    bool m_buyInTextWidthSet = false;
};

using CWidgetTablePreviewContainer = CTablePreviewContainerPanelImpl<Poker::gui::CWidgetPokerPanel>;
using CQuickTablePreviewContainer = CTablePreviewContainerPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
