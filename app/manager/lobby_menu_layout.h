#pragma once

#include <array>
#include <cstdint>

namespace Poker::cc
{

// The lobby's menu bar in menu order: 40001 to 40006 open the six top-level menus, 40000 marks a
// separator, 0 is the exit command. The lobby builds its bar from it and the application object
// knows its action codes by it: one array for both.
inline constexpr std::array<std::int32_t, 81> kLobbyMenuLayout = {
    40001, 40101, 40111, 40000, 40105, 40000, 0,     40002, 40102, 40000, 40108, 40109, 40110, 40121,
    40218, 40000, 40199, 40169, 40193, 40003, 40107, 40119, 40120, 40000, 40118, 40222, 40115, 40000, 40147,
    40000, 40122, 40148, 40000, 40150, 40151, 40004, 40103, 40104, 40112, 40117, 40145, 40000, 40146,
    40178, 40000, 40171, 40172, 40000, 40113, 40116, 40209, 40152, 40179, 40197, 40000, 40177, 40000,
    40213, 40173, 40174, 40202, 40000, 40164, 40165, 40000, 40125, 40126, 40168, 40170, 40157, 40000,
    40176, 40196, 40005, 40166, 40167, 40006, 40212, 40156, 40155, 40149,
};

}  // namespace Poker::cc
