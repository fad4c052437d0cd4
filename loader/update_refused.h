#pragma once

#include "base/exception.h"

namespace Poker::cc
{

// An update the loader will not install: its list or one of its files does not verify, names a
// place outside its folders, is larger than allowed or older than what is installed. The same
// service answers the same the next time, so the window offers no other try. Thrown by
// `CLoadThread` and `CUpdateInstaller` on the worker thread.
class EUpdateRefused : public zad::base::ELogicError
{
public:
    using ELogicError::ELogicError;
};

// Why the last failed update run failed: the service was not reached (no answer, a time-out, a
// reset, a busy server), the update was refused (EUpdateRefused), or it could not be installed
// here (a file that cannot be written).
enum class UpdateFailure
{
    kNone,
    kUnreachable,
    kRefused,
    kNotInstalled,
};

}  // namespace Poker::cc
