#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/widget.h"

namespace engine {

class World;
class TouchInput;

/// The widget side of a world: routes the first finger to the widget it went down on and
/// answers questions about what is on screen. Widgets are found by walking the scene, so there
/// is nothing to register. Touches are not consumed: the game still reads every touch from
/// TouchInput. Main thread only.
class UiSystem {
 public:
  static constexpr Vec2 kDefaultReferenceSize{1080, 1920};

  explicit UiSystem(World& world);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Frame step 2. Follows only the first touch: when it begins, the topmost widget that
  /// catches hits under it is pressed if it takes presses; that widget then follows the finger
  /// until it lifts or is cancelled. Listeners run in here; they may hide widgets, destroy
  /// objects or load scenes. A pressed widget that is hidden, made non-interactable or destroyed
  /// loses its press without a click.
  void dispatch(const TouchInput& input, Vec2 screenSizePx);

  /// The topmost widget that catches hits at `screenPx` (on the world's current screen), or nullptr.
  Widget* hitTest(Vec2 screenPx) const;
  /// Every widget of the scene, shown or not, in scene order (draw order). Found again only
  /// after the scene's objects, their order or their components changed; the list is valid
  /// until then.
  const std::vector<Widget*>& widgets() const;
  /// The names of the shown widgets, in scene order; an object with two widgets is named once.
  std::vector<std::string> shownWidgetNames() const;
  /// The shown Text widgets as (name, text), in scene order.
  StringPairs texts() const;
  /// The first shown widget named `name` in scene order, else the first hidden one; nullptr
  /// when none has that name.
  Widget* find(std::string_view name) const;
  /// As find(name), among widgets of type T only.
  template <class T>
  T* find(std::string_view name) const {
    Widget* found = findMatching(name, [](const Widget& w) { return dynamic_cast<const T*>(&w) != nullptr; });
    return found != nullptr ? static_cast<T*>(found) : nullptr;
  }
  /// The widget being pressed or dragged, or nullptr.
  Widget* pressedWidget() const;

  /// The centre of the widget's placed rect on the world's current screen, in screen pixels.
  Vec2 centreOnScreen(const Widget& widget) const;
  /// The widget's placed rect on the world's current screen.
  RectPx rectOnScreen(const Widget& widget) const;
  /// A point in the widget's reference pixels, on the world's current screen.
  Vec2 pointOnScreen(const Widget& widget, Vec2 referencePx) const;

  Vec2 referenceSize() const { return referenceSize_; }
  /// Both sides must be positive; throws std::invalid_argument otherwise.
  void setReferenceSize(Vec2 size);

  /// The layout on the world's current screen and safe area, or on a screen of `screenSizePx`
  /// with the world's safe area.
  ScreenLayout layout() const;
  ScreenLayout layout(Vec2 screenSizePx) const;

 private:
  struct Press {
    Handle<Widget> widget;
    std::int64_t fingerId = 0;
    std::uint64_t hideCount = 0;
  };

  Widget* findMatching(std::string_view name, bool (*accept)(const Widget&)) const;
  Widget* hitTestOn(const ScreenLayout& layout, Vec2 screenPx) const;
  /// The pressed widget if it still follows `fingerId`; otherwise the press is cancelled.
  Widget* heldBy(std::int64_t fingerId);
  void cancelPress();

  /// What widgets() was last found from.
  struct ListVersions {
    std::uint64_t hierarchy = ~std::uint64_t{0};
    std::uint64_t components = 0;
    bool operator==(const ListVersions&) const = default;
  };

  World& world_;
  mutable ListVersions listVersions_;
  mutable std::vector<Widget*> widgets_;
  Vec2 referenceSize_ = kDefaultReferenceSize;
  std::optional<Press> press_;
};

}  // namespace engine
