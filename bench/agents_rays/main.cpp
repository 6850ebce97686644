/*
 * Runs the chosen variants at the chosen agent counts and prints one report line per run. The
 * options are parsed first, then the scenario is loaded once and shared by all runs. Bad arguments
 * end with exit code 2 and other errors with 1, both explained on stderr so that stdout holds only
 * results.
 */
#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/agents_rays/bare_variant.h"
#include "bench/agents_rays/engine_variant.h"
#include "bench/agents_rays/scenario.h"
#include "bench/agents_rays/scenario_run.h"

namespace {

using WorldFactory = std::unique_ptr<bench::ScenarioWorld> (*)(const bench::Scenario&);

struct Variant {
    std::string_view name;
    WorldFactory make;
};

// The order here is the order of the runs within each agent count, and of the names listed in the
// error for an unknown variant.
constexpr Variant kVariants[] = {
    {"bare", bench::makeBareWorld},
    {"path", bench::makePathWorld},
    {"agent", bench::makeAgentWorld},
};

std::vector<const Variant*> allVariants() {
    std::vector<const Variant*> all;
    for (const Variant& v : kVariants) all.push_back(&v);
    return all;
}

// With no choice made, every variant runs at every count, so one run compares them all.
struct Options {
    std::vector<int> agent_counts{50, 200};
    std::vector<const Variant*> variants = allVariants();
    std::string scenario = AGENTS_RAYS_SCENARIO;
};

// Deliberately not derived from std::exception, so main can tell a bad command line from a failed
// run.
struct UsageError {
    std::string reason;
};

// The returned reference points into the static table, so callers may keep its address.
const Variant& findVariant(std::string_view name) {
    for (const Variant& v : kVariants)
        if (v.name == name) return v;
    std::string known;
    for (const Variant& v : kVariants) known += (known.empty() ? "" : ", ") + std::string(v.name);
    throw UsageError{"unknown variant '" + std::string(name) + "' (known: " + known + ")"};
}

int agentCount(std::string_view text) {
    int value = 0;
    // Parsing stops at the first character that does not fit, so the end must be checked as well:
    // "50x" reads 50 but is refused. A value too large for int sets the error code.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1)
        throw UsageError{"--n wants a positive whole number, not '" + std::string(text) + "'"};
    return value;
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option != "--n" && option != "--variant" && option != "--scenario")
            throw UsageError{"unknown option '" + std::string(option) + "'"};
        if (i + 1 == argc) throw UsageError{std::string(option) + " needs a value"};
        // Steps past the value so the loop does not take it for an option. A repeated option
        // replaces the earlier one: --n 10 --n 20 runs only 20.
        const std::string_view value = argv[++i];
        if (option == "--n")
            options.agent_counts = {agentCount(value)};
        else if (option == "--variant")
            options.variants = {&findVariant(value)};
        else
            options.scenario = value;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parseOptions(argc, argv);
        const bench::Scenario scenario = bench::loadScenario(options.scenario);
        for (const int agents : options.agent_counts)
            for (const Variant* variant : options.variants) {
                // A new world for each run, destroyed before the next is made, so no run inherits
                // moved crates or counts from another.
                const auto world = variant->make(scenario);
                const bench::RunStats stats = bench::runScenario(*world, scenario, agents, std::string(variant->name));
                std::printf("%s\n", bench::reportLine(stats).c_str());
                // Pushes each line out at once, so finished results are kept if a later run fails
                // while stdout goes to a pipe.
                std::fflush(stdout);
            }
    } catch (const UsageError& e) {
        std::fprintf(stderr, "agents_rays: %s (usage: agents_rays [--n N] [--variant NAME] [--scenario FILE])\n",
                     e.reason.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "agents_rays: %s\n", e.what());
        return 1;
    }
    return 0;
}
