/*
 * Lays out the enabled canvases into one flat list of graphics, hit-tests pointers against that
 * list and draws it into Dear ImGui draw lists. Pointer handling, raycasts and rendering each
 * begin with Impl::layout, which refills `drawn` and `graphics`; the steps after it read those
 * two. Rendering then goes from the host's new frame through buildDrawLists to finishFrame, in
 * that order. Building also fills the record, which the drawn-graphic and drawn-text queries
 * search until the next build.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/draw_list_painter.h"
#include "engine/ui/internal/imgui_host.h"
#include "engine/ui/internal/pointer_router.h"
#include "engine/ui/internal/ui_tree.h"

namespace engine {

using namespace ui_detail;

namespace {
UiSystem* currentSystem = nullptr;
}

struct UiSystem::Impl {
    // Members are constructed in declaration order, so `painter`, which is handed `host` and
    // `record`, has to stay declared after both.
    explicit Impl(bool gl) : host(gl), painter(host, record, [this](std::string_view path) { return texture(path); }) {}

    ImGuiHost host;
    std::vector<Canvas*> canvases;  // enabled, in enable order
    std::vector<Canvas*> drawn;     // this frame's root canvases by sorting order
    std::vector<GraphicEntry> graphics;
    // Indexed like `drawn`. It grows but is not shrunk, so it can hold more lists than this frame
    // has canvases.
    std::vector<std::unique_ptr<ImDrawList>> lists;
    std::vector<ImDrawList*> listPointers;
    PointerRouter router;
    DrawRecord record;
    TextureResolver resolver;
    std::map<std::string, UiTexture, std::less<>> textures;
    DrawListPainter painter;  // kept across frames: its text layout's storage is reused

    void layout() {
        drawnCanvases(canvases, drawn);
        collectGraphics(drawn, graphics);
    }

    Object* raycast(Vector2 p) const {
        // Walks backwards because later graphics are drawn over earlier ones: the first hit is the
        // top-most. In-world graphics are passed over.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
            if (!it->inWorld && it->graphic->raycastTarget && it->screenRect.contains(p)) return &it->graphic->object();
        return nullptr;
    }

    UiTexture texture(std::string_view path) {
        if (!resolver) return {};
        auto it = textures.find(path);
        // Whatever the resolver returns is kept, a zero id included, so a path without a texture
        // is not asked for again until the resolver is replaced.
        if (it == textures.end()) it = textures.emplace(std::string(path), resolver(path)).first;
        return it->second;
    }

    void buildDrawLists() {
        record.clear();
        while (lists.size() < drawn.size()) lists.push_back(std::make_unique<ImDrawList>(host.sharedData()));
        // `next` carries on from one canvas to the next, which relies on `graphics` being grouped
        // by canvas in ascending order. With entries of canvases 0, 0, 1, the first pass draws
        // entries 0 and 1 and the second starts at 2. A canvas without graphics still gets its
        // list begun and ended.
        std::size_t next = 0;
        for (std::size_t c = 0; c < drawn.size(); ++c) {
            painter.beginList(*lists[c], static_cast<int>(c));
            for (; next < graphics.size() && graphics[next].canvas == static_cast<int>(c); ++next) {
                const GraphicEntry& e = graphics[next];
                painter.beginGraphic(e.graphic->object());
                e.graphic->draw(painter, e.screenRect, e.scale);
                painter.endGraphic();
            }
            painter.endList();
        }
    }

    // Hands out only the first `drawn.size()` lists, leaving out those kept from frames with more
    // canvases. The span views `listPointers` and holds until the next call.
    std::span<ImDrawList* const> drawnLists() {
        listPointers.clear();
        for (std::size_t c = 0; c < drawn.size(); ++c) listPointers.push_back(lists[c].get());
        return listPointers;
    }
};

UiSystem::UiSystem(World& world, UiSystemOptions options)
    : world_(world), impl_(std::make_unique<Impl>(options.drawWithGl)) {
    registerUiComponents();
    world_.addSubsystem(*this);
    currentSystem = this;
    // Canvases enabled before this system existed join now.
    for (Canvas* c : world_.findAll<Canvas>())
        if (c->isActiveAndEnabled()) addCanvas(*c);
}

UiSystem::~UiSystem() {
    world_.removeSubsystem(*this);
    // A system created later has already taken this place, and must keep it when an older one
    // goes.
    if (currentSystem == this) currentSystem = nullptr;
}

UiSystem* UiSystem::current() { return currentSystem; }

void UiSystem::setTextureResolver(TextureResolver resolver) {
    impl_->resolver = std::move(resolver);
    // The cached textures came from the previous resolver.
    impl_->textures.clear();
}

void UiSystem::beginFrame() { processPointers(Input::pointers()); }

void UiSystem::processPointers(std::span<const Pointer> pointers) {
    if (pointers.empty() && impl_->router.idle()) return;  // spares the layout on frames without touches
    impl_->layout();
    impl_->router.process(pointers, [this](Vector2 p) { return impl_->raycast(p); });
}

void UiSystem::render() {
    // Laid out afresh, since objects may have moved or changed since the pointers were processed.
    impl_->layout();
    impl_->host.newFrame(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                         world_.clock().unscaledDeltaTime, Input::pointers());
    impl_->buildDrawLists();
    impl_->host.finishFrame(impl_->drawnLists());
}

// Runs a full layout on each call, so the answer fits the objects as they are now rather than as
// last drawn.
Object* UiSystem::raycast(Vector2 screenPixels) {
    impl_->layout();
    return impl_->raycast(screenPixels);
}

bool UiSystem::isPointerOverUi(int pointerId) const { return impl_->router.isOver(pointerId); }
Object* UiSystem::selectedObject() const { return impl_->router.selected(); }
void UiSystem::setSelectedObject(Object* object) { impl_->router.setSelected(object); }

const std::vector<DrawnGraphic>& UiSystem::drawnGraphics() const { return impl_->record.graphics; }
std::span<const DrawnText> UiSystem::drawnTexts() const { return impl_->record.drawnTexts(); }

const DrawnGraphic* UiSystem::drawnGraphic(const Object& object) const {
    for (const DrawnGraphic& g : impl_->record.graphics)
        if (g.object == &object) return &g;
    return nullptr;
}

const DrawnText* UiSystem::drawnText(const Object& object) const {
    for (const DrawnText& t : impl_->record.drawnTexts())
        if (t.object == &object) return &t;
    return nullptr;
}

// Reads the vertices out of the live draw list, so `g` must come from the latest build: its
// indices mean nothing in a rebuilt list. Packed 32-bit colours are turned back into floats from 0
// to 1.
std::vector<UiVertex> UiSystem::vertices(const DrawnGraphic& g) const {
    std::vector<UiVertex> out;
    const ImDrawList& list = *impl_->lists.at(static_cast<std::size_t>(g.drawList));
    for (int i = g.firstVertex; i < g.firstVertex + g.vertexCount; ++i) {
        const ImDrawVert& v = list.VtxBuffer[i];
        const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
        out.push_back({{v.pos.x, v.pos.y}, {v.uv.x, v.uv.y}, {c.x, c.y, c.z, c.w}});
    }
    return out;
}

int UiSystem::drawListCount() const { return static_cast<int>(impl_->drawn.size()); }

void UiSystem::addCanvas(Canvas& canvas) {
    // A canvas that is already listed is not added twice, which would lay it out and draw it
    // twice.
    if (std::find(impl_->canvases.begin(), impl_->canvases.end(), &canvas) == impl_->canvases.end())
        impl_->canvases.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(impl_->canvases, &canvas);
    // Until the next layout nothing of it may be hit or drawn.
    impl_->drawn.clear();
    // The entries of the other canvases go too, and the next layout brings them back. A raycast
    // made before that, later in the same pointer pass, finds nothing.
    impl_->graphics.clear();
}

}  // namespace engine
