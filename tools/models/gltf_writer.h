#pragma once
#include <filesystem>

#include "tools/models/model_doc.h"

namespace mdl {

// Writes a binary glTF (.glb) with the atlas embedded; false when the file cannot be written.
bool writeGlb(const ModelDoc& doc, const std::filesystem::path& file);

}  // namespace mdl
