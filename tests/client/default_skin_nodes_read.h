/*
 * Holds a fixed table of window kinds with the skin nodes each may read, and the gtest check that
 * compares a list of node paths with it. A test passes a kind and the paths it heard to
 * expectOnlyNodesOfRow, which finds the row through nodesRowOf and adds a test failure for each
 * path the row does not list. The table lives in function statics inside nodesReadPerWindow, is
 * built on the first call and is only handed out as const, so pointers to its rows stay good while
 * tests run. The comparison goes one way: a listed node that nothing read is not reported. With
 * the print variable set, the same call writes a row to standard output and checks nothing.
 */
#pragma once

// The nodes of the client skin each window kind reads as the dialogs walk opens it, as the walk
// heard them (ZAD_PRINT_NODE_TABLE=1 prints the rows again). A window whose code starts reading
// another node fails the walk until its row has the node, and the row's nodes must be in the
// default skin: a window issue brings its nodes to the skin with it.

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace defaultskinwalk
{

// One row of the table. It is a plain aggregate, and the table fills it by position: the kind,
// then the braced node list, then, in some rows, a closing true. A new field put between these
// would take over the values written for the next one, so a field added at the end, with a
// default, leaves the present rows as they are. Brace filling a struct that has a default member
// value needs C++14 or later, and giving the struct a constructor of its own would stop it from
// being an aggregate.
struct WindowNodes
{
    // The name a row is looked up by, matched whole and with case. It names a way of opening a
    // window rather than a root node of the skin: "login" and "login-code-row" both list nodes
    // under "/login", and "options" and "options-hot-keys" both list nodes under "/options". The
    // pointer is to a string literal, so the row owns nothing here and has nothing to free. It
    // must not be null, since nodesRowOf compares it with a std::string, which reads the
    // characters behind it.
    const char* kind;
    // Full paths from the skin's root, kept as pointers to string literals, so copying a row
    // copies pointers and not text. The order does not matter and a repeated path would do no
    // harm, because the check puts them in a set first. A row is not limited to the window's own
    // subtree: "/icon" and "/combobox-popup-colors" stand in several rows, and "table-6" also
    // lists "/sounds/actions/sound[type=fold]" and "/texts/text[type=table-info]". A parent is not
    // implied by its child, so "/about" and "/about/btn-ok" are two entries.
    std::vector<const char*> nodes;
    // Opened by another walk program (the table window walk, the client's lobby start), so the
    // dialogs walk holds only its nodes against the skin.
    bool walkedElsewhere = false;
};

// Declared ahead of its body because nodesRowOf calls it, while the body with its long table
// stands at the end of the header. The body has to stay in this header: an inline function must be
// defined in each source file that uses it. Inline also lets several test sources include the
// header without a clash at link time, and they all then share one copy of the table.
inline const std::vector<WindowNodes>& nodesReadPerWindow();

// Finds the row of a window kind by walking the table from the top, which is enough for a few
// dozen rows read by tests. The result points into the table itself, so the caller must not delete
// it and may keep it until the program's statics are destroyed. A kind without a row gives a null
// pointer instead of a failure, which leaves it to the caller to decide what that means;
// expectOnlyNodesOfRow turns it into a fatal test failure.
inline const WindowNodes* nodesRowOf(const std::string& kind)
{
    // The loop variable has to be a reference. With a copy, the address returned below would be
    // that of a local that is gone once the function returns. The first call that gets here also
    // builds the whole table, and later calls reuse it.
    for (const WindowNodes& row : nodesReadPerWindow())
    {
        // This compares text, not addresses, because the left side is a std::string. The whole
        // name has to match, so a kind that begins like another is not mistaken for it: a search
        // for "login-table" passes the "login" row, where the comparison is false, and stops at
        // the second row. The first match wins, so if a kind were entered twice the later row
        // would not be reached, and nodes added to it would have no effect on the check.
        if (kind == row.kind)
            return &row;
    }
    // Reached when no kind was equal, which includes an empty name, as no row has one. A misspelt
    // kind and a new window that has no row yet look the same from here, so the caller puts the
    // name into its failure message.
    return nullptr;
}

// The nodes a window of `kind` was heard reading, held against its row: a failure per node the
// row lacks. With ZAD_PRINT_NODE_TABLE set the row as read is printed instead, to make it again.
inline void expectOnlyNodesOfRow(const std::string& kind, const std::vector<std::string>& read)
{
    // Only the presence of the variable counts, not its value, so setting it to 0 turns printing
    // on as well. The test comes before the lookup and the checks so that a row can be printed for
    // a kind the table does not have yet, which is how a new window gets its first row. The
    // variable is asked for on each call, so one run with it set prints a row for each window that
    // is passed here.
    if (std::getenv("ZAD_PRINT_NODE_TABLE") != nullptr)
    {
        // Writes the start of a row as C++ source: the outer brace, the quoted kind, a new line
        // and the brace that opens the node list. The kind goes out as it is, without the escaping
        // the nodes get below, so it has to be a name without quotes or backslashes, as the kinds
        // in the table are. For "about" the output starts with {"about", and the next line opens
        // the list.
        std::cout << "    {\"" << kind << "\",\n     {";
        // The nodes are printed in the order of the list handed in, with nothing sorted or
        // dropped. A path that stands twice in the list is printed twice. Neither changes what a
        // pasted row allows, because the check turns the row into a set, but a list that is sorted
        // and without repeats beforehand gives a row that is easier to compare with the present
        // one.
        for (const std::string& node : read)
        {
            // Opens the string literal around one node. The quote that closes it comes after the
            // character loop, so the two writes have to stay a pair for the printed row to
            // compile.
            std::cout << "\"";
            // Goes through the path one character at a time to put a backslash before each quote
            // or backslash, since the output is to be pasted as a string literal. The path
            // /table/img[name="background"] comes out as /table/img[name=\"background\"], the form
            // it has in the "table-6" row; without this the inner quote would end the literal
            // early. The brackets around the condition are needed because << binds tighter than ?:
            // and would otherwise take the first comparison for itself.
            for (const char c : node)
                std::cout << (c == '"' || c == '\\' ? "\\" : "") << c;
            // Closes the literal and adds a comma after each node, the last one too. C++ allows a
            // trailing comma in a braced list, so the loop needs no special case for the last
            // node. Two nodes "/about" and "/icon" give "/about", "/icon", with the comma left
            // before the closing braces.
            std::cout << "\", ";
        }
        // The first brace closes the node list and the second the row, and the comma lets the next
        // printed row follow directly. The walkedElsewhere value is not printed, so a pasted row
        // gets the default false. When the row being replaced ends in true, as "table-6" and
        // "main-lobby" do, that value has to be put back by hand. The nodes also come out on one
        // long line, without the wrapping used in the table.
        std::cout << "}},\n";
        // Leaves before any expectation, so in print mode this function cannot fail a test,
        // whatever was read. A green run with the variable set therefore says nothing about
        // whether the rows are up to date; that takes another run without it.
        return;
    }
    // Guards against a check that passes because there was nothing to check. With an empty list
    // the loop at the end does not run once, so a walk whose listening had stopped working would
    // look like a perfect match. It is an EXPECT, so the function goes on after the failure and a
    // missing row for the kind is still reported in the same run.
    EXPECT_FALSE(read.empty()) << "the walk heard no read";
    // The lookup gives a pointer into the shared table, or null when the kind has no row. The
    // pointer must not be used before the assertion that follows it.
    const WindowNodes* row = nodesRowOf(kind);
    // This has to be the fatal form, because the next statement reads through the pointer. A fatal
    // gtest assertion returns from the function it stands in, which is why this function must
    // return void. It ends only this function: the calling test carries on after the call unless
    // it looks for the failure itself, for example with HasFatalFailure. The kind is part of the
    // message so that a misspelt name can be told from a window that still needs a row.
    ASSERT_NE(row, nullptr) << "the node table has no row for the window kind " << kind;
    // Building a set of std::string makes the lookups compare text. A set of the raw const char*
    // pointers would compare addresses, and a path built at run time would not be found even with
    // the same characters. The range constructor turns each literal into a string, sorts them and
    // drops repeats, so the order of the row does not matter. The set is made anew on each call, a
    // small cost next to opening a window.
    const std::set<std::string> known(row->nodes.begin(), row->nodes.end());
    // Each path is looked up on its own, and the failure is not fatal, so one run names all the
    // nodes a row lacks instead of just the first. For the kind "about", reading "/about" and
    // "/about/btn-help" gives a count of 1 and then 0, so one failure is added, for the second
    // path. A path that is in the list twice fails twice. The match is exact to the character,
    // which is why "table-6" lists /table/img[name=background] with and without quotes around the
    // value. Nodes of the row that were not read go unmentioned, so a row does not shrink by
    // itself.
    for (const std::string& node : read)
        EXPECT_EQ(known.count(node), 1u) << kind << " reads " << node << ", which its row of the node table lacks";
}

// Builds the table on the first call and returns the same object from then on. Both lists are
// function statics, which C++ sets up once, even when several threads make the first call
// together, and in the order they are written: the shared registration list has to come before the
// rows that copy it. Being inside a function, the table is also ready for code that runs while
// other statics are still being set up. To allow a window another node, add the path to its row
// here, or to the shared list for the registration kinds.
inline const std::vector<WindowNodes>& nodesReadPerWindow()
{
    // The registration reads the same nodes whatever pays it (money, a ticket, Spin&Go games).
    static const std::vector<const char*> registration = {
        "/combobox-popup-colors", "/icon", "/register-for-tournament", "/register-for-tournament/btn_cancel",
        "/register-for-tournament/btn_ok", "/register-for-tournament/chk_fast_registration",
        "/register-for-tournament/cmb-num-entries", "/register-for-tournament/lnk-cashier",
        "/register-for-tournament/st-anchor-num-entries", "/register-for-tournament/st-available",
        "/register-for-tournament/st-available-caption", "/register-for-tournament/st-available-no-money",
        "/register-for-tournament/st-available-no-money-caption", "/register-for-tournament/st-buy-in",
        "/register-for-tournament/st-conversion-caption", "/register-for-tournament/st-entry-fee",
        "/register-for-tournament/st-exchange-rate", "/register-for-tournament/st-exchange-rate-caption",
        "/register-for-tournament/st-fast-registration-info", "/register-for-tournament/st-knockout",
        "/register-for-tournament/st-no-money", "/register-for-tournament/st-num-entries",
        "/register-for-tournament/st-price", "/register-for-tournament/st-price-caption",
        "/register-for-tournament/st-ticket-price", "/register-for-tournament/st-ticket-required",
        "/register-for-tournament/st-tournament-info", "/register-for-tournament/st-tournament-name"
    };
    // One row for each kind, in no order the code relies on, since the lookup goes through them
    // all. The registration kinds each get a copy of the shared list, so a node added there is
    // allowed for all five, even if just one of them reads it. Other rows with equal nodes, such
    // as "login" and "login-code-row" or "anti-bot" and "anti-bot-quick", are written out
    // separately, and a node added to one is not allowed for the other. Rows that leave out the
    // third value have walkedElsewhere false; the rows from "tbt-score-board" down set it to true.
    static const std::vector<WindowNodes> rows = {
        {"login",
         {
          "/icon", "/login", "/login/btn_cancel", "/login/btn_login", "/login/chk_box", "/login/chk_show_password",
          "/login/edt_password", "/login/edt_tfa", "/login/edt_username", "/login/lbl_forgot", "/login/lbl_signup",
          "/login/st_login", "/login/st_password", "/login/st_tfa", "/login/st_user_id"
         }},
        {"login-table",
         {
          "/icon", "/login_table", "/login_table/btn_cancel", "/login_table/btn_login", "/login_table/chk_box",
          "/login_table/edt_password", "/login_table/edt_username", "/login_table/lbl_forgot",
          "/login_table/lbl_signup", "/login_table/st_login", "/login_table/st_password", "/login_table/st_user_id"
         }},
        {"login-code-row",
         {
          "/icon", "/login", "/login/btn_cancel", "/login/btn_login", "/login/chk_box", "/login/chk_show_password",
          "/login/edt_password", "/login/edt_tfa", "/login/edt_username", "/login/lbl_forgot", "/login/lbl_signup",
          "/login/st_login", "/login/st_password", "/login/st_tfa", "/login/st_user_id"
         }},
        {"login-code",
         {
          "/icon", "/login_tfacode", "/login_tfacode/st-caption", "/login_tfacode/tfa-code-panel",
          "/login_tfacode/tfa-code-panel/btn-cancel", "/login_tfacode/tfa-code-panel/btn-login",
          "/login_tfacode/tfa-code-panel/e-tfa", "/login_tfacode/tfa-code-panel/st-tfa-cap",
          "/login_tfacode/tfa-code-panel/st-tfa-info", "/login_tfacode/tfa-code-panel/st-tfa-type"
         }},
        {"seat-cash-sit-down",
         {
          "/icon", "/seat_cash", "/seat_cash/auto-rebuy-divider", "/seat_cash/btn_cancel",
          "/seat_cash/btn_money_intermediate1", "/seat_cash/btn_money_intermediate2",
          "/seat_cash/btn_money_intermediate3", "/seat_cash/btn_money_max", "/seat_cash/btn_money_min",
          "/seat_cash/btn_ok", "/seat_cash/chk_apply_to_all_tables", "/seat_cash/chk_auto_rebuy",
          "/seat_cash/chk_quick_seating", "/seat_cash/edt_auto_rebuy_amount", "/seat_cash/edt_auto_rebuy_min_limit",
          "/seat_cash/edt_money", "/seat_cash/edt_quick_seating_amount", "/seat_cash/hyperlink_cashier",
          "/seat_cash/label-conversion", "/seat_cash/label-exchange-rate", "/seat_cash/label-exchange-rate-caption",
          "/seat_cash/label-not-enough-money", "/seat_cash/label-timeout", "/seat_cash/label-timeout-comment",
          "/seat_cash/label-timeout-val", "/seat_cash/label_all_stakes", "/seat_cash/label_all_stakes_val",
          "/seat_cash/label_avg_stake", "/seat_cash/label_avg_stake_val", "/seat_cash/label_balance",
          "/seat_cash/label_balance_val", "/seat_cash/label_blinds", "/seat_cash/label_game_type_val",
          "/seat_cash/lnk_quick_seating_and_auto_rebuy", "/seat_cash/money_slider",
          "/seat_cash/quick-seating-divider", "/seat_cash/st-auto-rebuy-info", "/seat_cash/st-quick-seating-info",
          "/seat_cash/st-reserverd-seat-timeout", "/seat_cash/st_apply_to_all_tables_info",
          "/seat_cash/st_auto_rebuy_amount", "/seat_cash/st_auto_rebuy_amount_bb",
          "/seat_cash/st_auto_rebuy_min_limit", "/seat_cash/st_auto_rebuy_min_limit_bb",
          "/seat_cash/st_auto_rebuy_text_info", "/seat_cash/st_quick_seating_amount",
          "/seat_cash/st_quick_seating_amount_bb"
         }},
        {"seat-cash-add-money",
         {
          "/icon", "/seat_cash", "/seat_cash/auto-rebuy-divider", "/seat_cash/btn_cancel",
          "/seat_cash/btn_money_intermediate1", "/seat_cash/btn_money_intermediate2",
          "/seat_cash/btn_money_intermediate3", "/seat_cash/btn_money_max", "/seat_cash/btn_money_min",
          "/seat_cash/btn_ok", "/seat_cash/chk_apply_to_all_tables", "/seat_cash/chk_auto_rebuy",
          "/seat_cash/chk_quick_seating", "/seat_cash/edt_auto_rebuy_amount", "/seat_cash/edt_auto_rebuy_min_limit",
          "/seat_cash/edt_money", "/seat_cash/edt_quick_seating_amount", "/seat_cash/hyperlink_cashier",
          "/seat_cash/label-conversion", "/seat_cash/label-exchange-rate", "/seat_cash/label-exchange-rate-caption",
          "/seat_cash/label-not-enough-money", "/seat_cash/label-timeout", "/seat_cash/label-timeout-comment",
          "/seat_cash/label-timeout-val", "/seat_cash/label_all_stakes", "/seat_cash/label_all_stakes_val",
          "/seat_cash/label_avg_stake", "/seat_cash/label_avg_stake_val", "/seat_cash/label_balance",
          "/seat_cash/label_balance_val", "/seat_cash/label_blinds", "/seat_cash/label_game_type_val",
          "/seat_cash/lnk_quick_seating_and_auto_rebuy", "/seat_cash/money_slider",
          "/seat_cash/quick-seating-divider", "/seat_cash/st-auto-rebuy-info", "/seat_cash/st-quick-seating-info",
          "/seat_cash/st-reserverd-seat-timeout", "/seat_cash/st_apply_to_all_tables_info",
          "/seat_cash/st_auto_rebuy_amount", "/seat_cash/st_auto_rebuy_amount_bb",
          "/seat_cash/st_auto_rebuy_min_limit", "/seat_cash/st_auto_rebuy_min_limit_bb",
          "/seat_cash/st_auto_rebuy_text_info", "/seat_cash/st_quick_seating_amount",
          "/seat_cash/st_quick_seating_amount_bb"
         }},
        {"anti-bot",
         {
          "/anti-bot-code", "/anti-bot-code/button-cancel", "/anti-bot-code/button-ok",
          "/anti-bot-code/button-refresh", "/anti-bot-code/edit-code", "/anti-bot-code/lbl-code",
          "/anti-bot-code/lbl-info", "/icon"
         }},
        {"statistics",
         {
          "/dlg-game-personal-statistic", "/dlg-game-personal-statistic/button-close",
          "/dlg-game-personal-statistic/game-personal-statistic",
          "/dlg-game-personal-statistic/game-personal-statistic/statwindow", "/icon"
         }},
        {"message-box",
         {
          "/icon", "/message_box", "/message_box/btn_no", "/message_box/btn_ok", "/message_box/btn_yes",
          "/message_box/chk_checkbox", "/message_box/st_bottom", "/message_box/st_icon", "/message_box/st_line1",
          "/message_box/st_line2", "/message_box/st_line3", "/message_box/st_line4", "/message_box/st_line5",
          "/message_box/st_text", "/message_box/st_top"
         }},
        {"add-on-question",
         {
          "/addon_with_not_enough_money", "/addon_with_not_enough_money/btn_cancel",
          "/addon_with_not_enough_money/btn_ok", "/addon_with_not_enough_money/label-comment", "/icon"
         }},
        {"restore-password", {"/icon", "/restore-password", "/restore-password/banner", "/restore-password/btn-close"}},
        {"tfa-settings", {"/icon", "/tfa_settings", "/tfa_settings/banner", "/tfa_settings/btn-close"}},
        {"about",
         {
          "/about", "/about/btn-ok", "/about/hyperlink", "/about/lbl-platform-version", "/about/lbl-version",
          "/about/re", "/icon"
         }},
        {"support",
         {
          "/icon", "/support", "/support/btn_cancel", "/support/btn_close", "/support/btn_send",
          "/support/ed_message", "/support/hl_contact_1_link", "/support/hl_contact_1_link_caption",
          "/support/hl_email_2_link", "/support/hl_email_link", "/support/hl_legal_info_link",
          "/support/st_contact_info", "/support/st_contact_us", "/support/st_contacts_caption",
          "/support/st_email_caption", "/support/st_legal_info", "/support/st_legal_info_caption",
          "/support/st_message", "/support/st_support"
         }},
        {"player-search",
         {
          "/icon", "/player-search", "/player-search/button-cancel", "/player-search/button-find",
          "/player-search/button-invite", "/player-search/button-take-seat", "/player-search/button-view",
          "/player-search/edit-nick", "/player-search/grid-result", "/player-search/lbl-nick",
          "/player-search/lbl-result", "/player-search/st-find-player"
         }},
        {"options",
         {
          "/icon", "/options", "/options/btn-chat-settings", "/options/btn-hotkeys", "/options/btn-language",
          "/options/btn-rates-slider", "/options/btn-seating-and-auto-rebuy", "/options/btn-sound-settings",
          "/options/btn-special-capabilities", "/options/btn-system-settings", "/options/btn-table-settings",
          "/options/btn-table-themes", "/options/btn-to-defaults", "/options/btn-tournament-settings",
          "/options/btn_cancel", "/options/btn_ok", "/options/tabbar-bg"
         }},
        {"options-bet-slider",
         {
          "/combobox-popup-colors", "/icon", "/options", "/options/btn-chat-settings", "/options/btn-hotkeys",
          "/options/btn-language", "/options/btn-rates-slider", "/options/btn-seating-and-auto-rebuy",
          "/options/btn-sound-settings", "/options/btn-special-capabilities", "/options/btn-system-settings",
          "/options/btn-table-settings", "/options/btn-table-themes", "/options/btn-to-defaults",
          "/options/btn-tournament-settings", "/options/btn_cancel", "/options/btn_ok", "/options/rates-slider-panel",
          "/options/rates-slider-panel/chk_activate_wheel", "/options/rates-slider-panel/chk_show_buttons",
          "/options/rates-slider-panel/chk_wheel_step_bb", "/options/rates-slider-panel/chk_wheel_step_sb",
          "/options/rates-slider-panel/cmb_post_1", "/options/rates-slider-panel/cmb_post_2",
          "/options/rates-slider-panel/cmb_post_3", "/options/rates-slider-panel/cmb_post_4",
          "/options/rates-slider-panel/cmb_pre_1", "/options/rates-slider-panel/cmb_pre_2",
          "/options/rates-slider-panel/cmb_pre_3", "/options/rates-slider-panel/cmb_pre_4",
          "/options/rates-slider-panel/cmb_pre_val_1", "/options/rates-slider-panel/cmb_pre_val_2",
          "/options/rates-slider-panel/cmb_pre_val_3", "/options/rates-slider-panel/cmb_pre_val_4",
          "/options/rates-slider-panel/ed_post_val_1", "/options/rates-slider-panel/ed_post_val_2",
          "/options/rates-slider-panel/ed_post_val_3", "/options/rates-slider-panel/ed_post_val_4",
          "/options/rates-slider-panel/st_button_1", "/options/rates-slider-panel/st_button_2",
          "/options/rates-slider-panel/st_button_3", "/options/rates-slider-panel/st_button_4",
          "/options/rates-slider-panel/st_comment", "/options/rates-slider-panel/st_header",
          "/options/rates-slider-panel/st_post_flop_header", "/options/rates-slider-panel/st_pre_flop_header",
          "/options/rates-slider-panel/st_wheel_step_caption", "/options/tabbar-bg"
         }},
        {"options-quick-seating",
         {
          "/icon", "/options", "/options/btn-chat-settings", "/options/btn-hotkeys", "/options/btn-language",
          "/options/btn-rates-slider", "/options/btn-seating-and-auto-rebuy", "/options/btn-sound-settings",
          "/options/btn-special-capabilities", "/options/btn-system-settings", "/options/btn-table-settings",
          "/options/btn-table-themes", "/options/btn-to-defaults", "/options/btn-tournament-settings",
          "/options/btn_cancel", "/options/btn_ok", "/options/quick-seating-and-auto-rebuy-panel",
          "/options/quick-seating-and-auto-rebuy-panel/auto-rebuy-divider",
          "/options/quick-seating-and-auto-rebuy-panel/chk_auto_rebuy",
          "/options/quick-seating-and-auto-rebuy-panel/chk_quick_seating",
          "/options/quick-seating-and-auto-rebuy-panel/edt_auto_rebuy_amount",
          "/options/quick-seating-and-auto-rebuy-panel/edt_auto_rebuy_min_limit",
          "/options/quick-seating-and-auto-rebuy-panel/edt_quick_seating_amount",
          "/options/quick-seating-and-auto-rebuy-panel/st-auto-rebuy-info",
          "/options/quick-seating-and-auto-rebuy-panel/st-quick-seating-info",
          "/options/quick-seating-and-auto-rebuy-panel/st_auto_rebuy_amount",
          "/options/quick-seating-and-auto-rebuy-panel/st_auto_rebuy_amount_bb",
          "/options/quick-seating-and-auto-rebuy-panel/st_auto_rebuy_min_limit",
          "/options/quick-seating-and-auto-rebuy-panel/st_auto_rebuy_min_limit_bb",
          "/options/quick-seating-and-auto-rebuy-panel/st_auto_rebuy_text_info",
          "/options/quick-seating-and-auto-rebuy-panel/st_quick_seating_amount",
          "/options/quick-seating-and-auto-rebuy-panel/st_quick_seating_amount_bb", "/options/tabbar-bg"
         }},
        {"options-hot-keys",
         {
          "/icon", "/options", "/options/btn-chat-settings", "/options/btn-hotkeys", "/options/btn-language",
          "/options/btn-rates-slider", "/options/btn-seating-and-auto-rebuy", "/options/btn-sound-settings",
          "/options/btn-special-capabilities", "/options/btn-system-settings", "/options/btn-table-settings",
          "/options/btn-table-themes", "/options/btn-to-defaults", "/options/btn-tournament-settings",
          "/options/btn_cancel", "/options/btn_ok", "/options/hot-keys-panel",
          "/options/hot-keys-panel/chk-use-auto-bet", "/options/hot-keys-panel/chk-use-hot-keys",
          "/options/hot-keys-panel/ed-all-in-hot-key", "/options/hot-keys-panel/ed-bet-hot-key",
          "/options/hot-keys-panel/ed-call-hot-key", "/options/hot-keys-panel/ed-check-hot-key",
          "/options/hot-keys-panel/ed-decrement-bet-amount-hot-key", "/options/hot-keys-panel/ed-extra-entry-hot-key",
          "/options/hot-keys-panel/ed-fold-hot-key", "/options/hot-keys-panel/ed-increment-bet-amount-hot-key",
          "/options/hot-keys-panel/ed-tables-layout-cascade", "/options/hot-keys-panel/ed-tables-layout-tile",
          "/options/hot-keys-panel/st-actions", "/options/hot-keys-panel/st-actions-h-divider",
          "/options/hot-keys-panel/st-actions-v-divider", "/options/hot-keys-panel/st-allin",
          "/options/hot-keys-panel/st-bet", "/options/hot-keys-panel/st-bet-amount",
          "/options/hot-keys-panel/st-bet-amount-divider", "/options/hot-keys-panel/st-call",
          "/options/hot-keys-panel/st-check", "/options/hot-keys-panel/st-decrement-bet-amount",
          "/options/hot-keys-panel/st-extra-entry-hot-key", "/options/hot-keys-panel/st-fold",
          "/options/hot-keys-panel/st-increment-bet-amount", "/options/hot-keys-panel/st-tables-layout",
          "/options/hot-keys-panel/st-tables-layout-cascade", "/options/hot-keys-panel/st-tables-layout-divider",
          "/options/hot-keys-panel/st-tables-layout-tile", "/options/hot-keys-panel/st-tables-management-divider",
          "/options/hot-keys-panel/st-tables-managment", "/options/tabbar-bg"
         }},
        {"table-creation",
         {
          "/combobox-popup-colors", "/createtable", "/createtable/btn-save-template", "/createtable/chk-allinfold",
          "/createtable/chk-anonymous", "/createtable/chk-insurance", "/createtable/chk-require-tag",
          "/createtable/chk-restraddle", "/createtable/chk-runittwice", "/createtable/chk-straddle",
          "/createtable/cmb-game-type", "/createtable/cmb-low-bet", "/createtable/cmb-mixed-game-type",
          "/createtable/cmb-money-type", "/createtable/cmb-num-players", "/createtable/cmb-pot-type",
          "/createtable/cmb-scoring-method", "/createtable/cmb-table-speed", "/createtable/e-name",
          "/createtable/e-password", "/createtable/e-password-confirm", "/createtable/e-tag",
          "/createtable/st-allinfold", "/createtable/st-anonymous", "/createtable/st-game-type",
          "/createtable/st-insurance", "/createtable/st-low-bet", "/createtable/st-mixed-game-type",
          "/createtable/st-money-type", "/createtable/st-name", "/createtable/st-num-players",
          "/createtable/st-password", "/createtable/st-password-confirm", "/createtable/st-pot-type",
          "/createtable/st-restraddle", "/createtable/st-scoring-method", "/createtable/st-straddle",
          "/createtable/st-table-speed", "/createtable/st-tag", "/createtabledialog",
          "/createtabledialog/btn-cancel", "/createtabledialog/btn-create", "/createtabledialog/panel-area", "/icon"
         }},
        {"wait-list-seat",
         {
          "/icon", "/wait_list_confirmation", "/wait_list_confirmation/btn_cancel", "/wait_list_confirmation/btn_ok",
          "/wait_list_confirmation/label_caption", "/wait_list_confirmation/label_info",
          "/wait_list_confirmation/label_timeout"
         }},
        {"seat-return-cash",
         {
          "/icon", "/seat_return_cash", "/seat_return_cash/btn_cancel", "/seat_return_cash/btn_ok",
          "/seat_return_cash/edt_money", "/seat_return_cash/label-comment",
          "/seat_return_cash/label-not-enough-money", "/seat_return_cash/label_balance",
          "/seat_return_cash/label_balance_val", "/seat_return_cash/label_blinds",
          "/seat_return_cash/label_game_type_val", "/seat_return_cash/money_slider"
         }},
        {"connection-state",
         {
          "/connection_state", "/connection_state/btn-ok", "/connection_state/st_game_server_bad_state_image",
          "/connection_state/st_game_server_good_state_image", "/connection_state/st_game_server_state_text",
          "/connection_state/st_game_server_unknown_state_image",
          "/connection_state/st_lobby_server_bad_state_image", "/connection_state/st_lobby_server_good_state_image",
          "/connection_state/st_lobby_server_state_text", "/connection_state/st_lobby_server_unknown_state_image",
          "/icon"
         }},
        {"play-now-confirm",
         {
          "/icon", "/playnow-confirm", "/playnow-confirm/btn-cancel", "/playnow-confirm/btn-confirm",
          "/playnow-confirm/ed-password", "/playnow-confirm/st-countdown-msg", "/playnow-confirm/st-msg",
          "/playnow-confirm/st-name", "/playnow-confirm/st-name-val", "/playnow-confirm/st-password",
          "/playnow-confirm/st-players", "/playnow-confirm/st-players-val", "/playnow-confirm/st-point-value",
          "/playnow-confirm/st-point-value-val"
         }},
        {"tournament-info",
         {
          "/icon", "/tourninfo", "/tourninfo/btn_close", "/tourninfo/label_addon",
          "/tourninfo/label_betting_structure", "/tourninfo/label_buyin", "/tourninfo/label_buyin_value",
          "/tourninfo/label_future_prize_schedule", "/tourninfo/label_gametype_value",
          "/tourninfo/label_late_registration", "/tourninfo/label_maxplayers", "/tourninfo/label_maxplayers_value",
          "/tourninfo/label_minplayers", "/tourninfo/label_minplayers_value", "/tourninfo/label_playing_time",
          "/tourninfo/label_playing_time_value", "/tourninfo/label_prize_pool", "/tourninfo/label_prize_pool_val",
          "/tourninfo/label_prize_schedule", "/tourninfo/label_rebuy", "/tourninfo/label_starting_chips",
          "/tourninfo/label_starting_chips_value", "/tourninfo/label_table_size",
          "/tourninfo/label_table_size_value", "/tourninfo/label_tournament_info", "/tourninfo/lblinfotourncomment",
          "/tourninfo/lblinfotournname", "/tourninfo/lst_future_prize", "/tourninfo/lst_level",
          "/tourninfo/lst_level/rebuy-item", "/tourninfo/lst_prize", "/tourninfo/st_tournament_info"
         }},
        {"anti-bot-quick",
         {
          "/anti-bot-code", "/anti-bot-code/button-cancel", "/anti-bot-code/button-ok",
          "/anti-bot-code/button-refresh", "/anti-bot-code/edit-code", "/anti-bot-code/lbl-code",
          "/anti-bot-code/lbl-info", "/icon"
         }},
        {"bounty-box",
         {
          "/bounty-msgbox", "/bounty-msgbox/btn-cancel", "/bounty-msgbox/btn-ok", "/bounty-msgbox/chk-dontshow",
          "/bounty-msgbox/lbl-msg", "/icon"
         }},
        {"tournament-box",
         {
          "/icon", "/tourskinmsgbox", "/tourskinmsgbox/btn-ok", "/tourskinmsgbox/lbl-msg"
         }},
        {"lobby-chat",
         {
          "/icon", "/lobbychat", "/lobbychat/btnclose", "/lobbychat/btnoptions", "/lobbychat/btnsend",
          "/lobbychat/chatedit", "/lobbychat/chatwindow", "/lobbychat/chatwindow/columns", "/lobbychat/lblcaption"
         }},
        {"register-for-tournament", registration},
        {"register-for-tournament-ticket", registration},
        {"register-for-tournament-ticket-required", registration},
        {"register-for-spin-and-go", registration},
        {"register-for-tournament-conversion", registration},
        // Walked by the table window walk (zad_default_skin_walk_tests), on both back ends.
        {"tbt-score-board",
         {
          "/timebasedtablescoreboardpanel", "/timebasedtablescoreboardpanel/activeresultslist",
          "/timebasedtablescoreboardpanel/leftresultslist", "/timebasedtablescoreboardpanel/settledresultslist",
          "/timebasedtablescoreboardpanel/st-insurance", "/timebasedtablescoreboardpanel/st-insurance-value",
          "/timebasedtablescoreboardpanel/st-remain-timer", "/timebasedtablescoreboardpanel/st-table-ante",
          "/timebasedtablescoreboardpanel/st-table-ante-value", "/timebasedtablescoreboardpanel/st-table-blind",
          "/timebasedtablescoreboardpanel/st-table-blind-value", "/timebasedtablescoreboardpanel/st-table-name",
          "/timebasedtablescoreboardpanel/st_text_bg", "/timebasedtablescoreboardpanel/stcaption"
         },
         true},
        {"table-6",
         {
          "/icon", "/sounds/actions/sound[type=fold]", "/table", "/table/break_time", "/table/break_time_title",
          "/table/btn-add-money", "/table/btn-confirm-playing", "/table/btn-join-wait-list",
          "/table/btn-leave-wait-list", "/table/btn-sit-out", "/table/btn-special-chat-features",
          "/table/btn-special-chat-features-seated-only", "/table/btn-standup", "/table/btn-table-info",
          "/table/btn-tables-cascade", "/table/btn-tables-tile", "/table/btn-toggle-ui-orientation",
          "/table/btn_emoticons", "/table/btn_rebuy_addon_1", "/table/btn_rebuy_addon_2", "/table/btn_rebuy_addon_3",
          "/table/btn_table_skins", "/table/btn_tables_layout", "/table/btnaccount", "/table/btnaction1",
          "/table/btnaction2", "/table/btnaction3", "/table/btnback", "/table/btnbackanywhere",
          "/table/btnexpandchat", "/table/btnexpandchat-with-indicator", "/table/btngoto", "/table/btnleave",
          "/table/btnmenu", "/table/btnreplay", "/table/btnresetstat", "/table/btnsettings", "/table/btntabchat",
          "/table/btntabinfo", "/table/btntabnotes", "/table/btntabstat", "/table/chatedit", "/table/chk-auto-addon",
          "/table/chk-auto-rebuy", "/table/chk-auto-rebuy2x", "/table/chk-share-prize", "/table/chk-sound",
          "/table/chkdealerchat", "/table/chksitout", "/table/cmb_players", "/table/cur_blind",
          "/table/cur_blind_title", "/table/high_combination", "/table/hint_sitdown",
          "/table/img[name=\"background\"]",
          "/table/img[name=background]", "/table/infowindow", "/table/label-wait-list-state",
          "/table/lbl-lobbychat-unread", "/table/lbl-ready-to-share-prize", "/table/lbl-ready-to-share-prize-comment",
          "/table/lbl-rebuy-number", "/table/lbl-rebuy-number-title", "/table/lbl-rebuy-timer",
          "/table/lbl-rebuy-timer-title", "/table/lbl-share-prize", "/table/lbl-share-prize-comment",
          "/table/lbl-tablechat-unread", "/table/lblcurtableid", "/table/level", "/table/level_time",
          "/table/level_time_title", "/table/level_title", "/table/lobbychatwindow", "/table/min-size",
          "/table/next_blind", "/table/next_blind_title", "/table/note_window", "/table/pause-info",
          "/table/popup-info", "/table/st_connection_state", "/table/statlistview", "/table/tablegraphics",
          "/table/tablegraphics/avatars", "/table/tablegraphics/cards", "/table/tablegraphics/cards/minicard",
          "/table/tablegraphics/cards/own_second_set", "/table/tablegraphics/cards/params",
          "/table/tablegraphics/cards/second_set", "/table/tablegraphics/cards/set",
          "/table/tablegraphics/chinese-results-1-opponent", "/table/tablegraphics/chinese-results-2-opponents",
          "/table/tablegraphics/chinese-results-3-opponents", "/table/tablegraphics/chinese_results_margin",
          "/table/tablegraphics/chips", "/table/tablegraphics/chips/bet-chips/text",
          "/table/tablegraphics/chips/params", "/table/tablegraphics/chips/pot-chips/text",
          "/table/tablegraphics/chips/pots", "/table/tablegraphics/chips/rake",
          "/table/tablegraphics/chips/rake-chips/text", "/table/tablegraphics/colored-frame",
          "/table/tablegraphics/combination", "/table/tablegraphics/common_loadbar",
          "/table/tablegraphics/common_loadbar-props", "/table/tablegraphics/common_loadbar_bg",
          "/table/tablegraphics/common_loadbar_time", "/table/tablegraphics/congratulation",
          "/table/tablegraphics/congratulation/pot-bg-image", "/table/tablegraphics/congratulation/pot-text",
          "/table/tablegraphics/congratulation/text", "/table/tablegraphics/dealer-chat-msg-popup",
          "/table/tablegraphics/dealer-chat-msg-popup/popup-1", "/table/tablegraphics/dealer-chat-msg-popup/popup-2",
          "/table/tablegraphics/dealer-chat-msg-popup/text-1", "/table/tablegraphics/dealer-chat-msg-popup/text-2",
          "/table/tablegraphics/felt", "/table/tablegraphics/grid", "/table/tablegraphics/grid-inactive",
          "/table/tablegraphics/grid_27", "/table/tablegraphics/infoballoons",
          "/table/tablegraphics/insurance-background", "/table/tablegraphics/insurance-label",
          "/table/tablegraphics/insurance-value", "/table/tablegraphics/jackpot-logo", "/table/tablegraphics/log",
          "/table/tablegraphics/opponent_grid", "/table/tablegraphics/owncombination", "/table/tablegraphics/players",
          "/table/tablegraphics/players/allintext", "/table/tablegraphics/players/nocashtext",
          "/table/tablegraphics/players/opacity", "/table/tablegraphics/players/player[id=1]",
          "/table/tablegraphics/players/player[id=1]/actiontext",
          "/table/tablegraphics/players/player[id=1]/empty-seat-text",
          "/table/tablegraphics/players/player[id=1]/infoballoons",
          "/table/tablegraphics/players/player[id=1]/insurance-shield",
          "/table/tablegraphics/players/player[id=1]/loadbar",
          "/table/tablegraphics/players/player[id=1]/loadbar-props",
          "/table/tablegraphics/players/player[id=1]/loadbar_bg",
          "/table/tablegraphics/players/player[id=1]/loadbar_time",
          "/table/tablegraphics/players/player[id=1]/moneytext", "/table/tablegraphics/players/player[id=1]/nicktext",
          "/table/tablegraphics/players/player[id=1]/own-insurance-shield",
          "/table/tablegraphics/players/player[id=1]/own_loadbar",
          "/table/tablegraphics/players/player[id=1]/own_loadbar_bg",
          "/table/tablegraphics/players/player[id=1]/own_loadbar_time",
          "/table/tablegraphics/players/player[id=1]/ownmoneytext",
          "/table/tablegraphics/players/player[id=1]/player-combination-one-seat-text",
          "/table/tablegraphics/players/player[id=2]", "/table/tablegraphics/players/player[id=2]/own-loadbar-props",
          "/table/tablegraphics/players/player[id=2]/own_loadbar", "/table/tablegraphics/pot-background",
          "/table/tablegraphics/pot-label", "/table/tablegraphics/pot-value", "/table/tablegraphics/rake-info",
          "/table/tablegraphics/rake-label", "/table/tablegraphics/rake-value", "/table/tablegraphics/seats",
          "/table/tablegraphics/seats/seat[id=10]", "/table/tablegraphics/seats/seat[id=1]",
          "/table/tablegraphics/seats/seat[id=2]", "/table/tablegraphics/seats/seat[id=4]",
          "/table/tablegraphics/seats/seat[id=6]", "/table/tablegraphics/seats/seat[id=8]",
          "/table/tablegraphics/share-prize-background", "/table/tablegraphics/table",
          "/table/tablegraphics/table-info", "/table/tablegraphics/table-insurance",
          "/table/tablegraphics/table-logo", "/table/tablegraphics/table-message",
          "/table/tablegraphics/table-name[game=\"H\"]", "/table/tablegraphics/table_bg",
          "/table/tablegraphics/table_info", "/table/tablegraphics/tables",
          "/table/tablegraphics/tables/table[seats=6]", "/table/tablegraphics/widow",
          "/table/tablegraphics/widow-image", "/table/tablegraphics/winner-popup", "/table/user-balance",
          "/tablechatpanel", "/tablechatpanel/btn-special-chat-features", "/tablechatpanel/btn_emoticons",
          "/tablechatpanel/btnclose", "/tablechatpanel/btnsend", "/tablechatpanel/chatedit",
          "/tablechatpanel/chkdealerchat", "/tablechatpanel/special-chat-features-panel/emoticons",
          "/tablechatpanel/stbackground", "/tablechatselectorpanel", "/tablechatselectorpanel/btnclose",
          "/tablechatselectorpanel/btnlobbychat", "/tablechatselectorpanel/btntablechat",
          "/tablechatselectorpanel/btntablesystemchat", "/tablechatselectorpanel/lbllobbyunread",
          "/tablechatselectorpanel/lbltableunread", "/tablesystemchatpanel", "/tablesystemchatpanel/btnclose",
          "/tablesystemchatpanel/chkdealerchat", "/texts/text[type=table-info]"
         },
         true},
        {"tournament-lobby-tabbed",
         {
          "/icon", "/tournamententriesinfopanel", "/tournamententriesinfopanel/st-active",
          "/tournamententriesinfopanel/st-active-registered", "/tournamententriesinfopanel/st-cap-active",
          "/tournamententriesinfopanel/st-cap-active-registered", "/tournamententriesinfopanel/st-cap-places-paid",
          "/tournamententriesinfopanel/st-cap-rank", "/tournamententriesinfopanel/st-cap-rank-negative",
          "/tournamententriesinfopanel/st-cap-rank-positive", "/tournamententriesinfopanel/st-cap-re-buys",
          "/tournamententriesinfopanel/st-cap-re-entries", "/tournamententriesinfopanel/st-cap-registered",
          "/tournamententriesinfopanel/st-cap-registration-at", "/tournamententriesinfopanel/st-places-paid",
          "/tournamententriesinfopanel/st-rank", "/tournamententriesinfopanel/st-rank-negative",
          "/tournamententriesinfopanel/st-rank-positive", "/tournamententriesinfopanel/st-re-buys",
          "/tournamententriesinfopanel/st-re-entries", "/tournamententriesinfopanel/st-registered",
          "/tournamententriesinfopanel/st-registration-at", "/tournamentlevelinfopanel",
          "/tournamentlevelinfopanel/pb-next-level", "/tournamentlevelinfopanel/st-ante",
          "/tournamentlevelinfopanel/st-blinds", "/tournamentlevelinfopanel/st-break-time-left",
          "/tournamentlevelinfopanel/st-cap-ante", "/tournamentlevelinfopanel/st-cap-blinds",
          "/tournamentlevelinfopanel/st-cap-break-time-left", "/tournamentlevelinfopanel/st-cap-next-ante",
          "/tournamentlevelinfopanel/st-cap-next-blinds", "/tournamentlevelinfopanel/st-cap-next-level-left",
          "/tournamentlevelinfopanel/st-cap-next-unit-cost", "/tournamentlevelinfopanel/st-cap-starting-stack",
          "/tournamentlevelinfopanel/st-cap-unit-cost", "/tournamentlevelinfopanel/st-next-ante",
          "/tournamentlevelinfopanel/st-next-blinds", "/tournamentlevelinfopanel/st-next-level-left",
          "/tournamentlevelinfopanel/st-next-unit-cost", "/tournamentlevelinfopanel/st-starting-stack",
          "/tournamentlevelinfopanel/st-unit-cost", "/tournamentlobbydialog", "/tournamentlobbydialog/btn_close",
          "/tournamentlobbydialog/lobby-panel", "/tournamentlobbydialog/lobby-panel/btn_cashier",
          "/tournamentlobbydialog/lobby-panel/btn_close", "/tournamentlobbydialog/lobby-panel/btn_lobby",
          "/tournamentlobbydialog/lobby-panel/btn_reentry", "/tournamentlobbydialog/lobby-panel/btn_register",
          "/tournamentlobbydialog/lobby-panel/btn_register_for_free",
          "/tournamentlobbydialog/lobby-panel/btn_takeseat", "/tournamentlobbydialog/lobby-panel/btn_unregister",
          "/tournamentlobbydialog/lobby-panel/info_panel", "/tournamentlobbydialog/lobby-panel/lblcaptime",
          "/tournamentlobbydialog/lobby-panel/lbltime", "/tournamentlobbydialog/lobby-panel/status_panel",
          "/tournamentlobbydialog/lobby-panel/status_panel/lblinfotourncomment[atTop=false]",
          "/tournamentlobbydialog/lobby-panel/tabbar-bg", "/tournamentlobbydialog/lobby-panel/tabs/levels",
          "/tournamentlobbydialog/lobby-panel/tabs/players", "/tournamentlobbydialog/lobby-panel/tabs/prizes",
          "/tournamentlobbydialog/lobby-panel/tabs/satellites", "/tournamentlobbydialog/lobby-panel/tabs/status",
          "/tournamentlobbydialog/lobby-panel/tabs/tables", "/tournamentprizepoolinfopanel",
          "/tournamentprizepoolinfopanel/st-bounty", "/tournamentprizepoolinfopanel/st-bounty-pool",
          "/tournamentprizepoolinfopanel/st-buy-in", "/tournamentprizepoolinfopanel/st-cap-bounty",
          "/tournamentprizepoolinfopanel/st-cap-bounty-pool", "/tournamentprizepoolinfopanel/st-cap-buy-in",
          "/tournamentprizepoolinfopanel/st-cap-max-re-buy", "/tournamentprizepoolinfopanel/st-cap-regular-pool",
          "/tournamentprizepoolinfopanel/st-cap-total-pool", "/tournamentprizepoolinfopanel/st-max-re-buy",
          "/tournamentprizepoolinfopanel/st-regular-pool", "/tournamentprizepoolinfopanel/st-total-pool",
          "/tournamentstacksinfopanel", "/tournamentstacksinfopanel/st-announce",
          "/tournamentstacksinfopanel/st-average", "/tournamentstacksinfopanel/st-cap-average",
          "/tournamentstacksinfopanel/st-cap-largest", "/tournamentstacksinfopanel/st-cap-smallest",
          "/tournamentstacksinfopanel/st-largest", "/tournamentstacksinfopanel/st-smallest"
         },
         true},
        {"tournament-lobby",
         {
          "/icon", "/tournlobby", "/tournlobby/banner_anonce", "/tournlobby/btn_cashier", "/tournlobby/btn_close",
          "/tournlobby/btn_goto", "/tournlobby/btn_lobby", "/tournlobby/btn_player_info", "/tournlobby/btn_reentry",
          "/tournlobby/btn_register", "/tournlobby/btn_takeseat", "/tournlobby/btn_tournamentinfo",
          "/tournlobby/btn_unregister", "/tournlobby/chksatellites_in_reg", "/tournlobby/lbl-addons-cap",
          "/tournlobby/lbl-addons-val", "/tournlobby/lbl-entries-cap", "/tournlobby/lbl-entries-val",
          "/tournlobby/lbl-num-buyins-cap", "/tournlobby/lbl-num-buyins-val", "/tournlobby/lbl-rebuy-tooltip-img",
          "/tournlobby/lbl-rebuys-cap", "/tournlobby/lbl-rebuys-val", "/tournlobby/lblbountyprizepool",
          "/tournlobby/lblbountyprizepoolcap", "/tournlobby/lblcaponline", "/tournlobby/lblcapplayerslist",
          "/tournlobby/lblcapresultslist", "/tournlobby/lblcapsatelliteslist", "/tournlobby/lblcapseated",
          "/tournlobby/lblcaptables", "/tournlobby/lblcaptableslist", "/tournlobby/lblcaptime",
          "/tournlobby/lblinfotournbuyin", "/tournlobby/lblinfotourncomment", "/tournlobby/lblinfotourngame",
          "/tournlobby/lblinfotournid", "/tournlobby/lblinfotournname", "/tournlobby/lblinfotournstate",
          "/tournlobby/lblonline", "/tournlobby/lblprizeplacesnum", "/tournlobby/lblprizeplacesnumcap",
          "/tournlobby/lblprizepool", "/tournlobby/lblprizepoolcap", "/tournlobby/lblprizepoolimg",
          "/tournlobby/lblprogressknockimg", "/tournlobby/lblrebuystipimg", "/tournlobby/lblregprizepool",
          "/tournlobby/lblregprizepoolcap", "/tournlobby/lblseated", "/tournlobby/lblstackstipimg",
          "/tournlobby/lbltables", "/tournlobby/lbltime", "/tournlobby/lbltourntitle", "/tournlobby/lst_info",
          "/tournlobby/lst_prize_distribution", "/tournlobby/lstdetails", "/tournlobby/lstdetails/user-item",
          "/tournlobby/lstdetails_bg", "/tournlobby/lstplayers", "/tournlobby/lstplayers/inactive-item",
          "/tournlobby/lstplayers/user-item", "/tournlobby/lstprize", "/tournlobby/lstprize/inactive-item",
          "/tournlobby/lstprize/user-item", "/tournlobby/lstsatellites", "/tournlobby/lstsatellites_bg",
          "/tournlobby/lsttables", "/tournlobby/lsttables/activated-item", "/tournlobby/lsttables_bg",
          "/tournlobby/st_tournament"
         },
         true},
        // Walked by the client start (zad_client_tests): what the lobby reads up to its loop.
        {"main-lobby",
         {
          "/combobox-popup-colors", "/icon", "/mainlobby", "/mainlobby/btn-bonus-info",
          "/mainlobby/btn-refresh-external-balance", "/mainlobby/btn-support-chat-panel",
          "/mainlobby/btn-web-promotions", "/mainlobby/btn_cashier", "/mainlobby/btn_chat",
          "/mainlobby/btn_create_table", "/mainlobby/btn_filter", "/mainlobby/btn_goto", "/mainlobby/btn_login",
          "/mainlobby/btn_logout", "/mainlobby/btn_more", "/mainlobby/btn_my_tournaments",
          "/mainlobby/btn_notifications", "/mainlobby/btn_offers", "/mainlobby/btn_settings",
          "/mainlobby/btn_support", "/mainlobby/btn_waitlist", "/mainlobby/btn_wallet", "/mainlobby/chkhideplaymoney",
          "/mainlobby/chkshowreg", "/mainlobby/chkusefilter", "/mainlobby/comment", "/mainlobby/edt_name_filter",
          "/mainlobby/game-table-info-grid", "/mainlobby/game-tables-all-grid", "/mainlobby/game-tables-chinese-grid",
          "/mainlobby/game-tables-chinese-openface-grid", "/mainlobby/game-tables-grid",
          "/mainlobby/game-tables-mixed-grid", "/mainlobby/game-tables-rummy-grid",
          "/mainlobby/gtype-tab-bar-lowball", "/mainlobby/gtype-tab-bar-lowball/btn-less",
          "/mainlobby/gtype-tab-bar-lowball/btn-more", "/mainlobby/gtype-tab-bar-omaha",
          "/mainlobby/gtype-tab-bar-omaha/btn-less", "/mainlobby/gtype-tab-bar-omaha/btn-more",
          "/mainlobby/gtype-tab-bar-stud", "/mainlobby/gtype-tab-bar-stud/btn-less",
          "/mainlobby/gtype-tab-bar-stud/btn-more", "/mainlobby/gtype_tabs/tab_1_out_of_3_top",
          "/mainlobby/gtype_tabs/tab_1_out_of_5", "/mainlobby/gtype_tabs/tab_1_out_of_7",
          "/mainlobby/gtype_tabs/tab_2_out_of_3_top", "/mainlobby/gtype_tabs/tab_2_out_of_5",
          "/mainlobby/gtype_tabs/tab_2_out_of_7", "/mainlobby/gtype_tabs/tab_3_out_of_3_top",
          "/mainlobby/gtype_tabs/tab_3_out_of_5", "/mainlobby/gtype_tabs/tab_3_out_of_7",
          "/mainlobby/gtype_tabs/tab_4_out_of_5", "/mainlobby/gtype_tabs/tab_4_out_of_7",
          "/mainlobby/gtype_tabs/tab_5_out_of_5", "/mainlobby/gtype_tabs/tab_5_out_of_7",
          "/mainlobby/gtype_tabs/tab_6_out_of_7", "/mainlobby/gtype_tabs/tab_7_out_of_7",
          "/mainlobby/jackpot-background", "/mainlobby/jackpot-label", "/mainlobby/label-comment",
          "/mainlobby/lblcaponline", "/mainlobby/lblcapseated", "/mainlobby/lblcapsessions",
          "/mainlobby/lblcaptables", "/mainlobby/lblcaptablesnonempty", "/mainlobby/lblcaptime",
          "/mainlobby/lblonline", "/mainlobby/lblseated", "/mainlobby/lblsessions", "/mainlobby/lbltableinfo",
          "/mainlobby/lbltablename", "/mainlobby/lbltables", "/mainlobby/lbltablesnonempty", "/mainlobby/lbltime",
          "/mainlobby/level-image", "/mainlobby/level-image/levels", "/mainlobby/level-image/levels/rows",
          "/mainlobby/lobby_type_tabs/poker", "/mainlobby/lobby_type_tabs/promo", "/mainlobby/luckyhand-grid",
          "/mainlobby/menu", "/mainlobby/menubar", "/mainlobby/my-tournaments-grid", "/mainlobby/player-avatar",
          "/mainlobby/player-custom-money1", "/mainlobby/player-custom-money1-label",
          "/mainlobby/player-custom-money2", "/mainlobby/player-custom-money2-label", "/mainlobby/player-level-label",
          "/mainlobby/player-level-txt", "/mainlobby/player-nick", "/mainlobby/player-play-money",
          "/mainlobby/player-play-money-label", "/mainlobby/player-rating-img", "/mainlobby/player-rating-img-label",
          "/mainlobby/player-rating-label", "/mainlobby/player-rating-txt", "/mainlobby/player-real-money",
          "/mainlobby/player-real-money-label", "/mainlobby/pot_type_tabs/all", "/mainlobby/pot_type_tabs/fixed",
          "/mainlobby/pot_type_tabs/pot_limit", "/mainlobby/pot_type_tabs/unlimited",
          "/mainlobby/private-type-tabs/all", "/mainlobby/private-type-tabs/free",
          "/mainlobby/private-type-tabs/private", "/mainlobby/rating_colors", "/mainlobby/scheduled_type_tabs/all",
          "/mainlobby/scheduled_type_tabs/completed", "/mainlobby/scheduled_type_tabs/freeroll",
          "/mainlobby/scheduled_type_tabs/in-a-day", "/mainlobby/scheduled_type_tabs/in-a-hour",
          "/mainlobby/scheduled_type_tabs/late-reg", "/mainlobby/scheduled_type_tabs/multi-flight-qualifying",
          "/mainlobby/scheduled_type_tabs/private", "/mainlobby/scheduled_type_tabs/regular",
          "/mainlobby/scheduled_type_tabs/running", "/mainlobby/scheduled_type_tabs/satellite",
          "/mainlobby/scheduled_type_tabs/sng", "/mainlobby/scheduled_type_tabs/special", "/mainlobby/sitandgo-grid",
          "/mainlobby/sng_type_tabs/all", "/mainlobby/sng_type_tabs/heads_up",
          "/mainlobby/sng_type_tabs/multiple_tables", "/mainlobby/sng_type_tabs/satellite",
          "/mainlobby/sng_type_tabs/single_table", "/mainlobby/sng_type_tabs/special",
          "/mainlobby/special_tourn_type_tabs/all", "/mainlobby/special_tourn_type_tabs/pro_duel",
          "/mainlobby/special_tourn_type_tabs/zorvic", "/mainlobby/spin-and-go-grid", "/mainlobby/st-avatar-mask",
          "/mainlobby/st-filter-background", "/mainlobby/st-player-info-image", "/mainlobby/st_connection_state",
          "/mainlobby/st_game_server_bad_state_image", "/mainlobby/st_game_server_good_state_image",
          "/mainlobby/st_game_server_state_text", "/mainlobby/st_game_server_unknown_state_image",
          "/mainlobby/st_lobby_server_bad_state_image", "/mainlobby/st_lobby_server_good_state_image",
          "/mainlobby/st_lobby_server_state_text", "/mainlobby/st_lobby_server_unknown_state_image",
          "/mainlobby/stakes_tabs/all", "/mainlobby/stakes_tabs/high", "/mainlobby/stakes_tabs/low",
          "/mainlobby/stakes_tabs/medium", "/mainlobby/stakes_tabs/micro", "/mainlobby/statusbar",
          "/mainlobby/statusbar/gradient", "/mainlobby/table-label", "/mainlobby/table-label/img",
          "/mainlobby/tables_list_builtin_panel", "/mainlobby/tournament-label", "/mainlobby/tournament-label/img",
          "/mainlobby/tournaments-grid", "/mainlobby/tournaments_list_builtin_panel",
          "/mainlobby/tournaments_list_builtin_panel/btn-lobby", "/mainlobby_tournament_details",
          "/mainlobby_tournament_details/btn_goto_tournament_lobby",
          "/mainlobby_tournament_details/btn_goto_tournament_lobby_alt", "/mainlobby_tournament_details/btn_reentry",
          "/mainlobby_tournament_details/btn_register_for_tournament", "/mainlobby_tournament_details/btn_take_seat",
          "/mainlobby_tournament_details/btn_unregister_from_tournament",
          "/mainlobby_tournament_details/lbltournamentannouncements",
          "/mainlobby_tournament_details/lbltournamentdetails", "/mainlobby_tournament_details/lbltournamentinfo",
          "/mainlobby_tournament_details/lbltournamentname",
          "/mainlobby_tournament_details/lbltournamentname_reg_date", "/mainlobby_tournament_details/st_bounty",
          "/mainlobby_tournament_details/st_bounty_caption", "/mainlobby_tournament_details/st_buy_in",
          "/mainlobby_tournament_details/st_buy_in_caption", "/mainlobby_tournament_details/st_finished_caption",
          "/mainlobby_tournament_details/st_finished_utc", "/mainlobby_tournament_details/st_game_type",
          "/mainlobby_tournament_details/st_game_type_caption", "/mainlobby_tournament_details/st_late_reg",
          "/mainlobby_tournament_details/st_late_reg_caption", "/mainlobby_tournament_details/st_players_registered",
          "/mainlobby_tournament_details/st_players_registered_caption",
          "/mainlobby_tournament_details/st_prize_pool", "/mainlobby_tournament_details/st_prize_pool_caption",
          "/mainlobby_tournament_details/st_prize_positions",
          "/mainlobby_tournament_details/st_prize_positions_caption",
          "/mainlobby_tournament_details/st_registration_start",
          "/mainlobby_tournament_details/st_registration_start_caption",
          "/mainlobby_tournament_details/st_registration_start_utc", "/mainlobby_tournament_details/st_running",
          "/mainlobby_tournament_details/st_running_caption", "/mainlobby_tournament_details/st_speed",
          "/mainlobby_tournament_details/st_speed_caption", "/mainlobby_tournament_details/st_start",
          "/mainlobby_tournament_details/st_start_caption", "/mainlobby_tournament_details/st_start_utc",
          "/mainlobby_tournament_details/st_state", "/mainlobby_tournament_details/st_state_caption",
          "/sit_and_go_tournaments_filter_panel", "/sit_and_go_tournaments_filter_panel/btn_buy_in",
          "/sit_and_go_tournaments_filter_panel/btn_game_type", "/sit_and_go_tournaments_filter_panel/btn_players",
          "/sit_and_go_tournaments_filter_panel/btn_state",
          "/sit_and_go_tournaments_filter_panel/chk_hide_play_money_tables",
          "/sit_and_go_tournaments_filter_panel/currency_filter_panel",
          "/sit_and_go_tournaments_filter_panel/lbl_buy_in", "/sit_and_go_tournaments_filter_panel/lbl_players",
          "/sit_and_go_tournaments_filter_panel/lbl_state", "/spin_and_go_panel",
          "/spin_and_go_panel/btn_decrement_number_of_games", "/spin_and_go_panel/btn_increment_number_of_games",
          "/spin_and_go_panel/btn_register", "/spin_and_go_panel/cmb_money_type",
          "/spin_and_go_panel/edt_number_of_games", "/spin_and_go_panel/st_number_of_games", "/tables_filter_panel",
          "/tables_filter_panel/btn_blinds", "/tables_filter_panel/btn_buy_in", "/tables_filter_panel/btn_players",
          "/tables_filter_panel/chk_hide_empty_tables", "/tables_filter_panel/chk_hide_full_tables",
          "/tables_filter_panel/chk_hide_play_money_tables", "/tables_filter_panel/currency_filter_panel",
          "/tables_filter_panel/lbl_buy_in", "/tables_filter_panel/lbl_players", "/tournaments_filter_panel",
          "/tournaments_filter_panel/btn_buy_in", "/tournaments_filter_panel/btn_buy_in_type",
          "/tournaments_filter_panel/btn_game_type", "/tournaments_filter_panel/btn_satellite",
          "/tournaments_filter_panel/btn_state", "/tournaments_filter_panel/chk_hide_play_money_tables",
          "/tournaments_filter_panel/currency_filter_panel", "/tournaments_filter_panel/edt_name_filter",
          "/tournaments_filter_panel/lbl_state"
         },
         true},
    };
    // Handing back a reference to the static is what keeps the row pointers from nodesRowOf good
    // after the call. Returning the vector by value would copy all rows each time, and a pointer
    // into such a copy would dangle as soon as the lookup returned. The reference is const, so no
    // test can change the table for the tests that run after it.
    return rows;
}

}  // namespace defaultskinwalk
