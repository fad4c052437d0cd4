#pragma once

#include "base/string_utf8.h"

namespace zad::base::logging
{
class CLogger;
}

// The log category of the client configuration store, "Poker.MiniConfig".
zad::base::logging::CLogger& miniConfigLogger();

// A warning line made of a fixed prefix and a text, written only when the category admits it.
void miniConfigWarning(const char* prefix, const zad::base::CStringUtf8& text);
