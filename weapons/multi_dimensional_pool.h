#pragma once
// One entry of the shared pool: a template and the copies made of it when the level starts.
#include <vector>

#include "engine/core/field.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

struct MultiDimensionalPool {
    engine::TemplateRef prefab;
    int poolSize = 0;
    int nextActive = 0;  // the copy the next spawn hands out
    bool ignorePlayerCollision = false;
    std::vector<engine::Ref<engine::Object>> pooledObjs;
};
