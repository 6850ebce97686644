/*
 * Turns a text request into a pixel size and a list of placed lines. The size is the requested one
 * or, for best fit, the result of a binary search that breaks the text at trial sizes. The text is
 * then broken again at the final size, because a trial may have left other lines behind, and the
 * lines are placed from top to bottom by the alignment. The lines are views into the request's
 * text, so its characters must outlive the layout.
 */
#include "engine/ui/internal/text_layout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine::ui_detail {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

float widthOf(const ImFont& font, float size, std::string_view s) {
    return font.CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
}

std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits into lines at newlines and, when wrapping, at the last word that fits.
void breakLines(const ImFont& font, std::string_view text, float size, float wrapWidth, std::vector<LineLayout>& out) {
    out.clear();
    const float scale = size / font.FontSize;
    std::size_t start = 0;
    // The test is <= so that empty text, or the end after a final newline, still gives a line:
    // "a\n" gives "a" and an empty one. There is thus at least one line, which heightOf needs for
    // its size() - 1.
    while (start <= text.size()) {
        std::size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) newline = text.size();
        std::string_view paragraph = text.substr(start, newline - start);
        do {
            std::string_view line = paragraph;
            if (wrapWidth > 0) {
                const char* cut =
                    font.CalcWordWrapPositionA(scale, paragraph.data(), paragraph.data() + paragraph.size(), wrapWidth);
                std::size_t length = static_cast<std::size_t>(cut - paragraph.data());
                // A word wider than the whole line still has to go somewhere: at least one character per line.
                if (length == 0 && !paragraph.empty()) {
                    // UTF-8 continuation bytes (10xxxxxx) go along with their first byte, so a
                    // character is not split.
                    length = 1;
                    while (length < paragraph.size() && (paragraph[length] & 0xC0) == 0x80) ++length;
                }
                line = paragraph.substr(0, length);
                paragraph.remove_prefix(length);
                while (!paragraph.empty() && isSpace(paragraph.front())) paragraph.remove_prefix(1);
            } else {
                paragraph = {};
            }
            out.push_back({trimEnd(line), {}});
        } while (!paragraph.empty());
        start = newline + 1;
    }
}

float heightOf(const std::vector<LineLayout>& lines, float size, float lineSpacing) {
    // Three lines of size 20 at spacing 1.5 take 20 * 1.5 * 2 + 20 = 80: the spacing counts
    // between lines, not after the last.
    return size * lineSpacing * static_cast<float>(lines.size() - 1) + size;
}

bool fits(const std::vector<LineLayout>& lines, const TextRequest& r, float size, const ImFont& font) {
    if (heightOf(lines, size, r.lineSpacing) > r.screenRect.height + 0.01f) return false;
    if (r.wrap) return true;
    for (const LineLayout& l : lines)
        if (widthOf(font, size, l.text) > r.screenRect.width + 0.01f) return false;
    return true;
}

}  // namespace

void layoutText(const ImFont& font, const TextRequest& r, TextLayout& out) {
    // breakLines takes 0 as "no wrapping", so a rectangle without width is raised to 1 to keep
    // wrapping on.
    const float wrapWidth = r.wrap ? std::max(r.screenRect.width, 1.0f) : 0.0f;
    float size = std::max(r.pixelSize, 1.0f);
    if (r.bestFit) {
        // The largest whole pixel size that fits, searched between the bounds.
        int lo = static_cast<int>(std::ceil(std::max(r.minPixelSize, 1.0f)));
        int hi = std::max(lo, static_cast<int>(std::floor(r.maxPixelSize)));
        while (lo < hi) {
            // Rounds up so that lo = mid makes progress: between 10 and 11, rounding down would
            // try 10 forever.
            const int mid = (lo + hi + 1) / 2;
            breakLines(font, r.text, static_cast<float>(mid), wrapWidth, out.lines);
            if (fits(out.lines, r, static_cast<float>(mid), font))
                lo = mid;
            else
                hi = mid - 1;
        }
        // When no trial fits, this is the lower bound, and the text may overflow the rectangle.
        size = static_cast<float>(lo);
    }
    breakLines(font, r.text, size, wrapWidth, out.lines);
    out.pixelSize = size;

    const float lineHeight = size * r.lineSpacing;
    const float total = heightOf(out.lines, size, r.lineSpacing);
    // Anchors count row by row: MiddleRight is 5, which gives column 2 and row 1.
    const int column = static_cast<int>(r.alignment) % 3;
    const int row = static_cast<int>(r.alignment) / 3;
    const UiRect& box = r.screenRect;
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - total) * 0.5f : box.y + box.height - total;
    for (LineLayout& line : out.lines) {
        const float w = widthOf(font, size, line.text);
        const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) * 0.5f : box.x + box.width - w;
        // Whole pixels keep the glyphs sharp.
        line.rect = {std::round(x), std::round(y), w, size};
        y += lineHeight;
    }
}

}  // namespace engine::ui_detail
