#pragma once
// Screen transitions ask the advertising controller for an interstitial at fixed
// moments and never wait for it; without a controller they simply go on.
#include "ads/ads_controller.h"

inline void completeAds() {
    if (AdsController* ads = AdsController::Instance.get().get()) ads->CompleteAds();
}
