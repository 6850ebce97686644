/*
 * Stores built navigation meshes on disk under a key made from their input. navGeometryHash turns
 * geometry and settings into the key, navCacheFile turns the key into a path, and the key is also
 * kept in the file header, so a file under the wrong name is refused. The payload is an opaque run
 * of bytes, checked by size and checksum.
 */
#include "engine/navigation/nav_cache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/prefs/data_folder.h"

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic{'F', 'P', 'S', 'N', 'A', 'V', 'C', '1'};

// FNV-1a: simple, stable across runs and platforms, good enough to key a cache.
class Fnv {
public:
    void add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        // Order-sensitive, so the same triangles added in another order give another key. The
        // multiplication wraps at 64 bits by design of the hash.
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    // Hashes the raw bytes of v, so T must have no padding and hold no pointers.
    template <class T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

std::uint64_t checksum(const unsigned char* data, std::size_t size) {
    Fnv f;
    f.add(data, size);
    return f.value();
}

// Written and read as raw memory, 32 bytes in native byte order. Changing a field changes the file
// format, so kMagic has to change with it.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t hash;
    std::uint64_t size;
    std::uint64_t checksum;
};

}  // namespace

std::uint64_t navGeometryHash(const NavGeometry& g, const NavBuildSettings& s) {
    Fnv f;
    // Field by field: padding bytes of the struct must not reach the key.
    for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                    s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        f.add(v);
    for (int v : {s.regionMinSize, s.regionMergeSize, s.vertsPerPoly}) f.add(v);
    // Each list is preceded by its length, so a value moving from the end of one list to the start
    // of the next changes the key.
    f.add(g.vertices.size());
    for (const Vector3& v : g.vertices) f.add(v);
    f.add(g.indices.size());
    f.add(g.indices.data(), g.indices.size() * sizeof(int));
    f.add(g.unwalkableTriangles.size());
    f.add(g.unwalkableTriangles.data(), g.unwalkableTriangles.size() * sizeof(int));
    return f.value();
}

std::filesystem::path navCacheFile(std::uint64_t hash) {
    char name[32];
    // Zero-padded to a fixed width: 255 becomes 00000000000000ff.bin.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return prefs::dataFolder() / "navcache" / name;
}

NavCacheRead readNavCache(const std::filesystem::path& file, std::uint64_t hash, std::vector<unsigned char>& data) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return NavCacheRead::Missing;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || h.magic != kMagic || h.hash != hash)
        return NavCacheRead::Damaged;
    std::vector<unsigned char> payload((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (payload.size() != h.size || checksum(payload.data(), payload.size()) != h.checksum)
        return NavCacheRead::Damaged;
    // data is replaced only here, so the caller's buffer is untouched unless the result is Loaded.
    data = std::move(payload);
    return NavCacheRead::Loaded;
}

bool writeNavCache(const std::filesystem::path& file, std::uint64_t hash, const std::vector<unsigned char>& data) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return false;
    // Beside the final file, so the rename stays within one folder.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const Header h{kMagic, hash, data.size(), checksum(data.data(), data.size())};
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        out.flush();
        // Tested after the flush, since a full disk may only show once buffered bytes are written.
        // The scope then closes the stream before the rename, which Windows can refuse on an open
        // file.
        if (!out) return false;
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace engine
