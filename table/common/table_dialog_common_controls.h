#pragma once

// The controls of the table window's common logic, one row each, in declaration and creation
// order: X(kind, member, skin node, control id) of ZAD_TABLE_COMMON_CONTROLS(X). The kinds: Button,
// TabButton (a button made with the factory's first flag), Static, RichEdit, CheckBox, ComboBox
// and ListView. Id 0: the control keeps the id the binding gives it. The extra check boxes have
// no skin node of their own. A user passes its own macro X for one row and undefines it after.
//
// The members of ITableDialogCommon, the creation of CTableDialogCommonImpl and the control table
// that the binding and the tests read are all made from this one list.

// clang-format off
#define ZAD_TABLE_COMMON_CONTROLS(X) \
    X(Button, m_btnGoto, "/btngoto", 11612) \
    X(Button, m_btnHome, "/btnhome", 11614) \
    X(Button, m_btnBack, "/btnback", 11613) \
    X(Button, m_btnBackAnywhere, "/btnbackanywhere", 11724) \
    X(Button, m_btnStandUp, "/btn-standup", 11680) \
    X(Button, m_btnConfirmPlaying, "/btn-confirm-playing", 11705) \
    X(Button, m_btnTakeRandomSeat, "/btn-take-random-seat", 11729) \
    X(Button, m_btnSitOut, "/btn-sit-out", 11706) \
    X(Button, m_btnMenu, "/btnmenu", 11707) \
    X(Button, m_btnSettings, "/btnsettings", 11783) \
    X(Button, m_btnAccount, "/btnaccount", 11754) \
    X(Button, m_btnWallet, "/btnwallet", 11755) \
    X(Button, m_btnTournamentInfo, "/btn-tournament-info", 11757) \
    X(Button, m_btnTableInfo, "/btn-table-info", 11774) \
    X(Button, m_btnCasino, "/btn-casino", 11779) \
    X(Button, m_btnExpandChat, "/btnexpandchat", 11710) \
    X(Button, m_btnExpandChatWithIndicator, "/btnexpandchat-with-indicator", 11710) \
    X(Button, m_btnExpandLobbyChat, "/btnexpandlobbychat", 11766) \
    X(Button, m_btnExpandTableChat, "/btnexpandtablechat", 11765) \
    X(Button, m_btnRabbitHunting, "/btn-rabbit-hunting", 11764) \
    X(Button, m_btnReturnPoints, "/btn-return-points", 41713) \
    X(Button, m_btnAddMoney, "/btn-add-money", 41673) \
    X(Button, m_btnReplay, "/btnreplay", 11652) \
    X(Button, m_btnResumeClub, "/btn-resume-club", 11760) \
    X(Static, m_lblLobbyChatUnread, "/lbl-lobbychat-unread", 0) \
    X(Static, m_lblTableChatUnread, "/lbl-tablechat-unread", 0) \
    X(RichEdit, m_chatWindow, "/lobbychatwindow", 11769) \
    X(RichEdit, m_chatEdit, "/chatedit", 11604) \
    X(Button, m_btnEmoticons, "/btn_emoticons", 11719) \
    X(CheckBox, m_chkDealerChat, "/chkdealerchat", 11631) \
    X(Button, m_btnSpecialChatFeatures, "/btn-special-chat-features", 11720) \
    X(Button, m_btnSpecialChatFeaturesSeatedOnly, "/btn-special-chat-features-seated-only", 11720) \
    X(RichEdit, m_noteWindow, "/note_window", 11759) \
    X(ComboBox, m_cmbPlayers, "/cmb_players", 11758) \
    X(RichEdit, m_statWindow, "/statwindow", 11650) \
    X(ListView, m_statListView, "/statlistview", 11776) \
    X(Button, m_btnResetStat, "/btnresetstat", 11651) \
    X(RichEdit, m_infoWindow, "/infowindow", 11655) \
    X(Button, m_btnRebuyAddon1, "/btn_rebuy_addon_1", 11721) \
    X(Button, m_btnRebuyAddon2, "/btn_rebuy_addon_2", 11722) \
    X(Button, m_btnRebuyAddon3, "/btn_rebuy_addon_3", 11723) \
    X(CheckBox, m_chkSitOut, "/chksitout", 11602) \
    X(Static, m_lblHintSitDown, "/hint_sitdown", 11628) \
    X(Static, m_lblUserBalance, "/user-balance", 0) \
    X(Static, m_lblLevelTitle, "/level_title", 11636) \
    X(Static, m_lblLevel, "/level", 11637) \
    X(Static, m_lblCurBlindTitle, "/cur_blind_title", 11638) \
    X(Static, m_lblCurBlind, "/cur_blind", 11639) \
    X(Static, m_lblNextBlindTitle, "/next_blind_title", 11640) \
    X(Static, m_lblNextBlind, "/next_blind", 11641) \
    X(Static, m_lblLevelTimeTitle, "/level_time_title", 11642) \
    X(Static, m_lblLevelTime, "/level_time", 11643) \
    X(Static, m_lblBreakTimeTitle, "/break_time_title", 11644) \
    X(Static, m_lblBreakTime, "/break_time", 11645) \
    X(Static, m_lblTournamentPlayersNumTitle, "/tournament_players_num_title", 0) \
    X(Static, m_lblTournamentPlayersNum, "/tournament_players_num", 0) \
    X(Static, m_lblPlayTime, "/play_time", 0) \
    X(Static, m_lblLateRegistrationTime, "/late_registration_time", 0) \
    X(Static, m_lblPopupInfo, "/popup-info", 11656) \
    X(TabButton, m_btnTabChat, "/btntabchat", 11648) \
    X(TabButton, m_btnTabNotes, "/btntabnotes", 11718) \
    X(TabButton, m_btnTabStat, "/btntabstat", 11649) \
    X(TabButton, m_btnTabInfo, "/btntabinfo", 11654) \
    X(Button, m_btnJoinWaitList, "/btn-join-wait-list", 11657) \
    X(Button, m_btnLeaveWaitList, "/btn-leave-wait-list", 11658) \
    X(Static, m_lblWaitListState, "/label-wait-list-state", 11659) \
    X(CheckBox, m_chkAutoRebuy, "/chk-auto-rebuy", 11660) \
    X(CheckBox, m_chkAutoRebuy2x, "/chk-auto-rebuy2x", 11661) \
    X(CheckBox, m_chkAutoAddon, "/chk-auto-addon", 11662) \
    X(Static, m_lblRebuyTimerTitle, "/lbl-rebuy-timer-title", 11663) \
    X(Static, m_lblRebuyTimer, "/lbl-rebuy-timer", 11664) \
    X(Static, m_lblRebuyNumberTitle, "/lbl-rebuy-number-title", 11665) \
    X(Static, m_lblRebuyNumber, "/lbl-rebuy-number", 11666) \
    X(CheckBox, m_chkSound, "/chk-sound", 11681) \
    X(CheckBox, m_chkSharePrize, "/chk-share-prize", 11711) \
    X(Static, m_lblSharePrizeComment, "/lbl-share-prize-comment", 11712) \
    X(Static, m_lblSharePrize, "/lbl-share-prize", 11713) \
    X(Static, m_lblReadyToSharePrizeComment, "/lbl-ready-to-share-prize-comment", 11714) \
    X(Static, m_lblReadyToSharePrize, "/lbl-ready-to-share-prize", 11715) \
    X(CheckBox, m_chkExtra1, "", 11779) \
    X(CheckBox, m_chkExtra2, "", 11780) \
    X(CheckBox, m_chkExtra3, "", 11781) \
    X(CheckBox, m_chkExtra4, "", 11782) \
    X(Button, m_btnTableSkins, "/btn_table_skins", 11716) \
    X(Static, m_lblClubAutoResumeTitle, "/club_auto_resume_title", 11668) \
    X(Static, m_lblConnectionState, "/st_connection_state", 0) \
    X(Button, m_btnAuthorizedToBuyIn, "/btn-authorized-to-buyin", 11767) \
    X(Static, m_lblAuthorizedToBuyInNotice, "/lbl-authorized-to-buyin-notice", 0) \
    X(Static, m_lblPrizePool, "/lbl-prize-pool", 0) \
    X(Button, m_btnGameResults, "/btn-game-results", 11768) \
    X(Button, m_btnScoreBoard, "/btn-tbt-score-board", 11775) \
    X(CheckBox, m_chkInsurance, "/chk-insurance", 0) \
    X(Button, m_btnRebuyThreshold, "/btn-rebuy-threashold", 41674) \
    X(Button, m_btnShowMiniGames, "/btn-show-mini-games", 11771) \
    X(Button, m_btnHideMiniGames, "/btn-hide-mini-games", 11772) \
    X(Button, m_btnCombinationsHelp, "/btn-combinations-help", 11684)
// clang-format on
