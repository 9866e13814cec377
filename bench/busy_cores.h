// The load of the benches' busy cases: half the cores kept busy by spinning threads of
// the bench itself.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// Half the cores kept busy while it lives, when busy.
class BusyCores {
 public:
  explicit BusyCores(bool busy) {
    const unsigned n = busy ? std::max(1u, std::thread::hardware_concurrency() / 2) : 0;
    for (unsigned i = 0; i < n; ++i) {
      threads_.emplace_back([this] {
        volatile std::uint64_t x = 0;
        while (!done_.load(std::memory_order_relaxed)) x = x + 1;
      });
    }
  }
  ~BusyCores() {
    done_ = true;
    for (std::thread& t : threads_) t.join();
  }
  int Count() const { return static_cast<int>(threads_.size()); }

 private:
  std::atomic<bool> done_{false};
  std::vector<std::thread> threads_;
};
