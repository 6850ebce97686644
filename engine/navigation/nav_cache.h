#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"

namespace engine {

// The key of a built mesh: every triangle and every setting that shapes it.
std::uint64_t navGeometryHash(const NavGeometry& geometry, const NavBuildSettings& settings);

// <data folder>/navcache/<hash as 16 hex digits>.bin
std::filesystem::path navCacheFile(std::uint64_t hash);

enum class NavCacheRead { Missing, Damaged, Loaded };

// Damaged covers a short file, a wrong header or key, and a payload whose checksum disagrees.
NavCacheRead readNavCache(const std::filesystem::path& file, std::uint64_t hash, std::vector<unsigned char>& data);
// Written to a temporary file and renamed, so a reader never sees half a file; false on failure.
bool writeNavCache(const std::filesystem::path& file, std::uint64_t hash, const std::vector<unsigned char>& data);

}  // namespace engine
