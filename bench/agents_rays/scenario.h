#pragma once
#include <filesystem>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Static obstacle standing on y=0; sx and sz are full widths.
struct ScenarioBox {
    double cx, cz, sx, sz, height;
};

struct ScenarioCrate {
    double x, y, z, yaw_rad;
};

struct ScenarioAgent {
    double x, z;
};

struct Scenario {
    std::string source;  // file name, for error messages
    std::map<std::string, double, std::less<>> params;
    std::vector<ScenarioBox> boxes;
    std::vector<ScenarioCrate> crates;
    std::vector<ScenarioAgent> agents;

    double number(std::string_view name) const;
    int integer(std::string_view name) const;
    bool flag(std::string_view name) const;
};

// Both throw ScenarioError naming the file and line at fault.
Scenario loadScenario(const std::filesystem::path& file);
Scenario parseScenario(std::istream& in, const std::string& source);

}  // namespace bench
