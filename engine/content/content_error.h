#pragma once
// The one wording of content errors, so the log, the tests and the check tool agree:
//   <file>: <message>                                              (the file as a whole)
//   <file>: object '<path>': <message>                             (names from the root: "Player/Camera")
//   <file>: object '<path>' component '<Type>': <message>
//   <file>: object '<path>' component '<Type>' field '<name>': <message>
//   <file>: object '<path>' field '<key>': <message>               (the object's own keys: layer, position...)
// List elements name their index: field 'waypoints[2]'.
#include <string>
#include <string_view>

namespace engine {

struct ContentPlace {
    std::string_view file;
    std::string_view object = {};
    std::string_view component = {};
    std::string field = {};  // owned: list elements extend it
};

std::string contentError(const ContentPlace& place, std::string_view message);

}  // namespace engine
