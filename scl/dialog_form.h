#pragma once

#include <cstdint>

namespace Poker::scl
{

// What a QML button asks of the form it sits in when it may end the form's modal run: whether
// the form is a dialog, and ending the run with a result. Forms that run modally implement it;
// a button finds it by a checked cast of its parent window.
class IDialogForm
{
public:
    virtual ~IDialogForm() = default;

    virtual bool isDialog() const = 0;
    virtual void endModal(std::int32_t result) = 0;
};

}  // namespace Poker::scl
