#pragma once

#include <memory>

#include "base/string_utf8.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class CAppManager;
class CCountryIcons;
class CPersistentGameOptions;
class CSettings;
class INotificationFeed;
}  // namespace Poker::cc

namespace Poker::gui
{
class CPokerDialogsHolder;
class IPokerDialog;
}  // namespace Poker::gui

namespace Poker::forms
{

// What the options dialog and its pages use of the application object: the player's options
// (whose setters store, send and pass on what changes), the settings store those options live
// in, the data model and pump the windows listen to, and the load of the default table skins.
// The program installs the application manager's; tests install their own over a real options
// holder and data model. GUI thread; borrowed.
class IOptionsApplication
{
public:
    virtual ~IOptionsApplication() = default;

    virtual Poker::cc::CPersistentGameOptions& gameOptions() = 0;
    // The store the options are kept in: one object for a group of changes, written when it goes.
    virtual std::unique_ptr<Poker::cc::CSettings> openSettings() = 0;
    virtual Poker::cdm::CClientDataModel* dataModel() = 0;
    virtual Poker::cc::INotificationFeed* notificationPump() = 0;
    // The table skins again from the (now absent) saved choices.
    virtual void loadDefaultTableSkins() = 0;
    // The interface language (empty for English): every text is read again in it and the
    // choice is kept for the next start. Nothing by default.
    virtual void setStringsSuffix(const zad::base::CStringUtf8& code) { (void)code; }
    // The application's country flags ("/country-flags" of the client skin); null for none.
    virtual Poker::cc::CCountryIcons* countryIcons() { return nullptr; }
    // The content folder the chosen skins are stored relative to; empty stores none.
    virtual zad::base::CStringUtf8 contentPath() { return zad::base::CStringUtf8(); }
    // Where the table windows are registered, and the lobby; null for none.
    virtual Poker::gui::CPokerDialogsHolder* dialogsHolder() { return nullptr; }
    virtual Poker::gui::IPokerDialog* mainDialog() { return nullptr; }
};

// None installed: the options dialog is not shown.
void setOptionsApplication(IOptionsApplication* application) noexcept;
IOptionsApplication* optionsApplication() noexcept;

// The application manager as the options' application object.
class CAppManagerOptionsApplication : public IOptionsApplication
{
public:
    // The manager outlives this object.
    explicit CAppManagerOptionsApplication(Poker::cc::CAppManager& manager) : m_app(manager) {}

    Poker::cc::CPersistentGameOptions& gameOptions() override;
    std::unique_ptr<Poker::cc::CSettings> openSettings() override;
    Poker::cdm::CClientDataModel* dataModel() override;
    Poker::cc::INotificationFeed* notificationPump() override;
    void loadDefaultTableSkins() override;
    void setStringsSuffix(const zad::base::CStringUtf8& code) override;
    Poker::cc::CCountryIcons* countryIcons() override;
    zad::base::CStringUtf8 contentPath() override;
    Poker::gui::CPokerDialogsHolder* dialogsHolder() override;
    Poker::gui::IPokerDialog* mainDialog() override;

private:
    Poker::cc::CAppManager& m_app;
};

}  // namespace Poker::forms
