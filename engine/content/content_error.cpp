/*
 * Builds an error line by appending whichever parts of the place are filled in.
 */
#include "engine/content/content_error.h"

namespace engine {

std::string contentError(const ContentPlace& place, std::string_view message) {
    std::string out(place.file);
    out += ':';
    if (!place.object.empty()) out.append(" object '").append(place.object).append("'");
    if (!place.component.empty()) out.append(" component '").append(place.component).append("'");
    if (!place.field.empty()) out.append(" field '").append(place.field).append("'");
    // With no parts added the file's own colon is still last and needs just a space.
    if (out.back() == ':') out += ' ';
    else out += ": ";
    out += message;
    return out;
}

}  // namespace engine
