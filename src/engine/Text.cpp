/*
 * Turns a UTF-8 string into positioned glyph quads inside a node's rect. Text is decoded to code
 * points, broken into lines of index ranges over them, then placed by alignment and emitted to the
 * mesh. Decoding must come before line breaking, because the breaker reads the shared code point
 * array and not the string. Layout works in screen pixels with y growing downwards, and converts
 * to UI units only when a quad is written. A snapshot of the settings taken at each mesh build is
 * what later change checks compare against.
 */
#include "engine/Text.h"

#include <cmath>
#include <limits>

#include "engine/Fields.h"
#include "engine/Font.h"
#include "engine/NamedEnum.h"
#include "engine/RectTransform.h"

namespace mc {
namespace {
// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, kana, ideographs, CJK punctuation
           (c >= 0xAC00 &&
            c <= 0xD7AF) ||  // Hangul syllables (Korean wraps by word too, but long runs must break)
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);  // ideograph extensions
}

// UTF-8 to code points; malformed bytes become U+FFFD one at a time.
void DecodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
        }
        // A sequence that is cut off, has a bad continuation byte, is overlong, or encodes a
        // surrogate or a value above 0x10FFFF yields U+FFFD and advances one byte. For example C0
        // AF decodes to 0x2F, below the two-byte minimum 0x80, so both bytes become U+FFFD.
        if (len > 1) {
            bool ok = i + len <= n;
            uint32_t v = c & (0x7F >> len);
            for (size_t k = 1; ok && k < len; ++k) {
                if ((p[i + k] & 0xC0) != 0x80)
                    ok = false;
                else
                    v = (v << 6) | (p[i + k] & 0x3F);
            }
            static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= minimum[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF))
                cp = v;
            else
                len = 1;
        }
        // Zero marks a character to drop, so U+0000 goes as well as carriage returns. Layout can
        // therefore use 0 to mean "no previous character" for kerning.
        out.push_back(c == '\r' ? 0 : cp);
        if (out.back() == 0) out.pop_back();  // CR of CRLF line ends
        i += len;
    }
}
}  // namespace

void Text::Fields(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    static const char* const styles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
    NamedEnum::Field(v, "Text", "fontStyle", fontStyle, styles);
    v.Field("lineSpacing", lineSpacing);
    // The order must match the enum: PopulateMesh derives column and row from the numeric value.
    static const char* const aligns[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
    NamedEnum::Field(v, "Text", "alignment", alignment, aligns);
    static const char* const hs[] = {"Wrap", "Overflow"};
    NamedEnum::Field(v, "Text", "horizontalOverflow", horizontalOverflow, hs);
    static const char* const vs[] = {"Truncate", "Overflow"};
    NamedEnum::Field(v, "Text", "verticalOverflow", verticalOverflow, vs);
    v.Field("bestFit", bestFit);
    v.Field("minSize", minSize);
    v.Field("maxSize", maxSize);
    Graphic::Fields(v);
}

// A setting that affects layout belongs in Settings, here and in SettingsChanged; otherwise
// changing it leaves the old mesh in place.
Text::Settings Text::Current() const {
    Settings s;
    s.text = text;
    s.font = font;
    s.fontSize = fontSize;
    s.minSize = minSize;
    s.maxSize = maxSize;
    s.style = fontStyle;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.h = horizontalOverflow;
    s.v = verticalOverflow;
    s.bestFit = bestFit;
    return s;
}

bool Text::SettingsChanged() {
    // Cheap field-by-field check first; the text compare is what usually differs.
    if (last_.text == text && last_.font == font && last_.fontSize == fontSize && last_.minSize == minSize &&
        last_.maxSize == maxSize && last_.style == fontStyle && last_.lineSpacing == lineSpacing &&
        last_.alignment == alignment && last_.h == horizontalOverflow && last_.v == verticalOverflow &&
        last_.bestFit == bestFit)
        return false;
    return true;
}

// The font is looked up again only when its name changes or no font is held. The returned pointer
// is kept alive by fontRef_, so it should not be stored beyond the next lookup.
Font* Text::ResolveFont() {
    if (!fontRef_ || fontName_ != font) {
        fontName_ = font;
        fontRef_ = Font::Get(font.empty() ? Font::kDefaultName : font);
    }
    return fontRef_.get();
}

void Text::Decode() {
    if (decodedOnce_ && decoded_ == text) return;
    decoded_ = text;
    decodedOnce_ = true;
    DecodeUtf8(text, cps_);
}

// Kerning plus advance is the same sum PopulateMesh adds to its pen, so measured widths match
// drawn ones.
float Text::Advance(Font& f, int px, uint32_t prev, uint32_t cp) {
    const int style = static_cast<int>(fontStyle);
    return static_cast<float>(f.GetGlyph(cp, px, style).advance + f.Kerning(px, style, prev, cp));
}

// Greedy breaking. With 10-pixel advances and a width of 45, "ab cd" overflows at "d", goes back
// to the break after the space, and gives "ab" (width 20) and "cd". Empty text gives one empty
// line, and a trailing newline adds one.
float Text::BreakLines(Font& f, int px, float maxWidth, std::vector<Line>& lines) {
    lines.clear();
    const size_t n = cps_.size();
    const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    size_t start = 0;
    for (;;) {
        float pen = 0;
        uint32_t prev = 0;
        size_t i = start, brk = std::string::npos;
        bool hard = false;
        for (; i < n; ++i) {
            const uint32_t cp = cps_[i];
            if (cp == '\n') {
                hard = true;
                break;
            }
            const float adv = Advance(f, px, prev, cp);
            // Requiring i > start puts at least one character on each line, so a very narrow rect
            // cannot loop forever. Spaces may run past the edge because trailing ones are trimmed.
            if (wrap && i > start && cp != ' ' && pen + adv > maxWidth) break;
            pen += adv;
            prev = cp;
            if (cp == ' ' || BreaksAnywhere(cp)) brk = i + 1;
            if (i + 1 < n && BreaksAnywhere(cps_[i + 1])) brk = i + 1;
        }
        size_t end = i;
        // Without a break opportunity the word is cut where it overflowed.
        if (!hard && i < n && brk != std::string::npos && brk > start) end = brk;  // wrap at the last chance
        // Width without trailing spaces.
        size_t last = end;
        while (last > start && cps_[last - 1] == ' ') --last;
        float w = 0;
        prev = 0;
        for (size_t k = start; k < last; ++k) {
            w += Advance(f, px, prev, cps_[k]);
            prev = cps_[k];
        }
        lines.push_back({start, last, w});
        if (hard) {
            start = i + 1;
            continue;
        }
        if (end >= n) break;
        start = end;
        while (start < n && cps_[start] == ' ') ++start;  // a wrapped line does not start with spaces
        if (start >= n) break;
    }
    const Font::Metrics m = f.MetricsAt(px, static_cast<int>(fontStyle));
    const float lineH = m.lineSkip * lineSpacing;
    // The last line counts with its full height, the others with the line step: three lines with
    // step 20 and height 18 give 58.
    return lines.empty() ? 0 : lineH * static_cast<float>(lines.size() - 1) + static_cast<float>(m.height);
}

float Text::PreferredWidth() {
    Font* f = ResolveFont();
    if (!f) return 0;
    Decode();
    const auto saved = horizontalOverflow;
    // BreakLines reads the member, so wrapping is switched off for the measurement and then
    // restored. Newlines still split, and the widest line wins.
    horizontalOverflow = HorizontalOverflow::Overflow;
    std::vector<Line> lines;
    BreakLines(*f, std::max(1, fontSize), 0, lines);
    horizontalOverflow = saved;
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    return w;
}

float Text::PreferredHeight() {
    Font* f = ResolveFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt) return 0;
    Decode();
    std::vector<Line> lines;
    // Uses the rect's current width, so set that first. The local list leaves the last layout's
    // lines untouched.
    return BreakLines(*f, std::max(1, fontSize), rt->Width(), lines);
}

void Text::PopulateMesh(UIMesh& mesh, const MeshContext& ctx) {
    // Stored before the early return, so an empty text also counts as up to date.
    last_ = Current();
    RectTransform* rt = rectTransform();
    Font* f = ResolveFont();
    if (!rt || !f || text.empty()) return;
    ++layoutCount_;
    Decode();
    const float scale = ctx.pixelScale > 0 ? ctx.pixelScale : 1;
    const Rect r = rt->LocalRect();
    const float rectW = r.w * scale, rectH = r.h * scale;
    const int style = static_cast<int>(fontStyle);

    // Pixel size; best fit takes the largest size between minSize and maxSize that fits the rect.
    int size = std::max(1, fontSize);
    float blockH = 0;
    if (bestFit) {
        int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(lo, maxSize);
        while (lo < hi) {
            // Rounding up guarantees progress: with lo 10 and hi 11, rounding down would retry 10
            // forever. If no tested size fits, the smallest is used.
            const int mid = (lo + hi + 1) / 2;
            const int px = std::max(1, static_cast<int>(std::lround(mid * scale)));
            float h = BreakLines(*f, px, rectW, lines_);
            bool fits = h <= rectH + 0.5f;
            for (auto& l : lines_) fits = fits && l.width <= rectW + 0.5f;
            if (fits)
                lo = mid;
            else
                hi = mid - 1;
        }
        size = lo;
    }
    usedSize_ = size;
    const int px = std::max(1, static_cast<int>(std::lround(size * scale)));
    // Lines are broken again because the search may have ended on a size that did not fit.
    blockH = BreakLines(*f, px, rectW, lines_);
    const Font::Metrics m = f->MetricsAt(px, style);
    const float lineH = m.lineSkip * lineSpacing;

    // Lines that do not fit below the rect are dropped (the first is always kept).
    size_t shown = lines_.size();
    if (verticalOverflow == VerticalOverflow::Truncate) {
        shown = 1;
        while (shown < lines_.size() && lineH * static_cast<float>(shown) + m.height <= rectH + 0.5f) ++shown;
        // Alignment uses only the visible lines. With step 20, height 18 and rect height 50, two
        // lines fit (38) and a third (58) does not.
        blockH = lineH * static_cast<float>(shown - 1) + static_cast<float>(m.height);
    }
    const int a = static_cast<int>(alignment);
    // MiddleRight is 5, giving column 2 and row 1.
    const int col = a % 3, row = a / 3;
    const float top = row == 0 ? 0 : row == 1 ? (rectH - blockH) * 0.5f : rectH - blockH;

    for (size_t li = 0; li < shown; ++li) {
        const Line& line = lines_[li];
        // Line origins are rounded to whole pixels; the division by scale comes later.
        const float x0 = std::round(col == 0   ? 0
                                    : col == 1 ? (rectW - line.width) * 0.5f
                                               : rectW - line.width);
        const float y0 = std::round(top + lineH * static_cast<float>(li));
        float pen = 0;
        uint32_t prev = 0;
        for (size_t k = line.begin; k < line.end; ++k) {
            const uint32_t cp = cps_[k];
            pen += static_cast<float>(f->Kerning(px, style, prev, cp));
            const Glyph& g = f->GetGlyph(cp, px, style);
            // Glyphs without an image, such as spaces, add no quad but still move the pen.
            if (g.page && g.w > 0) {
                const float gx = x0 + pen + static_cast<float>(g.offsetX),
                            gy = y0 + static_cast<float>(g.offsetY);
                const float lx0 = r.x + gx / scale, lx1 = r.x + (gx + g.w) / scale;
                // Flips the axis: layout y counts down from the rect's top edge, r.y + r.h.
                const float ly0 = r.y + r.h - gy / scale,
                            ly1 = r.y + r.h - (gy + g.h) / scale;  // top, bottom
                const float ps = static_cast<float>(GlyphCache::kPageSize);
                const Vec2 p[4] = {{lx0, ly0}, {lx1, ly0}, {lx1, ly1}, {lx0, ly1}};
                const float u0 = g.x / ps, v0 = g.y / ps, u1 = (g.x + g.w) / ps, v1 = (g.y + g.h) / ps;
                // Same corner order as the positions: top left, top right, bottom right, bottom
                // left.
                const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                mesh.AddQuad(p, uv, Color32::From(color), mesh.TextureIndex(g.page));
            }
            pen += static_cast<float>(g.advance);
            prev = cp;
        }
    }
}

}  // namespace mc
