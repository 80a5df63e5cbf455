#pragma once

#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace marivel {

// Runs body(item) for every item on worker threads, at most
// `maxDegreeOfParallelism` at a time (at least one), in source order of start.
// The returned future completes when every body has ended; a failing body does
// not stop the others, and the first error is raised through the future.
template <class T>
std::future<void> ForEachAsync(std::vector<T> source, int maxDegreeOfParallelism,
                               std::function<void(const T&)> body) {
    return std::async(
        std::launch::async, [source = std::move(source), maxDegreeOfParallelism, body = std::move(body)] {
            std::counting_semaphore<> permits(maxDegreeOfParallelism < 1 ? 1 : maxDegreeOfParallelism);
            std::mutex errorMutex;
            std::exception_ptr firstError;
            std::vector<std::thread> workers;
            workers.reserve(source.size());
            for (const T& item : source) {
                permits.acquire();
                workers.emplace_back([&] {
                    try {
                        body(item);
                    } catch (...) {
                        std::lock_guard lock(errorMutex);
                        if (!firstError) {
                            firstError = std::current_exception();
                        }
                    }
                    permits.release();
                });
            }
            for (auto& worker : workers) {
                worker.join();
            }
            if (firstError) {
                std::rethrow_exception(firstError);
            }
        });
}

} // namespace marivel
