#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

template <>
struct EnumNames<TextAnchor> {
    static constexpr EnumEntry entries[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                            {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                            {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
};
template <>
struct EnumNames<FontStyle> {
    static constexpr EnumEntry entries[] = {{"Normal", 0}, {"Bold", 1}};
};

// A label in its object's rectangle, in DejaVu Sans. Sizes are canvas units, so
// text scales with the canvas. Labels let pointers through unless told otherwise.
class Text : public Graphic {
public:
    static void describe(TypeBuilder<Text>& t);

    Text();

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rectangle's width
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    float lineSpacing = 1;

    void setText(const std::string& value) { text = value; }
    void draw(UiPainter& painter, const UiRect& screenRect, float scale) override;
};

}  // namespace engine
