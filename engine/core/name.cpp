/*
 * Stores each distinct text once and uses its index as the id, so equal texts get equal ids. Texts
 * are never removed, which keeps ids valid.
 */
#include "engine/core/name.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct Interner {
    std::deque<std::string> texts{std::string()};
    // The keys are views into texts, apart from the seeded empty one.
    std::unordered_map<std::string_view, std::uint32_t> ids{{std::string_view(), 0}};
};

Interner& interner() {
    static Interner i;
    return i;
}

}  // namespace

Name::Name(std::string_view text) {
    auto& in = interner();
    auto it = in.ids.find(text);
    if (it != in.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<std::uint32_t>(in.texts.size());
    const std::string& stored = in.texts.emplace_back(text);  // deque keeps the view stable
    in.ids.emplace(stored, id_);
}

const std::string& Name::str() const { return interner().texts[id_]; }

}  // namespace engine
