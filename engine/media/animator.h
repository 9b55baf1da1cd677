#pragma once
// An animation is a function of the time spent in a state, applied to the owning object every
// frame: a state's `pose` may move, scale or turn the transform, or change a widget on the
// object (a label's colour, an image's fill). Layers run side by side, each in its own state;
// their poses apply in layer order, so a higher layer wins where two touch the same thing.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

struct AnimationState {
  std::string name{};
  double lengthSeconds = 0;
  bool loop = false;  ///< wraps at the end; otherwise holds the end pose
  /// Applied to the owning object each frame with the seconds spent in the state; may be empty.
  std::function<void(SceneObject&, double seconds)> pose{};
};

struct AnimatorDef {
  std::vector<AnimationState> states{};
  /// Entered on layer 0 when the animator is enabled; empty means the first state.
  std::string defaultState{};
};

/// Plays named states in scaled frame time, only while active and enabled. setEnabled(false)
/// freezes it where it is; hiding its object and showing it again restarts the default state
/// (unless a state was played while hidden). Poses are applied in each frame tick and by play(),
/// never from onEnable, so a pose may rely on components added after the animator.
class Animator : public Behaviour {
 public:
  static constexpr int kLayerCount = 4;

  /// Throws std::invalid_argument for duplicate or empty state names, a negative length or an
  /// unknown default state.
  explicit Animator(AnimatorDef def);

  /// Enters `state` on `layer` at `normalizedTime` (0 the start, 1 the end) and applies its pose
  /// at once when active. An unknown state or a layer outside 0..kLayerCount-1 changes nothing
  /// and returns false.
  bool play(std::string_view state, int layer = 0, double normalizedTime = 0);
  /// Leaves `layer` without a state (its pose is no longer applied).
  void clear(int layer);

  /// The state on `layer`; empty when it has none.
  std::string_view currentState(int layer = 0) const;
  /// Seconds into the state, within 0..length (wrapped for looping states).
  double stateTimeSeconds(int layer = 0) const;
  /// stateTimeSeconds over the length; 0 for a zero-length state.
  double normalizedTime(int layer = 0) const;
  /// A non-looping state has reached its end.
  bool finished(int layer = 0) const;
  bool hasState(std::string_view name) const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Layer {
    std::size_t state = kNone;
    double seconds = 0;
  };

  std::size_t indexOf(std::string_view name) const;
  const Layer* layerAt(int layer) const;
  void enter(Layer& layer, std::size_t state, double seconds);
  double settle(std::size_t state, double seconds) const;
  void apply(const Layer& layer);

  std::vector<AnimationState> states_;
  std::size_t defaultState_ = kNone;
  std::vector<Layer> layers_;
  bool restartOnEnable_ = true;
};

}  // namespace engine
