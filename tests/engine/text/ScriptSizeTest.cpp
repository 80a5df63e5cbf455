#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::Picture;
using engine::TextStyle;

namespace {

// What part of a rendered reference text counts as the height of its letters.
enum class Measure {
    Whole,         // every inked row (Latin x-height and capitals, CJK ideographs)
    AboveBaseline, // the rows the letters stand in on the line, tails below it left out
    BelowHeadline, // rows under the Devanagari headline, down to the line
};

// A text drawn by the real text layer with where its baseline falls.
struct Drawn {
    std::vector<double> rowInk;  // per picture row: the strongest coverage, 0 to 1
    std::vector<double> rowSpan; // per picture row: the share of inked columns covered
    int baseline = 0;            // the first picture row below the baseline
};

class ScriptSizeTest : public testing::Test {
protected:
    engine::FontLibrary fonts;
    engine::TextRenderer renderer{fonts};
    engine::TextLayout layout{fonts};

    Drawn Draw(const std::string& text, int size) {
        TextStyle style; // the app's own family: other scripts come from their faces
        style.fontSize = size;
        const engine::RenderedText rendered = renderer.Render(text, style);
        const engine::TextLayoutResult laid = layout.Lay(text, style);
        Drawn drawn;
        if (!rendered.picture || rendered.picture->Empty() || laid.lines.empty()) {
            ADD_FAILURE() << "nothing drawn for " << text;
            return drawn;
        }
        const Picture& picture = *rendered.picture;
        drawn.baseline = laid.lines[0].baseline - rendered.offsetY;
        int firstColumn = picture.Width();
        int lastColumn = -1;
        for (int x = 0; x < picture.Width(); ++x) {
            for (int y = 0; y < picture.Height(); ++y) {
                if (picture.GetPixel(x, y).a >= 128) {
                    firstColumn = std::min(firstColumn, x);
                    lastColumn = x;
                }
            }
        }
        const int columns = std::max(1, lastColumn - firstColumn + 1);
        for (int y = 0; y < picture.Height(); ++y) {
            int strongest = 0;
            int covered = 0;
            for (int x = 0; x < picture.Width(); ++x) {
                strongest = std::max<int>(strongest, picture.GetPixel(x, y).a);
                covered += picture.GetPixel(x, y).a >= 128 ? 1 : 0;
            }
            drawn.rowInk.push_back(strongest / 255.0);
            drawn.rowSpan.push_back(static_cast<double>(covered) / columns);
        }
        return drawn;
    }

    // The letters' height in pixels; anti-aliased edge rows count by their coverage.
    static double Height(const Drawn& drawn, Measure measure) {
        const int rows = static_cast<int>(drawn.rowInk.size());
        int from = 0;
        int to = measure == Measure::Whole ? rows : std::min(rows, drawn.baseline);
        if (measure == Measure::BelowHeadline) {
            // The headline is the band of rows near the top that runs across the whole word.
            while (from < to && drawn.rowInk[from] < 0.5) {
                ++from;
            }
            while (from < to && drawn.rowSpan[from] >= 0.8) {
                ++from;
            }
        }
        double height = 0;
        for (int y = from; y < to; ++y) {
            height += drawn.rowInk[y];
        }
        return height;
    }
};

struct ScriptPair {
    const char* name;
    const char* latin;
    Measure latinMeasure;
    const char* other;
    Measure otherMeasure;
};

// At one font size, the letters of each script stand as tall as their Latin
// counterpart, within a tenth: the bodies of Arabic and Devanagari letters
// against the Latin x-height, CJK ideographs against Latin capitals.
TEST_F(ScriptSizeTest, LettersOfEveryScriptStandAsTallAsLatinAtOneSize) {
    const ScriptPair pairs[] = {
        {"Arabic", "xoxo", Measure::Whole, "\xd8\xb3\xd9\x85\xd8\xb3", Measure::AboveBaseline},
        {"Devanagari", "xoxo", Measure::Whole, "\xe0\xa4\x95\xe0\xa4\xae\xe0\xa4\xb2",
         Measure::BelowHeadline},
        {"CJK", "HOH", Measure::Whole, "\xe5\x8f\xa3\xe7\x94\xb0", Measure::Whole},
    };
    for (const ScriptPair& pair : pairs) {
        for (int size : {14, 20, 32, 64}) {
            const double latin = Height(Draw(pair.latin, size), pair.latinMeasure);
            const double other = Height(Draw(pair.other, size), pair.otherMeasure);
            ASSERT_GT(latin, 0) << pair.name << " at " << size;
            EXPECT_NEAR(other / latin, 1.0, 0.1)
                << pair.name << " at size " << size << ": " << other << " px against Latin's " << latin;
        }
    }
}

// The Arabic face's line boxes are tighter than the one it declares, but
// still hold what texts write: the tallest letters and deepest tails, and with
// vowel signs a vowel on a hamza on alef or shadda with a vowel. The ink stays
// inside the laid-out line, so lines of a paragraph never run into each other.
TEST_F(ScriptSizeTest, ArabicInkStaysInsideItsLineBox) {
    const char* texts[] = {
        "\xd9\x81\xd9\x8a \xd8\xb9\xd9\x8a\xd9\x86 \xd9\x86\xd9\x88\xd8\xb1", // tails of yeh, noon and reh
        "\xda\xaf\xd9\x88\xda\xb5\xdb\x8e\xda\xa9", // a flower, in Kurdish: lam with a small v, gaf
        "\xd8\xa3\xd9\x8f\xd9\x85\xd9\x8c\xd9\x91", // a mother, with its vowels
        "\xd9\x82\xd9\x90\xd8\xb5\xd9\x8e\xd9\x91\xd8\xa9\xd9\x8c", // a story, with its vowels
        "\xd8\xa5\xd9\x90\xd9\x84\xd9\x8e\xd9\x89",                 // a kasra under hamza below alef
    };
    for (const char* text : texts) {
        for (int size : {16, 40}) {
            TextStyle style;
            style.fontSize = size;
            const engine::RenderedText rendered = renderer.Render(text, style);
            ASSERT_TRUE(rendered.picture && !rendered.picture->Empty()) << text;
            const Picture& picture = *rendered.picture;
            int first = -1;
            int last = -1;
            for (int y = 0; y < picture.Height(); ++y) {
                for (int x = 0; x < picture.Width(); ++x) {
                    if (picture.GetPixel(x, y).a >= 64) {
                        first = first < 0 ? y : first;
                        last = y;
                        break;
                    }
                }
            }
            ASSERT_GE(first, 0) << text;
            EXPECT_GE(rendered.offsetY + first, 0) << text << " at " << size << " reaches above its line";
            EXPECT_LE(rendered.offsetY + last, rendered.metrics.height - 1)
                << text << " at " << size << " reaches below its line";
        }
    }
}

} // namespace
