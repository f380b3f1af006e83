/*
 * Turns UTF-8 text into positioned glyph quads. The bytes are first decoded into characters that
 * remember their byte offset, then a greedy breaker cuts these into lines, and finally each line
 * is aligned in the box and its glyphs are placed along a pen. Breaking and placing both measure
 * with scaled advance plus kerning, and they have to agree or lines would overrun the width they
 * were fitted to.
 */
#include "engine/ui/text_layout.h"

namespace bw {

namespace {

struct Char {
    char32_t code;
    size_t begin;  // byte offset
};

// Malformed bytes read as U+FFFD, which draws as the missing-glyph mark.
std::vector<Char> decodeUtf8(std::string_view text) {
    std::vector<Char> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte such as 0xA9 fits no case and gets 0, which marks it malformed.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1f
                        : length == 3 ? lead & 0x0f
                                      : lead & 0x07;
        // Checked before the loop below, which would otherwise read past the end of a sequence cut
        // short.
        bool ok = length > 0 && i + size_t(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = (next & 0xc0) == 0x80;
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes (3 << 6) |
            // 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3f);
        }
        // After a malformed byte, decoding resumes at the very next one, so a valid character
        // right behind it is still read.
        const size_t step = ok ? size_t(length) : 1;
        out.push_back({ok ? code : U'\uFFFD', i});
        i += step;
    }
    return out;
}

bool isSpace(char32_t c) {
    return c == U' ';
}

// Index ranges into the decoded text, one per line.
struct LineSpan {
    size_t first, last;  // [first, last) characters, the break excluded
};

// Greedy line breaking over decoded characters. It keeps references to the font and the
// characters, so both must outlive it.
class LineBreaker {
public:
    LineBreaker(const Font& font, const std::vector<Char>& chars, float scale, float maxWidth)
        : font_(font), chars_(chars), scale_(scale), maxWidth_(maxWidth) {}

    // Yields at least one line. A newline at the end of the text adds an empty last line: "a\n"
    // gives [0, 1) and [2, 2).
    std::vector<LineSpan> run() const {
        std::vector<LineSpan> lines;
        size_t start = 0;
        for (;;) {
            const size_t end = findEnd(start);
            size_t last = end;
            while (last > start && isSpace(chars_[last - 1].code)) --last;
            lines.push_back({start, last});
            if (end >= chars_.size()) break;
            if (chars_[end].code == U'\n') {
                start = end + 1;
                continue;
            }
            // Spaces at a wrap belong to neither line: "ab  cd" broken at its second space gives
            // "ab" and "cd". Spaces after a newline are kept as indentation, since that path skips
            // this loop.
            start = end;
            while (start < chars_.size() && isSpace(chars_[start].code)) ++start;
            if (start == chars_.size()) break;
        }
        return lines;
    }

    float width(size_t first, size_t last) const {
        float pen = 0;
        for (size_t i = first; i < last; ++i) pen += advance(i, first);
        return pen;
    }

    float advance(size_t i, size_t lineStart) const {
        float a = font_.glyph(chars_[i].code).advance;
        // No kerning for the first character of a line, as its predecessor sits on the line above.
        if (i > lineStart) a += font_.kerning(chars_[i - 1].code, chars_[i].code);
        return a * scale_;
    }

private:
    // The end of the line that starts at `start`: a newline, or where the width runs out.
    size_t findEnd(size_t start) const {
        float pen = 0;
        size_t lastBreak = 0;  // 0: none yet (a line never breaks before its first character)
        for (size_t i = start; i < chars_.size(); ++i) {
            const char32_t c = chars_[i].code;
            if (c == U'\n') return i;
            if (isSpace(c)) {
                // Spaces add to the pen but never trigger a wrap themselves, so trailing ones may
                // hang over the edge.
                lastBreak = i;
            } else if (maxWidth_ >= 0 && i > start && pen + advance(i, start) > maxWidth_ + 1e-3f) {
                // Breaks at the last space, or inside the word if the line has none. The i > start
                // test above lets each line take at least one character, however narrow the box,
                // and the small slack keeps rounding from wrapping text that fits exactly.
                return lastBreak > start ? lastBreak : i;
            }
            pen += advance(i, start);
        }
        return chars_.size();
    }

    const Font& font_;
    const std::vector<Char>& chars_;
    float scale_;
    float maxWidth_;  // negative: no wrapping
};

}  // namespace

glm::vec2 alignmentFraction(TextAlignment alignment) {
    // Relies on the enumerators running row by row from the top left: MiddleRight is 5, so x is (5
    // % 3) * 0.5 = 1 and y is 1 - (5 / 3) * 0.5 = 0.5.
    const int index = int(alignment);
    return {float(index % 3) * 0.5f, 1.0f - float(index / 3) * 0.5f};
}

TextLayout layoutText(const Font& font, std::string_view text, const TextSettings& settings,
                      const UiRectF& box) {
    TextLayout layout;
    if (!font.valid() || settings.fontSize <= 0 || text.empty()) return layout;
    const float scale = settings.fontSize / font.bakedSize();
    const std::vector<Char> chars = decodeUtf8(text);
    LineBreaker breaker(font, chars, scale, settings.wrap ? box.size().x : -1.0f);
    const std::vector<LineSpan> spans = breaker.run();

    const float lineHeight =
        (font.ascent() - font.descent() + font.lineGap()) * scale * settings.lineSpacing;
    layout.size.y = lineHeight * float(spans.size());
    const glm::vec2 align = alignmentFraction(settings.alignment);
    // Top edge of the whole block. For a box from 0 to 100 and 40 of text, this is 40 at the
    // bottom, 70 in the middle and 100 at the top.
    const float top = glm::mix(box.min.y + layout.size.y, box.max.y, align.y);

    for (size_t line = 0; line < spans.size(); ++line) {
        const LineSpan& span = spans[line];
        const float width = breaker.width(span.first, span.last);
        layout.size.x = std::max(layout.size.x, width);
        // An empty last line starts one past the final character, where there is no byte offset to
        // read.
        const size_t beginByte = span.first < chars.size() ? chars[span.first].begin : text.size();
        const size_t endByte = span.last < chars.size() ? chars[span.last].begin : text.size();
        layout.lines.push_back({beginByte, endByte, width});

        const float baseline = top - float(line) * lineHeight - font.ascent() * scale;
        // Each line is aligned by its own width, so centred lines of different lengths get
        // different starts.
        float pen = glm::mix(box.min.x, box.max.x - width, align.x);
        for (size_t i = span.first; i < span.last; ++i) {
            const Font::Glyph& g = font.glyph(chars[i].code);
            if (i > span.first) pen += font.kerning(chars[i - 1].code, chars[i].code) * scale;
            // A glyph without area adds no quad but still moves the pen.
            if (g.quad.size().x > 0 && g.quad.size().y > 0)
                layout.glyphs.push_back({{glm::vec2(pen, baseline) + g.quad.min * scale,
                                          glm::vec2(pen, baseline) + g.quad.max * scale},
                                         g.uv});
            pen += g.advance * scale;
        }
    }
    return layout;
}

}  // namespace bw
