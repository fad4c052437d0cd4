#pragma once

#include "base/exception.h"

namespace Poker
{

// A frame length that cannot be right (zero, or larger than any frame may be): the frame's
// boundaries are lost, and the bytes that follow cannot be trusted to start a frame. The
// connection should reconnect rather than read on. Otherwise an ordinary protocol error.
class EFramingLost : public zad::base::ELogicError
{
public:
    using zad::base::ELogicError::ELogicError;
};

}  // namespace Poker
