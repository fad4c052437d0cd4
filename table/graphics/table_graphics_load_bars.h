#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::gui
{

class CTableGraphicsDataBase;
class CTableSkinsManager;
struct CSeatTemplateGraphicsData;

// The turn-time bars of one player template: reads the bar pictures and the time font into the
// template record and gives every seat that shows the template new bars (straight or round, for
// other players and for the client's own seat), placed relative to the seat's info picture.
// `playersPath` names the player template elements without an id selector; `parentTemplateId`
// is the template's parent (0: none); the record's `id` is already set. Called by the players
// reader once per template, last. Failures leave at once; the caller then stores no record.
// GUI thread only.
void loadTableGraphicsLoadBars(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                               const zad::base::CStringUtf8& playersPath, std::int32_t parentTemplateId,
                               CSeatTemplateGraphicsData& record);

}  // namespace Poker::gui
