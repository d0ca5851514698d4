// The memory of one element tree.
//
// Node records, names, texts, attribute arrays and child arrays all live in large blocks that
// are released together. A page of a million nodes then costs no heap allocation (and no
// allocator header) per node, and a tree abandoned halfway through a parse is reclaimed whole
// with the blocks, whatever state its nodes were left in.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kestrel {

struct StorageBlock;

struct TreeStorage {
  TreeStorage() = default;
  ~TreeStorage();
  TreeStorage(const TreeStorage&) = delete;
  TreeStorage& operator=(const TreeStorage&) = delete;

  // Blocks shared by many small pieces; the newest one is carved from `top` to `limit`.
  StorageBlock* SharedBlocks = nullptr;
  char* Top = nullptr;
  char* Limit = nullptr;
  // The same for texts and names (StorageCopyString), which need no alignment.
  char* TextTop = nullptr;
  char* TextLimit = nullptr;
  // Pieces too large to share a block each have a block of their own, so that growing a big
  // child array or a long text can move it without leaving the old copy behind.
  StorageBlock* OwnBlocks = nullptr;
  // Shared blocks of a released tree, kept for the next one (StorageRecycle): a new parse
  // builds its tree where the old one was, instead of giving the memory back to the system
  // and asking for it again.
  StorageBlock* SpareBlocks = nullptr;
  // Arrays that grew out of their place in a shared block, by size class (8, 16, 32, ...
  // bytes), kept for the next array of that size: child and attribute arrays grow by
  // doubling, and the places they leave would otherwise be lost until the tree goes.
  static constexpr int kFreeClasses = 10;
  void* FreePieces[kFreeClasses] = {};
  // Bytes taken from the system for all blocks.
  std::size_t BytesReserved = 0;

  // For tests of the failure paths: how many more allocations succeed before one throws
  // std::bad_alloc. Negative: never fail.
  std::int64_t AllocationsBeforeFailure = -1;
};

// The out-of-line paths of the two inline functions below.
void* StorageAllocateAnyway(TreeStorage& storage, std::size_t size, std::size_t alignment);
char* StorageCopyStringAnyway(TreeStorage& storage, const char* text, std::size_t length);

// Whether a piece of `size` bytes may come from the free lists instead of the newest block.
inline bool StorageHasFreePiece(const TreeStorage& storage, std::size_t size) {
  if (size < 8 || (size & (size - 1)) != 0) return false;
  const int size_class = std::countr_zero(size) - 3;
  return size_class < TreeStorage::kFreeClasses && storage.FreePieces[size_class] != nullptr;
}

// The piece StorageAllocate would return when it can be carved from the newest shared block
// without a look anywhere else; null (and nothing taken) otherwise. Cannot fail.
inline void* StorageCarve(TreeStorage& storage, std::size_t size, std::size_t alignment) {
  // Sizes that a free list holds a piece for, blocks of their own and the failure tests go
  // the long way, which gives the same piece.
  // Before the first block Top and Limit are both null, and no piece fits between them.
  if (storage.AllocationsBeforeFailure < 0 && size < 1024 && !StorageHasFreePiece(storage, size)) {
    const auto address = reinterpret_cast<std::uintptr_t>(storage.Top);
    char* start = storage.Top + ((std::uintptr_t{0} - address) & (alignment - 1));
    // Negative when the padding alone passes the limit.
    if (storage.Limit - start >= static_cast<std::ptrdiff_t>(size)) {
      storage.Top = start + size;
      return start;
    }
  }
  return nullptr;
}

// Returns `size` bytes aligned to `alignment` (a power of two, at most alignof(max_align_t)).
// Throws std::bad_alloc when the system has no memory left.
inline void* StorageAllocate(TreeStorage& storage, std::size_t size, std::size_t alignment) {
  // Most pieces of a tree (nodes, first arrays) are carved from the newest shared block:
  // that much is done here, where a page of a million nodes calls it.
  if (void* piece = StorageCarve(storage, size, alignment)) return piece;
  return StorageAllocateAnyway(storage, size, alignment);
}

// Grows (or shrinks) a piece that StorageAllocate or StorageResize returned with `old_size`
// bytes to `new_size` bytes, keeping its first min(old_size, new_size) bytes, and returns its
// new place; `piece` may be null with `old_size` 0. On std::bad_alloc the old piece is kept.
void* StorageResize(TreeStorage& storage, void* piece, std::size_t old_size, std::size_t new_size,
                    std::size_t alignment);

// Copies `length` bytes and a terminating NUL into the storage. Throws std::bad_alloc.
inline char* StorageCopyString(TreeStorage& storage, const char* text, std::size_t length) {
  // Short texts and names are packed end to end in the newest text block.
  if (storage.AllocationsBeforeFailure < 0 && storage.TextTop != nullptr && length < 1024 &&
      static_cast<std::size_t>(storage.TextLimit - storage.TextTop) > length) {
    char* copy = storage.TextTop;
    if (length < 8) {
      // A word between two tags is a byte or a few: copied in pieces of fixed size, which
      // need no call.
      std::size_t at = 0;
      if (length & 4) {
        std::memcpy(copy, text, 4);
        at = 4;
      }
      if (length & 2) {
        std::memcpy(copy + at, text + at, 2);
        at += 2;
      }
      if (length & 1) copy[at] = text[at];
    } else {
      std::memcpy(copy, text, length);
    }
    copy[length] = '\0';
    storage.TextTop = copy + length + 1;
    return copy;
  }
  return StorageCopyStringAnyway(storage, text, length);
}

// Releases every block: all pieces handed out become invalid.
void StorageReset(TreeStorage& storage);

// Like StorageReset, but keeps the shared blocks as spares for the pieces of the next tree.
void StorageRecycle(TreeStorage& storage);

// Releases the spare blocks that the new tree did not need.
void StorageTrim(TreeStorage& storage);

}  // namespace kestrel
