// The two indexes with their bookkeeping. One instance lives for the whole run
// (indexStore()); every command works on the active index unless it names a kind.
#pragma once

#include "store/index_entry.h"
#include "store/index_kind.h"
#include "store/work_list.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellory {

class IndexStore {
  public:
    IndexKind activeKind = IndexKind::WebSites;
    // Computed once at start-up; each index and the work list hold capacity + 1 items.
    std::int32_t capacity = 0;
    // The index file that the last file-related operation used; the loader decides by it
    // which index receives a file.
    std::string currentFile;
    WorkList workList;

    // Start-up: sets the capacity and creates both indexes and the work list empty with
    // their room. Paths, flags and the active kind are left alone.
    void create(std::int32_t newCapacity);

    std::int32_t count() const { return count(activeKind); }
    std::int32_t count(IndexKind kind) const;
    const IndexEntry& entry(std::int32_t position) const { return entry(position, activeKind); }
    const IndexEntry& entry(std::int32_t position, IndexKind kind) const;
    std::span<const IndexEntry> entries(IndexKind kind) const { return of(kind).entries; }

    // Adds at the end and marks the index modified. False, and nothing changed, when the
    // index already holds capacity + 1 items.
    bool append(const IndexEntry& entry) { return append(entry, activeKind); }
    bool append(const IndexEntry& entry, IndexKind kind);
    // Overwrites one record in place; the modified flag is the caller's business.
    void replace(std::int32_t position, const IndexEntry& entry) {
        replace(position, entry, activeKind);
    }
    void replace(std::int32_t position, const IndexEntry& entry, IndexKind kind);
    // Puts a whole sequence in place of the items (at most the room of the index) and sets
    // the modified flag to the given value: false after a load, true after a sort.
    void replaceAll(std::span<const IndexEntry> items, bool modified) {
        replaceAll(items, modified, activeKind);
    }
    void replaceAll(std::span<const IndexEntry> items, bool modified, IndexKind kind);
    // Discards all items and the file path; the modified flag keeps its value.
    void clear() { clear(activeKind); }
    void clear(IndexKind kind);
    // Makes kind active; the current file becomes that kind's path.
    void setActive(IndexKind kind);

    // capacity - count: 0 while one place is still free, -1 when the index is full.
    std::int32_t roomLeft() const { return roomLeft(activeKind); }
    std::int32_t roomLeft(IndexKind kind) const { return capacity - count(kind); }
    // Whether one more item fits (the limit is capacity + 1 items).
    bool hasRoom() const { return hasRoom(activeKind); }
    bool hasRoom(IndexKind kind) const { return count(kind) < room(); }

    const IndexVocabulary& vocabulary() const { return vocabularyOf(activeKind); }
    const IndexVocabulary& vocabulary(IndexKind kind) const { return vocabularyOf(kind); }

    const std::string& filePath(IndexKind kind) const { return of(kind).filePath; }
    void setFilePath(IndexKind kind, std::string path) { of(kind).filePath = std::move(path); }
    bool modified(IndexKind kind) const { return of(kind).modified; }
    void setModified(IndexKind kind, bool value) { of(kind).modified = value; }

  private:
    struct Index {
        std::vector<IndexEntry> entries;
        std::string filePath;
        bool modified = false;
    };

    std::int32_t room() const;
    void createEmpty(Index& index) const;
    Index& of(IndexKind kind) { return indexes_[static_cast<std::size_t>(kind)]; }
    const Index& of(IndexKind kind) const { return indexes_[static_cast<std::size_t>(kind)]; }

    std::array<Index, 2> indexes_;
};

// The program's one store.
IndexStore& indexStore();

} // namespace vellory
