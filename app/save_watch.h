#pragma once
// Tells the player, once, that progress is not being saved. A store keeps writes it could not
// make durable in memory and tries them again every frame (a lock held by another process is
// usually brief), so only an error that lasts is worth a word.

#include <functional>
#include <ostream>
#include <string>

namespace engine {
class PrefStore;
}

namespace app {

class SaveWatch {
 public:
  /// `say` gets the line (for the developer log too); `err` gets it with the program's name.
  SaveWatch(engine::PrefStore& store, std::ostream& err, std::function<void(const std::string&)> say = {});

  /// After a frame: says the store's error once it has lasted `kPatienceFrames` frames running.
  void afterFrame();
  /// After a flush, which waits for locks itself: says a remaining error at once. True when every
  /// write is durable.
  bool afterFlush();
  bool said() const { return said_; }

  static constexpr int kPatienceFrames = 120;

 private:
  void tell(const std::string& error);

  engine::PrefStore* store_;
  std::ostream* err_;
  std::function<void(const std::string&)> say_;
  int failingFrames_ = 0;
  bool said_ = false;
};

}  // namespace app
