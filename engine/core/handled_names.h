#pragma once
// Names that code and content call by: messages, operations, delayed calls and routines
// started by name. A name that no component type of the program's libraries handles is a
// fault (a misspelling, or a handler nobody wrote): it is logged once, and tests fail on it.
// Types registered by test programs stand in for game classes and never count as handlers.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/name.h"

namespace engine {

// A message that may go without any receiver at all, by design of its sender.
void declareMessage(Name message);

// Some library type has an operation or routine of that name, or it is a declared message.
bool nameIsHandled(Name name);

// Logs one error per unhandled name (`use` says how it was called); true when it is handled.
bool checkHandledName(Name name, std::string_view use);

struct UnhandledNameReport {
    std::string name;
    std::string line;  // as logged
};

// The reports logged since the last take, one per name; the game's test fixture fails on any.
std::vector<UnhandledNameReport> takeUnhandledNameReports();

}  // namespace engine
