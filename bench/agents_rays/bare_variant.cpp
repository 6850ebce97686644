#include "bench/agents_rays/bare_variant.h"

#include "bench/agents_rays/bullet_scene.h"
#include "bench/agents_rays/detour_nav.h"
#include "bench/agents_rays/level_geometry.h"

namespace bench {
namespace {

class BareWorld final : public ScenarioWorld {
public:
    explicit BareWorld(const Scenario& scenario)
        : level_(triangulate(staticBoxes(scenario))), physics_(scenario), nav_(scenario) {}

    void bakeNavigation() override { nav_.bake(level_); }
    std::optional<Point3> nearestNavPoint(Point3 point) override { return nav_.nearestPoint(point); }
    bool findPath(Point3 from, Point3 to, std::vector<Point3>& corners) override {
        return nav_.findPath(from, to, corners);
    }
    bool rayHits(Point3 from, Point3 to) override { return physics_.rayHits(from, to); }
    void stepPhysics(float dt) override { physics_.step(dt); }
    int cratesAwake() const override { return physics_.cratesAwake(); }

private:
    TriangleMesh level_;
    BulletScene physics_;
    DetourNav nav_;
};

}  // namespace

std::unique_ptr<ScenarioWorld> makeBareWorld(const Scenario& scenario) { return std::make_unique<BareWorld>(scenario); }

}  // namespace bench
