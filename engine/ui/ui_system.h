#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/input/input.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_draw_record.h"
#include "engine/ui/ui_painter.h"

namespace engine {

class World;
class Canvas;
class Object;

struct UiSystemOptions {
    bool drawWithGl = false;  // headless runs still build the draw lists
};

// The on-screen UI of one World: it routes this frame's pointers to the UI
// objects under them (at the start of the frame, after input), and at render
// time lays out every active canvas and builds its Dear ImGui draw lists, drawn
// over the 3D view when GL is on. Created after the input and render services,
// so their frame hooks run first; it registers itself with the World while it lives.
class UiSystem : public Subsystem {
public:
    struct Impl;
    using TextureResolver = std::function<UiTexture(std::string_view path)>;

    explicit UiSystem(World& world, UiSystemOptions options = {});
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem() override;

    static UiSystem* current();

    // Sprites are drawn through the app's textures; without a resolver images draw their colour.
    void setTextureResolver(TextureResolver resolver);

    void beginFrame() override;
    void render() override;

    // --- pointers
    void processPointers(std::span<const Pointer> pointers);
    // The object of the top-most raycast target under a screen point, or null.
    Object* raycast(Vector2 screenPixels);
    // Whether the pointer (any pointer for -1) was over a raycast target this frame.
    bool isPointerOverUi(int pointerId = -1) const;
    Object* selectedObject() const;
    void setSelectedObject(Object* object);

    // --- the last frame's draw lists
    const std::vector<DrawnGraphic>& drawnGraphics() const;
    std::span<const DrawnText> drawnTexts() const;
    const DrawnGraphic* drawnGraphic(const Object& object) const;  // the first one of that object
    const DrawnText* drawnText(const Object& object) const;
    std::vector<UiVertex> vertices(const DrawnGraphic& graphic) const;
    int drawListCount() const;

    // --- called by canvases as they are enabled and disabled
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    World& world_;
    std::unique_ptr<Impl> impl_;
};

// Makes the UI components loadable from content; the UI system does it when created.
void registerUiComponents();

}  // namespace engine
