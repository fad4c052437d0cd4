#pragma once

#include <cstdint>

#include "app/core_simple_app_manager.h"

namespace Poker::cc
{

// The loader's application manager: the core manager's start-up with the sound settings, the
// skins and the language of the skins' texts. One lives on the stack of the loader's main routine.
class CSimpleAppManager : public CCoreSimpleAppManager
{
public:
    using CCoreSimpleAppManager::CCoreSimpleAppManager;

    // The client skins' texts follow the strings' language, then "Client.ini" keeps it.
    void saveLocale() override;
    // An installation the loader was stopped in is finished (CUpdateInstaller) before the content
    // is copied, read or updated.
    void finishInterruptedInstall() override;
    // The master volume and the sound switch the client's options stored.
    void loadSoundSettings() override;
    // The loader writes the file the client writes: the last run's logs move on first (the
    // client's own, which the file's opening would empty, among them).
    void initLogging() override;
    // The seven skin lists scanned in the content folder; the client skin and its background
    // loaded (the stored choice, else the list's default) in the strings' language.
    void loadSkins() override;
    // The loader publishes its window for a second loader or client to raise, and never sets
    // the mark by which the loader recognises a running client.
    void registerRunningInstance(std::uint32_t windowId) override;
};

}  // namespace Poker::cc
