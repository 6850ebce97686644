/*
 * Paints an image as a triangle fan: the whole quad when simple, or the part fillShape returns
 * when filled. The sprite is resolved first because its size may shrink the rectangle, and the
 * fill is then applied to that shrunken rectangle.
 */
#include "engine/ui/image.h"

#include "engine/render/texture.h"

namespace engine {

namespace {

// The largest rectangle of the texture's shape centred in `r`.
UiRect fitted(const UiRect& r, const UiTexture& texture) {
    // A 200 x 100 rectangle with a square texture has ratio 2 against aspect 1, so the width drops
    // to 100 and x moves in by 50.
    const float aspect = static_cast<float>(texture.width) / static_cast<float>(texture.height);
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

constexpr Vector2 kWholeQuad[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

void Image::describe(TypeBuilder<Image>& t) {
    t.inherit<Graphic>()
        .field("sprite", &Image::sprite, FieldRule::asset(Texture::assetType))
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .operation("SetFillAmount", &Image::setFillAmount);
}

void Image::draw(UiPainter& painter, const UiRect& screenRect, float) {
    const UiTexture texture = sprite.empty() ? UiTexture{} : painter.texture(sprite);
    UiRect r = screenRect;
    // fitted divides by these sizes, so a zero in any of them leaves the rectangle unfitted.
    if (preserveAspect && texture.width > 0 && texture.height > 0 && r.width > 0 && r.height > 0)
        r = fitted(r, texture);
    if (imageType == ImageType::Simple) {
        painter.fan(r, kWholeQuad, drawColor(), texture);
        return;
    }
    const FillShape shape = fillShape(fillMethod, fillOrigin, fillClockwise, fillAmount);
    if (shape.count > 0) painter.fan(r, shape.fan(), drawColor(), texture);
}

}  // namespace engine
