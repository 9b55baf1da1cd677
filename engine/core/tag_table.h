#pragma once
// The tags a world's objects carry, each kept once: an object holds a reference to its tag's
// single copy, which lives as long as the world.

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// Owned by a world. Main thread only.
class TagTable {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  TagTable() : untagged_(&intern(kUntagged)) {}
  TagTable(const TagTable&) = delete;
  TagTable& operator=(const TagTable&) = delete;

  /// The single copy of `tag`, made on first use; it stays put while the table lives.
  const std::string& intern(std::string_view tag) {
    // Builders tag runs of objects alike, so the last tag asked for is tried first.
    if (last_ && *last_ == tag) return *last_;
    auto it = tags_.find(tag);
    if (it == tags_.end()) it = tags_.emplace(tag).first;
    last_ = &*it;
    return *it;
  }
  /// The single copy of `tag` if some object was ever given it, else nullptr.
  const std::string* find(std::string_view tag) const {
    const auto it = tags_.find(tag);
    return it == tags_.end() ? nullptr : &*it;
  }
  const std::string& untagged() const { return *untagged_; }

 private:
  std::set<std::string, std::less<>> tags_;
  const std::string* last_ = nullptr;
  const std::string* untagged_;
};

}  // namespace engine
