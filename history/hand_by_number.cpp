// The hand look-up by number: the number's rules, the kept last number and the makers of the
// skinned panel and dialog.

#include "history/hand_by_number.h"

#include <limits>
#include <memory>
#include <string>

#include "gui/poker_dialog.h"
#include "gui/skins_manager.h"
#include "history/hand_by_number_impl.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// Turns typed or stored text into a hand number, or nullopt if it breaks a rule: spaces and tabs
// around the number are dropped, and what remains must be one to ten decimal digits that fit 32
// bits. A sign, an inner space or an eleventh digit, even a leading zero, fails.
std::optional<std::uint32_t> parseHandNumber(const CStringUtf8& text)
{
    const std::string raw(text.c_str(), text.size());
    const std::size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t last = raw.find_last_not_of(" \t");
    const std::string digits = raw.substr(first, last - first + 1);
    // Ten digits is the length of the 32-bit maximum, 4294967295. The cap also keeps the 64-bit
    // sum below from wrapping, since it can reach 9999999999 at most.
    if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Ten digits can still be too many: 4294967296 stops here instead of being cut to 0 by the
    // cast.
    if (value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Reads the setting as text and puts it through parseHandNumber, so an unusable value gives 0, the
// same as a stored 0.
std::uint32_t lastHandNumber()
{
    Poker::cc::CSettings settings;
    return parseHandNumber(settings.getString("LastGameID", CStringUtf8())).value_or(0);
}

void storeLastHandNumber(std::uint32_t number)
{
    Poker::cc::CSettings settings;
    settings.setUInt("LastGameID", number);
}

IHandByNumberPanel::IHandByNumberPanel(Poker::scl::IButtonEvents* receiver) : m_receiver(receiver) {}

IHandByNumberPanel::~IHandByNumberPanel() = default;

Poker::gui::IPokerPanel* IHandByNumberPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            Poker::gui::CPokerDialogsHolder* holder,
                                                            const CStringUtf8& node, Poker::scl::IButtonEvents* receiver)
{
    // Both kinds share one template and differ only in the base panel; other kinds give nullptr,
    // so callers must check.
    if (kind == 0)
        return new CHandByNumberPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, node, receiver);
    if (kind == 1)
        return new CHandByNumberPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, node, receiver);
    return nullptr;
}

IHandNumberDialog::~IHandNumberDialog() = default;

IHandNumberDialog* IHandNumberDialog::createInstance(Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump,
                                                     Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& node)
{
    // The widget dialog is built first because its resource loader and node name are needed to
    // look up the window type. For kind 1 it is destroyed on return, after the quick dialog has
    // been constructed; otherwise it is itself the result.
    auto widgets = std::make_unique<CHandByNumberDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, pump, holder, node);
    const std::int32_t kind = Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), 0);
    if (kind == 1)
        return new CHandByNumberDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, holder, node);
    return widgets.release();
}

}  // namespace Poker::forms
