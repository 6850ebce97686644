#pragma once

namespace engine::navflags {

// Every baked polygon carries it; polygons cut off from the kept area lose it, so filtered
// queries and the crowd never use them.
inline constexpr unsigned short kWalkable = 1;

}  // namespace engine::navflags
