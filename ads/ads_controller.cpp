#include "ads/ads_controller.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

engine::ProcessStatic<engine::Ref<AdsController>> AdsController::Instance;

void AdsController::describe(engine::TypeBuilder<AdsController>& t) {
    t.operation("CompleteAds", &AdsController::CompleteAds);
}

void AdsController::onCreate() {
    // Every menu load brings a controller along; only the first one lives on.
    if (AdsController* live = Instance.get().get(); live && live != this) {
        object().world().destroy(object());
        return;
    }
    Instance = this;
    object().world().keepAcrossLoads(object());
}

// Seam until the advertising SDKs are wired in: no interstitial is ever ready, so there is nothing to show.
void AdsController::CompleteAds() {}

ENGINE_REGISTER_COMPONENT(AdsController);
