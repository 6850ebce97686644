// What the on-screen UI costs per frame headless: layout and draw-list building
// for a 200-element menu, pointer routing over it, and the same drawing done
// straight on an ImDrawList for comparison. Reported, never pass/fail.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/heap_counter.h"
#include "engine/content/scene_loader.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kRows = 20;  // ten elements each

// A shop list as a designer would lay it out: each row has a background, an icon with a
// cooldown dial, a name, a price, a buy button with its label, a progress bar, a badge and a toggle.
std::string shopScene() {
    std::string rows;
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        const std::string y = std::to_string(-20 - 34 * i);
        rows += std::string(i ? "," : "") + R"({"name": "Row)" + n + R"(", "components": [{"type": "RectTransform",
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, )" +
                y + R"(],
            "sizeDelta": [-40, 30]}, {"type": "Image", "color": [0.1, 0.1, 0.1, 0.8]}], "children": [
          {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
            "anchoredPosition": [20, 0], "sizeDelta": [26, 26]}, {"type": "Image", "imageType": "Filled",
            "fillMethod": "Radial360", "fillAmount": 0.7}]},
          {"name": "Name", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.4, 1],
            "anchoredPosition": [40, 0], "sizeDelta": [0, 0]}, {"type": "Text", "text": "Rifle upgrade )" +
                n +
                R"(", "fontSize": 18, "alignment": "MiddleLeft"}]},
          {"name": "Price", "components": [{"type": "RectTransform", "anchorMin": [0.4, 0], "anchorMax": [0.55, 1],
            "sizeDelta": [0, 0]}, {"type": "Text", "text": "1250", "fontSize": 18, "alignment": "MiddleRight"}]},
          {"name": "Buy", "components": [{"type": "RectTransform", "anchorMin": [0.6, 0.5], "anchorMax": [0.6, 0.5],
            "sizeDelta": [90, 26]}, {"type": "Image", "color": [0.2, 0.6, 0.2]}, {"type": "Button"}], "children": [
              {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [0, 0]}, {"type": "Text", "text": "BUY", "fontSize": 16, "fontStyle": "Bold",
                "alignment": "MiddleCenter"}]}]},
          {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0.7, 0.3], "anchorMax": [0.9, 0.7],
            "sizeDelta": [0, 0]}, {"type": "Image", "imageType": "Filled", "fillAmount": 0.4}]},
          {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [0.92, 0.5],
            "anchorMax": [0.92, 0.5], "sizeDelta": [20, 20]}, {"type": "Image", "color": [0.9, 0.2, 0.2]}]},
          {"name": "Owned", "components": [{"type": "RectTransform", "anchorMin": [0.97, 0.5],
            "anchorMax": [0.97, 0.5], "sizeDelta": [24, 24]}, {"type": "Image"}, {"type": "Toggle"}], "children": [
              {"name": "Check", "components": [{"type": "RectTransform", "sizeDelta": [16, 16]},
                {"type": "Image", "color": [0, 0, 0]}]}]}]})";
    }
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + rows + "]}]}";
}

std::filesystem::path benchPrefs() { return std::filesystem::temp_directory_path() / "fps-ui-bench-prefs.json"; }

struct ShopWorld {
    engine::World world{{benchPrefs(), 1}};
    engine::UiSystem ui{world};

    ShopWorld() {
        engine::Scene& scene = world.createScene("Shop");
        world.setActiveScene(scene);
        auto errors = engine::buildSceneText(scene, shopScene(), "Shop.json");
        if (!errors.empty()) {
            std::fprintf(stderr, "%s\n", errors.front().c_str());
            std::abort();
        }
        world.frame(1.0 / 60);
    }
};

// Layout of every element plus its draw lists (200 elements, 2 fonts), as render() does each frame.
void BM_UiLayoutAndDrawLists(benchmark::State& state) {
    ShopWorld shop;
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::heapAllocations();
        shop.ui.render();
        allocations += bench::heapAllocations() - before;
    }
    state.counters["elements"] = static_cast<double>(kRows * 10);
    state.counters["graphics"] = static_cast<double>(shop.ui.drawnGraphics().size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiLayoutAndDrawLists);

// The start of a frame with a finger held on the list: layout and routing.
void BM_UiPointerRouting(benchmark::State& state) {
    ShopWorld shop;
    engine::Pointer finger{0, {700, 200}, {}, engine::PointerPhase::Began};
    shop.ui.processPointers({&finger, 1});
    finger.phase = engine::PointerPhase::Stationary;
    for (auto _ : state) shop.ui.processPointers({&finger, 1});
}
BENCHMARK(BM_UiPointerRouting);

// One whole headless frame of the world with the UI in it.
void BM_WorldFrameWithUi(benchmark::State& state) {
    ShopWorld shop;
    for (auto _ : state) shop.world.frame(1.0 / 60);
}
BENCHMARK(BM_WorldFrameWithUi);

// The same shapes and labels written straight into an ImDrawList, positions known in advance:
// what the draw lists cost without our objects, layout and bookkeeping.
void BM_BareImDrawList(benchmark::State& state) {
    ShopWorld shop;  // for the ImGui context and fonts the UI system set up
    shop.ui.render();
    ImDrawList list(ImGui::GetDrawListSharedData());
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    for (auto _ : state) {
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        list.PushTextureID(ImGui::GetIO().Fonts->TexID);
        for (int i = 0; i < kRows; ++i) {
            const float y = 20.0f + 34.0f * static_cast<float>(i);
            list.AddRectFilled({20, y}, {1260, y + 30}, IM_COL32(25, 25, 25, 204));
            list.AddRectFilled({27, y + 2}, {53, y + 28}, IM_COL32_WHITE);
            list.AddText(font, 18, {60, y + 6}, IM_COL32(50, 50, 50, 255), "Rifle upgrade 12");
            list.AddText(font, 18, {650, y + 6}, IM_COL32(50, 50, 50, 255), "1250");
            list.AddRectFilled({723, y + 2}, {813, y + 28}, IM_COL32(51, 153, 51, 255));
            list.AddText(font, 16, {750, y + 7}, IM_COL32(50, 50, 50, 255), "BUY");
            list.AddRectFilled({888, y + 9}, {1000, y + 21}, IM_COL32_WHITE);
            list.AddRectFilled({1160, y + 5}, {1180, y + 25}, IM_COL32(230, 51, 51, 255));
            list.AddRectFilled({1210, y + 3}, {1234, y + 27}, IM_COL32_WHITE);
            list.AddRectFilled({1214, y + 7}, {1230, y + 23}, IM_COL32_BLACK);
        }
        list.PopTextureID();
        list.PopClipRect();
        benchmark::DoNotOptimize(list.VtxBuffer.Data);
    }
}
BENCHMARK(BM_BareImDrawList);

}  // namespace


int main(int argc, char** argv) {
    engine::log::setConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
