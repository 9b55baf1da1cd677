/*
 * Runs up to kLayerCount state timers and hands each timer's seconds to its state's pose function.
 * The constructor checks the states once, so later code can trust a stored index. play() and
 * onEnable() put a state on a layer, and onFrame() then advances and poses it. Every time passes
 * through settle(), which keeps it within the state's length. restartOnEnable_ decides whether
 * enabling starts over or carries on.
 */
#include "engine/media/animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Animator::Animator(AnimatorDef def) : states_(std::move(def.states)), layers_(kLayerCount) {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const AnimationState& s = states_[i];
    if (s.name.empty()) throw std::invalid_argument("animation state without a name");
    // Written as a negated comparison so that NaN is refused too.
    if (!(s.lengthSeconds >= 0)) throw std::invalid_argument("animation state " + s.name + " has a negative length");
    // indexOf returns the first match, so a repeated name finds an earlier index than its own.
    if (indexOf(s.name) != i) throw std::invalid_argument("animation state " + s.name + " is defined twice");
  }
  if (def.defaultState.empty()) {
    defaultState_ = states_.empty() ? kNone : 0;
  } else {
    defaultState_ = indexOf(def.defaultState);
    if (defaultState_ == kNone) throw std::invalid_argument("unknown default animation state " + def.defaultState);
  }
}

std::size_t Animator::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return i;
  }
  return kNone;
}

bool Animator::hasState(std::string_view name) const {
  return indexOf(name) != kNone;
}

const Animator::Layer* Animator::layerAt(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return nullptr;
  return &layers_[static_cast<std::size_t>(layer)];
}

// Looping time wraps and other time is held at the ends. With a length of 2, looping 5 becomes 1
// and -0.5 becomes 1.5, since fmod keeps the sign; without looping they become 2 and 0. A zero
// length gives 0 before fmod could divide by it.
double Animator::settle(std::size_t state, double seconds) const {
  const AnimationState& s = states_[state];
  if (s.lengthSeconds <= 0) return 0;
  if (s.loop) {
    // Within the first lap fmod would return `seconds` itself; skip the call.
    if (seconds >= 0 && seconds < s.lengthSeconds) return seconds;
    const double wrapped = std::fmod(seconds, s.lengthSeconds);
    return wrapped < 0 ? wrapped + s.lengthSeconds : wrapped;
  }
  return std::clamp(seconds, 0.0, s.lengthSeconds);
}

void Animator::apply(const Layer& layer) {
  if (layer.state == kNone) return;
  const AnimationState& s = states_[layer.state];
  if (s.pose) s.pose(object(), layer.seconds);
}

void Animator::enter(Layer& layer, std::size_t state, double seconds) {
  layer.state = state;
  layer.seconds = settle(state, seconds);
}

bool Animator::play(std::string_view state, int layer, double normalizedTime) {
  const std::size_t index = indexOf(state);
  if (index == kNone || layerAt(layer) == nullptr || std::isnan(normalizedTime)) return false;
  // Keeps a state played while hidden from being replaced by the default in onEnable().
  restartOnEnable_ = false;
  // On a looping state a normalizedTime of 1 wraps back to the start.
  const double start = std::max(normalizedTime, 0.0) * states_[index].lengthSeconds;
  Layer& target = layers_[static_cast<std::size_t>(layer)];
  enter(target, index, start);
  if (isActiveAndEnabled()) apply(target);
  return true;
}

void Animator::clear(int layer) {
  if (layerAt(layer) == nullptr) return;
  layers_[static_cast<std::size_t>(layer)] = Layer{};
}

// The view points into states_, so it must not outlive the animator.
std::string_view Animator::currentState(int layer) const {
  const Layer* l = layerAt(layer);
  if (l == nullptr || l->state == kNone) return {};
  return states_[l->state].name;
}

double Animator::stateTimeSeconds(int layer) const {
  const Layer* l = layerAt(layer);
  return l != nullptr && l->state != kNone ? l->seconds : 0.0;
}

double Animator::normalizedTime(int layer) const {
  const Layer* l = layerAt(layer);
  if (l == nullptr || l->state == kNone) return 0;
  const double length = states_[l->state].lengthSeconds;
  return length > 0 ? l->seconds / length : 0.0;
}

bool Animator::finished(int layer) const {
  const Layer* l = layerAt(layer);
  if (l == nullptr || l->state == kNone) return false;
  const AnimationState& s = states_[l->state];
  // A zero-length state that does not loop is finished as soon as it is entered.
  return !s.loop && l->seconds >= s.lengthSeconds;
}

void Animator::onEnable() {
  if (!restartOnEnable_) return;
  restartOnEnable_ = false;
  // A restart empties every layer, not just layer 0, where the default state goes.
  for (Layer& l : layers_) l = Layer{};
  if (defaultState_ != kNone) enter(layers_[0], defaultState_, 0);
}

void Animator::onDisable() {
  // Disabling the component freezes it; losing the object's active flag restarts it when shown.
  if (!object().activeInHierarchy()) restartOnEnable_ = true;
}

void Animator::onFrame() {
  const double step = world().frameSeconds();
  for (Layer& l : layers_) {
    if (l.state == kNone) continue;
    // Time advances before the pose, so the first tick after a restart shows the default state one
    // step in.
    l.seconds = settle(l.state, l.seconds + step);
    apply(l);
  }
}

}  // namespace engine
