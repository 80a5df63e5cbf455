#include "engine/text/TextLayout.h"

#include "engine/core/Log.h"
#include "engine/text/ScriptRuns.h"
#include "engine/text/Utf8.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

// A script run of one paragraph with the font that draws it.
struct TextLayout::Run {
    Script script = Script::Common;
    size_t begin = 0;
    size_t end = 0;
    TTF_Font* font = nullptr;
    bool rtl = false;
};

// The smallest unit of line breaking: code points [begin, coreEnd) of one
// run, then the spaces [coreEnd, end) after them. A line may start at a
// segment whose breakBefore is set.
struct TextLayout::Segment {
    size_t run = 0;
    size_t begin = 0;
    size_t coreEnd = 0;
    size_t end = 0;
    int coreWidth = 0;
    int spaceWidth = 0;
    bool breakBefore = false;
};

namespace {

bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x205F;
}

// Whether a line may break between a and b, two characters with no space
// between them: around CJK characters, but never before a mark or before
// punctuation that closes the previous character's phrase.
bool BreakBetween(char32_t a, char32_t b) {
    if (IsCombiningMark(b) || IsBreakSpace(b)) {
        return false;
    }
    const Script sa = ScriptOf(a);
    const Script sb = ScriptOf(b);
    return IsCjk(sb) || (IsCjk(sa) && sb != Script::Common && sb != Script::Inherited);
}

// Line feeds split paragraphs; tabs count as spaces; other control
// characters are dropped, since fonts draw them as boxes.
std::u32string Clean(std::string_view utf8) {
    std::u32string text = Utf8::Decode(utf8);
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c == U'\t') {
            out.push_back(U' ');
        } else if (c == U'\n' || !(c < 0x20 || c == 0x7F || c == 0xFEFF)) {
            out.push_back(c);
        }
    }
    return out;
}

// Whether a run holds a mark drawn above or below its letter (a vowel sign),
// which needs more room than the letters; the joiners count as marks but
// draw nothing.
bool HasStackingMark(std::u32string_view run) {
    return std::any_of(run.begin(), run.end(),
                       [](char32_t c) { return c != 0x200C && c != 0x200D && IsCombiningMark(c); });
}

int FloorHalf(int value) {
    return static_cast<int>(std::floor(value / 2.0));
}

} // namespace

void TextLayout::PrepareFont(TTF_Font* font, Script script, bool rightToLeft) {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, ScriptTag(script));
}

int TextLayout::Measure(TTF_Font* font, Script script, bool rtl, std::u32string_view text) {
    if (text.empty()) {
        return 0;
    }
    PrepareFont(font, script, rtl);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, Utf8::Encode(text).c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

int TextLayout::LineWidth(std::u32string_view paragraph, const std::vector<Run>& runs,
                          const std::vector<Segment>& segments, const std::vector<size_t>& line) {
    int width = 0;
    for (size_t k = 0; k < line.size();) {
        const Segment& first = segments[line[k]];
        size_t last = k;
        while (last + 1 < line.size() && segments[line[last + 1]].run == first.run) {
            ++last;
        }
        const Segment& end = segments[line[last]];
        const size_t stop = last + 1 == line.size() ? end.coreEnd : end.end;
        const Run& run = runs[first.run];
        width += Measure(run.font, run.script, run.rtl, paragraph.substr(first.begin, stop - first.begin));
        k = last + 1;
    }
    return width;
}

TextLayoutResult TextLayout::Lay(std::string_view utf8, const TextStyle& style) {
    const FontFamily* family = fonts_.FindFamily(style.family);
    if (!family) {
        Log::Error("TextLayout: unknown font family \"" + style.family + "\"; the text is not drawn");
        return {};
    }
    const std::u32string text = Clean(utf8);
    if (!style.autoSize) {
        return LayAtSize(text, style, std::max(1, style.fontSize));
    }
    const int low = std::max(1, std::min(style.minSize, style.maxSize));
    const int high = std::max(low, std::max(style.minSize, style.maxSize));
    TextLayoutResult largest = LayAtSize(text, style, high);
    if (largest.fits || !largest.ok) {
        return largest;
    }
    // Fitting shrinks with the size, so the largest fitting size is found by
    // bisection; when nothing fits, the text is laid out at the minimum.
    std::optional<TextLayoutResult> best;
    std::optional<TextLayoutResult> atLow;
    int l = low;
    int h = high - 1;
    while (l <= h) {
        const int mid = l + (h - l) / 2;
        TextLayoutResult attempt = LayAtSize(text, style, mid);
        if (attempt.fits) {
            best = std::move(attempt);
            l = mid + 1;
        } else {
            if (mid == low) {
                atLow = std::move(attempt);
            }
            h = mid - 1;
        }
    }
    if (best) {
        return std::move(*best);
    }
    return atLow ? std::move(*atLow) : LayAtSize(text, style, low);
}

namespace {

// The character a run's face is chosen by: its first letter of a real script, else its first.
char32_t SampleOf(std::u32string_view paragraph, const ScriptRun& run) {
    for (size_t i = run.begin; i < run.end; ++i) {
        const Script s = ScriptOf(paragraph[i]);
        if (s != Script::Common && s != Script::Inherited) {
            return paragraph[i];
        }
    }
    return paragraph[run.begin];
}

} // namespace

TextLayoutResult TextLayout::LayAtSize(const std::u32string& text, const TextStyle& style, int size) {
    TextLayoutResult result;
    result.fontSize = size;
    const FontFamily& family = *fonts_.FindFamily(style.family);
    const FontLibrary::SizedFont primary = fonts_.OpenSized(family.face, size);
    if (!primary.font) {
        return result; // the library has logged why
    }
    result.ok = true;
    const bool wrap = style.wrap && style.boxWidth > 0;

    int ascent = primary.ascent;
    int descent = primary.descent;
    int lineSkip = primary.lineSkip;

    struct Line {
        std::vector<size_t> segments;
        bool paragraphEnd = false;
    };
    std::vector<Run> runs;
    std::vector<Segment> segments;
    std::vector<Line> lines;
    std::vector<std::u32string_view> paragraphOf; // per run: its paragraph's text

    size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        size_t paragraphEnd = text.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) {
            paragraphEnd = text.size();
        }
        const std::u32string_view paragraph(text.data() + paragraphStart, paragraphEnd - paragraphStart);
        const size_t firstSegment = segments.size();

        // A neutral character that a script's face lacks but the family's own face has ("/" is
        // not in the Arabic face) gets a piece of its own in the family's face: no box.
        // Glyph coverage does not depend on the size, so it is asked of the
        // fonts at the text's own size.
        std::vector<ScriptRun> pieces;
        TTF_Font* own = fonts_.Open(family.face, size);
        for (const ScriptRun& scriptRun : ScriptRuns::Split(paragraph)) {
            const FontFace face =
                fonts_.FaceFor(family, scriptRun.script, SampleOf(paragraph, scriptRun), size);
            TTF_Font* font = face == family.face ? nullptr : fonts_.Open(face, size);
            size_t start = scriptRun.begin;
            for (size_t i = scriptRun.begin; font && own && i < scriptRun.end; ++i) {
                const char32_t c = paragraph[i];
                if (ScriptOf(c) != Script::Common || TTF_GlyphIsProvided32(font, c) ||
                    !TTF_GlyphIsProvided32(own, c)) {
                    continue;
                }
                if (i > start) {
                    pieces.push_back({scriptRun.script, start, i});
                }
                pieces.push_back({Script::Common, i, i + 1});
                start = i + 1;
            }
            if (start < scriptRun.end) {
                pieces.push_back({scriptRun.script, start, scriptRun.end});
            }
        }

        for (const ScriptRun& scriptRun : pieces) {
            Run run{scriptRun.script, scriptRun.begin, scriptRun.end, nullptr,
                    style.rightToLeft || IsRightToLeft(scriptRun.script)};
            FontLibrary::SizedFont sized =
                fonts_.OpenSized(fonts_.FaceFor(family, run.script, SampleOf(paragraph, scriptRun), size),
                                 size, HasStackingMark(paragraph.substr(run.begin, run.end - run.begin)));
            if (!sized.font) {
                sized = primary; // draws boxes rather than nothing
            }
            run.font = sized.font;
            ascent = std::max(ascent, sized.ascent);
            descent = std::max(descent, sized.descent);
            lineSkip = std::max(lineSkip, sized.lineSkip);
            const size_t runIndex = runs.size();
            runs.push_back(run);
            paragraphOf.push_back(paragraph);

            for (size_t i = run.begin; i < run.end;) {
                Segment segment{runIndex, i, i, i, 0, 0, false};
                segment.breakBefore =
                    i > 0 && (IsBreakSpace(paragraph[i - 1]) || BreakBetween(paragraph[i - 1], paragraph[i]));
                size_t j = i;
                while (j < run.end && !IsBreakSpace(paragraph[j]) &&
                       !(j > i && BreakBetween(paragraph[j - 1], paragraph[j]))) {
                    ++j;
                }
                segment.coreEnd = j;
                while (j < run.end && IsBreakSpace(paragraph[j])) {
                    ++j;
                }
                segment.end = j;
                const std::u32string_view core = paragraph.substr(i, segment.coreEnd - i);
                segment.coreWidth = Measure(run.font, run.script, run.rtl, core);
                segment.spaceWidth = Measure(run.font, run.script, run.rtl,
                                             paragraph.substr(segment.coreEnd, j - segment.coreEnd));
                i = j;

                if (!wrap || segment.coreWidth <= style.boxWidth || core.size() < 2) {
                    segments.push_back(segment);
                    continue;
                }
                // A word wider than the box is cut between characters, as
                // late as the box allows, never in front of a mark.
                result.fits = false;
                size_t chunkStart = segment.begin;
                while (chunkStart < segment.coreEnd) {
                    size_t chunkEnd = chunkStart + 1;
                    while (chunkEnd < segment.coreEnd && IsCombiningMark(paragraph[chunkEnd])) {
                        ++chunkEnd;
                    }
                    int chunkWidth = Measure(run.font, run.script, run.rtl,
                                             paragraph.substr(chunkStart, chunkEnd - chunkStart));
                    while (chunkEnd < segment.coreEnd) {
                        size_t next = chunkEnd + 1;
                        while (next < segment.coreEnd && IsCombiningMark(paragraph[next])) {
                            ++next;
                        }
                        const int width = Measure(run.font, run.script, run.rtl,
                                                  paragraph.substr(chunkStart, next - chunkStart));
                        if (width > style.boxWidth) {
                            break;
                        }
                        chunkEnd = next;
                        chunkWidth = width;
                    }
                    Segment chunk = segment;
                    chunk.begin = chunkStart;
                    chunk.coreEnd = chunkEnd;
                    chunk.coreWidth = chunkWidth;
                    chunk.breakBefore = chunkStart == segment.begin ? segment.breakBefore : true;
                    const bool last = chunkEnd == segment.coreEnd;
                    chunk.end = last ? segment.end : chunkEnd;
                    chunk.spaceWidth = last ? segment.spaceWidth : 0;
                    segments.push_back(chunk);
                    chunkStart = chunkEnd;
                }
            }
        }

        // Greedy filling: a word (segments up to the next break opportunity)
        // goes on the current line when its letters still fit.
        Line line;
        int lineWidth = 0;
        for (size_t s = firstSegment; s < segments.size();) {
            size_t wordEnd = s + 1;
            while (wordEnd < segments.size() && !segments[wordEnd].breakBefore) {
                ++wordEnd;
            }
            int full = 0;
            for (size_t k = s; k < wordEnd; ++k) {
                full += segments[k].coreWidth + segments[k].spaceWidth;
            }
            const int letters = full - segments[wordEnd - 1].spaceWidth;
            // Summed segment widths differ from the shaped line by a pixel or
            // two (overhangs, kerning), so near the limit the candidate line
            // is measured as it will be drawn.
            const int margin = std::max(4, size / 4);
            bool overflows = lineWidth + letters > style.boxWidth;
            if (wrap && !line.segments.empty() && !overflows &&
                lineWidth + letters > style.boxWidth - margin) {
                std::vector<size_t> candidate = line.segments;
                for (size_t k = s; k < wordEnd; ++k) {
                    candidate.push_back(k);
                }
                overflows = LineWidth(paragraph, runs, segments, candidate) > style.boxWidth;
            }
            if (wrap && !line.segments.empty() && overflows) {
                lines.push_back(std::move(line));
                line = {};
                lineWidth = 0;
            }
            for (size_t k = s; k < wordEnd; ++k) {
                line.segments.push_back(k);
            }
            lineWidth += full;
            s = wordEnd;
        }
        line.paragraphEnd = true;
        lines.push_back(std::move(line));
        paragraphStart = paragraphEnd + 1;
    }

    // Vertical metrics, shared by all lines so they are evenly spaced.
    const int advance = std::max(1, static_cast<int>(std::lround(lineSkip * style.lineSpacing)));
    auto heightOf = [&](size_t count) {
        return count == 0 ? 0 : ascent + descent + static_cast<int>(count - 1) * advance;
    };
    if (style.boxHeight > 0 && heightOf(lines.size()) > style.boxHeight) {
        result.fits = false;
        if (style.overflow == TextOverflow::Truncate) {
            size_t keep = 0;
            while (keep < lines.size() && heightOf(keep + 1) <= style.boxHeight) {
                ++keep;
            }
            lines.resize(keep);
        }
    }

    // Pieces: consecutive segments of one run are drawn together (shaped as
    // one string); justified lines draw each segment apart to spread them.
    const bool justify = style.horizontal == HorizontalAlignment::Justified && wrap;
    int widest = 0;
    std::vector<std::vector<int>> gapsPerLine;
    for (const Line& line : lines) {
        LaidOutLine out;
        std::vector<int> gapAfter;
        for (size_t k = 0; k < line.segments.size(); ++k) {
            const Segment& segment = segments[line.segments[k]];
            const bool lastOfLine = k + 1 == line.segments.size();
            const size_t stop = lastOfLine ? segment.coreEnd : segment.end;
            const Run& run = runs[segment.run];
            const std::u32string_view source = paragraphOf[segment.run];
            const bool join =
                !out.pieces.empty() && !justify && segments[line.segments[k - 1]].run == segment.run;
            if (join) {
                out.pieces.back().text += Utf8::Encode(source.substr(segment.begin, stop - segment.begin));
            } else {
                LaidOutPiece piece;
                piece.font = run.font;
                piece.script = run.script;
                piece.rightToLeft = run.rtl;
                piece.text = Utf8::Encode(source.substr(segment.begin, stop - segment.begin));
                out.pieces.push_back(std::move(piece));
                gapAfter.push_back(0);
            }
            if (justify && !lastOfLine && segment.end > segment.coreEnd) {
                gapAfter.back() = 1; // marks a stretchable gap
            }
        }
        for (LaidOutPiece& piece : out.pieces) {
            if (!piece.text.empty()) {
                PrepareFont(piece.font, piece.script, piece.rightToLeft);
                int h = 0;
                TTF_SizeUTF8(piece.font, piece.text.c_str(), &piece.width, &h);
            }
            out.width += piece.width;
        }
        // gapAfter holds 1 after each piece whose spaces may stretch; turn
        // those marks into the extra pixels each gap receives.
        const int gaps = static_cast<int>(std::count(gapAfter.begin(), gapAfter.end(), 1));
        const int extra = style.boxWidth - out.width;
        int given = 0;
        int seen = 0;
        for (int& gap : gapAfter) {
            if (gap == 1 && !line.paragraphEnd && extra > 0) {
                ++seen;
                const int share = extra * seen / gaps - given;
                gap = share;
                given += share;
            } else {
                gap = 0;
            }
        }
        out.width += given;
        widest = std::max(widest, out.width);
        result.lines.push_back(std::move(out));
        gapsPerLine.push_back(std::move(gapAfter));
    }
    if (style.boxWidth > 0 && widest > style.boxWidth) {
        result.fits = false;
    }

    // Placement in the box.
    const int height = heightOf(result.lines.size());
    int y0 = 0;
    if (style.boxHeight > 0) {
        if (style.vertical == VerticalAlignment::Middle) {
            y0 = FloorHalf(style.boxHeight - height);
        } else if (style.vertical == VerticalAlignment::Bottom) {
            y0 = style.boxHeight - height;
        }
    }
    const int reference = style.boxWidth > 0 ? style.boxWidth : widest;
    int left = 0;
    int right = 0;
    for (size_t i = 0; i < result.lines.size(); ++i) {
        LaidOutLine& line = result.lines[i];
        line.baseline = y0 + ascent + static_cast<int>(i) * advance;
        if (style.horizontal == HorizontalAlignment::Centre) {
            line.x = FloorHalf(reference - line.width);
        } else if (style.horizontal == HorizontalAlignment::Right ||
                   (style.horizontal == HorizontalAlignment::Justified && style.rightToLeft)) {
            // A justified line spans the box; the last line of a right-to-left
            // paragraph starts at the right like its text.
            line.x = reference - line.width;
        }
        const std::vector<int>& gaps = gapsPerLine[i];
        int cursor = style.rightToLeft ? line.x + line.width : line.x;
        for (size_t k = 0; k < line.pieces.size(); ++k) {
            LaidOutPiece& piece = line.pieces[k];
            const int gap = gaps[k];
            if (style.rightToLeft) {
                piece.x = cursor - piece.width;
                cursor -= piece.width + gap;
            } else {
                piece.x = cursor;
                cursor += piece.width + gap;
            }
            piece.top = line.baseline - TTF_FontAscent(piece.font);
        }
        if (i == 0) {
            left = line.x;
            right = line.x + line.width;
        } else {
            left = std::min(left, line.x);
            right = std::max(right, line.x + line.width);
        }
    }
    result.left = left;
    result.top = y0;
    result.width = right - left;
    result.height = height;
    result.lineCount = static_cast<int>(result.lines.size());
    return result;
}

} // namespace engine
