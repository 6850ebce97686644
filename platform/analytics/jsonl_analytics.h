#pragma once

#include "platform/analytics/analytics.h"

#include <filesystem>

namespace platform {

// The desktop sink: appends one JSON object per event to a file, e.g.
//   {"event":"CompleteLevel3","time":"2024-05-01T18:30:02.250Z"}
// with the time in UTC. Write failures are logged as warnings.
class JsonlAnalytics final : public Analytics {
public:
    // Writes to analytics.jsonl in the data folder current at each event.
    JsonlAnalytics() = default;
    explicit JsonlAnalytics(std::filesystem::path file);

    void customEvent(std::string_view name) override;

    std::filesystem::path file() const;

private:
    std::filesystem::path file_;  // empty: follow the data folder
};

}  // namespace platform
