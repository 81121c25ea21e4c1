#pragma once

namespace hr {

/// Object tags shared by the race code.
struct Tags {
    static constexpr const char* player = "Player";
    static constexpr const char* opponent = "Enemy";
    static constexpr const char* boosters = "Boosters";
    static constexpr const char* checkPoint = "CheckPoint";
    static constexpr const char* wall = "Wall";
    static constexpr const char* road = "Road";
};

} // namespace hr
