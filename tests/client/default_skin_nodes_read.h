#pragma once

// The nodes of the client skin each window kind reads as the dialogs walk opens it, as the walk
// heard them (ZAD_PRINT_NODE_TABLE=1 prints the rows again). A window whose code starts reading
// another node fails the walk until its row has the node, and the row's nodes must be in the
// default skin: a window issue brings its nodes to the skin with it.

#include <vector>

namespace defaultskinwalk
{

struct WindowNodes
{
    const char* kind;
    std::vector<const char*> nodes;
};

inline const std::vector<WindowNodes>& nodesReadPerWindow()
{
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
    };
    return rows;
}

}  // namespace defaultskinwalk
