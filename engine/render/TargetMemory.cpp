#include "engine/render/TargetMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

} // namespace

TargetMemory::TargetMemory(std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    // Huge pages need a 2 MiB aligned range: map one page more and use the aligned part of it.
    const bool huge = bytes >= kHugePage;
    const std::size_t rounded = huge ? (bytes + kHugePage - 1) / kHugePage * kHugePage : bytes;
    const std::size_t length = huge ? rounded + kHugePage : rounded;
    void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return;
    }
    mapping_ = mapping;
    mappingSize_ = length;
    auto start = reinterpret_cast<std::uintptr_t>(mapping);
    if (huge) {
        start = (start + kHugePage - 1) & ~(kHugePage - 1);
#ifdef MADV_HUGEPAGE
        // Only advice: where the system has no huge pages the range keeps small ones.
        madvise(reinterpret_cast<void*>(start), rounded, MADV_HUGEPAGE);
#endif
    }
    data_ = reinterpret_cast<void*>(start);
    size_ = bytes;
}

TargetMemory::~TargetMemory() {
    Release();
}

TargetMemory::TargetMemory(TargetMemory&& other) noexcept {
    *this = std::move(other);
}

TargetMemory& TargetMemory::operator=(TargetMemory&& other) noexcept {
    if (this != &other) {
        Release();
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappingSize_ = std::exchange(other.mappingSize_, 0);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void TargetMemory::Release() {
    if (mapping_) {
        munmap(mapping_, mappingSize_);
    }
    mapping_ = nullptr;
    mappingSize_ = 0;
    data_ = nullptr;
    size_ = 0;
}

} // namespace engine
