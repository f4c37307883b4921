#include "platform/word/package/large_buffers.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <pugixml.hpp>

#if defined(__linux__)
#include <sys/mman.h>
// Under AddressSanitizer trees stay in its own heap, where it sees every use after a free.
#if !defined(__SANITIZE_ADDRESS__)
#define DOLMET_LARGE_PAGES 1
#endif
#endif

namespace word::package {
namespace {

constexpr size_t kLargePage = size_t{2} << 20;

#if defined(DOLMET_LARGE_PAGES)

// One region of address space handed out front to back; what is never reached costs nothing.
struct Region {
  char* begin = nullptr;
  size_t size = 0;
  size_t used = 0;
  size_t live = 0;    // blocks handed out and not yet freed
  bool open = false;  // a scope still takes blocks from it
};

std::mutex regions_mutex;
std::vector<Region>* regions = new std::vector<Region>;  // never freed: trees may outlive statics

struct Scope {
  size_t next_size;
  std::vector<size_t> opened;  // begins of this scope's regions, as addresses
};
thread_local Scope* current = nullptr;

Region* RegionOf(const void* p) {
  for (Region& r : *regions) {
    if (p >= r.begin && p < r.begin + r.size) return &r;
  }
  return nullptr;
}

void Release(std::vector<Region>::iterator r) {
  munmap(r->begin, r->size);
  regions->erase(r);
}

// pugixml's blocks are pointer-aligned; 16 keeps any alignment.
constexpr size_t kAlign = 16;

void* Allocate(size_t size) {
  if (!current) return std::malloc(size);
  const size_t need = (size + kAlign - 1) & ~(kAlign - 1);
  std::lock_guard<std::mutex> lock(regions_mutex);
  Region* region = nullptr;
  for (auto it = current->opened.rbegin(); it != current->opened.rend() && !region; ++it) {
    Region* r = RegionOf(reinterpret_cast<const void*>(*it));
    if (r && r->size - r->used >= need) region = r;
  }
  if (!region) {
    const size_t size_wanted = (std::max(current->next_size, need) + kLargePage - 1) & ~(kLargePage - 1);
    void* begin = mmap(nullptr, size_wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (begin == MAP_FAILED) return std::malloc(size);
    madvise(begin, size_wanted, MADV_HUGEPAGE);
    regions->push_back({static_cast<char*>(begin), size_wanted, 0, 0, true});
    current->opened.push_back(reinterpret_cast<size_t>(begin));
    current->next_size = size_wanted / 2;
    region = &regions->back();
  }
  void* p = region->begin + region->used;
  region->used += need;
  ++region->live;
  return p;
}

void Deallocate(void* p) {
  if (!p) return;
  {
    std::lock_guard<std::mutex> lock(regions_mutex);
    for (auto it = regions->begin(); it != regions->end(); ++it) {
      if (p < it->begin || p >= it->begin + it->size) continue;
      if (--it->live == 0 && !it->open) Release(it);
      return;
    }
  }
  std::free(p);
}

// pugixml takes every block through these from the first large parse on; until then, and
// outside a scope, they are malloc and free, which pugixml's own defaults are.
void InstallOnce() {
  static const bool installed = [] {
    pugi::set_memory_management_functions(Allocate, Deallocate);
    return true;
  }();
  (void)installed;
}

#endif

}  // namespace

LargeTreeScope::LargeTreeScope(size_t expected) : previous_(nullptr) {
#if defined(DOLMET_LARGE_PAGES)
  InstallOnce();
  previous_ = current;
  current = new Scope{expected, {}};
#else
  (void)expected;
#endif
}

LargeTreeScope::~LargeTreeScope() {
#if defined(DOLMET_LARGE_PAGES)
  {
    std::lock_guard<std::mutex> lock(regions_mutex);
    for (const size_t begin : current->opened) {
      for (auto it = regions->begin(); it != regions->end(); ++it) {
        if (reinterpret_cast<size_t>(it->begin) != begin) continue;
        it->open = false;
        if (it->live == 0) Release(it);
        break;
      }
    }
  }
  delete current;
  current = static_cast<Scope*>(previous_);
#endif
}

}  // namespace word::package
