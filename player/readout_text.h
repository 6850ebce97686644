#pragma once
// What the HUD number read-outs share: a text element on the same object, its
// colour, and writing the number only when it changed.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Text;
}

class ReadoutText : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ReadoutText>& t);
    void onStart() override;

    engine::Color textColor = engine::Color::white();

protected:
    // Writes prefix + value when the value differs from the one last written.
    void show(std::string_view prefix, float value);
    // True, remembering `value`, when there is a text element and the value differs from the last one.
    bool changed(float value);
    // Puts a whole line on the text element in textColor.
    void write(std::string line);

private:
    engine::Ref<engine::Text> text_;
    float lastShown_ = -512;  // no read-out starts there, so the first value always shows
};
