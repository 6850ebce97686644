/*
 * Reads a scenario from comma-separated rows whose first field names the kind, and gives checked
 * access to its parameters. parseScenario splits each line, and parseRow converts it and appends
 * to the Scenario. Once all rows are in, the declared counts are compared with what was read.
 * Faults are thrown as ScenarioError with the source name, plus the line number when a single row
 * is to blame.
 */
#include "bench/agents_rays/scenario.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace bench {
namespace {

// Returns at least one field, so callers may read the first without a check. Empty fields are
// kept: "a,,b" gives three. The views point into the line and are valid only while it is
// unchanged.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

// Carries the position of one row so that its errors can name it. The source name is held by
// reference, so a reader must not outlive it.
class LineReader {
public:
    LineReader(const std::string& source, int line) : source_(source), line_(line) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw ScenarioError(source_ + ":" + std::to_string(line_) + ": " + what);
    }

    void expectFields(const std::vector<std::string_view>& fields, std::size_t count) const {
        if (fields.size() != count)
            fail("a '" + std::string(fields[0]) + "' row has " + std::to_string(count) + " fields, this one has " +
                 std::to_string(fields.size()));
    }

    double number(std::string_view text) const {
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Rejects trailing text and spaces as well as overflow. The finite check is needed because
        // from_chars accepts "inf" and "nan".
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            fail("'" + std::string(text) + "' is not a number");
        return value;
    }

private:
    const std::string& source_;
    int line_;
};

void parseRow(const std::vector<std::string_view>& f, const LineReader& r, Scenario& s) {
    const std::string_view kind = f[0];
    if (kind == "param") {
        // The field count is checked before any field is indexed, here and in every branch below.
        r.expectFields(f, 3);
        // emplace leaves an existing entry alone and reports false, so a duplicate is an error and
        // not a silent override.
        if (!s.params.emplace(std::string(f[1]), r.number(f[2])).second)
            r.fail("parameter '" + std::string(f[1]) + "' given twice");
    } else if (kind == "box") {
        r.expectFields(f, 6);
        s.boxes.push_back({r.number(f[1]), r.number(f[2]), r.number(f[3]), r.number(f[4]), r.number(f[5])});
    } else if (kind == "crate") {
        r.expectFields(f, 5);
        s.crates.push_back({r.number(f[1]), r.number(f[2]), r.number(f[3]), r.number(f[4])});
    } else if (kind == "agent") {
        r.expectFields(f, 3);
        s.agents.push_back({r.number(f[1]), r.number(f[2])});
    } else {
        r.fail("unknown row kind '" + std::string(kind) + "'");
    }
}

// A truncated file still parses row by row; the declared counts catch it.
void checkCount(const Scenario& s, std::string_view param, std::size_t rows, std::string_view kind) {
    // A negative count turns into a huge unsigned value and so never matches the rows.
    if (static_cast<std::size_t>(s.integer(param)) != rows)
        throw ScenarioError(s.source + ": " + std::string(param) + " is " + std::to_string(s.integer(param)) +
                            " but the file has " + std::to_string(rows) + " " + std::string(kind) + " rows");
}

}  // namespace

double Scenario::number(std::string_view name) const {
    const auto it = params.find(name);
    if (it == params.end()) throw ScenarioError(source + ": no parameter '" + std::string(name) + "'");
    return it->second;
}

int Scenario::integer(std::string_view name) const {
    const double value = number(name);
    // The bound keeps the cast within the range of int; 2.5 and 2e9 are both refused.
    if (value != std::floor(value) || std::abs(value) > 1e9)
        throw ScenarioError(source + ": parameter '" + std::string(name) + "' must be a whole number");
    return static_cast<int>(value);
}

bool Scenario::flag(std::string_view name) const {
    const int value = integer(name);
    if (value != 0 && value != 1)
        throw ScenarioError(source + ": parameter '" + std::string(name) + "' must be 0 or 1");
    return value == 1;
}

Scenario parseScenario(std::istream& in, const std::string& source) {
    Scenario s;
    s.source = source;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // getline removes only the newline, so a file with Windows line endings would leave a
        // carriage return in the last field and make its number invalid.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The line number still advances for skipped lines, so errors match what an editor shows.
        if (line.empty() || line.front() == '#') continue;
        parseRow(splitFields(line), LineReader(source, number), s);
    }
    // The loop ends in the same way at the end of the file and on a failed read; only the bad bit
    // tells them apart.
    if (in.bad()) throw ScenarioError(source + ": read error");
    checkCount(s, "box_count", s.boxes.size(), "box");
    checkCount(s, "crate_count", s.crates.size(), "crate");
    checkCount(s, "agent_max_count", s.agents.size(), "agent");
    return s;
}

Scenario loadScenario(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScenarioError("cannot open scenario file " + file.string());
    return parseScenario(in, file.string());
}

}  // namespace bench
