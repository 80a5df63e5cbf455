#pragma once

#include <cstddef>

namespace engine {

// Zeroed memory for a software drawing target, mapped from the system rather than taken from the
// heap. A fresh mapping is already zero, so nothing clears it, and a large one is asked to use
// huge pages: the first frame then faults in a few 2 MiB pages where a heap block of a full-screen
// target faults in thousands of small ones (most of the software renderer's start-up).
class TargetMemory {
public:
    TargetMemory() = default;
    // Empty (Data() null) when the system refuses the mapping.
    explicit TargetMemory(std::size_t bytes);
    ~TargetMemory();
    TargetMemory(TargetMemory&& other) noexcept;
    TargetMemory& operator=(TargetMemory&& other) noexcept;
    TargetMemory(const TargetMemory&) = delete;
    TargetMemory& operator=(const TargetMemory&) = delete;

    void* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    void Release();

    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace engine
