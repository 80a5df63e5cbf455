/*
 * Maps family names to font faces, picks a fallback face for characters a family lacks, and opens
 * faces through a cache of SDL_ttf fonts. The constructor registers built-in families and sizing
 * rules; a JSON table or direct setters may then add or replace them. For a run of text, FaceFor
 * chooses the face and OpenSized opens it at its scaled size with its line metrics. Both go
 * through Open, which owns the font handles and remembers faces that failed. Handles stay valid
 * only until Trim or destruction closes them.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The regular Noto face of each script that has its own file. Latin, Greek,
// Cyrillic and Common characters are all in NotoSans; the CJK scripts use the
// collection instead.
const char* ScriptFileName(Script script) {
    switch (script) {
    case Script::Armenian:
        return "NotoSansArmenian-Regular.ttf";
    case Script::Hebrew:
        return "NotoSansHebrew-Regular.ttf";
    case Script::Arabic:
        return "NotoSansArabic-Regular.ttf";
    case Script::Devanagari:
        return "NotoSansDevanagari-Regular.ttf";
    case Script::Bengali:
        return "NotoSansBengali-Regular.ttf";
    case Script::Gurmukhi:
        return "NotoSansGurmukhi-Regular.ttf";
    case Script::Gujarati:
        return "NotoSansGujarati-Regular.ttf";
    case Script::Oriya:
        return "NotoSansOriya-Regular.ttf";
    case Script::Tamil:
        return "NotoSansTamil-Regular.ttf";
    case Script::Telugu:
        return "NotoSansTelugu-Regular.ttf";
    case Script::Kannada:
        return "NotoSansKannada-Regular.ttf";
    case Script::Malayalam:
        return "NotoSansMalayalam-Regular.ttf";
    case Script::Sinhala:
        return "NotoSansSinhala-Regular.ttf";
    case Script::Thai:
        return "NotoSansThai-Regular.ttf";
    case Script::Lao:
        return "NotoSansLao-Regular.ttf";
    case Script::Tibetan:
        return "NotoSerifTibetan-Regular.ttf"; // the only Noto Tibetan face
    case Script::Myanmar:
        return "NotoSansMyanmar-Regular.ttf";
    case Script::Georgian:
        return "NotoSansGeorgian-Regular.ttf";
    case Script::Ethiopic:
        return "NotoSansEthiopic-Regular.ttf";
    case Script::Khmer:
        return "NotoSansKhmer-Regular.ttf";
    // Scripts without a file of their own land here, CJK ones too, which is why ScriptFace tests
    // for CJK before asking for a name.
    default:
        return "NotoSans-Regular.ttf";
    }
}

// Drives the family registration, so it has to keep step with the switch above: a script listed
// here without a case would register the default file again as "NotoSans", and a case not listed
// here would still work as a fallback but have no family name.
constexpr Script kScriptsWithFiles[] = {
    Script::Armenian, Script::Hebrew,    Script::Arabic,   Script::Devanagari, Script::Bengali,
    Script::Gurmukhi, Script::Gujarati,  Script::Oriya,    Script::Tamil,      Script::Telugu,
    Script::Kannada,  Script::Malayalam, Script::Sinhala,  Script::Thai,       Script::Lao,
    Script::Tibetan,  Script::Myanmar,   Script::Georgian, Script::Ethiopic,   Script::Khmer,
};

// The family is the name registered by default, the key is what a font table writes under "cjk",
// and the variant doubles as the face index in the collection.
struct CjkName {
    const char* family;
    const char* key;
    CjkVariant variant;
};
constexpr CjkName kCjkNames[] = {
    {"NotoSansCJKjp", "jp", CjkVariant::Japanese},
    {"NotoSansCJKkr", "kr", CjkVariant::Korean},
    {"NotoSansCJKsc", "sc", CjkVariant::SimplifiedChinese},
    {"NotoSansCJKtc", "tc", CjkVariant::TraditionalChinese},
    {"NotoSansCJKhk", "hk", CjkVariant::HongKong},
};

// The Arabic face's letter bodies (the teeth of seen, the loop of meem) stand
// 0.40 em tall where Latin's x-height letters stand 0.55 em, so Arabic runs
// are drawn 1.36 times larger. The face declares a line box of 1.37 em above
// and 0.74 em below the baseline, room for stacks no text here uses. Its
// letters reach 1.05 em (the Kurdish lam with a small v above) and 0.45 em
// below (the tails of yeh and reh); with vowel signs they reach 1.24 em (a
// vowel on a hamza on alef) and 0.5 em. Those are the line boxes it gets.
constexpr FaceSizing kArabicSizing{1.36f, 1.05f, 0.45f, 1.25f, 0.5f};
// CJK ideographs fill most of the em (0.86 em of ink against the Latin
// capitals' 0.73), so the collection is drawn at 0.84 of the size; its own
// line box, scaled with it, stays inside the Latin one.
constexpr FaceSizing kCjkSizing{0.84f, 0.0f, 0.0f};

} // namespace

// When SDL_ttf fails to start, the families are still registered and can be looked up, but Open
// then returns null for every face.
FontLibrary::FontLibrary(std::filesystem::path coreFolder, std::filesystem::path cjkFile)
    : coreFolder_(std::move(coreFolder)), cjkFile_(std::move(cjkFile)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("FontLibrary: TTF_Init failed: ") + TTF_GetError());
    } else {
        initialised_ = true;
    }
    RegisterDefaults();
}

// Fonts must be closed before TTF_Quit, which is called only to balance a TTF_Init that succeeded.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
    if (initialised_) {
        TTF_Quit();
    }
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

std::filesystem::path FontLibrary::CoreFile(const char* name) const {
    return coreFolder_ / name;
}

void FontLibrary::RegisterDefaults() {
    families_[kDefaultFamily] = {{CoreFile("NotoSans-Regular.ttf").string(), 0},
                                 CjkVariant::SimplifiedChinese};
    for (Script script : kScriptsWithFiles) {
        std::string file = ScriptFileName(script);
        // The family name is the file name up to the first hyphen: "NotoSansArmenian-Regular.ttf"
        // becomes "NotoSansArmenian", and the Tibetan file gives "NotoSerifTibetan".
        const std::string name = file.substr(0, file.find('-'));
        families_[name] = {{CoreFile(file.c_str()).string(), 0}, CjkVariant::SimplifiedChinese};
    }
    // These two Arabic styles have no sizing entry, so they are drawn at the requested size with
    // their own line box, unlike the default Arabic face.
    families_["NotoNaskhArabic"] = {{CoreFile("NotoNaskhArabic-Regular.ttf").string(), 0}};
    families_["NotoNastaliqUrdu"] = {{CoreFile("NotoNastaliqUrdu-Regular.ttf").string(), 0}};
    for (const CjkName& cjk : kCjkNames) {
        families_[cjk.family] = {{cjkFile_.string(), static_cast<int>(cjk.variant)}, cjk.variant};
    }
    // The keys must be spelled exactly as the file strings in the faces, since SizingOf compares
    // them as plain text.
    sizing_[CoreFile(ScriptFileName(Script::Arabic)).string()] = kArabicSizing;
    sizing_[cjkFile_.string()] = kCjkSizing;
}

void FontLibrary::SetSizing(const std::string& file, FaceSizing sizing) {
    sizing_[file] = sizing;
    // The counter moves with every later change to sizing or families, so results worked out from
    // the old settings can be told apart. Open fonts stay cached, as their keys hold the scaled
    // pixel size.
    ++generation_;
}

// Sizing belongs to the file, not the face index, so all variants in the CJK collection share one
// entry. An unlisted file gets scale 1 and its own line box.
FaceSizing FontLibrary::SizingOf(const FontFace& face) const {
    auto it = sizing_.find(face.file);
    return it == sizing_.end() ? FaceSizing{} : it->second;
}

// For the default Arabic face at size 20, 20 * 1.36 rounds to 27 pixels. The plain line box is
// then 28 above (1.05 * 27) and 12 below (0.45 * 27); marked text gets 34 and 14. If the face
// cannot be opened, the result carries a null font and the metrics are not computed.
FontLibrary::SizedFont FontLibrary::OpenSized(const FontFace& face, int size, bool marked) {
    const FaceSizing sizing = SizingOf(face);
    // At least one pixel, because a tiny size could round to zero and Open refuses that.
    const int scaled = std::max(1, static_cast<int>(std::lround(size * sizing.scale)));
    SizedFont sized;
    sized.font = Open(face, scaled);
    if (!sized.font) {
        return sized;
    }
    const int ownAscent = TTF_FontAscent(sized.font);
    // SDL_ttf reports the descent as a negative number; it is flipped so that both distances are
    // positive.
    const int ownDescent = -TTF_FontDescent(sized.font);
    const float ascent = marked ? sizing.markedAscent : sizing.ascent;
    const float descent = marked ? sizing.markedDescent : sizing.descent;
    sized.ascent = ascent > 0 ? static_cast<int>(std::lround(ascent * scaled)) : ownAscent;
    sized.descent = descent > 0 ? static_cast<int>(std::lround(descent * scaled)) : ownDescent;
    // The face's own gap between lines is kept.
    sized.lineSkip = TTF_FontLineSkip(sized.font) + (sized.ascent - ownAscent) + (sized.descent - ownDescent);
    return sized;
}

void FontLibrary::SetFamily(const std::string& name, FontFamily family) {
    families_[name] = std::move(family);
    ++generation_;
}

bool FontLibrary::AddAlias(const std::string& alias, const std::string& target) {
    const FontFamily* family = FindFamily(target);
    if (!family) {
        return false;
    }
    // The alias receives a copy of the family as it stands now; replacing the target later does
    // not change it.
    SetFamily(alias, FontFamily(*family));
    return true;
}

const FontFamily* FontLibrary::FindFamily(const std::string& name) const {
    auto it = families_.find(name);
    return it == families_.end() ? nullptr : &it->second;
}

// Takes a bare file name only: one that is empty or contains a slash, a backslash or ".." gives an
// empty path. The core folder is searched before the folder of the CJK file, so it wins when both
// hold the name.
std::filesystem::path FontLibrary::ResolveFile(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        return {};
    }
    // The overload taking an error code reports a missing or unreadable folder as false instead of
    // throwing.
    std::error_code error;
    for (const std::filesystem::path& folder : {coreFolder_, cjkFile_.parent_path()}) {
        std::filesystem::path candidate = folder / name;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

// Returns how many entries were accepted; a bad entry is logged and skipped without stopping the
// rest.
int FontLibrary::Configure(const nlohmann::json& table) {
    if (!table.is_object()) {
        Log::Error("FontLibrary: the font table must be a JSON object");
        return 0;
    }
    int taken = 0;
    for (const auto& [name, entry] : table.items()) {
        if (entry.is_string()) {
            // An alias sees only families known at this moment. The JSON object is walked in key
            // order, so an alias can name a built-in family or an entry whose key sorts before its
            // own.
            if (AddAlias(name, entry.get<std::string>())) {
                ++taken;
            } else {
                Log::Error("FontLibrary: font \"" + name + "\" names unknown family \"" +
                           entry.get<std::string>() + "\"");
            }
            continue;
        }
        // An entry that is neither text nor object yields an empty file name and is rejected
        // below, so the later lookups run on objects only.
        const std::string file = entry.is_object() ? entry.value("file", std::string()) : std::string();
        const std::filesystem::path path = ResolveFile(file);
        if (path.empty()) {
            Log::Error("FontLibrary: font \"" + name + "\" has no usable file \"" + file + "\"");
            continue;
        }
        FontFamily family{{path.string(), 0}, CjkVariant::SimplifiedChinese};
        const auto index = entry.find("index");
        if (index != entry.end() && index->is_number_integer()) {
            // A negative index becomes 0; one beyond the faces in the file is noticed only when
            // the face is opened.
            family.face.index = std::max(0, index->get<int>());
        }
        const std::string cjk = entry.value("cjk", std::string());
        // An absent or unknown key matches nothing and leaves Simplified Chinese in place.
        for (const CjkName& known : kCjkNames) {
            if (cjk == known.key) {
                family.cjk = known.variant;
            }
        }
        SetFamily(name, std::move(family));
        ++taken;
    }
    return taken;
}

// The variant matters only for CJK scripts, where it selects the face inside the collection; for
// others it is ignored.
FontFace FontLibrary::ScriptFace(Script script, CjkVariant variant) const {
    if (IsCjk(script)) {
        return {cjkFile_.string(), static_cast<int>(variant)};
    }
    return {CoreFile(ScriptFileName(script)).string(), 0};
}

// The family's own face wins whenever it opens and has the sample character. Otherwise the script
// decides, and the fallback is returned without checking that it has the sample.
FontFace FontLibrary::FaceFor(const FontFamily& family, Script script, char32_t sample, int pixelSize) {
    if (TTF_Font* own = Open(family.face, pixelSize); own && TTF_GlyphIsProvided32(own, sample)) {
        return family.face;
    }
    CjkVariant variant = family.cjk;
    // A family that already uses the collection keeps its variant for all scripts. For others,
    // kana goes to the Japanese face and Hangul to the Korean one, while Han follows the family's
    // choice: with the default family, kana gets index 0 and Han index 2.
    const bool familyIsCjk = family.face.file == cjkFile_.string();
    if (!familyIsCjk && script == Script::Hiragana) {
        variant = CjkVariant::Japanese;
    } else if (!familyIsCjk && script == Script::Katakana) {
        variant = CjkVariant::Japanese;
    } else if (!familyIsCjk && script == Script::Hangul) {
        variant = CjkVariant::Korean;
    }
    return ScriptFace(script, variant);
}

// The library keeps ownership of the returned font, so callers must not close it. Each file, face
// index and pixel size has its own handle.
TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
    if (!initialised_ || face.Empty() || pixelSize <= 0) {
        return nullptr;
    }
    const auto key = std::make_tuple(face.file, face.index, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    // Failure is remembered per face, whatever the size, so a missing file is tried and logged
    // once rather than at every request.
    if (failed_.contains(face)) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        failed_.insert(face);
        Log::Error("FontLibrary: cannot open font \"" + face.file + "\" face " + std::to_string(face.index) +
                   ": " + TTF_GetError());
        return nullptr;
    }
    // Light hinting keeps glyphs close to their outlines, so advances grow
    // smoothly with the size, which keeps auto-sizing steady.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
}

// Over the limit, every font is closed, not just the surplus: with a limit of 10 and 11 open, none
// remain. Pointers obtained earlier from Open or OpenSized are then invalid and must be fetched
// again; remembered failures are kept.
void FontLibrary::Trim(size_t maxOpen) {
    if (fonts_.size() <= maxOpen) {
        return;
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
}

} // namespace engine
