#pragma once

namespace engine {

class Renderer;
class UiSystem;

// Lets Image sprites name the renderer's textures ("textures/crosshair.png"): each
// path is loaded once through the asset store and drawn from the renderer's GPU copy.
// A path that does not load logs once and draws magenta, as a material's would.
// The renderer must outlive the UI system's frames.
void installUiTextureResolver(UiSystem& ui, Renderer& renderer);

}  // namespace engine
