#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event_stream.h"
#include "engine/core/lifecycle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_template.h"
#include "engine/core/tag_table.h"
#include "engine/input/touch_input.h"
#include "engine/time/frame_clock.h"
#include "engine/time/routine_scheduler.h"
#include "engine/ui/rect_px.h"

namespace engine {

class AdNetwork;
class PrefStore;
class Behaviour;
class PhysicsWorld;
class UiSystem;
class AudioOutput;
class Haptics;

/// Builds the objects of a scene into the world.
using SceneBuilder = std::function<void(World&)>;

struct WorldConfig {
  PrefStore* prefs = nullptr;  ///< required; outlives the world
  std::uint64_t seed = 1;
  Vec2 screenSizePx{1080, 1920};
  AudioOutput* audio = nullptr;  ///< null: the headless output (reports to the event stream)
  Haptics* haptics = nullptr;    ///< null: the headless haptics (reports to the event stream)
  AdNetwork* ads = nullptr;      ///< the advertising network, if the program has one; outlives the world
};

/// What the platform hands to one frame.
struct FrameInput {
  double realSeconds = 1.0 / 60.0;       ///< real time since the last frame
  std::vector<TouchEvent> touches = {};  ///< raw finger events since the last frame, in order
};

/// One running scene with its time, physics, input, widgets, random source, events and log,
/// and a reference to the preference store. Two worlds can run side by side. Main thread
/// only, except events().emit(), log() and the store, which are thread-safe.
class World {
 public:
  explicit World(WorldConfig config);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // --- scenes ---------------------------------------------------------------------------
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  /// Asks for scene `name` to replace the running one at the end of this frame. An unknown
  /// name is refused with a log line.
  bool loadScene(std::string_view name);
  /// Replaces the running scene now; used for the first scene, outside a frame.
  bool startScene(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }

  // --- objects --------------------------------------------------------------------------
  /// A new object at the scene root.
  SceneObject& createObject(std::string name);
  /// Copies a template with its own placement, at the scene root.
  SceneObject& instantiate(const SceneTemplate& recipe);
  /// Copies a template at a world position and rotation, at the scene root.
  SceneObject& instantiate(const SceneTemplate& recipe, Vec3 position, Quat rotation);
  /// Copies a template under `parent`, its own placement taken as local to the parent.
  SceneObject& instantiate(const SceneTemplate& recipe, SceneObject& parent);
  /// Destroys `object` and its subtree at the end of the current step; handles then read empty.
  void destroy(SceneObject& object);
  /// Active objects with that tag, in scene order.
  std::vector<SceneObject*> findByTag(std::string_view tag);
  /// The first object with that name in scene order, active or not; nullptr when none.
  SceneObject* findByName(std::string_view name);
  /// Visits every object of the scene in scene order (depth first, children in order). The
  /// roots are those of the moment it starts, an object's children those of the moment after
  /// it is visited.
  template <class Visit>
  void forEachObject(Visit&& visit) {
    std::vector<SceneObject*> stack;
    stack.reserve(roots_.size() + 32);
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      visit(*o);
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
  const std::vector<OwnedObject>& roots() const { return roots_; }

  // --- the frame ------------------------------------------------------------------------
  /// Runs one frame in the order written at the top of world.cpp.
  void runFrame(const FrameInput& input);

  const FrameClock& clock() const { return clock_; }
  float timeScale() const { return clock_.timeScale(); }
  void setTimeScale(float scale) { clock_.setTimeScale(scale); }
  /// Duration of the current frame in scaled seconds.
  double frameSeconds() const { return clock_.frameSeconds(); }
  /// Duration of one physics step in seconds.
  static constexpr double physicsStepSeconds() { return FrameClock::kPhysicsStepSeconds; }
  /// Scaled seconds since the world began.
  double timeSeconds() const { return clock_.timeSeconds(); }
  std::uint64_t frameCount() const { return clock_.frame(); }

  Vec2 screenSizePx() const { return screenSizePx_; }
  void setScreenSizePx(Vec2 size) { screenSizePx_ = size; }
  /// The screen's safe-area insets, which anchored widgets keep inside (none by default).
  EdgeInsetsPx safeAreaPx() const { return safeAreaPx_; }
  void setSafeAreaPx(EdgeInsetsPx insets) { safeAreaPx_ = insets; }

  // --- services -------------------------------------------------------------------------
  Random& random() { return random_; }
  PrefStore& prefs() { return *prefs_; }
  EventStream& events() { return events_; }
  /// A line of the developer log (reported as a "log" event). Safe from any thread.
  void log(std::string_view line);
  const TouchInput& input() const { return input_; }
  PhysicsWorld& physics() { return *physics_; }
  UiSystem& ui() { return *ui_; }
  AudioOutput& audio() { return *audio_; }
  Haptics& haptics() { return *haptics_; }
  /// The advertising network, or null when the program runs without one.
  AdNetwork* ads() { return ads_; }
  RoutineScheduler& routines() { return routines_; }

  /// Changes whenever an object changes parent or a body appears (colliders then re-check
  /// which body they belong to).
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void noteHierarchyChange() { ++hierarchyVersion_; }
  /// Changes whenever an object's active flag, a component's enabled flag or a destruction
  /// request may have changed what is live.
  std::uint64_t activityVersion() const { return activityVersion_; }
  void noteActivityChange() { ++activityVersion_; }
  /// A behaviour was created or destroyed: the tick list is rebuilt before the next tick.
  void noteBehavioursChanged() { ++behaviourVersion_; }
  /// Changes whenever a component is attached to an object or deleted with it.
  std::uint64_t componentsVersion() const { return componentsVersion_; }
  void noteComponentsChange() { ++componentsVersion_; }

 private:
  friend class SceneObject;
  friend class Lifecycle;
  friend class Component;
  friend class PhysicsWorld;
  friend class Behaviour;
  enum class Tick { Physics, Frame };
  void tickBehaviours(Tick tick);
  void flushDestroyed();
  void endScene();
  void applyPendingLoad();
  SceneObject& finishCopy(OwnedObject root, SceneObject* parent);
  OwnedObject buildCopy(const SceneTemplate& recipe);
  /// Runs `call` and turns an escaping exception into a log line, as a script error would be.
  template <class Call>
  void guarded(const char* what, Call&& call) {
    try {
      call();
    } catch (...) {
      reportError(what, std::current_exception());
    }
  }
  void reportError(const char* what, std::exception_ptr error);

  bool deferCreation() const { return buildingScene_; }
  void adoptRoot(OwnedObject object);
  OwnedObject detachRoot(SceneObject& object);

  PrefStore* prefs_;
  Random random_;
  EventStream events_;
  FrameClock clock_;
  RoutineScheduler routines_;
  TouchInput input_;
  Vec2 screenSizePx_;
  EdgeInsetsPx safeAreaPx_;
  std::unique_ptr<AudioOutput> ownedAudio_;
  std::unique_ptr<Haptics> ownedHaptics_;
  AudioOutput* audio_;
  Haptics* haptics_;
  AdNetwork* ads_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<UiSystem> ui_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
  bool buildingScene_ = false;
  BlockPool pool_;  ///< before everything whose memory it holds
  TagTable tags_;
  Lifecycle lifecycle_{*this};
  std::vector<OwnedObject> roots_;
  std::vector<ObjectHandle> destroyQueue_;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t behaviourVersion_ = 0;
  std::uint64_t activityVersion_ = 0;
  std::uint64_t componentsVersion_ = 0;
  /// A behaviour of the tick list, with whether it was live when activity and hierarchy last
  /// stood at `liveAt` (their versions' sum, which moves whenever either does).
  struct TickEntry {
    ObjectHandle object;
    Behaviour* behaviour;
    std::uint64_t liveAt = ~std::uint64_t{0};
    bool live = false;
  };
  std::vector<TickEntry> tickList_;
  std::pair<std::uint64_t, std::uint64_t> tickListVersion_{~std::uint64_t{0}, 0};
};

}  // namespace engine
