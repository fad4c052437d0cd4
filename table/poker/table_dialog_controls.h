#pragma once

// The poker table window's own controls, one row each, in declaration and creation order:
// X(kind, member, skin node, control id, text key, style) of ZAD_POKER_TABLE_CONTROLS(X). The kinds:
// CheckBox, Static and Button. Check boxes report to the window's check-box receiver, buttons to
// its button receiver, statics to none. Id -1: the control takes no id of its own. A user passes
// its own macro X for one row and undefines it after.
//
// The members of ITableDialog, their creation by the window's constructor and the binding to the
// skin are all made from this one list.

// clang-format off
#define ZAD_POKER_TABLE_CONTROLS(X) \
    X(CheckBox, m_chkSitOutNextBigBlind, "/chksitoutnextbb", 11725, "dlg.table.chksitoutnextbb", 0x40) \
    X(CheckBox, m_chkAnte, "/chkante", 11603, "dlg.table.chkante", 0x40) \
    X(CheckBox, m_chkBlind, "/chkblind", 11619, "dlg.table.chkblind", 0x40) \
    X(CheckBox, m_chkWaitBigBlind, "/chkwaitbb", 11653, "dlg.table.chkwaitbb", 0x40) \
    X(CheckBox, m_chkMuck, "/chkmuck", 11620, "dlg.table.chkmuck", 0x40) \
    X(CheckBox, m_chkRunItTwice, "/chk-run-it-twice", 11621, "dlg.table.chk-run-it-twice", 0x40) \
    X(CheckBox, m_chkBankUp, "/chk-bank-up", 11727, "dlg.table.chk-bank-up", 0x40) \
    X(CheckBox, m_chkStraddle, "/chk-straddle", 41714, "dlg.table.chk-straddle", 0x40) \
    X(Static, m_lblWaitBigBlindHelp, "/label-wait-bb-help", 11682, "", 0x40) \
    X(CheckBox, m_chkCheckFold, "/chkcheckfold", 11608, "dlg.table.chkcheckfold", 0x40) \
    X(CheckBox, m_chkFold, "/chkfold", 11629, "dlg.table.chkfold", 0x40) \
    X(CheckBox, m_chkCheckCallAny, "/chkcheckcallany", 11624, "", 0x40) \
    X(CheckBox, m_chkCheckCall, "/chkcheckcall", 11609, "", 0x40) \
    X(CheckBox, m_chkBetRaiseAny, "/chkbetraiseany", 11625, "dlg.table.chkbetraiseany", 0x40) \
    X(CheckBox, m_chkBetRaise, "/chkbetraise", 11610, "", 0x40) \
    X(CheckBox, m_chkStandPat, "/chkstandpat", 11611, "dlg.table.chkstandpat", 0x40) \
    X(CheckBox, m_chkAutoDiscard, "/chk-auto-discard", 11669, "dlg.table.chk-auto-discard", 0x40) \
    X(Static, m_lblJackpotBackground, "/jackpot-background", 11678, "", 0) \
    X(Static, m_lblJackpot, "/jackpot-label", 11679, "", 0) \
    X(Static, m_lblDrawsRemained, "/lbl-draws-remained", 11693, "", 0x40) \
    X(Static, m_lblDrawHint, "/lbl-draw-hint", 11694, "", 0x40) \
    X(CheckBox, m_chkSortCardsNone, "/btn-sort-cards-none", 11699, "dlg.table.no-order", 0x40) \
    X(CheckBox, m_chkSortCardsSuit, "/btn-sort-cards-suit", 11700, "dlg.table.order-by-suit", 0x40) \
    X(CheckBox, m_chkSortCardsValue, "/btn-sort-cards-value", 11701, "dlg.table.order-by-value", 0x40) \
    X(Button, m_btnToggleSortCards, "/btn-toggle-sort-cards", 11726, "", 0x41) \
    X(Button, m_btnClearFront, "/btn-clear-front", 11702, "dlg.table.clear-front", 0x41) \
    X(Button, m_btnClearMiddle, "/btn-clear-middle", 11703, "dlg.table.clear-middle", 0x41) \
    X(Button, m_btnClearBack, "/btn-clear-back", 11704, "dlg.table.clear-back", 0x41) \
    X(Button, m_btnBankUpInfo, "/btn_bank_up_info", 11728, "", 0x4a) \
    X(Static, m_lblBankUpBackground, "/bank_up_background", -1, "", 0x40) \
    X(Static, m_lblBankUpMultiplier, "/st_bank_up_multiplier", -1, "", 0x40) \
    X(Static, m_lblBankUpJackpot, "/st_bank_up_jackpot", -1, "", 0x40) \
    X(Button, m_btnShowChineseCombinations, "/btn-show-chinese-comb", 11762, "", 0x01) \
    X(Button, m_btnHideChineseCombinations, "/btn-hide-chinese-comb", 11763, "", 0x41) \
    X(CheckBox, m_chkAutoConfirm, "/chkautoconfirm", 11770, "dlg.table.chk-auto-ready", 0x40)
// clang-format on
