/*
 * Builds the engine services on one world, turning the command-line options into each service's
 * settings, then links the UI to the renderer's textures.
 */
#include "app/fps/game_services.h"

#include "engine/input/touch/touch_control.h"
#include "engine/ui/renderer_textures.h"

namespace app {
namespace {

engine::InputSystemOptions inputOptions(const Options& options) {
    engine::InputSystemOptions o;
    o.recordFile = options.recordFile;
    o.replayFile = options.inputFile;
    // Without a replay file there is no replay end to quit at.
    o.quitAtReplayEnd = !options.inputFile.empty();
    return o;
}

}  // namespace

GameServices::GameServices(engine::World& world, const Options& options)
    : input(world, inputOptions(options)),
      physics(world),
      navigation(world),
      renderer(world, options.headless ? engine::RenderBackend::Null : engine::RenderBackend::OpenGL),
      ui(world, engine::UiSystemOptions{.drawWithGl = !options.headless}),
      audio(world, engine::AudioOptions{.loopback = options.headless}) {
    // A normal run gets here a second time, since main registers the types before it handles
    // --check-content, so registering must tolerate repeats.
    registerContentTypes();
    // UI sprites are the renderer's textures; the renderer outlives the UI.
    engine::installUiTextureResolver(ui, renderer);
    renderer.setMeasureOverdraw(options.overdraw);
}

void registerContentTypes() {
    engine::registerUiComponents();
    engine::registerTouchControls();
}

}  // namespace app
