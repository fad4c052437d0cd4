/*
 * Turns a pick on the lobby's promotion page into a promotion window. The page event reaches
 * onCustomCommand, parsePromoSelection takes the id and name out of it, and a deferred call runs
 * openSelectedPromo. That either raises the window already registered for the id or makes a dialog
 * and hands it over to its new window. The panel is one template over two back ends, and
 * createInstance picks the one for the kind asked for.
 */
#include "web/promo_banner_panel.h"

#include <exception>
#include <memory>
#include <string>

#include <QDebug>
#include <QString>
#include <QUrlQuery>

#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "scl/form.h"
#include "scl/window_kind.h"
#include "web/lobby_banner_panel.h"
#include "web/selected_promo_dialog.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

const char* const kPromoSelected = "on-promo-selected";
const char* const kPromoBannerPanelApplicationName = "Vantor Poker";

CStringUtf8 promoBannerPanelUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Opens the dialog of the promotion, or brings the one open for its id forward. A faulty skin
// gives a box on `owner` and no dialog.
void openSelectedPromo(Poker::gui::IPokerDialog& owner, Poker::scl::IForm& ownerForm, const CPromoSelection& promo)
{
    // findOpen can give a dialog whose window does not exist yet or is no longer valid, since a
    // dialog registers in its constructor and leaves in its destructor. Such a one is passed over,
    // and the new dialog takes its place in the register.
    if (ISelectedPromoDialog* open = ISelectedPromoDialog::findOpen(promo.id))
    {
        if (open->dialogForm().formWindow() != nullptr && open->dialogForm().formWindow()->isValid())
        {
            open->dialogForm().bringToFront(true);
            return;
        }
    }
    Poker::cdm::CClientDataModel* model = owner.sink().dataModel();
    // Until the release below, this pointer owns the dialog, so an exception from the window's
    // set-up does not leak it.
    std::unique_ptr<ISelectedPromoDialog> dialog(
        ISelectedPromoDialog::createInstance(model, owner.sink().pump(), promo.id, promo.name));
    try
    {
        Poker::scl::IForm& form = dialog->dialogForm();
        if (form.formWindow() == nullptr || !form.formWindow()->isValid())
            form.createTopLevel(nullptr);
        form.bringToFront(true);
        // The window owns the dialog now: it deletes it when it closes.
        dialog.release();
    }
    catch (const zad::base::xml::EXmlException& error)
    {
        // Only the XML error ends here; other exceptions go on to callGuarded in the deferred
        // call.
        ownerForm.showErrorAsync(owner.getString(CStringUtf8(error.what())), kPromoBannerPanelApplicationName, nullptr);
    }
}

template <typename T>
class CPromoBannerPanelImpl : public CLobbyBannerPanel<T>, public IPromoBannerPanel
{
public:
    CPromoBannerPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          const CStringUtf8& ownerNode, void* opaque)
        : CLobbyBannerPanel<T>(model, pump, idiomNode(ownerNode, "/promo_banner_panel"), true, "promo-list", true),
          m_opaque(opaque)
    {
    }
    Poker::gui::IPokerPanel& panel() override { return *this; }

    bool onCustomCommand(Poker::scl::IBanner* banner, const CStringUtf8& command) override
    {
        CPromoSelection promo;
        if (!parsePromoSelection(command, promo))
            return CLobbyBannerPanel<T>::onCustomCommand(banner, command);
        // Returning true marks the event as dealt with, so the base panel does not see a pick that
        // lacks its id or name.
        if (promo.id.empty() || promo.name.empty())
        {
            qWarning().noquote() << QStringLiteral("CPromoBannerPanel: a promotion without id or name, ignored");
            return true;
        }
        // The window opens once the page's event has returned.
        this->postDeferredCall(
            [this, promo] {
                zad::base::callGuarded("CPromoBannerPanel::openSelectedPromo",
                                       [&] { openSelectedPromo(*this, *this, promo); });
            },
            true);
        return true;
    }

protected:
    IBanneredFormBase::Parameters pageItems() const override
    {
        auto* self = const_cast<CPromoBannerPanelImpl*>(this);
        return {{"playerId", bannerPagePlayerId(self->sink().dataModel())}};
    }

private:
    void* m_opaque;
};

}  // namespace

bool parsePromoSelection(const CStringUtf8& command, CPromoSelection& selection)
{
    const std::string text(command.c_str(), command.size());
    // Compares only the leading characters, so a query may follow. A text shorter than the event
    // name is unequal and gives false.
    if (text.compare(0, std::char_traits<char>::length(kPromoSelected), kPromoSelected) != 0)
        return false;
    // Cleared only after the match: on false the caller's selection keeps its old values, on true
    // none of them remain.
    selection = CPromoSelection();
    const std::size_t question = text.find('?');
    if (question == std::string::npos)
        return true;
    // "on-promo-selected?id=42&name=Big%20Win" gives id "42" and name "Big Win". The query is
    // split before it is decoded, so a "%26" in a name stays part of it as "&".
    const QUrlQuery query(QString::fromUtf8(text.c_str() + question + 1, static_cast<int>(text.size() - question - 1)));
    selection.id = promoBannerPanelUtf8(query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded));
    selection.name = promoBannerPanelUtf8(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded));
    return true;
}

IPromoBannerPanel* IPromoBannerPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump, const CStringUtf8& ownerNode,
                                                     void* opaque)
{
    switch (kind)
    {
    case Poker::scl::WindowKindWidgets:
        return new CPromoBannerPanelImpl<CWidgetBanneredPanel>(model, pump, ownerNode, opaque);
    case Poker::scl::WindowKindQuick:
        return new CPromoBannerPanelImpl<CBanneredPanelImpl<Poker::gui::CQuickPokerPanel>>(model, pump, ownerNode,
                                                                                           opaque);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
