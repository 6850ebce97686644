/*
 * Wraps an object pointer in a Ref and hands it back; asObject throws std::bad_variant_access for
 * another kind.
 */
#include "engine/core/argument.h"

#include "engine/core/object.h"

namespace engine {

Argument::Argument(Object* v) : value_(Ref<Object>(v)) {}

Object* Argument::asObject() const { return std::get<Ref<Object>>(value_).get(); }

}  // namespace engine
