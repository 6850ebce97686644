#pragma once
// The advertising controller: one object kept across scene loads, reached
// through Instance.
#include "engine/core/component.h"
#include "engine/core/process_static.h"
#include "engine/core/ref.h"

class AdsController : public engine::Component {
public:
    static engine::ProcessStatic<engine::Ref<AdsController>> Instance;

    static void describe(engine::TypeBuilder<AdsController>& t);
    void onCreate() override;

    // Shows an interstitial when one is ready.
    void CompleteAds();
};
