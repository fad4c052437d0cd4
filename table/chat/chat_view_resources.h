#pragma once

#include "base/string_utf8.h"

namespace Poker::utils
{

// The chat page's compiled-in resources: the page, body-style, row-style and scroll-bar-style
// templates, read into process-wide texts that every web chat view fills, and the page script
// "ChatViewScript.js", kept as a file in the application-data folder because every chat page
// lies there (or has it as its base address) and refers to the script by that relative name.
// GUI thread only; the texts are not guarded.

// The texts as last read by `loadChatViewTemplates`; empty before (an empty page template means
// "not loaded yet").
const zad::base::CStringUtf8& chatViewPageTemplate();
const zad::base::CStringUtf8& chatViewBodyStyleTemplate();
const zad::base::CStringUtf8& chatViewRowStyleTemplate();
const zad::base::CStringUtf8& chatViewScrollBarStyleTemplate();

// The whole text of the resource ":/" + name; a resource that cannot be opened writes the
// debug message "could not open " + name and gives the empty text.
zad::base::CStringUtf8 readChatViewResource(const char* name);

// The script file's full path: the application-data folder + "ChatViewScript.js".
zad::base::CStringUtf8 chatViewScriptPath();

// Whether the script file exists and holds exactly the compiled-in script.
bool chatViewScriptIsCurrent();

// Reads the four templates again and puts the script file in place: written (owner-only) when
// missing, and written again when its content is not the compiled-in script, since every chat
// page runs whatever lies there. A failed write sends the event report "Error writing" (extras
// "Filename", "error") and logs "Error writing <path>, error: <text>" in "Client.Table.WebChat";
// the pages then lack their script until a later call succeeds. Never raises beyond memory
// exhaustion.
void loadChatViewTemplates();

}  // namespace Poker::utils
