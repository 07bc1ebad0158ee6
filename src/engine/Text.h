#pragma once
// A UI text: UTF-8, one font and size, laid out in the node's rect: 9-way alignment, line spacing,
// word wrapping (CJK text may break between any two characters), vertical truncation, optional best
// fit. Glyphs come from the font's glyph cache at the canvas's pixel scale, so text stays sharp on
// any screen; the layout is redone only when the text or something it depends on changes. Mesh:
// one quad per visible glyph in reading order (effects such as VerticalGradient shade them).
// When the rect is too low for even one line, the first line is still shown. The default colour is
// dark grey (50, 50, 50); no rich-text tags are interpreted.
//
// Template fields: text, font (default "wqy-microhei"), fontSize, fontStyle ("Normal" | "Bold" |
// "Italic" | "BoldAndItalic"), lineSpacing, alignment ("UpperLeft" ... "MiddleCenter" ...
// "LowerRight"), horizontalOverflow ("Wrap" | "Overflow"), verticalOverflow ("Truncate" |
// "Overflow"), bestFit, minSize, maxSize, color, raycastTarget, material.
#include <string>
#include <vector>

#include "engine/Graphic.h"

namespace mc {

class Font;

class Text : public Graphic {
public:
    MC_COMPONENT(Text)
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

    std::string text;
    std::string font = "wqy-microhei";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    Alignment alignment = Alignment::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;

    void SetText(const std::string& t) { text = t; }
    // Width of the text on one line and height of the text wrapped in the current width (UI units).
    float PreferredWidth();
    float PreferredHeight();
    // Font size used by the last layout (differs from fontSize under best fit).
    int UsedFontSize() const { return usedSize_; }
    // Number of layouts done so far (tests check that unchanged texts are not laid out again).
    int LayoutCount() const { return layoutCount_; }

    void Fields(FieldVisitor& v) override;

protected:
    void PopulateMesh(UIMesh& mesh, const MeshContext& ctx) override;
    bool SettingsChanged() override;

private:
    struct Line {
        size_t begin, end;
        float width;  // pixels, without trailing spaces
    };
    struct Settings {
        std::string text, font;
        int fontSize = 0, minSize = 0, maxSize = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 0;
        Alignment alignment = Alignment::UpperLeft;
        HorizontalOverflow h = HorizontalOverflow::Wrap;
        VerticalOverflow v = VerticalOverflow::Truncate;
        bool bestFit = false;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    Font* ResolveFont();
    void Decode();
    // Breaks the text into lines at that pixel size; returns the block height in pixels.
    float BreakLines(Font& f, int px, float maxWidth, std::vector<Line>& lines);
    float Advance(Font& f, int px, uint32_t prev, uint32_t cp);

    Settings last_;
    std::vector<uint32_t> cps_;
    std::string decoded_;
    bool decodedOnce_ = false;
    std::vector<Line> lines_;
    std::shared_ptr<Font> fontRef_;
    std::string fontName_;
    int usedSize_ = 0;
    int layoutCount_ = 0;
};

}  // namespace mc
