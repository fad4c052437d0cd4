#pragma once

#include "base/string_utf8.h"

class QObject;
class QSize;
class QString;
class QUrl;

// Desktop helpers of the client over Qt: standard folders, opening web addresses, the screen
// a window belongs to. GUI thread only, except the folder look-ups.

// The first documents folder of the platform; false, and nothing written, when there is none.
bool documentsLocation(zad::base::CStringUtf8& path);
bool documentsLocation(QString& path);
// The last pictures folder of the platform; false when there is none.
bool picturesLocation(QString& path);

// Asks the desktop to open an "http" or "https" address under a busy cursor that a timer
// restores after a second; any other address (a file, a command scheme) is logged and ignored.
// Addresses come from the server and from pages. The browser never gets a secret: the session's
// "auth", tokens, passwords and codes are left out of the address (withoutUrlSecrets) and logged
// as "***". The outcome tells a refused address from one that no browser took, which the player
// asked to see and is told of (browserNotStartedText).
enum class BrowserOpening
{
    Opened,
    Refused,
    NoBrowser,
};
BrowserOpening openExternalUrl(const zad::base::CStringUtf8& address);
BrowserOpening openExternalUrl(const QUrl& address);
// The localised words for a page that no browser could show, with the page's address to open by
// hand: scheme, host and path, without the query (the start parameters, any secret) or user.
zad::base::CStringUtf8 browserNotStartedText(const zad::base::CStringUtf8& address);
// Their caption.
zad::base::CStringUtf8 browserNotStartedCaption();

// The size of the screen that shows the object (its "ownerScreen" property, its window, or
// the outermost top-level window of a widget); the primary screen without one.
QSize ownerScreenSize(const QObject* object);
