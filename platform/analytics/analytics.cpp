#include "platform/analytics/analytics.h"

#include "platform/analytics/jsonl_analytics.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<Analytics*> substitute{nullptr};

}  // namespace

Analytics::~Analytics() = default;

Analytics& analytics() {
    if (Analytics* sink = substitute.load()) return *sink;
    // Never destroyed: events may still come from destructors of other statics.
    static JsonlAnalytics* fallback = new JsonlAnalytics;
    return *fallback;
}

void setAnalytics(Analytics* sink) { substitute.store(sink); }

}  // namespace platform
