/*
 * Turns the current game time into text.
 */
#include "state/level_events.h"

#include <cstdio>

#include "engine/core/time.h"

namespace level_events {

std::string stamp() {
    char text[32];
    // Short fractions are padded: 12.5 prints as 12.500.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(engine::Time::time()));
    return text;
}

}  // namespace level_events
