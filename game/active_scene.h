#pragma once
// Makes a scene loaded beside others the active one when it starts, so the objects
// created from then on, and the lighting, belong to it.
#include <string>

#include "engine/core/component.h"

class activescene : public engine::Component {
public:
    static void describe(engine::TypeBuilder<activescene>& t);
    void onStart() override;

    std::string ActiveScene;
};
