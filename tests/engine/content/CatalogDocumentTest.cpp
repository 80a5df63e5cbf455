/*
 * Checks what the content layer accepts and refuses before it uses a catalog, a path or a bundle
 * file. Small helpers build catalog JSON as text, so a test can break one detail and leave the
 * rest valid; the broken texts run through a parameterised test and one valid text through a
 * parse, dump and parse again. The path tests call the two name checks directly. The archive test
 * writes a bundle into the fixture's folder and reads it back, then opens containers put together
 * byte by byte, which must all be refused.
 */
#include "engine/content/CatalogDocument.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/ContentPath.h"
#include "tests/engine/content/ContentFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::CatalogDocument;

// A SHA-256 in hex has 64 digits and 'a' is a valid one, so this passes as a digest by form alone.
// No bundle file stands behind it, as the catalog tests only parse text.
const std::string kSha(64, 'a');

// Both arguments go between the array brackets as they are: the caller puts commas between several
// items, and an empty string leaves an empty array.
std::string Catalog(const std::string& bundles, const std::string& entries) {
    return R"({"format":"marivel-catalog","version":1,"bundles":[)" + bundles + R"(],"entries":[)" + entries +
           "]}";
}

// The dependencies are raw JSON, brackets and quotes included, while name and file are put inside
// quotes here.
std::string Bundle(const std::string& name, const std::string& file, const std::string& deps = "[]") {
    return R"({"name":")" + name + R"(","file":")" + file + R"(","size":10,"sha256":")" + kSha +
           R"(","dependencies":)" + deps + "}";
}

// Nothing is escaped, so a value must already be valid inside a JSON string. The literal "..\\\\k"
// below reaches the JSON as ..\\k and is parsed to ..\k, with one backslash.
std::string Entry(const std::string& key, const std::string& path, const std::string& type = "text",
                  const std::string& bundle = "a") {
    return R"({"key":")" + key + R"(","bundle":")" + bundle + R"(","path":")" + path + R"(","type":")" +
           type + R"("})";
}

// The name becomes the last part of the generated test's name, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest demands.
struct BadCatalog {
    const char* name;
    std::string text;
};

class CatalogDocumentRefusal : public ::testing::TestWithParam<BadCatalog> {};

TEST_P(CatalogDocumentRefusal, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(CatalogDocument::Parse(GetParam().text, error));
    // The string starts empty, so text in it can only come from the failed parse.
    EXPECT_FALSE(error.empty());
}

// Each row should fail for the reason in its name alone, so keep the rest of its text valid when
// changing one. The cycle row runs a to b to c and back to a, which a check of direct pairs would
// miss.
INSTANTIATE_TEST_SUITE_P(
    CatalogDocument, CatalogDocumentRefusal,
    ::testing::Values(
        BadCatalog{"NotJson", "{\"format\":"}, BadCatalog{"NotObject", "[1,2]"},
        BadCatalog{"WrongFormat", R"({"format":"other","version":1,"bundles":[],"entries":[]})"},
        BadCatalog{"WrongVersion", R"({"format":"marivel-catalog","version":2,"bundles":[],"entries":[]})"},
        BadCatalog{"UnknownType", Catalog(Bundle("a", "a.bundle"), Entry("k", "k.json", "movie"))},
        BadCatalog{"DuplicateKey", Catalog(Bundle("a", "a.bundle"), Entry("k", "1") + "," + Entry("k", "2"))},
        BadCatalog{"UnknownBundle", Catalog(Bundle("a", "a.bundle"), Entry("k", "k", "text", "b"))},
        BadCatalog{"UnknownDependency", Catalog(Bundle("a", "a.bundle", R"(["zzz"])"), "")},
        BadCatalog{"DependencyCycle",
                   Catalog(Bundle("a", "a.bundle", R"(["b"])") + "," + Bundle("b", "b.bundle", R"(["c"])") +
                               "," + Bundle("c", "c.bundle", R"(["a"])"),
                           "")},
        BadCatalog{"FileEscapes", Catalog(Bundle("a", "../a.bundle"), "")},
        BadCatalog{"FileAbsolute", Catalog(Bundle("a", "/etc/passwd"), "")},
        BadCatalog{"NameWithSlash", Catalog(Bundle("x/y", "a.bundle"), "")},
        BadCatalog{"PathEscapes", Catalog(Bundle("a", "a.bundle"), Entry("k", "../../k"))},
        BadCatalog{"PathAbsolute", Catalog(Bundle("a", "a.bundle"), Entry("k", "/etc/passwd"))},
        BadCatalog{"PathBackslash", Catalog(Bundle("a", "a.bundle"), Entry("k", "..\\\\k"))},
        BadCatalog{"KeyWithBracket", Catalog(Bundle("a", "a.bundle"), Entry("k[1]", "k"))},
        BadCatalog{"StreamedNotABoolean",
                   Catalog(Bundle("a", "a.bundle"),
                           R"({"key":"m","bundle":"a","path":"m.ogg","type":"audio","streamed":"yes"})")},
        BadCatalog{"BadDigest",
                   R"({"format":"marivel-catalog","version":1,"bundles":[{"name":"a","file":"a",)"
                   R"("size":1,"sha256":"XYZ"}],"entries":[]})"},
        BadCatalog{"NegativeSize", R"({"format":"marivel-catalog","version":1,"bundles":[{"name":"a",)"
                                   R"("file":"a","size":-1,"sha256":")" +
                                       kSha + R"("}],"entries":[]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bundles form a diamond: a needs b and c, and both of these need d.
TEST(CatalogDocument, RoundTripsAndOrdersDependenciesDepthFirst) {
    std::string error;
    auto document = CatalogDocument::Parse(
        Catalog(Bundle("a", "a.bundle", R"(["b","c"])") + "," + Bundle("b", "b.bundle", R"(["d"])") + "," +
                    Bundle("c", "c.bundle", R"(["d"])") + "," + Bundle("d", "d.bundle"),
                Entry("Sheet", "s.png", "spritesheet") + "," +
                    R"({"key":"Music","bundle":"a","path":"m.ogg","type":"audio","streamed":true})" + "," +
                    R"({"key":"Tap","bundle":"a","path":"t.ogg","type":"audio","streamed":false})"),
        error);
    ASSERT_TRUE(document) << error;
    EXPECT_TRUE(document->FindEntry("Music")->streamed);
    EXPECT_FALSE(document->FindEntry("Tap")->streamed);
    // Tap says false outright, while Sheet has no such member at all; both must read as not
    // streamed.
    EXPECT_FALSE(document->FindEntry("Sheet")->streamed);
    std::vector<std::string> order;
    for (const auto* bundle : document->BundlesFor(*document->FindEntry("Sheet"))) {
        order.push_back(bundle->name);
    }
    // The walk starts at the entry's own bundle and goes down before it goes sideways: a, then b,
    // then b's d, then c. The d under c is already listed and isn't repeated.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "d", "c"}));

    auto again = CatalogDocument::Parse(document->ToJson(), error);
    ASSERT_TRUE(again) << error;
    // Two dumps are compared, not a dump with the input text, whose spacing and member order
    // needn't match.
    EXPECT_EQ(again->ToJson(), document->ToJson());
    EXPECT_TRUE(again->FindEntry("Music")->streamed);
}

TEST(ContentPath, AcceptsOnlyPlainNamesAndRelativePaths) {
    for (const char* name : {"ui.bundle", "app_en", "Story 1-b.bundle"}) {
        EXPECT_TRUE(engine::ContentPath::IsSafeName(name)) << name;
    }
    for (const char* name : {"", ".", "..", ".hidden", "a/b", "a\\b", "../x", "/x", "c:x"}) {
        EXPECT_FALSE(engine::ContentPath::IsSafeName(name)) << name;
    }
    for (const char* path : {"a.json", "sounds/a.wav", "x/y/z.png"}) {
        EXPECT_TRUE(engine::ContentPath::IsSafeRelativePath(path)) << path;
    }
    // The form of the path counts, not where it leads: "a/../b" would end at plain b and is still
    // refused, as are empty parts such as those in "a//b" and "a/".
    for (const char* path : {"", "/a", "a//b", "./a", "a/../b", "..", "a/", "C:/a", "a\\..\\b"}) {
        EXPECT_FALSE(engine::ContentPath::IsSafeRelativePath(path)) << path;
    }
}

class BundleArchiveTest : public content_test::ContentFixture {};

TEST_F(BundleArchiveTest, ReadsBackWhatWasWrittenAndRefusesBrokenIndexes) {
    std::string error;
    const auto file = root_ / "a.bundle";
    ASSERT_TRUE(engine::BundleArchive::Write(file, {{"a.txt", {'h', 'i'}}, {"d/e.bin", {}}}, error));
    auto archive = engine::BundleArchive::Open(file, error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->Read("a.txt", error), (std::vector<std::uint8_t>{'h', 'i'}));
    // A file of no bytes is a result with an empty vector, whereas the missing file below gives no
    // result at all.
    EXPECT_EQ(archive->Read("d/e.bin", error), std::vector<std::uint8_t>{});
    EXPECT_FALSE(archive->Read("missing", error));
    EXPECT_FALSE(engine::BundleArchive::Write(root_ / "b.bundle", {{"../x", {}}}, error));

    // Hand-made containers: an entry past the end, an escaping path, a short header.
    auto container = [](const std::string& index, const std::string& data) {
        // The layout is eight marker bytes, the index length as 32 bits with the lowest byte
        // first, the index, then the data. An index of 300 bytes (0x12C) gives the length bytes 2C
        // 01 00 00.
        std::string bytes = "MRVBNDL1";
        const auto size = static_cast<std::uint32_t>(index.size());
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((size >> shift) & 0xff));
        }
        return bytes + index + data;
    };
    // The first index claims 99 bytes where the data has 3, and the third lists path "a" twice.
    // The bare marker is followed by one of its four length bytes. The last index holds 1,048,576
    // letters, so the text around them takes it over a megabyte.
    for (const std::string& bytes :
         {container(R"({"files":[{"path":"a","offset":0,"size":99}]})", "abc"),
          container(R"({"files":[{"path":"../a","offset":0,"size":1}]})", "abc"),
          container(R"({"files":[{"path":"a","offset":0,"size":1},)"
                    R"({"path":"a","offset":1,"size":1}]})",
                    "abc"),
          std::string("MRVBNDL1\x01"),
          // An index nested deeper than any index is, and one of more
          // than a megabyte, are refused before they are built.
          container(R"({"files":[],"x":)" + std::string(65, '[') + std::string(65, ']') + "}", ""),
          container(R"({"files":[],"x":")" + std::string(1 << 20, 'x') + "\"}", "")}) {
        content_test::WriteText(root_ / "bad.bundle", bytes);
        EXPECT_FALSE(engine::BundleArchive::Open(root_ / "bad.bundle", error)) << bytes;
    }
}

} // namespace
