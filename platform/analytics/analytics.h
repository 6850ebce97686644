#pragma once

#include <string_view>

namespace platform {

// Where the game reports moments of play (a level completed and the like).
// Events are rare, so sinks may do file or network work per event.
class Analytics {
public:
    virtual ~Analytics();
    virtual void customEvent(std::string_view name) = 0;
};

// The process's sink: the one set below, else the JSON-lines file in the data folder.
Analytics& analytics();

// Substitutes the sink (tests, other platforms); nullptr restores the default.
// The caller keeps `sink` alive until it is replaced.
void setAnalytics(Analytics* sink);

}  // namespace platform
