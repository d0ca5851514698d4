#include "document/tree_storage.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kestrel {

struct StorageBlock {
  StorageBlock* previous;
  StorageBlock* next;
  std::size_t size;  // payload bytes after the header
};

namespace {

// Shared blocks start small, so a tiny page stays tiny, and double up to this size.
constexpr std::size_t kFirstSharedBlock = 16 * 1024;
constexpr std::size_t kLargestSharedBlock = 256 * 1024;
// Pieces of at least this size get a block of their own.
constexpr std::size_t kOwnBlockThreshold = 8 * 1024;
constexpr std::size_t kHeaderSize =
    (sizeof(StorageBlock) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);

char* Payload(StorageBlock* block) { return reinterpret_cast<char*>(block) + kHeaderSize; }

StorageBlock* BlockOf(void* payload) {
  return reinterpret_cast<StorageBlock*>(static_cast<char*>(payload) - kHeaderSize);
}

void CountAllocation(TreeStorage& storage) {
  if (storage.AllocationsBeforeFailure < 0) return;
  if (storage.AllocationsBeforeFailure == 0) throw std::bad_alloc();
  --storage.AllocationsBeforeFailure;
}

StorageBlock* NewBlock(TreeStorage& storage, std::size_t payload_size) {
  if (payload_size > static_cast<std::size_t>(-1) - kHeaderSize) throw std::bad_alloc();
  auto* block = static_cast<StorageBlock*>(std::malloc(kHeaderSize + payload_size));
  if (block == nullptr) throw std::bad_alloc();
  block->previous = nullptr;
  block->next = nullptr;
  block->size = payload_size;
  storage.BytesReserved += kHeaderSize + payload_size;
  return block;
}

void PushFront(StorageBlock*& list, StorageBlock* block) {
  block->previous = nullptr;
  block->next = list;
  if (list != nullptr) list->previous = block;
  list = block;
}

void FreeList(TreeStorage& storage, StorageBlock*& list) {
  while (list != nullptr) {
    StorageBlock* next = list->next;
    storage.BytesReserved -= kHeaderSize + list->size;
    std::free(list);
    list = next;
  }
}

void ForgetPieces(TreeStorage& storage) {
  storage.Top = nullptr;
  storage.Limit = nullptr;
  storage.TextTop = nullptr;
  storage.TextLimit = nullptr;
  for (void*& list : storage.FreePieces) list = nullptr;
}

// The free-list class of a piece of `size` bytes: -1 unless the size is a power of two from
// 8 to 4096.
int FreeClassOf(std::size_t size) {
  if (size < 8 || (size & (size - 1)) != 0) return -1;
  const int size_class = std::countr_zero(size) - 3;
  return size_class < TreeStorage::kFreeClasses ? size_class : -1;
}

void* TakeFreePiece(TreeStorage& storage, std::size_t size, std::size_t alignment) {
  if (alignment > alignof(void*)) return nullptr;
  const int size_class = FreeClassOf(size);
  if (size_class < 0 || storage.FreePieces[size_class] == nullptr) return nullptr;
  void* piece = storage.FreePieces[size_class];
  std::memcpy(&storage.FreePieces[size_class], piece, sizeof(void*));
  return piece;
}

void GiveBackPiece(TreeStorage& storage, void* piece, std::size_t size) {
  const int size_class = FreeClassOf(size);
  if (size_class < 0 || (reinterpret_cast<std::uintptr_t>(piece) & (alignof(void*) - 1)) != 0) {
    return;
  }
  std::memcpy(piece, &storage.FreePieces[size_class], sizeof(void*));
  storage.FreePieces[size_class] = piece;
}

void* AllocateOwnBlock(TreeStorage& storage, std::size_t size) {
  StorageBlock* block = NewBlock(storage, size);
  PushFront(storage.OwnBlocks, block);
  return Payload(block);
}

// Carves `size` bytes from the shared block between `top` and `limit` (the pieces' block or
// the texts' block), starting a new shared block when they do not fit.
void* AllocateShared(TreeStorage& storage, std::size_t size, std::size_t alignment, char*& top,
                     char*& limit) {
  // The alignment is a power of two, so a mask finds the padding: no division for every node.
  auto aligned = [&](char* place) {
    const auto address = reinterpret_cast<std::uintptr_t>(place);
    return place + ((std::uintptr_t{0} - address) & (alignment - 1));
  };
  char* start = top != nullptr ? aligned(top) : nullptr;
  if (start == nullptr || start > limit ||
      static_cast<std::size_t>(limit - start) < size) {
    StorageBlock* block = storage.SpareBlocks;
    if (block != nullptr) {
      storage.SpareBlocks = block->next;
      if (storage.SpareBlocks != nullptr) storage.SpareBlocks->previous = nullptr;
    } else {
      std::size_t new_size = kFirstSharedBlock;
      if (storage.SharedBlocks != nullptr) {
        new_size = std::min(storage.SharedBlocks->size * 2, kLargestSharedBlock);
      }
      block = NewBlock(storage, new_size);
    }
    const std::size_t block_size = block->size;
    PushFront(storage.SharedBlocks, block);
    top = Payload(block);
    limit = top + block_size;
    start = aligned(top);
  }
  top = start + size;
  return start;
}

}  // namespace

TreeStorage::~TreeStorage() { StorageReset(*this); }

void* StorageAllocateAnyway(TreeStorage& storage, std::size_t size, std::size_t alignment) {
  CountAllocation(storage);
  if (size >= kOwnBlockThreshold) return AllocateOwnBlock(storage, size);
  if (void* piece = TakeFreePiece(storage, size, alignment)) return piece;
  return AllocateShared(storage, size, alignment, storage.Top, storage.Limit);
}

void* StorageResize(TreeStorage& storage, void* piece, std::size_t old_size, std::size_t new_size,
                    std::size_t alignment) {
  if (piece == nullptr) return StorageAllocate(storage, new_size, alignment);
  if (old_size >= kOwnBlockThreshold && new_size >= kOwnBlockThreshold) {
    // A block of its own moves with realloc; its neighbours in the list follow it.
    CountAllocation(storage);
    StorageBlock* block = BlockOf(piece);
    const std::size_t old_block_size = block->size;
    auto* moved = static_cast<StorageBlock*>(std::realloc(block, kHeaderSize + new_size));
    if (moved == nullptr) throw std::bad_alloc();
    moved->size = new_size;
    storage.BytesReserved = storage.BytesReserved - old_block_size + new_size;
    if (moved->previous != nullptr) moved->previous->next = moved;
    else storage.OwnBlocks = moved;
    if (moved->next != nullptr) moved->next->previous = moved;
    return Payload(moved);
  }
  if (old_size < kOwnBlockThreshold && new_size < kOwnBlockThreshold &&
      static_cast<char*>(piece) + old_size == storage.Top &&
      static_cast<std::size_t>(storage.Limit - static_cast<char*>(piece)) >= new_size) {
    // The newest piece of the shared block grows where it stands.
    CountAllocation(storage);
    storage.Top = static_cast<char*>(piece) + new_size;
    return piece;
  }
  void* moved = StorageAllocate(storage, new_size, alignment);
  std::memcpy(moved, piece, std::min(old_size, new_size));
  if (old_size < kOwnBlockThreshold) {
    GiveBackPiece(storage, piece, old_size);
  } else {
    StorageBlock* block = BlockOf(piece);
    if (block->previous != nullptr) block->previous->next = block->next;
    else storage.OwnBlocks = block->next;
    if (block->next != nullptr) block->next->previous = block->previous;
    storage.BytesReserved -= kHeaderSize + block->size;
    std::free(block);
  }
  return moved;
}

char* StorageCopyStringAnyway(TreeStorage& storage, const char* text, std::size_t length) {
  char* copy = nullptr;
  if (length + 1 >= kOwnBlockThreshold) {
    copy = static_cast<char*>(StorageAllocate(storage, length + 1, 1));
  } else {
    // Texts and names have blocks of their own, packed end to end: among the nodes and
    // arrays each would leave up to seven bytes of padding before the next aligned piece.
    CountAllocation(storage);
    copy = static_cast<char*>(
        AllocateShared(storage, length + 1, 1, storage.TextTop, storage.TextLimit));
  }
  if (length > 0) std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

void StorageReset(TreeStorage& storage) {
  FreeList(storage, storage.SharedBlocks);
  FreeList(storage, storage.OwnBlocks);
  FreeList(storage, storage.SpareBlocks);
  ForgetPieces(storage);
}

void StorageRecycle(TreeStorage& storage) {
  FreeList(storage, storage.OwnBlocks);
  while (StorageBlock* block = storage.SharedBlocks) {
    storage.SharedBlocks = block->next;
    PushFront(storage.SpareBlocks, block);
  }
  ForgetPieces(storage);
}

void StorageTrim(TreeStorage& storage) { FreeList(storage, storage.SpareBlocks); }

}  // namespace kestrel
