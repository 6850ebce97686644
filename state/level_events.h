#pragma once
// The level's story as the log tells it, one line an event (spawns, hits, deaths, pickups, waves,
// completion, coins), each stamped with the game time, so that two runs of one seed, level and
// preference file compare line for line.
#include <string>
#include <string_view>

#include "engine/log/log.h"

namespace level_events {

// Every event line starts so: "event 12.350 level: soldier killed, 3 to kill".
inline constexpr std::string_view kMark = "event ";

// The game time in milliseconds' resolution, as event lines print it.
std::string stamp();

template <class... Args>
void record(const Args&... args) {
    engine::log::info(kMark, stamp(), " ", args...);
}

}  // namespace level_events
