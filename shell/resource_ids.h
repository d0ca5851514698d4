/* Resource and command ids, shared by resources/kestrel.rc and the shell.
 *
 * The resource compiler reads this file too, so it holds nothing but #define lines. Resource
 * names ("KSTMENU", "ACCEL", "SETTING", "SEARCHDLG", "KSTICON") are strings, not numbers: they
 * are deliberately not defined here.
 *
 * Blocks:
 *   1, 101-147   commands: menu items, accelerators and internal sends, by command number
 *   99, 1, -1    children of the main window
 *   127-128      controls of the find dialog "SEARCHDLG"
 *   150-157      controls of the settings dialog "SETTING"
 */
#ifndef KESTREL_SHELL_RESOURCE_IDS_H
#define KESTREL_SHELL_RESOURCE_IDS_H

/* Commands. The load command shares its number with the load button and with IDOK. */
#define CMD_LOAD 1

/* File */
#define CMD_OPEN_FILE 101
#define CMD_SAVE_FILE 133
#define CMD_SETTINGS 140
#define CMD_EXIT 102

/* Edit */
#define CMD_CUT 143
#define CMD_COPY 144
#define CMD_PASTE 145
#define CMD_DELETE 146
#define CMD_SELECT_ALL 147
#define CMD_FIND 110
#define CMD_FIND_NEXT 111
#define CMD_EDIT_PAGE 103
#define CMD_RELOAD 104

/* View: ViewMode n is CMD_VIEW_SOURCE + n - 1 */
#define CMD_VIEW_SOURCE 118
#define CMD_VIEW_SGML_REMOVED 119
#define CMD_VIEW_HTML20 120
#define CMD_VIEW_HTML32 121
#define CMD_VIEW_HTML40 122

/* View, tab width 8, 4, 2, 1 */
#define CMD_TAB_WIDTH_8 105
#define CMD_TAB_WIDTH_4 106
#define CMD_TAB_WIDTH_2 107
#define CMD_TAB_WIDTH_1 108

/* View, line pitch by index 0-3: CMD_LINE_PITCH_NARROW + index */
#define CMD_LINE_PITCH_NARROW 129
#define CMD_LINE_PITCH_STANDARD 130
#define CMD_LINE_PITCH_WIDE 131
#define CMD_LINE_PITCH_WIDER 132

/* View toggles */
#define CMD_KEEP_COMMENTS 136
#define CMD_NO_BOLD 137
#define CMD_NO_QUOTATION_COLOUR 138
#define CMD_NO_UNDERLINE 139
#define CMD_WRAP 109

/* Go */
#define CMD_BACK 123
#define CMD_HOME 124
#define CMD_WEB_SEARCH 125
#define CMD_OPEN_FAVORITE 134
#define CMD_ADD_FAVORITE 135

/* Character code: the choice is stored as its command id */
#define CMD_CODE_AUTO 113
#define CMD_CODE_SJIS 114
#define CMD_CODE_JIS 115
#define CMD_CODE_EUC 116
#define CMD_CODE_UTF8 117

/* Help */
#define CMD_HELP 126
#define CMD_DOCUMENTATION 141
#define CMD_ABOUT 112

/* Accelerator only */
#define CMD_FOCUS_ADDRESS 142

/* Children of the main window. */
#define ID_ADDRESS_FIELD 99
#define ID_LOAD_BUTTON 1
#define ID_VIEW_WINDOW (-1)

/* Find dialog "SEARCHDLG". */
#define IDC_FIND_TEXT 127
#define IDC_FIND_FOLD_CASE 128

/* Settings dialog "SETTING". */
#define IDC_SETTING_HOME 150
#define IDC_SETTING_SEARCH 151
#define IDC_SETTING_FAVORITES 152
#define IDC_SETTING_EDITOR 153
#define IDC_SETTING_IMAGE_VIEWER 154
#define IDC_SETTING_MONOCHROME 155
#define IDC_SETTING_SIZE 156
#define IDC_SETTING_WAIT 157

#endif
