#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cc
{

// What the session duration manager needs of the windows, which live above the services: the
// player's open table windows, closing one, and the main window's message. The application core
// implements it over its open dialogs and main window. GUI thread.
class ISessionDurationHost
{
public:
    // One of the player's open tables whose window was found among the open dialogs (by the key
    // of Poker::gui::makeTableWindowKey with the table's fast-fold flag).
    struct CTableWindow
    {
        void* window = nullptr;
        std::uint32_t tableId = 0;
        std::uint32_t playerEntry = 0;
        // False for a found window of another kind: the manager never closes it.
        bool isTableWindow = true;
    };

    virtual ~ISessionDurationHost() = default;

    virtual std::vector<CTableWindow> openTableWindows() = 0;
    // Closes the window with result code 7 (IPokerDialog::postClose).
    virtual void closeTableWindow(void* window) = 0;
    // The main window, null when there is none; it is also the requester of the limit's options.
    virtual void* mainWindow() = 0;
    // The main window's skin text of the key.
    virtual zad::base::CStringUtf8 mainWindowText(const zad::base::CStringUtf8& key) = 0;
    // The period in the main window's words (formatDateTimePeriod of its skin texts, no wrap).
    virtual zad::base::CStringUtf8 formatPeriod(std::int32_t seconds) = 0;
    // A non-modal information box on the main window, captioned with the product's name.
    virtual void showInformation(const zad::base::CStringUtf8& text) = 0;
};

}  // namespace Poker::cc
