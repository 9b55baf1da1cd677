#pragma once

#include <string>

#include "content/clips/clip_kit.h"

namespace content::clips {

/// A throw lands on a masked passenger: no infection, the mask countdown runs, and a second
/// throw from that perch, before the countdown ends, infects a passenger without a mask.
/// `digits` is how many seconds of the countdown the clip shows.
engine::Picture maskCard(const Stage& s, const std::string& caption, int digits, float t);

}  // namespace content::clips
