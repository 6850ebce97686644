#pragma once

namespace engine {

// World-unit settings of a navigation mesh build; part of the cache key.
struct NavBuildSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentHeight = 1.8f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.9f;
    float agentMaxSlope = 45.0f;
    int regionMinSize = 8;
    int regionMergeSize = 20;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

}  // namespace engine
