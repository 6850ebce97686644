/*
 * Connects the UI system to the renderer's textures through a callback that turns a sprite path
 * into a texture id and its size. A failed load is replaced by the missing texture, so the
 * callback has a texture to describe either way.
 */
#include "engine/ui/renderer_textures.h"

#include <string>

#include "engine/core/asset.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_system.h"

namespace engine {

void installUiTextureResolver(UiSystem& ui, Renderer& renderer) {
    // The UI system asks once per path and keeps the answer.
    ui.setTextureResolver([&renderer](std::string_view path) {
        std::string error;
        std::shared_ptr<Texture> texture = loadAsset<Texture>(path, error).asset;
        if (!texture) {
            log::warning("ui sprite '", path, "': ", error, " (drawn magenta)");
            texture = Texture::missing();
        }
        return UiTexture{renderer.textureId(*texture), texture->width(), texture->height(), true};
    });
}

}  // namespace engine
