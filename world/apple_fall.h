#pragma once
// Fruit hanging in a tree: its body floats until a shot or a bump, then it drops with a
// rustle. It falls once.
#include "engine/core/component.h"

class AppleFall : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AppleFall>& t);
    void ApplyDamage(float damage);
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    void fall();
};
