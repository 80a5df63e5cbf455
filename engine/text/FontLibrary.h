#pragma once

#include "engine/text/FontFace.h"
#include "engine/text/Script.h"

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <tuple>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Finds the installed Noto fonts, names font families and opens SDL_ttf fonts
// with a cache. SDL_ttf has no fallback of its own, so FaceFor() picks the
// face that serves each script run of a text.
//
// Built-in families (see RegisterDefaults): "NotoSans" (Latin, Greek,
// Cyrillic), one family per script face named after its file
// ("NotoSansArabic", "NotoSansHebrew", "NotoSansDevanagari", "NotoSansThai",
// "NotoSerifTibetan", ...), "NotoNaskhArabic", "NotoNastaliqUrdu", and the
// CJK collection's variants "NotoSansCJKjp", "NotoSansCJKkr", "NotoSansCJKsc",
// "NotoSansCJKtc", "NotoSansCJKhk". The app adds its own names with
// SetFamily / AddAlias / Configure.
//
// Creating a library initialises SDL_ttf (TTF_Init counts its callers, so
// several libraries may live at once); destroying it closes its fonts and
// releases SDL_ttf. Main thread only.
class FontLibrary {
public:
    static constexpr const char* kDefaultCoreFolder = "/usr/share/fonts/truetype/noto";
    static constexpr const char* kDefaultCjkFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* kDefaultFamily = "NotoSans";

    explicit FontLibrary(std::filesystem::path coreFolder = kDefaultCoreFolder,
                         std::filesystem::path cjkFile = kDefaultCjkFile);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process-wide library over the default folders, made on first use.
    static FontLibrary& Shared();

    bool Initialised() const { return initialised_; }

    // Names a family (replacing any family of that name).
    void SetFamily(const std::string& name, FontFamily family);
    // Makes alias name the same family as target; false when target is unknown.
    bool AddAlias(const std::string& alias, const std::string& target);
    // Null when no family has that name.
    const FontFamily* FindFamily(const std::string& name) const;

    // Reads a family table: an object whose members map a family name either
    // to another family's name (an alias) or to an object
    // {"file": "NotoSansEthiopic-Regular.ttf", "index": 0, "cjk": "jp"}.
    // File names are plain names looked up in the core folder, then beside
    // the CJK collection; a name with a path separator or "..", or a missing
    // file, is refused. Returns the number of entries taken; every refused
    // entry is logged.
    int Configure(const nlohmann::json& table);

    // The face that shows a run of script whose first letter is sample: the
    // family's own face when it has a glyph for sample, else the Noto face of
    // the script (the CJK collection in the family's variant for Han; the
    // Japanese variant for kana and the Korean one for Hangul unless the
    // family is itself a CJK face).
    FontFace FaceFor(const FontFamily& family, Script script, char32_t sample, int pixelSize);
    // The Noto face installed for a script.
    FontFace ScriptFace(Script script, CjkVariant variant) const;

    // A font opened at its face's scaled size, with the line box it needs.
    struct SizedFont {
        TTF_Font* font = nullptr; // null when the face cannot be opened
        int ascent = 0;           // pixels the line must hold above the baseline
        int descent = 0;          // pixels below it
        int lineSkip = 0;         // baseline to baseline
    };
    // How the faces of a font file are sized (all faces of a collection
    // share one entry). The defaults size the Arabic face up and the CJK
    // collection down, so that at one font size the bodies of Arabic and
    // Devanagari letters stand as tall as the Latin x-height and CJK
    // ideographs as tall as Latin capitals.
    void SetSizing(const std::string& file, FaceSizing sizing);
    FaceSizing SizingOf(const FontFace& face) const;
    // The font of face for a text of size pixels: opened at size times the
    // face's scale (rounded, at least 1 pixel), with the line box of its
    // letters, or of letters with marks when marked.
    SizedFont OpenSized(const FontFace& face, int size, bool marked = false);

    // The font of face at pixelSize (em size in pixels), opened once and kept.
    // Null, with one logged error per face, when it cannot be opened. The
    // pointer stays valid until the next Trim() or the library's end.
    TTF_Font* Open(const FontFace& face, int pixelSize);
    // Closes every open font when more than maxOpen are open. Call it only
    // where no font pointer is held (the text renderer does so between texts).
    void Trim(size_t maxOpen = 64);
    size_t OpenCount() const { return fonts_.size(); }

    // Changes whenever a family or a sizing is set, so caches of rendered text can tell
    // that their results may be stale.
    int Generation() const { return generation_; }

private:
    void RegisterDefaults();
    std::filesystem::path CoreFile(const char* name) const;
    std::filesystem::path ResolveFile(const std::string& name) const;

    std::filesystem::path coreFolder_;
    std::filesystem::path cjkFile_;
    bool initialised_ = false;
    int generation_ = 0;
    std::map<std::string, FontFamily> families_;
    std::map<std::string, FaceSizing> sizing_; // by font file
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<FontFace> failed_;
};

} // namespace engine
