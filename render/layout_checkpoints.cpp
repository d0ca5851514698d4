/*
 * Gives LayoutCheckpoints a new, empty CheckpointStore on construction and on ForgetCheckpoints,
 * so forgetting replaces the whole store instead of clearing it.
 */
#include "render/layout_checkpoints.h"

#include "render/checkpoint_store.h"

namespace kestrel {

LayoutCheckpoints::LayoutCheckpoints() : store(std::make_unique<CheckpointStore>()) {}
LayoutCheckpoints::~LayoutCheckpoints() = default;
LayoutCheckpoints::LayoutCheckpoints(LayoutCheckpoints&&) noexcept = default;
LayoutCheckpoints& LayoutCheckpoints::operator=(LayoutCheckpoints&&) noexcept = default;

void ForgetCheckpoints(LayoutCheckpoints& checkpoints) {
  checkpoints.store = std::make_unique<CheckpointStore>();
}

std::size_t CheckpointCount(const LayoutCheckpoints& checkpoints) {
  // A moved-from object has a null store, and it counts as holding no checkpoints.
  return checkpoints.store != nullptr ? checkpoints.store->checkpoints.size() : 0;
}

}  // namespace kestrel
