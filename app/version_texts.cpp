/*
 * Hands out three fixed version texts, each a function-local static built on its first call, so
 * the returned references stay valid until program exit.
 */
#include "app/version_texts.h"

namespace Poker::cc
{

const zad::base::CStringUtf8& getVersionText()
{
    static const zad::base::CStringUtf8 text("7.9.2.158317");
    return text;
}

const zad::base::CStringUtf8& getPlatformVersionText()
{
    static const zad::base::CStringUtf8 text("8.1.1.10");
    return text;
}

const zad::base::CStringUtf8& getPlatformBuildVersionText()
{
    static const zad::base::CStringUtf8 text("8.1.1.10.158317");
    return text;
}

}  // namespace Poker::cc
