#pragma once
// Takes a corpse away once it has lain for its stay time. Its owner keeps it disabled
// until death, so the clock starts then.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class RemoveBody : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RemoveBody>& t);
    void onStart() override;
    void onFixedUpdate() override;

    float startTime = 0;
    float bodyStayTime = 15;
    // A gun pickup lying on the body: it stays when the body goes.
    engine::Ref<engine::Object> GunPickup;

private:
    bool removing_ = false;
};
