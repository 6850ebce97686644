#include "engine/content/json_document.h"

#include <set>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

struct Refused {
    std::string why;
};

// Keys seen so far in each object being read, innermost last.
class KeyWatch {
public:
    bool operator()(int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                if (depth >= kMaxJsonDepth)
                    throw Refused{"nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
                if (event == json::parse_event_t::object_start) open_.emplace_back();
                break;
            case json::parse_event_t::object_end: open_.pop_back(); break;
            case json::parse_event_t::key:
                if (!open_.back().insert(parsed.get<std::string>()).second)
                    throw Refused{"duplicate key '" + parsed.get<std::string>() + "'"};
                break;
            default: break;
        }
        return true;
    }

private:
    std::vector<std::set<std::string>> open_;
};

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string withoutPrefix(const std::string& what) {
    auto end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

}  // namespace

std::optional<json> parseJsonDocument(std::string_view text, std::string& problem) {
    KeyWatch watch;
    try {
        return json::parse(text.begin(), text.end(), std::ref(watch));
    } catch (const Refused& r) {
        problem = r.why;
    } catch (const json::parse_error& e) {
        problem = "malformed JSON: " + withoutPrefix(e.what());
    } catch (const json::exception& e) {
        // A number past what a double holds ("1e400") lands here.
        problem = withoutPrefix(e.what());
    }
    return std::nullopt;
}

}  // namespace engine
