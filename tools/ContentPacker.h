#pragma once

#include <filesystem>
#include <string>

namespace tools {

// Builds bundles and a catalog from a source folder.
//
// Every subfolder of the source is one bundle, named after the folder and
// written as "<name>.bundle" next to "catalog.json" in the output folder.
// Every file below a bundle folder (except its "bundle.json") becomes an
// entry: its key is the file name without folders and extension, its type
// follows the extension (.png sprite, .wav/.ogg/.mp3 audio, .json data,
// .txt text). An optional "bundle.json" in the bundle folder changes that:
//
//   { "dependencies": ["shared"],
//     "assets": { "icons.png": { "key": "Icons", "type": "spritesheet", "labels": ["ui"],
//                                "sprites": [ { "name": "play", "x": 0, "y": 0,
//                                               "width": 16, "height": 16 } ] },
//                 "theme.ogg": { "streamed": true } } }
//
// ("streamed": the clip decodes while it plays, for long music.)
// Output is byte-for-byte reproducible: files are taken in name order.
class ContentPacker {
public:
    bool Pack(const std::filesystem::path& source, const std::filesystem::path& output, std::string& error);
};

} // namespace tools
