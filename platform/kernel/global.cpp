// Global memory blocks behind handles, as the clipboard passes them around.
#include "win/kernel.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

struct Block {
    std::vector<std::byte> bytes;
    int locks = 0;
};

struct GlobalTable {
    std::map<std::uintptr_t, Block> blocks;
    std::uintptr_t next = 0x10000;
    std::mutex lock; // the test thread may read the clipboard while the program waits
};

GlobalTable& table() {
    static GlobalTable t;
    return t;
}

Block* find(HGLOBAL memory) {
    auto& blocks = table().blocks;
    auto it = blocks.find(reinterpret_cast<std::uintptr_t>(memory));
    return it == blocks.end() ? nullptr : &it->second;
}

} // namespace

HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
    GlobalTable& t = table();
    std::lock_guard guard(t.lock);
    std::uintptr_t id = t.next;
    t.next += 0x10;
    // Always zeroed: GMEM_ZEROINIT costs nothing here and old bytes never leak.
    t.blocks[id].bytes.assign(bytes, std::byte{0});
    return reinterpret_cast<HGLOBAL>(id);
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, DWORD bytes, UINT) {
    std::lock_guard guard(table().lock);
    Block* b = find(memory);
    if (!b || b->locks > 0)
        return nullptr;
    b->bytes.resize(bytes, std::byte{0});
    return memory;
}

LPVOID GlobalLock(HGLOBAL memory) {
    std::lock_guard guard(table().lock);
    Block* b = find(memory);
    if (!b)
        return nullptr;
    ++b->locks;
    // A block of 0 bytes still gives a pointer that may not be written.
    return b->bytes.empty() ? static_cast<LPVOID>(&b->bytes) : b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
    std::lock_guard guard(table().lock);
    Block* b = find(memory);
    if (!b || b->locks == 0)
        return FALSE;
    --b->locks;
    return b->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    std::lock_guard guard(table().lock);
    if (table().blocks.erase(reinterpret_cast<std::uintptr_t>(memory)) == 0)
        return memory;
    return nullptr;
}

DWORD GlobalSize(HGLOBAL memory) {
    std::lock_guard guard(table().lock);
    Block* b = find(memory);
    return b ? static_cast<DWORD>(b->bytes.size()) : 0;
}
