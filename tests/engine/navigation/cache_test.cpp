/*
 * Checks that a navigation mesh built once is stored on disk under a hash of its geometry and
 * reused by a later service. The tests build the level, replace the service with
 * restartNavigation(), then fire the scene-loaded hook again and ask whether the result came from
 * the cache. Paths around the wall stand in for the mesh itself when two builds are compared.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/log/log.h"
#include "engine/navigation/nav_cache.h"
#include "tests/engine/navigation/navigation_fixture.h"

namespace nav_test {
namespace {

using engine::NavPath;
using engine::Vector3;

// The route has to bend around the wall, so its corners depend on the mesh. The status is kept in
// the path and compared by the caller.
NavPath pathAroundTheWall(const engine::NavigationWorld& nav) {
    NavPath path;
    nav.calculatePath({-5, 0, 0}, {5, 0, 0}, path);
    return path;
}

void expectSamePath(const NavPath& a, const NavPath& b) {
    EXPECT_EQ(a.status, b.status);
    // The sizes must match before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (std::size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]) << "corner " << i;
}

TEST_F(NavigationTest, secondBuildOfTheSameGeometryComesFromTheCache) {
    buildLevel();
    // This needs a cache with no entry for the level when the test starts.
    EXPECT_FALSE(nav->lastBuildFromCache());
    const NavPath built = pathAroundTheWall(*nav);
    const std::uint64_t hash = nav->lastGeometryHash();
    EXPECT_TRUE(std::filesystem::exists(engine::navCacheFile(hash)));

    restartNavigation();
    sceneLoaded();
    EXPECT_TRUE(nav->lastBuildFromCache());
    EXPECT_EQ(nav->lastGeometryHash(), hash);
    expectSamePath(pathAroundTheWall(*nav), built);
}

TEST_F(NavigationTest, changedGeometryGetsANewHashAndABuild) {
    buildLevel();
    const std::uint64_t first = nav->lastGeometryHash();
    // Moving the wall by 1 m along z is the only change, so the hash must take positions into
    // account.
    w.find("Wall")->transform().setPosition(kWallCentre + Vector3{0, 0, 1});
    nav->rebuild();
    EXPECT_NE(nav->lastGeometryHash(), first);
    EXPECT_FALSE(nav->lastBuildFromCache());
}

TEST_F(NavigationTest, disabledCacheNeitherReadsNorWrites) {
    // Caching is switched off before the first build, which would otherwise write the file. The
    // hash is still computed and names the file that must be absent.
    nav->setCacheEnabled(false);
    buildLevel();
    EXPECT_FALSE(std::filesystem::exists(engine::navCacheFile(nav->lastGeometryHash())));
    nav->rebuild();
    EXPECT_FALSE(nav->lastBuildFromCache());
}

// A way to spoil the cache file; `damage` edits its bytes in place.
struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage;
};

class CacheDamageTest : public NavigationTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(CacheDamageTest, damagedFileIsReportedAndRebuilt) {
    buildLevel();
    const NavPath built = pathAroundTheWall(*nav);
    const std::filesystem::path file = engine::navCacheFile(nav->lastGeometryHash());
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    GetParam().damage(bytes);
    // The temporary stream is closed at the end of this statement, so the damaged bytes are on
    // disk before the service restarts.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    restartNavigation();
    // Capturing starts after the restart, so only messages from the load are searched.
    engine::log::Capture log;
    sceneLoaded();
    EXPECT_FALSE(nav->lastBuildFromCache());
    EXPECT_TRUE(log.contains("damaged"));
    expectSamePath(pathAroundTheWall(*nav), built);

    restartNavigation();
    sceneLoaded();
    EXPECT_TRUE(nav->lastBuildFromCache()) << "the rebuild rewrote the file";
}

// The flipped byte and the overwritten header keep the file's length, so a size check alone would
// not find them. The XOR mask is not zero, so the byte always changes. The empty file still exists
// and must count as damaged, not as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CacheDamageTest,
    ::testing::Values(DamageCase{"truncated", [](std::string& b) { b.resize(b.size() / 2); }},
                      DamageCase{"payloadByteFlipped", [](std::string& b) { b[b.size() - 7] ^= 0x5a; }},
                      DamageCase{"headerOverwritten", [](std::string& b) { b.replace(0, 8, "garbage!"); }},
                      DamageCase{"empty", [](std::string& b) { b.clear(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nav_test
