/*
 * Renders real texts with real fonts and judges the results by their pixels and metrics, since
 * exact glyph shapes depend on the font files. Most tests build a TextStyle, pass it with a text
 * to Render or Measure, and then compare ink, sizes, offsets or line counts with some tolerance.
 * Later tests count renders to show when a cached picture is reused, and cover missing fonts and
 * odd input. Offsets place the picture inside the style's box, so offset plus picture size gives
 * the far edge of what is drawn.
 */
#include "engine/text/TextRenderer.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

using engine::HorizontalAlignment;
using engine::Picture;
using engine::RenderedText;
using engine::TextOverflow;
using engine::TextRenderer;
using engine::TextStyle;
using engine::VerticalAlignment;

namespace {

// Sum of alpha over the columns [x0, x1) and rows [y0, y1) of a picture.
long Ink(const Picture& picture, int x0, int x1, int y0 = 0, int y1 = -1) {
    // A negative y1 stands for the bottom of the picture. The loops clamp the other bounds, so a
    // range that lies outside adds nothing.
    if (y1 < 0) {
        y1 = picture.Height();
    }
    long sum = 0;
    for (int y = std::max(0, y0); y < std::min(y1, picture.Height()); ++y) {
        for (int x = std::max(0, x0); x < std::min(x1, picture.Width()); ++x) {
            sum += picture.GetPixel(x, y).a;
        }
    }
    return sum;
}

// The leftmost and rightmost columns holding any ink.
std::pair<int, int> InkColumns(const Picture& picture) {
    // Without ink the result is {width, -1}, with first greater than last, so the pair is no valid
    // range.
    int first = picture.Width();
    int last = -1;
    for (int x = 0; x < picture.Width(); ++x) {
        if (Ink(picture, x, x + 1) > 0) {
            first = std::min(first, x);
            last = x;
        }
    }
    return {first, last};
}

class TextRendererTest : public testing::Test {
protected:
    // Must be declared before the renderer, which is built from it: members are constructed in
    // this order and destroyed in reverse.
    engine::FontLibrary fonts;
    TextRenderer renderer{fonts};

    TextStyle Style(int size = 32) {
        TextStyle style;
        style.fontSize = size;
        return style;
    }
    // The reference points into the picture held by last, so it is meant to be used before the
    // next Draw replaces that result.
    const Picture& Draw(const std::string& text, const TextStyle& style) {
        last = renderer.Render(text, style);
        EXPECT_TRUE(last.picture);
        return *last.picture;
    }
    RenderedText last;
};

TEST_F(TextRendererTest, DrawsInkInTheStyleColour) {
    TextStyle style = Style();
    style.colour = {200, 30, 10, 255};
    const Picture& picture = Draw("Hello", style);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(last.metrics.lineCount, 1);
    EXPECT_EQ(last.metrics.fontSize, 32);
    // Guards the loop below, which would pass without checking anything if no pixel were fully
    // opaque. Partly covered edge pixels are left out of the colour check.
    bool opaqueFound = false;
    for (const engine::Rgba8& pixel : picture.Pixels()) {
        if (pixel.a == 255) {
            opaqueFound = true;
            EXPECT_EQ(pixel.r, 200);
            EXPECT_EQ(pixel.g, 30);
        }
    }
    EXPECT_TRUE(opaqueFound);

    engine::SurfacePtr surface = renderer.RenderToSurface("Hello", style);
    ASSERT_TRUE(surface);
    // SDL's RGBA32 names the byte order in memory, red first on every platform, and resolves to a
    // different packed format depending on endianness.
    EXPECT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(Picture::FromSurface(surface.get()), picture);
}

TEST_F(TextRendererTest, RightToLeftPutsTheFirstCharacterAtTheRight) {
    // "M" carries far more ink than the dots after it.
    for (bool rtl : {false, true}) {
        TextStyle style = Style(40);
        style.rightToLeft = rtl;
        const Picture& picture = Draw("M.......", style);
        ASSERT_FALSE(picture.Empty());
        // Compares the outer thirds: in a picture 90 wide, columns 0 to 29 against 60 to 89. The
        // factor of two below keeps small differences in spacing from deciding the result.
        const int third = picture.Width() / 3;
        const long left = Ink(picture, 0, third);
        const long right = Ink(picture, picture.Width() - third, picture.Width());
        if (rtl) {
            EXPECT_GT(right, 2 * left);
        } else {
            EXPECT_GT(left, 2 * right);
        }
    }
}

TEST_F(TextRendererTest, RightToLeftPlacesRunsFromTheRight) {
    // A Latin run then a Han run: the capitals reach the cap height, the
    // character "一" is one stroke across the middle, so the upper rows show
    // which half the Latin run is in.
    TextStyle style = Style(40);
    style.rightToLeft = true;
    const Picture& picture = Draw("MMMM 一一一一", style);
    ASSERT_FALSE(picture.Empty());
    const int half = picture.Width() / 2;
    // In a picture 30 rows high this is 10: the Latin half must have ink in rows 0 to 9, and the
    // Han half none in rows 0 to 7. The two rows less leave room for the edge of the stroke.
    const int upper = picture.Height() / 3;
    EXPECT_GT(Ink(picture, half, picture.Width(), 0, upper), 0);
    EXPECT_EQ(Ink(picture, 0, half, 0, upper - 2), 0);

    style.rightToLeft = false;
    const Picture& ltr = Draw("MMMM 一一一一", style);
    EXPECT_GT(Ink(ltr, 0, ltr.Width() / 2, 0, upper), 0);
    EXPECT_EQ(Ink(ltr, ltr.Width() / 2, ltr.Width(), 0, upper - 2), 0);
}

TEST_F(TextRendererTest, ArabicLettersJoin) {
    TextStyle style = Style(40);
    style.family = "NotoSansArabic";
    style.rightToLeft = true;
    // Each letter alone takes its isolated form; joined, the medial and
    // final forms are much narrower.
    const std::vector<std::string> letters = {"\u0628", "\u064A", "\u0628", "\u062A"};
    int isolated = 0;
    std::string word;
    for (const std::string& letter : letters) {
        // Measuring each letter in a call of its own keeps it from joining, so the sum is the
        // width of the word in isolated forms.
        isolated += renderer.Measure(letter, style).width;
        word += letter;
    }
    const int joined = renderer.Measure(word, style).width;
    EXPECT_GT(joined, 0);
    // An integer form of "less than 80 percent": if the isolated letters add up to 100, the joined
    // word may be at most 79 wide.
    EXPECT_LT(joined * 10, isolated * 8) << "joined " << joined << " isolated " << isolated;

    // The same letters with joining broken by spaces are wider again.
    const int spaced = renderer.Measure("\u0628 \u064A \u0628 \u062A", style).width;
    // Spaces stop the joining and add their own width, so this exceeds even the sum of the
    // isolated letters.
    EXPECT_GT(spaced, isolated);
}

TEST_F(TextRendererTest, APunctuationMarkTheScriptsFaceLacksComesFromTheFamilysFace) {
    // "/" is not in the Arabic face: it is drawn in NotoSans between the Arabic pieces.
    TextStyle style = Style(32);
    style.rightToLeft = true;
    engine::TextLayout layout(fonts);
    const auto result = layout.Lay("\u0627\u0642\u0631\u0623 - 01/6", style);
    ASSERT_EQ(result.lines.size(), 1u);
    std::string slashPiece;
    for (const auto& piece : result.lines[0].pieces) {
        const std::u32string text = engine::Utf8::Decode(piece.text);
        for (char32_t c : text) {
            // Each character must exist in the font its own piece was given; otherwise it would be
            // drawn as a missing glyph.
            EXPECT_TRUE(TTF_GlyphIsProvided32(piece.font, c)) << "U+" << std::hex << static_cast<int>(c);
        }
        // Matches only a piece that is exactly the slash. If it were merged with the digits around
        // it, slashPiece would stay empty and the last check would fail.
        if (piece.text == "/") {
            slashPiece = piece.text;
        }
    }
    EXPECT_EQ(slashPiece, "/");
}

TEST_F(TextRendererTest, IndicAndThaiTextsRenderInk) {
    for (const char* text : {"नमस्ते", "สวัสดี", "日本語のテキスト", "한국어", "שלום", "ሰላም", "བོད"}) {
        const Picture& picture = Draw(text, Style(30));
        EXPECT_GT(Ink(picture, 0, picture.Width()), 0) << text;
    }
}

TEST_F(TextRendererTest, AutoSizePicksTheLargestFittingSize) {
    TextStyle style = Style();
    style.autoSize = true;
    style.minSize = 4;
    style.maxSize = 120;
    style.boxWidth = 300;
    style.boxHeight = 90;
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const RenderedText result = renderer.Render(text, style);
    const int chosen = result.metrics.fontSize;
    // The size has to lie strictly between the limits, or it would be a limit that was returned
    // and not the outcome of fitting the text to the box.
    ASSERT_GT(chosen, 4);
    ASSERT_LT(chosen, 120);
    EXPECT_TRUE(result.metrics.fits);
    EXPECT_LE(result.metrics.height, style.boxHeight);

    // Tests the choice from both sides with automatic sizing off: the chosen size fits the same
    // box, and one step larger does not.
    TextStyle fixed = style;
    fixed.autoSize = false;
    fixed.fontSize = chosen;
    EXPECT_TRUE(renderer.Measure(text, fixed).fits);
    fixed.fontSize = chosen + 1;
    EXPECT_FALSE(renderer.Measure(text, fixed).fits);
}

TEST_F(TextRendererTest, AutoSizeRespectsMaximumAndMinimum) {
    TextStyle style = Style();
    style.autoSize = true;
    style.minSize = 10;
    style.maxSize = 40;
    style.boxWidth = 1000;
    style.boxHeight = 500;
    // The box has far more room than "Hi" needs, so only maxSize holds the size at 40. The
    // fontSize of 32 set by Style plays no part.
    EXPECT_EQ(renderer.Measure("Hi", style).fontSize, 40);

    // Even the minimum does not fit: the text is laid out at the minimum and
    // overflows, or is truncated to the box.
    style.boxWidth = 60;
    style.boxHeight = 20;
    const std::string longText = "A text that is far too long for such a tiny box to hold";
    const RenderedText overflowing = renderer.Render(longText, style);
    EXPECT_EQ(overflowing.metrics.fontSize, 10);
    EXPECT_FALSE(overflowing.metrics.fits);
    EXPECT_GT(overflowing.picture->Height(), style.boxHeight);

    style.overflow = TextOverflow::Truncate;
    const RenderedText truncated = renderer.Render(longText, style);
    EXPECT_EQ(truncated.metrics.fontSize, 10);
    // Together these bounds keep the truncated picture inside the 60 by 20 box on every side
    // except the left, which is not checked.
    EXPECT_GE(truncated.offsetY, 0);
    EXPECT_LE(truncated.offsetY + truncated.picture->Height(), style.boxHeight);
    EXPECT_LE(truncated.offsetX + truncated.picture->Width(), style.boxWidth);
    EXPECT_LT(truncated.metrics.lineCount, overflowing.metrics.lineCount);
}

TEST_F(TextRendererTest, WrapsWithinTheBoxAndAligns) {
    TextStyle style = Style(24);
    style.boxWidth = 200;
    style.boxHeight = 400;
    const std::string text = "one two three four five six seven eight nine ten";
    const RenderedText left = renderer.Render(text, style);
    EXPECT_GT(left.metrics.lineCount, 1);
    EXPECT_LE(left.metrics.width, 200);
    EXPECT_TRUE(left.metrics.fits);
    // Left-aligned ink need not begin exactly at column 0, because a glyph may have a little blank
    // space before it; hence the 2 pixels.
    EXPECT_LE(left.offsetX, 2);

    style.horizontal = HorizontalAlignment::Right;
    style.vertical = VerticalAlignment::Bottom;
    const RenderedText right = renderer.Render(text, style);
    // Offset plus width is the right edge of the drawn picture, which should meet the box's edge
    // at 200; the next line does the same for the bottom at 400.
    EXPECT_NEAR(right.offsetX + right.picture->Width(), 200, 3);
    EXPECT_NEAR(right.offsetY + right.picture->Height(), 400, 3);

    style.horizontal = HorizontalAlignment::Centre;
    style.vertical = VerticalAlignment::Middle;
    const RenderedText centre = renderer.Render("mid", style);
    // The middle of the picture should fall on the middle of the 200 by 400 box, at 100 and 200.
    const int middleX = centre.offsetX + centre.picture->Width() / 2;
    const int middleY = centre.offsetY + centre.picture->Height() / 2;
    EXPECT_NEAR(middleX, 100, 3);
    EXPECT_NEAR(middleY, 200, 3);

    // Without wrapping only newlines break lines, so the long text stays on one line that is too
    // wide for the box and does not fit.
    style.wrap = false;
    style.horizontal = HorizontalAlignment::Left;
    EXPECT_EQ(renderer.Measure(text, style).lineCount, 1);
    EXPECT_FALSE(renderer.Measure(text, style).fits);
    // The empty line between the two newlines counts as well, which makes four.
    EXPECT_EQ(renderer.Measure("line one\nline two\n\nfour", style).lineCount, 4);
}

TEST_F(TextRendererTest, JustifiedLinesSpanTheBox) {
    TextStyle style = Style(20);
    style.boxWidth = 260;
    const std::string text = "a bb ccc dddd eeeee a bb ccc dddd eeeee a bb ccc";
    const RenderedText plain = renderer.Render(text, style);
    style.horizontal = HorizontalAlignment::Justified;
    const RenderedText justified = renderer.Render(text, style);
    ASSERT_GT(justified.metrics.lineCount, 1);
    EXPECT_EQ(justified.metrics.width, 260);
    // The first line reaches the right edge; with plain left alignment it does not.
    const int firstLineRows = justified.picture->Height() / justified.metrics.lineCount;
    // Cuts out the top line by dividing the picture's height evenly: 100 rows with 4 lines give
    // slices of 25. InkColumns can then look at that line alone.
    Picture firstLine(justified.picture->Width(), firstLineRows);
    firstLine.CopyRegion(*justified.picture, 0, 0, firstLine.Width(), firstLineRows, 0, 0);
    // 259 is the last column of a box 260 wide, since columns count from 0.
    EXPECT_NEAR(justified.offsetX + InkColumns(firstLine).second, 259, 4);
    EXPECT_LT(plain.metrics.width, 255);

    // Right to left, the short last line starts at the right edge too.
    style.rightToLeft = true;
    style.family = "NotoSansArabic";
    const RenderedText rtl = renderer.Render("كان يا ما كان في قديم الزمان خروف صغير", style);
    ASSERT_GT(rtl.metrics.lineCount, 1);
    const int lineRows = rtl.picture->Height() / rtl.metrics.lineCount;
    Picture lastLine(rtl.picture->Width(), lineRows);
    // Takes the same kind of slice from the bottom, where the last line lies.
    lastLine.CopyRegion(*rtl.picture, 0, rtl.picture->Height() - lineRows, lastLine.Width(), lineRows, 0, 0);
    const auto [first, lastColumn] = InkColumns(lastLine);
    EXPECT_NEAR(rtl.offsetX + lastColumn, 259, 4);
    // Ink that starts well away from the left edge shows a short line; a stretched one would begin
    // near column 0.
    EXPECT_GT(rtl.offsetX + first, 20) << "the last line is not stretched";
}

TEST_F(TextRendererTest, LongWordIsBrokenBetweenCharacters) {
    TextStyle style = Style(24);
    style.boxWidth = 100;
    const RenderedText result = renderer.Render("Supercalifragilisticexpialidocious", style);
    EXPECT_GT(result.metrics.lineCount, 2);
    EXPECT_LE(result.metrics.width, 100);
    // The lines stay within 100 pixels, yet the text does not count as fitting, so width alone
    // must not be taken as proof of fits.
    EXPECT_FALSE(result.metrics.fits);
}

TEST_F(TextRendererTest, UnchangedTextIsNotRenderedTwice) {
    TextStyle style = Style();
    const RenderedText first = renderer.Render("cached", style);
    EXPECT_EQ(renderer.RenderCount(), 1u);
    const RenderedText second = renderer.Render("cached", style);
    EXPECT_EQ(renderer.RenderCount(), 1u);
    // Compares the pointers, not the pixels: both results share one picture, so it must be treated
    // as read-only by whoever holds it.
    EXPECT_EQ(first.picture, second.picture) << "the same picture is handed out";

    // Colour and direction both belong to what identifies a cached result, so each change adds
    // exactly one render.
    style.colour = engine::Rgba8::White();
    renderer.Render("cached", style);
    EXPECT_EQ(renderer.RenderCount(), 2u);
    style.rightToLeft = true;
    renderer.Render("cached", style);
    EXPECT_EQ(renderer.RenderCount(), 3u);

    // Changing the font table makes cached results stale.
    fonts.AddAlias("Body", "NotoSans");
    renderer.Render("cached", style);
    EXPECT_EQ(renderer.RenderCount(), 4u);
}

TEST_F(TextRendererTest, ATextDrawnAgainSharesOneTextureOfItsPicture) {
    const TextStyle style = Style();
    const RenderedText plain = renderer.Render("shared", style);
    EXPECT_FALSE(plain.texture) << "a plain render makes no texture";
    const RenderedText first = renderer.RenderTexture("shared", style);
    ASSERT_TRUE(first.texture);
    EXPECT_EQ(first.texture->Width(), first.picture->Width());
    // Samples the centre pixel only, as a cheap sign that the texture was filled from this
    // picture.
    EXPECT_EQ(first.texture->Pixels().GetPixel(first.texture->Width() / 2, first.texture->Height() / 2),
              first.picture->GetPixel(first.picture->Width() / 2, first.picture->Height() / 2));
    const RenderedText again = renderer.RenderTexture("shared", style);
    EXPECT_EQ(again.texture, first.texture);
    // Still one render after three calls: RenderTexture takes the picture that Render had already
    // cached and only adds a texture to it.
    EXPECT_EQ(renderer.RenderCount(), 1u);
    EXPECT_FALSE(renderer.RenderTexture("", style).texture) << "nothing to draw, no texture";
    // A new font table makes a new picture, and with it a new texture.
    fonts.AddAlias("Body", "NotoSans");
    EXPECT_NE(renderer.RenderTexture("shared", style).texture, first.texture);
}

TEST_F(TextRendererTest, CacheDropsLeastRecentlyUsedPastItsLimit) {
    // Sets a budget of 262144 bytes, small enough that 40 different texts at size 48 cannot all
    // stay cached.
    TextRenderer small(fonts, 256 * 1024);
    TextStyle style = Style(48);
    for (int i = 0; i < 40; ++i) {
        small.Render("text number " + std::to_string(i), style);
    }
    EXPECT_LE(small.CachedBytes(), 256u * 1024);
    EXPECT_LT(small.CachedCount(), 40u);
    // The newest text is asked for first because a hit adds nothing to the cache. Rendering the
    // oldest one again adds an entry, which could push others out.
    const uint64_t before = small.RenderCount();
    small.Render("text number 39", style); // the newest is kept
    EXPECT_EQ(small.RenderCount(), before);
    small.Render("text number 0", style); // the oldest was dropped
    EXPECT_EQ(small.RenderCount(), before + 1);
}

TEST_F(TextRendererTest, MissingFontRendersNothingAndLogs) {
    testing_support::LogCapture log;
    TextStyle style = Style();
    style.family = "NoSuchFamily";
    const RenderedText unknown = renderer.Render("hello", style);
    // An unknown family still gives a picture object, only an empty one, so callers can read its
    // size without a null check.
    ASSERT_TRUE(unknown.picture);
    EXPECT_TRUE(unknown.picture->Empty());
    EXPECT_TRUE(log.Contains("unknown font family \"NoSuchFamily\""));

    // SetFamily accepts a file that does not exist; the failure shows up only when the text is
    // rendered and the font has to be opened.
    fonts.SetFamily("Broken", {{"/nonexistent/Broken.ttf", 0}});
    style.family = "Broken";
    const RenderedText broken = renderer.Render("hello", style);
    EXPECT_TRUE(broken.picture->Empty());
    EXPECT_TRUE(log.Contains("cannot open font \"/nonexistent/Broken.ttf\""));
    // Unlike Render, this gives a null surface when nothing could be drawn, so its callers do have
    // to test the pointer.
    EXPECT_FALSE(renderer.RenderToSurface("hello", style));
}

TEST_F(TextRendererTest, EmptyAndInvalidTextsAreSafe) {
    EXPECT_TRUE(Draw("", Style()).Empty());
    EXPECT_TRUE(Draw("   ", Style()).Empty());
    // An empty text still counts as one line although its picture is empty.
    EXPECT_EQ(renderer.Measure("", Style()).lineCount, 1);
    // 0xFF and 0xFE never occur in UTF-8, and 0xC3 lacks its second byte because a space follows.
    // With a control character and a tab added, the readable words around them must still leave
    // ink.
    const Picture& invalid = Draw("ok \xFF\xFE\xC3 \x01\t end", Style());
    EXPECT_GT(Ink(invalid, 0, invalid.Width()), 0);
}

} // namespace
