/*
 * Encodes a picture or a captured frame as PNG in a background job and saves it to the data folder
 * under a random name and to the photo gallery under the caller's name. The two Export overloads
 * differ only in the encode function they give to Submit. Submit chooses the file name before the
 * job starts and returns it without waiting for the result.
 */
#include "activities/PictureExport.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/render/PngCodec.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

#include <string_view>

namespace marivel {

std::string PictureExport::Export(std::shared_ptr<const engine::Picture> picture, const std::string& album,
                                  const std::string& galleryFileName) {
    return Submit(
        [picture = std::move(picture)] {
            // A null picture becomes empty bytes, which the job logs as a failed encoding.
            return picture ? engine::PngCodec::Encode(*picture) : std::vector<std::uint8_t>{};
        },
        album, galleryFileName);
}

std::string PictureExport::Export(engine::FrameCapture capture, const std::string& album,
                                  const std::string& galleryFileName) {
    // Shared so that the job stays copyable; only the worker touches it from here on.
    auto captured = std::make_shared<const engine::FrameCapture>(std::move(capture));
    // ToPicture runs inside the job too, so the caller does not pay for the conversion.
    return Submit([captured] { return engine::PngCodec::Encode(captured->ToPicture()); }, album,
                  galleryFileName);
}

std::string PictureExport::Submit(std::function<std::vector<std::uint8_t>()> encode, const std::string& album,
                                  const std::string& galleryFileName) {
    std::string fileName;
    std::filesystem::path path;
    if (auto guid = engine::Guid::New()) {
        fileName = guid->ToString() + ".png";
        const std::filesystem::path root = engine::DataFolder::Current().Root();
        path = root / fileName;
        engine::Log::Info(root.string() + "/" + fileName);
    } else {
        engine::Log::Error("No random bits for the picture's file name; only the gallery copy is made");
    }
    // Fetched here rather than in the job, so the job uses the gallery that was current at the
    // time of the call.
    auto gallery = engine::platform::PhotoGallery::Current();
    engine::platform::BackgroundJobs::Run(
        [encode = std::move(encode), path, album, galleryFileName, gallery] {
            const std::vector<std::uint8_t> png = encode();
            if (png.empty()) {
                engine::Log::Error("The exported picture could not be encoded; no file is written");
                return;
            }
            // The path stays empty when no GUID could be made. A failed write is only logged, and
            // the gallery copy is still attempted.
            if (!path.empty()) {
                std::string error;
                std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
                if (!engine::AtomicFile::Write(path, bytes, &error)) {
                    engine::Log::Error("The exported picture could not be written to " + path.string() +
                                       ": " + error);
                }
            }
            gallery->SavePng(png, album, galleryFileName);
        });
    // Empty when no GUID was available. A name that is not empty does not prove that the file
    // exists, since encoding or writing may still fail later.
    return fileName;
}

} // namespace marivel
