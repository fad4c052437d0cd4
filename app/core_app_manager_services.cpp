#include "app/core_app_manager.h"

#include "config/core/value_text_converters.h"

// The core manager's strings, its event interfaces and the services it starts with it.
namespace Poker::cc
{

void CCoreAppManager::loadStrings()
{
    CCoreSimpleAppManager::loadStrings();
    // Texts the converters hand out (game types, actions...) follow the loaded language.
    refreshValueTextConverterTexts();
}

}  // namespace Poker::cc
