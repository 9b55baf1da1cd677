// The tutorial and tip clips: every clip the two scenes play has a card that fills the surface
// showing it and draws nothing beyond it, rests on its result once it has ended, and shows the
// passengers it is about infected only after the throw, never before.

#include "content/clips/clip_cards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "content/menu/menu_scene.h"
#include "content/palette.h"
#include "content/scenes/joc_scene.h"
#include "engine/ui/raw_image.h"
#include "game/menu/controlMenu.h"
#include "game/play/controlJuego.h"
#include "game/state/pref_keys.h"
#include "tests/support/world_fixture.h"

namespace content {
namespace {

using engine::Picture;
using engine::RectPx;

struct ClipOnSurface {
  engine::VideoClip clip;
  RectPx surface;  ///< reference pixels
};

/// The clips each scene plays, with the rect of the surface it plays them on.
class ClipCardsTest : public engine::testing::WorldFixture {
 protected:
  std::vector<ClipOnSurface> tutorialClipsOnTheirSurface() {
    prefs.setInt(game::keys::kMapa, 0);
    prefs.setInt(game::keys::kLevel, 1);
    prefs.setInt(game::keys::kTutorial, 0);
    registerGameScenes(world);
    EXPECT_TRUE(world.startScene(game::scenes::kJoc));
    auto* c = &objectNamed(kControllerObjectName).require<game::controlJuego>();
    std::vector<ClipOnSurface> out;
    for (const engine::VideoClip& clip : c->videoClip) out.push_back({clip, c->videoTutorial->placedRect()});
    return out;
  }
  std::vector<ClipOnSurface> tipClipsOnTheirSurface() {
    registerMenuScene(world);
    EXPECT_TRUE(world.startScene(game::scenes::kMenu));
    auto* menu = &objectNamed("controlMenu").require<game::controlMenu>();
    std::vector<ClipOnSurface> out;
    for (const engine::VideoClip& clip : menu->videoClip) out.push_back({clip, menu->videoTips->placedRect()});
    return out;
  }

  const engine::ClipLibrary cards = clipCards();
};

struct Box {
  float left, bottom, right, top;
};

Box boxOf(const engine::PictureShape& shape) {
  return std::visit(
      [](const auto& s) -> Box {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, engine::FilledRect> || std::is_same_v<T, engine::TextLabel>) {
          return {s.rect.x, s.rect.y, s.rect.x + s.rect.width, s.rect.y + s.rect.height};
        } else if constexpr (std::is_same_v<T, engine::FilledEllipse>) {
          return {s.centre.x - s.radii.x, s.centre.y - s.radii.y, s.centre.x + s.radii.x, s.centre.y + s.radii.y};
        } else {
          float half = 0;
          if constexpr (std::is_same_v<T, engine::StrokedLine>) half = s.width / 2;
          Box b{1e9f, 1e9f, -1e9f, -1e9f};
          for (const engine::Vec2 p : s.points) {
            b = {std::min(b.left, p.x - half), std::min(b.bottom, p.y - half), std::max(b.right, p.x + half),
                 std::max(b.top, p.y + half)};
          }
          return b;
        }
      },
      shape);
}

/// Heads drawn in the full green of an infected person.
int infectedHeads(const Picture& picture) {
  int count = 0;
  const engine::Colour green = palette::kInfectedGreen;
  for (const engine::PictureShape& shape : picture.shapes) {
    const auto* e = std::get_if<engine::FilledEllipse>(&shape);
    if (e && std::abs(e->colour.r - green.r) < 1e-3f && std::abs(e->colour.g - green.g) < 1e-3f &&
        std::abs(e->colour.b - green.b) < 1e-3f && e->colour.a > 0.99f)
      ++count;
  }
  return count;
}

TEST_F(ClipCardsTest, EveryClipFillsItsSurfaceAndDrawsNothingBeyondIt) {
  std::vector<ClipOnSurface> all = tutorialClipsOnTheirSurface();
  for (const ClipOnSurface& tip : tipClipsOnTheirSurface()) all.push_back(tip);
  ASSERT_EQ(all.size(), 10u);
  for (const ClipOnSurface& entry : all) {
    SCOPED_TRACE(entry.clip.name);
    const engine::ClipPainter* painter = cards.find(entry.clip.name);
    ASSERT_NE(painter, nullptr);
    for (int i = 0; i <= 40; ++i) {
      const double seconds = entry.clip.lengthSeconds * i / 40;
      const Picture picture = (*painter)(seconds, entry.clip.lengthSeconds);
      SCOPED_TRACE(seconds);
      EXPECT_NEAR(picture.size.x / picture.size.y, entry.surface.width / entry.surface.height, 1e-3f)
          << "the card keeps the surface's proportions, so no margin is left beside it";
      ASSERT_FALSE(picture.shapes.empty());
      const auto* backdrop = std::get_if<engine::FilledRect>(&picture.shapes.front());
      ASSERT_NE(backdrop, nullptr);
      EXPECT_EQ(backdrop->cornerRadius, 0);
      EXPECT_EQ(backdrop->colour.a, 1);
      EXPECT_TRUE(backdrop->rect.x <= 0 && backdrop->rect.y <= 0 && backdrop->rect.width >= picture.size.x &&
                  backdrop->rect.height >= picture.size.y);
      for (std::size_t s = 0; s < picture.shapes.size(); ++s) {
        const Box b = boxOf(picture.shapes[s]);
        EXPECT_TRUE(b.left >= -0.5f && b.bottom >= -0.5f && b.right <= picture.size.x + 0.5f &&
                    b.top <= picture.size.y + 0.5f)
            << "shape " << s << " spills out of the surface: " << b.left << "," << b.bottom << " to " << b.right << ","
            << b.top;
      }
    }
  }
}

TEST_F(ClipCardsTest, EachClipInfectsOnlyAfterItsThrowAndRestsOnItsResult) {
  // How many people the clip shows infected once it has played: the attendant's clip infects her
  // and then, thrown from her, a passenger; the wall's clip loses the virus and infects no one.
  const std::map<std::string, int> infectedAtTheEnd = {
      {"tutorialArrastrar", 1}, {"tutorialDireccion", 1}, {"tutorialMascaras", 1}, {"tutorialChoque", 0},
      {"tipsMascaraBus", 1},    {"tipsViento", 1},        {"tipsFumigator", 1},    {"tipsRevisor", 1},
      {"tipsMascaraAvio", 1},   {"tipsAzafata", 2},
  };
  std::vector<ClipOnSurface> all = tutorialClipsOnTheirSurface();
  for (const ClipOnSurface& tip : tipClipsOnTheirSurface()) all.push_back(tip);
  for (const ClipOnSurface& entry : all) {
    SCOPED_TRACE(entry.clip.name);
    ASSERT_TRUE(infectedAtTheEnd.contains(entry.clip.name));
    const engine::ClipPainter* found = cards.find(entry.clip.name);
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(*found) << "a painter for every clip";
    const engine::ClipPainter& painter = *found;
    const double length = entry.clip.lengthSeconds;
    // Before the finger has thrown anything no one is green, and once green a person stays green.
    EXPECT_EQ(infectedHeads(painter(0, length)), 0);
    EXPECT_EQ(infectedHeads(painter(0.15 * length, length)), 0);
    int before = 0;
    for (int i = 0; i <= 60; ++i) {
      const int now = infectedHeads(painter(length * i / 60, length));
      EXPECT_GE(now, before) << "at " << length * i / 60 << " s";
      before = now;
    }
    EXPECT_EQ(before, infectedAtTheEnd.at(entry.clip.name));
    // A clip that has ended (the tutorial holds it there before it replays) shows its result, not
    // its first frame again.
    EXPECT_EQ(infectedHeads(painter(length, length)), infectedAtTheEnd.at(entry.clip.name));
    EXPECT_EQ(infectedHeads(painter(length + 1.5, length)), infectedAtTheEnd.at(entry.clip.name));
  }
}

}  // namespace
}  // namespace content
