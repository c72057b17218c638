/*
 * Hashes the composite map keys by seeding with std::hash of the first field and folding in the
 * second with boost::hash_combine, so keys equal field by field hash equally.
 */
#include "optimizer/model/slot_maps.hpp"

#include <boost/container_hash/hash.hpp>

namespace quorvel_optimizer {

std::size_t SlotResourceHash::operator()(const SlotResource& key) const noexcept {
  std::size_t seed = std::hash<RosteringSlot>{}(key.slot);
  boost::hash_combine(seed, std::hash<Uuid>{}(key.id));
  return seed;
}

std::size_t RequirementKeyHash::operator()(const RequirementKey& key) const noexcept {
  std::size_t seed = std::hash<Uuid>{}(key.class_group_id);
  boost::hash_combine(seed, std::hash<Uuid>{}(key.subject_id));
  return seed;
}

}  // namespace quorvel_optimizer
