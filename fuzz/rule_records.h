#pragma once

#include <cstddef>

namespace zad::fuzz
{

// The rule records the rule-record target reads, by the input's first byte, with the element
// each is written into (the seed generator writes the same order).
constexpr const char* kRuleRecordElements[] = {
    "club-money-table",         "club-transfer-options",    "club-table-auto-resume-num-players",
    "table-cash-item",          "table-cash-table",         "chinese-table-cash-item",
    "chinese-table-cash-table", "allin-or-fold",            "mixed-games",
    "insurance-odds",           "insurance-players",        "insurance-slider-steps",
    "client-add-money-limits",  "custom-options",           "fixed-rake",
};
constexpr std::size_t kRuleRecordCount = sizeof kRuleRecordElements / sizeof kRuleRecordElements[0];

}  // namespace zad::fuzz
