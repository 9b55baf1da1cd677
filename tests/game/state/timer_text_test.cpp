/*
 * Checks how times and small numbers become text. The countdown cuts off fractions of a second,
 * while the seconds taken and textNoDecimals round to the nearest whole number, so the two kinds
 * must not share a conversion.
 */
#include "game/state/timer_text.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(TimerText, CountdownShowsWholeMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case c : {Case{60.0f, "01:00"}, Case{150.0f, "02:30"}, Case{59.9f, "00:59"}, Case{0.7f, "00:00"},
                       Case{250.0f, "04:10"}, Case{0.0f, "00:00"}, Case{9.0f, "00:09"}}) {
    // 150 s is 2 × 60 + 30 and reads "02:30"; 59.9 s stays at "00:59".
    EXPECT_EQ(countdownText(c.seconds), c.text) << c.seconds;
  }
}

// The HUD writes its countdown again only when countdownSeconds changes, so two times with the same
// whole second must read the same, and two with different ones differently.
TEST(TimerText, CountdownTextDependsOnItsWholeSecondAlone) {
  // Equals the first t, so the sweep opens by comparing a time with itself. It then crosses zero,
  // where cutting and flooring differ.
  float previous = -2.0f;
  for (float t = -2.0f; t < 300.0f; t += 1.0f / 60.0f) {
    const bool sameSecond = countdownSeconds(t) == countdownSeconds(previous);
    EXPECT_EQ(countdownText(t) == countdownText(previous), sameSecond) << previous << " then " << t;
    previous = t;
  }
  EXPECT_EQ(countdownSeconds(59.9f), 59);
  EXPECT_EQ(countdownSeconds(0.7f), 0);
}

TEST(TimerText, ReadsZeroOnlyStrictlyBetweenMinusAndPlusOneHalf) {
  struct Case {
    float value;
    bool zero;
  };
  for (const Case c : {Case{0.49f, true}, Case{0.5f, false}, Case{-0.49f, true}, Case{-0.5f, false}, Case{0.25f, true},
                       Case{-0.25f, true}, Case{0.0f, true}, Case{1.0f, false}}) {
    EXPECT_EQ(readsZero(c.value), c.zero) << c.value;
  }
  // No minus sign is left on a value that rounds to zero, while halves round away from it: -0.5
  // gives "-1".
  EXPECT_EQ(textNoDecimals(-0.25f), "0");
  EXPECT_EQ(textNoDecimals(-0.5f), "-1");
  EXPECT_EQ(textNoDecimals(2.5f), "3");
}

TEST(TimerText, SecondsTakenAreRoundedAndMarked) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Seconds are not carried into minutes, so 59.6 reads "60s".
  for (const Case c : {Case{23.4f, "23s"}, Case{23.5f, "24s"}, Case{0.0f, "0s"}, Case{59.6f, "60s"}}) {
    EXPECT_EQ(secondsText(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace game
