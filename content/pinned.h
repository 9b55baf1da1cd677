#pragma once
// Pinning a widget to a side of the real screen as it is made.

#include "engine/ui/screen_layout.h"

namespace content {

/// `made` (a handle to a widget) with its anchor set; the widgets under it follow it.
template <class H>
H pinned(H made, engine::Anchor anchor) {
  made->anchor = anchor;
  return made;
}

}  // namespace content
