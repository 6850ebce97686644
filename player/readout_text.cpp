/*
 * Looks up the text element once at start; derived read-outs then use show, which skips an
 * unchanged number, or write, which sets any line and reapplies the colour.
 */
#include "player/readout_text.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/ui/text.h"

void ReadoutText::describe(engine::TypeBuilder<ReadoutText>& t) { t.field("textColor", &ReadoutText::textColor); }

void ReadoutText::onStart() {
    text_ = object().getComponent<engine::Text>();
    if (text_) text_->color = textColor;
}

bool ReadoutText::changed(float value) {
    if (value == lastShown_ || !text_) return false;
    lastShown_ = value;
    return true;
}

void ReadoutText::write(std::string line) {
    if (!text_) return;
    text_->text = std::move(line);
    text_->color = textColor;
}

void ReadoutText::show(std::string_view prefix, float value) {
    if (!changed(value)) return;
    char digits[32];
    // Gives the shortest digits that read back as the same float, 5 as "5" and 2.5 as "2.5",
    // without a terminator, hence the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_->text = std::string(prefix) + std::string(digits, end);
}
