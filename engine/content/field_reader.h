#pragma once
// Component field values: JSON checked against the field's kind and turned into a setter.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/blueprint.h"
#include "engine/content/content_error.h"

namespace engine {

struct FieldCodec;

// What field values may name while their file is read.
class ReferenceScope {
public:
    // The blueprint index of the object with that id in this file.
    virtual std::optional<std::size_t> objectIndex(std::string_view id) const = 0;
    // Whether that object carries a component a field of `codec` can hold.
    virtual bool carriesComponentFor(std::size_t index, const FieldCodec& codec) = 0;

protected:
    ~ReferenceScope() = default;
};

// An empty setter when the value does not fit its kind or `rule`; the reasons are appended to `errors`.
FieldSetter readField(const nlohmann::json& value, const FieldCodec& codec, const FieldRule& rule,
                      const ContentPlace& place, ReferenceScope& scope, std::vector<std::string>& errors);

}  // namespace engine
