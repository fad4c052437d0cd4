// The hands-history saving options: the rules both forms share and the makers of the skinned
// panel and dialog.

#include "history/hands_history_options.h"

#include <limits>
#include <memory>
#include <string>

#include <QFileInfo>
#include <QString>

#include "app/hands_history_settings.h"
#include "base/system/paths.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "history/hands_history_options_impl.h"
#include "services/settings.h"
#include "utils/skinned/widget_platform.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// Reads, checks and stores the choices for saving hand histories, and builds the skinned panel and
// dialog that edit them. Current values come from the data model, or from defaults when there is
// none. A submitted choice passes through the folder maker and the day parser before it reaches
// both the model and the settings, so the two receive the same values. The factories pick the
// widget or the quick variant of one template by a kind number.
HandsHistoryValues currentHandsHistoryValues(const Poker::cdm::CClientDataModel* model)
{
    HandsHistoryValues values;
    // Set before the null check, so a caller without a model still gets a usable day count.
    values.days = Poker::cc::kDefaultHandsHistoryDays;
    if (model == nullptr)
        return values;
    values.save = model->isHandHistoryEnabled();
    values.folder = model->getHandHistoryFolder();
    values.days = model->getHandHistoryDays();
    return values;
}

// Feeds the platform's documents folder and a text from the string bundle into the shared start-up
// rule, so a change to that rule reaches this form too.
CStringUtf8 defaultHandsHistoryFolder()
{
    const CStringUtf8 documents = Poker::common::fromQString(Poker::utils::widgetPlatform().documentsFolder());
    // The same folder the start-up offers when saving is on by default.
    return Poker::cc::defaultHandsHistoryFolder(true, documents, CStringUtf8("Vantor Poker"),
                                                CStringBundle::getGlobalText("dlg.hands-history-options.default-folder-name"));
}

// Accepts blanks around the number, one leading plus and leading zeros: " +0030 " gives 30. Empty
// text, a lone "+", a minus sign, inner blanks and zero in any spelling give nullopt, so a
// returned value is at least 1.
std::optional<std::int32_t> parseHandsHistoryDays(const CStringUtf8& text)
{
    const std::string raw(text.c_str(), text.size());
    const std::size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t last = raw.find_last_not_of(" \t");
    std::string digits = raw.substr(first, last - first + 1);
    if (!digits.empty() && digits[0] == '+')
        digits.erase(0, 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Leading zeros are read away one by one; more than ten digits after them cannot fit.
    const std::size_t significant = digits.find_first_not_of('0');
    if (significant == std::string::npos)
        return std::nullopt;
    // Bounds the loop below: ten digits reach at most 9999999999, which the 64-bit value holds
    // without overflow.
    if (digits.size() - significant > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = significant; i < digits.size(); ++i) value = value * 10 + (digits[i] - '0');
    // Ten digits can still exceed 32 bits: 2147483647 passes, 2147483648 is refused.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool makeHandsHistoryFolder(const CStringUtf8& folder)
{
    if (folder.empty())
        return false;
    if (!zad::base::system::createPrivateDirectory(folder))
        return false;
    // Success of the creation call is not enough; the path must also be a directory afterwards.
    return QFileInfo(Poker::common::toQString(folder)).isDir();
}

// Every refusal returns before the model or the settings are written, so a refused choice leaves
// both as they were. The folder is made before the days are parsed, so it can exist even after
// kInvalidDays.
HandsHistoryRefusal storeHandsHistoryChoice(Poker::cdm::CClientDataModel* model, const HandsHistoryChoice& choice)
{
    if (choice.save)
    {
        if (choice.folder.empty())
            return HandsHistoryRefusal::kNoFolder;
        if (!makeHandsHistoryFolder(choice.folder))
            return HandsHistoryRefusal::kCannotCreateFolder;
    }
    std::int32_t days = 0;
    if (const std::optional<std::int32_t> typed = parseHandsHistoryDays(choice.daysText))
        days = *typed;
    else if (choice.save)
        return HandsHistoryRefusal::kInvalidDays;
    else
        days = currentHandsHistoryValues(model).days;
    if (model != nullptr)
        model->setHandHistoryOptions(choice.save, choice.folder, days);
    Poker::cc::CSettings settings;
    settings.setBool(Poker::cc::kSaveHandsHistoryKey, choice.save);
    settings.setString(Poker::cc::kHandsHistoryDirKey, choice.folder);
    settings.setInt(Poker::cc::kHandsHistoryDaysKey, days);
    return HandsHistoryRefusal::kNone;
}

IHandsHistoryPanel::IHandsHistoryPanel(Poker::scl::IButtonEvents* owner) : m_owner(owner) {}

IHandsHistoryPanel::~IHandsHistoryPanel() = default;

// Kind 0 gives the widget panel and kind 1 the quick one; any other kind gives null, which the
// caller must expect.
Poker::gui::IPokerPanel* IHandsHistoryPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            Poker::gui::CPokerDialogsHolder* holder,
                                                            const CStringUtf8& node, Poker::scl::IButtonEvents* owner)
{
    if (kind == 0)
        return new CHandsHistoryPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, node, owner);
    if (kind == 1)
        return new CHandsHistoryPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, node, owner);
    return nullptr;
}

IHandsHistoryDialog::~IHandsHistoryDialog() = default;

IHandsHistoryDialog* IHandsHistoryDialog::createInstance(Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump,
                                                         Poker::gui::CPokerDialogsHolder* holder,
                                                         const CStringUtf8& node)
{
    // The window type is read through a dialog's own resource loader, so a widget dialog is built
    // first. For kind 1 it is destroyed on return, after the quick dialog has been constructed;
    // otherwise it is released to the caller as the result.
    auto widgets =
        std::make_unique<CHandsHistoryDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, pump, holder, node);
    const std::int32_t kind = Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), 0);
    if (kind == 1)
        return new CHandsHistoryDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, holder, node);
    return widgets.release();
}

}  // namespace Poker::forms
