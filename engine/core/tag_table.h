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
    auto it = tags_.find(tag);
    if (it == tags_.end()) it = tags_.emplace(tag).first;
    return *it;
  }
  const std::string& untagged() const { return *untagged_; }

 private:
  std::set<std::string, std::less<>> tags_;
  const std::string* untagged_;
};

}  // namespace engine
