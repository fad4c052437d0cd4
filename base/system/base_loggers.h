#pragma once

namespace zad::base::logging
{
class CLogger;
}

namespace zad::base::system
{

// The base library's own log categories, created before main so that the first logging
// configuration binds them: "Zad.Config" (configuration, initialisation, file loading) and
// "System" (threads).
logging::CLogger& configLogger();
logging::CLogger& systemLogger();

}  // namespace zad::base::system
