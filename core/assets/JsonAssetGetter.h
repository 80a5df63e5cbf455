#pragma once

#include "engine/content/AssetHandle.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/json/Json.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace marivel {

namespace detail {

// Reads a text into T: a JSON document tree as it stands, a record through the JSON records layer.
template <class T> bool ReadJsonText(const std::string& text, T& out, std::string& error) {
    if constexpr (std::is_same_v<T, engine::json::Json>) {
        auto parsed = engine::json::Parse(text, &error);
        if (!parsed) {
            return false;
        }
        out = std::move(*parsed);
        return true;
    } else {
        auto read = engine::json::FromString<T>(text);
        if (!read.Ok()) {
            error = read.error;
            return false;
        }
        if (!read.value) {
            error = "the document holds no record";
            return false;
        }
        out = std::move(*read.value);
        return true;
    }
}

} // namespace detail

// Loads one JSON text asset by catalog key and reads it into a typed record.
// Callers wait on WaitForCompletion and then read `asset`. A missing key or a
// text that does not read completes the getter without a record (Failed() is
// true and the reason is logged), so no waiter waits for ever.
template <class T> class JsonAssetGetterAsync : public std::enable_shared_from_this<JsonAssetGetterAsync<T>> {
public:
    std::optional<T> asset;

    static std::shared_ptr<JsonAssetGetterAsync> Start(const std::string& key) {
        auto getter = std::shared_ptr<JsonAssetGetterAsync>(new JsonAssetGetterAsync(key));
        std::weak_ptr<JsonAssetGetterAsync> weak = getter;
        getter->handle_ = engine::ContentCatalog::Instance().Load(
            key, engine::AssetType::Text, [weak](const engine::AssetHandle& h) {
                if (auto self = weak.lock()) {
                    self->OnLoaded(h);
                } else {
                    engine::ContentCatalog::Instance().Release(h);
                }
            });
        return getter;
    }

    bool IsCompleted() const { return _isCompleted; }
    bool Failed() const { return _isCompleted && !asset; }
    const std::string& Key() const { return key_; }

    engine::Routine<> WaitForCompletion() { return WaitFor(this->shared_from_this()); }

private:
    explicit JsonAssetGetterAsync(std::string key) : key_(std::move(key)) {}

    // The routine holds the getter, so a caller may drop its own handle while waiting.
    static engine::Routine<> WaitFor(std::shared_ptr<JsonAssetGetterAsync> self) {
        co_await engine::WaitUntil{[self] { return self->_isCompleted; }};
    }

    void OnLoaded(const engine::AssetHandle& handle) {
        std::string error;
        if (!handle->Succeeded()) {
            error = handle->Error();
        } else {
            std::string text = handle->Text();
            T value{};
            if (detail::ReadJsonText(text, value, error)) {
                asset = std::move(value);
            }
        }
        engine::ContentCatalog::Instance().Release(handle);
        if (!asset) {
            engine::Log::Error("JSON asset '" + key_ + "' could not be read: " + error);
        }
        _isCompleted = true;
    }

    std::string key_;
    engine::AssetHandle handle_;
    bool _isCompleted = false;
};

// Loads one JSON text asset with a blocking wait; raises std::runtime_error
// when the text cannot be loaded or read.
template <class T> class JsonAssetGetterSyncronous {
public:
    T asset{};

    explicit JsonAssetGetterSyncronous(const std::string& key) {
        auto& catalog = engine::ContentCatalog::Instance();
        auto handle = catalog.LoadText(key);
        handle->WaitForCompletion();
        std::string error;
        bool ok = handle->Succeeded();
        std::string text = ok ? handle->Text() : std::string();
        if (!ok) {
            error = handle->Error();
        }
        catalog.Release(handle);
        if (!ok || !detail::ReadJsonText(text, asset, error)) {
            throw std::runtime_error("JSON asset '" + key + "' could not be read: " + error);
        }
    }
};

} // namespace marivel
