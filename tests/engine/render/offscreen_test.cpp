// Offscreen renders of small scenes made here: shapes lit from their camera, see-through shapes
// over opaque ones, and the 2D layer (text where its rect is, pictures, gauges, banners).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/fonts/ui_font.h"
#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/media/video_player.h"
#include "engine/platform/offscreen/offscreen_platform.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/render/gl_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "image_checks.h"

namespace engine {
namespace {

using testing::countHue;
using testing::countNear;
using testing::distinctColours;
using testing::keep;
using testing::toRgb;
using testing::whole;

constexpr Colour kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Colour kGreen{0.1f, 0.8f, 0.2f, 1};
constexpr Colour kBlue{0.15f, 0.3f, 0.95f, 1};
constexpr Colour kYellow{0.95f, 0.85f, 0.1f, 1};
// No shape here is given this colour, so counting it measures how much background is left.
constexpr Colour kSky{0.2f, 0.2f, 0.25f, 1};

// Member order matters. The platform comes first because the renderer needs its GL context, and
// the renderer comes last so that it is destroyed before the context, the font and the libraries
// it was given. The world likewise follows the prefs and ads whose addresses it receives.
class OffscreenTest : public ::testing::Test {
 protected:
  OffscreenTest() {
    pictures.add("badge",
                 Picture{.size = {100, 100},
                         .fit = PictureFit::Contain,
                         .shapes = {FilledEllipse{.centre = {50, 50}, .radii = {50, 50}, .colour = {1, 1, 1, 1}},
                                    FilledRect{.rect = {20, 40, 60, 20}, .cornerRadius = 8, .colour = kRed}}});
    // A clip whose card is a red square sliding from the left edge to the right over its length.
    clips.add("slide", [](double time, double length) {
      // The card is 1000 wide and the square 100, so x runs from 0 to 900: at half the length the
      // square starts at 450 and is centred on 500.
      const auto x = static_cast<float>(time / length) * 900;
      return Picture{.size = {1000, 1000}, .shapes = {FilledRect{.rect = {x, 450, 100, 100}, .colour = kRed}}};
    });
    // Built in the constructor's body, once the badge and the clip have been added to the
    // libraries it points to.
    renderer = std::make_unique<GlRenderer>(
        font,
        GlRendererDef{.flavour = platform.glFlavour(), .pictures = &pictures, .clips = &clips, .clearColour = kSky});
  }

  // The object is named "shape", and box() below looks it up by that name, so a scene that uses
  // box() should make just one. The reference returned lets a test go on to turn or hide the
  // object.
  SceneObject& shape(ShapeKind kind, Vec3 at, Vec3 size, Colour colour) {
    SceneObject& o = world.createObject("shape");
    o.transform().setPosition(at);
    o.add<ShapeMesh>(ShapeMeshDef{.kind = kind, .size = size, .colour = colour});
    return o;
  }

  // The default place is 10 units in front of z 0, looking along +z. Half the view's height there
  // is 10 * tan(30°) = 5.77 units for 240 pixels, so a unit at z 0 is about 41.6 pixels; the pixel
  // distances in the tests below follow from this.
  void addCamera(Vec3 at = {0, 0, -10}) {
    SceneObject& camera = world.createObject("camera");
    camera.transform().setPosition(at);
    camera.add<Camera>(CameraDef{.fieldOfViewDegrees = 60});
  }

  // Binds the offscreen target before drawing, then reads the pixels back. It uses draw, which
  // does not skip an unchanged scene as drawIfChanged does, so successive calls give comparable
  // pictures.
  PixelImage render() {
    platform.target().bind();
    renderer->draw(world, platform.screenSizePx());
    return platform.read();
  }

  // The same size is given to the world below. It is a quarter of the 1080x1920 reference canvas
  // each way, so UI rects divide by 4 to give pixels.
  OffscreenPlatform platform{OffscreenPlatformDef{.sizePx = {270, 480}}};
  MemoryPrefStore prefs;
  // With no delay, a requested banner is loaded by the next advance of the network.
  AdNetwork ads{AdSettings{.loadDelaySeconds = 0}};
  World world{WorldConfig{.prefs = &prefs, .screenSizePx = {270, 480}, .ads = &ads}};
  FontAtlas font = content::uiFont();
  PictureLibrary pictures;
  ClipLibrary clips;
  std::unique_ptr<GlRenderer> renderer;
};

TEST_F(OffscreenTest, AnEmptySceneIsTheClearColour) {
  const PixelImage image = render();
  ASSERT_EQ(image.width, 270);
  ASSERT_EQ(image.height, 480);
  EXPECT_EQ(countNear(image, whole(image), toRgb(kSky), 2), 270 * 480);
}

TEST_F(OffscreenTest, EachShapeKindIsDrawnLitWhereTheCameraSeesIt) {
  addCamera();
  // Turned so that several faces, each at its own angle to the light, are in view; the shade count
  // below needs that.
  shape(ShapeKind::Box, {-2, 3, 0}, {2, 2, 2}, kRed).transform().setRotation(eulerDegrees(20, 30, 0));
  shape(ShapeKind::Cylinder, {2, 3, 0}, {2, 2.5f, 2}, kGreen);
  shape(ShapeKind::Sphere, {-2, -2.5f, 0}, {2.5f, 2.5f, 2.5f}, kBlue);
  shape(ShapeKind::Capsule, {2, -2.5f, 0}, {1.5f, 4, 1.5f}, kYellow);
  // Hidden, so five objects are made but four instances are counted.
  shape(ShapeKind::Box, {0, 0, 30}, {1, 1, 1}, kRed).setActive(false);
  const PixelImage image = render();
  keep(image, "four_kinds");
  EXPECT_EQ(renderer->lastFrame().opaqueInstances, 4u);

  // Each kind in its own quadrant (screen y up: the box and cylinder are on top).
  const float w = 270, h = 480;
  const struct {
    Colour colour;
    RectPx quadrant;
  } expected[] = {{kRed, {0, h / 2, w / 2, h / 2}},
                  {kGreen, {w / 2, h / 2, w / 2, h / 2}},
                  {kBlue, {0, 0, w / 2, h / 2}},
                  {kYellow, {w / 2, 0, w / 2, h / 2}}};
  for (const auto& e : expected) {
    const int inside = countHue(image, e.quadrant, toRgb(e.colour));
    EXPECT_GT(inside, 1500) << "colour " << e.colour.r << "," << e.colour.g << "," << e.colour.b;
    // Lit: a solid shows several shades of its colour, not one flat fill.
    EXPECT_GE(distinctColours(image, e.quadrant, 8), 4);
  }
  // Guards the check above: without it, shapes drawn in the wrong place or spread over the whole
  // screen could still pass.
  EXPECT_LT(countHue(image, expected[0].quadrant, toRgb(kGreen)), 50) << "the cylinder leaks into the box's quadrant";
}

TEST_F(OffscreenTest, ProgramsCompileAndDrawAfterTheCompilerWasReleased) {
  // The fixture's renderer released the compiler once its programs were linked: another
  // renderer compiles its own afterwards, and both draw.
  addCamera();
  shape(ShapeKind::Sphere, {0, 0, 0}, {4, 4, 4}, kBlue);
  GlRenderer later(font, GlRendererDef{.flavour = platform.glFlavour(), .clearColour = kSky});
  // The later renderer goes first, so the fixture's own then draws in a context whose state
  // another renderer has changed.
  for (GlRenderer* drawing : {&later, renderer.get()}) {
    platform.target().bind();
    drawing->draw(world, platform.screenSizePx());
    const PixelImage image = platform.read();
    // The ball's radius of 2 units is about 83 pixels, a disc of over 21,000, so the floor leaves
    // ample room for dark shading.
    EXPECT_GT(countHue(image, whole(image), toRgb(kBlue)), 5000) << (drawing == &later ? "later" : "first");
  }
}

/// Program binaries kept in memory, counting what was asked and kept.
class MemoryProgramCache final : public ProgramBinaryCache {
 public:
  // Misses count as loads too. The method is const, which is why the counter is mutable.
  std::optional<ProgramBinary> load(std::string_view key) const override {
    ++loads;
    const auto found = binaries.find(std::string(key));
    return found == binaries.end() ? std::nullopt : std::optional<ProgramBinary>(found->second);
  }
  void store(std::string_view key, const ProgramBinary& binary) override {
    // Counts overwrites as well, so stores can exceed the number of binaries held; that difference
    // is how the tests notice a program being compiled again.
    ++stores;
    binaries[std::string(key)] = binary;
  }

  std::map<std::string, ProgramBinary> binaries;
  mutable int loads = 0;
  int stores = 0;
};

// Needs a current GL context. A driver may support the call and still report zero formats, in
// which case there is nothing to cache.
bool driverGivesProgramBinaries() {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

// The scene has both solids and text, so both cached programs contribute to the picture, which is
// compared byte for byte with one drawn without a cache.
TEST_F(OffscreenTest, ProgramsFromACachedBinaryDrawWhatCompiledOnesDraw) {
  if (!driverGivesProgramBinaries()) GTEST_SKIP() << "this driver gives no program binaries";
  addCamera();
  shape(ShapeKind::Sphere, {-1, 0, 0}, {3, 3, 3}, kBlue);
  shape(ShapeKind::Box, {2, 2, 0}, {2, 2, 2}, kRed);
  world.createObject("caption").add<Text>(TextDef{.rect = {20, 1500, 1040, 200}, .text = "HELLO", .fontSizePx = 150});
  const PixelImage compiled = render();

  MemoryProgramCache cache;
  // Makes a new renderer for each call, so its programs have to come from the cache or the
  // compiler and not from an earlier renderer. The cache outlives them all.
  const auto drawWith = [&] {
    GlRenderer cached(font, GlRendererDef{.flavour = platform.glFlavour(), .pictures = &pictures, .clips = &clips,
                                          .clearColour = kSky, .programCache = &cache});
    platform.target().bind();
    cached.draw(world, platform.screenSizePx());
    return platform.read();
  };
  // A first run compiles both programs and keeps them; a later one links them from the cache.
  EXPECT_EQ(drawWith().rgba, compiled.rgba);
  ASSERT_EQ(cache.binaries.size(), 2u);
  EXPECT_EQ(cache.stores, 2);
  EXPECT_EQ(drawWith().rgba, compiled.rgba);
  EXPECT_EQ(cache.stores, 2) << "programs linked from the cache were compiled again";
  // Two programs looked up in each of two runs: the first pair missed, the second pair was found.
  EXPECT_EQ(cache.loads, 4);

  // Damaged or foreign binaries are refused by the driver: the programs are compiled and kept anew.
  for (auto& [key, binary] : cache.binaries) {
    // Keeps the format and the length, so nothing but the contents can give the damage away.
    binary.bytes.assign(binary.bytes.size(), 0x5a);
  }
  EXPECT_EQ(drawWith().rgba, compiled.rgba);
  // The two stores of the first run and two more that replace the damaged binaries.
  EXPECT_EQ(cache.stores, 4);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "a refused binary left an error behind";
  for (const auto& [key, binary] : cache.binaries) {
    EXPECT_NE(std::count(binary.bytes.begin(), binary.bytes.end(), 0x5a), static_cast<long>(binary.bytes.size()));
  }
}

// Stands outside the fixture because the fixture's platform is made with its default flavour,
// while this test needs a context of its own.
TEST(OffscreenCoreProfileTest, TheSameShadersDrawOnGl33Core) {
  OffscreenPlatform platform(OffscreenPlatformDef{.sizePx = {270, 480}, .flavour = GlFlavour::Desktop33});
  ASSERT_EQ(platform.glFlavour(), GlFlavour::Desktop33);
  const FontAtlas font = content::uiFont();
  GlRenderer renderer(font, GlRendererDef{.flavour = GlFlavour::Desktop33, .clearColour = kSky});
  MemoryPrefStore prefs;
  World world{WorldConfig{.prefs = &prefs, .screenSizePx = {270, 480}}};
  world.createObject("camera").transform().setPosition({0, 0, -10});
  world.findByName("camera")->add<Camera>();
  world.createObject("ball").add<ShapeMesh>(
      ShapeMeshDef{.kind = ShapeKind::Sphere, .size = {4, 4, 4}, .colour = kBlue});
  world.createObject("label").add<Text>(TextDef{.rect = {90, 1500, 900, 200}, .text = "Core", .fontSizePx = 150});
  platform.target().bind();
  renderer.draw(world, platform.screenSizePx());
  const PixelImage image = platform.read();
  keep(image, "core_profile");
  EXPECT_GT(countHue(image, whole(image), toRgb(kBlue)), 5000);
  // The label's rect starts at 90 / 4 = 22.5 across and 1500 / 4 = 375 up, so this region holds
  // nearly all of it.
  EXPECT_GT(countNear(image, RectPx{22, 370, 225, 50}, {255, 255, 255}, 40), 300);

  // With a program cache, whether or not this context hands out binaries, the picture is the
  // same and the context is left without an error.
  MemoryProgramCache cache;
  // Where binaries are available, run 0 fills the cache and run 1 links from it; elsewhere both
  // runs compile.
  for (int run = 0; run < 2; ++run) {
    GlRenderer cached(font, GlRendererDef{.flavour = GlFlavour::Desktop33, .clearColour = kSky, .programCache = &cache});
    platform.target().bind();
    cached.draw(world, platform.screenSizePx());
    EXPECT_EQ(platform.read().rgba, image.rgba) << "run " << run;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "run " << run;
  }
  // Still two after two runs, as the second had nothing new to keep.
  EXPECT_EQ(cache.stores, driverGivesProgramBinaries() ? 2 : 0);
}

// The wall at z 5 lies behind the pane at z 0, seen from z -10. At an opacity of 0.5 both colours
// contribute, so a pane drawn opaque would lose the red and a pane hidden or drawn before the wall
// would lose the blue.
TEST_F(OffscreenTest, SeeThroughShapesTintWhatIsBehindThem) {
  addCamera();
  shape(ShapeKind::Box, {0, 0, 5}, {6, 6, 1}, kRed);
  shape(ShapeKind::Box, {0, 0, 0}, {3, 3, 1}, Colour{0.1f, 0.3f, 1.0f, 0.5f});
  const PixelImage image = render();
  keep(image, "see_through");
  const RectPx centre{115, 220, 40, 40};
  const testing::Rgb mid = testing::pixelAt(image, 135, 240);
  EXPECT_GT(mid.r, 60) << "the red wall behind shows through";
  EXPECT_GT(mid.b, 60) << "the blue pane tints it";
  // The region is 40 by 40 around the centre, 1600 pixels, well inside a pane about 125 pixels
  // wide, so no edge can disturb the count.
  EXPECT_EQ(countNear(image, centre, mid, 6), 1600) << "an even tint";
}

TEST_F(OffscreenTest, ARimLightsTheOutlineOfAShapeThatAsksForIt) {
  addCamera();
  // Grey, so the sum of the channels works as a brightness without one channel dominating.
  SceneObject& ball = shape(ShapeKind::Sphere, {0, 0, 0}, {3, 3, 3}, Colour{0.4f, 0.4f, 0.4f, 1});
  const PixelImage plain = render();
  ball.require<ShapeMesh>().setRim(1);
  const PixelImage rimmed = render();
  keep(rimmed, "rim");
  // The ball spans about 62 pixels each side of the centre (135, 240): along each way out from
  // the centre, the brightest pixel of its outer band.
  auto brightness = [](const testing::Rgb& p) { return p.r + p.g + p.b; };
  auto brightestBand = [&](const PixelImage& image, int dx, int dy) {
    int most = 0;
    // The band from 45 to 70 straddles the outline at about 62. Taking its brightest pixel means
    // the test need not know exactly where the rim peaks.
    for (int r = 45; r <= 70; ++r)
      most = std::max(most, brightness(testing::pixelAt(image, 135 + dx * r, 240 + dy * r)));
    return most;
  };
  for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
    SCOPED_TRACE("outwards " + std::to_string(dx) + "," + std::to_string(dy));
    // 120 on a scale of 765 is about 40 per channel, far more than rounding could add.
    EXPECT_GT(brightestBand(rimmed, dx, dy), brightestBand(plain, dx, dy) + 120);
  }
  EXPECT_NEAR(brightness(testing::pixelAt(rimmed, 135, 240)), brightness(testing::pixelAt(plain, 135, 240)), 12)
      << "the face turned to the camera keeps its light";
}

TEST_F(OffscreenTest, ABlobShadowIsDarkestAtItsCentreAndFadesIntoWhatIsUnderIt) {
  addCamera();
  shape(ShapeKind::Box, {0, 0, 5}, {8, 8, 1}, Colour{0.9f, 0.9f, 0.9f, 1});
  // Stood up to face the camera, as a floor's shadow faces a camera above it.
  shape(ShapeKind::Blob, {0, 0, 0}, {4, 1, 4}, Colour{0, 0, 0, 1}).transform().setRotation(eulerDegrees(-90, 0, 0));
  const PixelImage image = render();
  keep(image, "blob");
  // The blob's rim is about 84 pixels from the centre (135, 240).
  auto grey = [&](int dx) {
    const testing::Rgb p = testing::pixelAt(image, 135 + dx, 240);
    return p.r + p.g + p.b;
  };
  // The samples at 0, 40 and 70 lie inside the rim at 84, and the one at 100 lies outside it. The
  // wall is 8 units wide and about 15 away, so it reaches some 111 pixels out and the last sample
  // is still on it.
  EXPECT_LT(grey(0), 60) << "the centre is dark";
  EXPECT_LT(grey(0), grey(40));
  EXPECT_LT(grey(40), grey(70));
  EXPECT_LT(grey(70), grey(100));
  // At 80 the shadow is nearly gone, so it may differ from the bare wall by 40 of 765 at most.
  EXPECT_NEAR(grey(80), grey(100), 40) << "its rim leaves no hard edge on the wall";
}

TEST_F(OffscreenTest, TextIsDrawnInsideItsRect) {
  // The reference canvas is 1080x1920; this screen is a quarter of it.
  SceneObject& label = world.createObject("label");
  label.add<Text>(
      TextDef{.rect = {90, 1400, 900, 200}, .text = "Germ Flick", .fontSizePx = 150, .colour = {1, 1, 1, 1}});
  const PixelImage image = render();
  keep(image, "text");
  const RectPx rectOnScreen{22.5f, 350, 225, 50};
  const int white = countNear(image, rectOnScreen, {255, 255, 255}, 40);
  EXPECT_GT(white, 800);
  // These two regions lie below and above the rect, which spans 350 to 400, and leave 10 pixels
  // between, so text that spills further than that is caught.
  EXPECT_EQ(countNear(image, RectPx{0, 0, 270, 340}, {255, 255, 255}, 40), 0);
  EXPECT_EQ(countNear(image, RectPx{0, 410, 270, 70}, {255, 255, 255}, 40), 0);
  // Letters, not a block: the text rect holds white, outline and background.
  EXPECT_GT(countNear(image, rectOnScreen, toRgb(kSky), 10), 2000);
}

TEST_F(OffscreenTest, PicturesTintsGaugesAndUnknownPictures) {
  SceneObject& badge = world.createObject("badge");
  badge.add<Image>(ImageDef{.rect = {0, 0, 540, 540}, .picture = "badge", .colour = {1, 1, 1, 1}});
  SceneObject& plain = world.createObject("plain");
  // A name the library does not hold is no error: the image is drawn as a plain rect.
  plain.add<Image>(ImageDef{.rect = {540, 0, 540, 540}, .picture = "noSuchPicture", .colour = kGreen});
  SceneObject& gauge = world.createObject("gauge");
  // A quarter of 1080 is 270 reference pixels, or 67.5 on screen. The checks therefore sample up
  // to 66 for the filled part and from 70 for the empty part, leaving out the blended edge.
  gauge.add<Image>(ImageDef{.rect = {0, 1000, 1080, 200}, .colour = kYellow, .fillAmount = 0.25f});
  const PixelImage image = render();
  keep(image, "pictures");
  // The badge: a white disc with a red bar, inside its quarter of the screen.
  EXPECT_GT(countNear(image, RectPx{0, 0, 135, 135}, {255, 255, 255}, 10), 8000);
  // The bar is 60 by 20 in a picture of 100, shown at 135 pixels: about 81 by 27, or 2187 pixels.
  EXPECT_GT(countHue(image, RectPx{0, 0, 135, 135}, toRgb(kRed)), 800);
  // The unknown picture is a plain rect of its colour.
  EXPECT_GT(countNear(image, RectPx{137, 2, 131, 131}, toRgb(kGreen), 3), 131 * 131 - 10);
  // The gauge fills its first quarter only.
  EXPECT_GT(countNear(image, RectPx{0, 251, 66, 48}, toRgb(kYellow), 3), 66 * 48 - 10);
  EXPECT_EQ(countNear(image, RectPx{70, 250, 200, 50}, toRgb(kYellow), 30), 0);
}

TEST_F(OffscreenTest, ARawImageShowsItsClipsCardAtThePlayersTime) {
  // The scene's objects are made by this callback, so the player goes through the start of a scene
  // and plays because of playOnStart.
  world.registerScene("clip", [](World& w) {
    SceneObject& player = w.createObject("player");
    auto& video = player.add<VideoPlayer>(
        VideoPlayerDef{.clip = VideoClip{.name = "slide", .lengthSeconds = 2}, .playOnStart = true});
    w.createObject("surface").add<RawImage>(RectPx{40, 460, 1000, 1000}, Colour{1, 1, 1, 1}).setSource(&video);
    // An image without a source. It covers rows 375 to 450, above the rows that redColumn reads,
    // so it cannot shift the result.
    w.createObject("unknown").add<RawImage>(RectPx{0, 1500, 1080, 300}, Colour{1, 1, 1, 1});
  });
  world.startScene("clip");
  // Finds the square's centre as the mean column of the red pixels, weighting each column by how
  // many it holds. No red gives -1, which fails both checks below.
  auto redColumn = [](const PixelImage& image) {
    int sum = 0, count = 0;
    for (int x = 0; x < image.width; ++x) {
      const int red = countHue(image, RectPx{static_cast<float>(x), 115, 1, 250}, toRgb(kRed));
      sum += red * x;
      count += red;
    }
    return count > 0 ? sum / count : -1;
  };
  const int start = redColumn(render());
  for (int i = 0; i < 60; ++i) world.runFrame(FrameInput{});
  const PixelImage later = render();
  keep(later, "clip_card");
  const int middle = redColumn(later);
  // The card starts at 40 / 4 = 10 and the square is 25 pixels wide, so its centre starts about 12
  // further right.
  EXPECT_NEAR(start, 10 + 12, 6) << "the square starts at the card's left";
  // Sixty frames have to amount to 1 of the clip's 2 seconds. The square's centre is then at 500
  // of 1000, which is 125 pixels into the card.
  EXPECT_NEAR(middle, 10 + 125, 8) << "half way through the clip it is in the middle";
}

TEST_F(OffscreenTest, ALoadedBannerIsASponsoredStripAtTheBottom) {
  const BannerHandle banner = ads.createBanner("unit");
  // The order matters: a banner is created, then requested, and the advance lets the request
  // complete before the frame is drawn.
  ads.loadBanner(banner);
  ads.advance(0.1);
  const PixelImage image = render();
  keep(image, "banner");
  const testing::Rgb strip = toRgb(UiLooks{}.bannerColour);
  // The strip is 150 / 4 = 37.5 pixels tall. Asking for 20 full rows of its colour leaves room for
  // the lettering.
  EXPECT_GT(countNear(image, RectPx{0, 0, 270, 37}, strip, 4), 270 * 20);
  EXPECT_EQ(countNear(image, RectPx{0, 45, 270, 435}, strip, 4), 0);
  EXPECT_GT(distinctColours(image, RectPx{0, 0, 270, 37}), 3) << "the strip says Sponsored";
}

TEST_F(OffscreenTest, TheBannerSitsOnTheSafeAreasEdgeAndItsColourRunsUnderTheInset) {
  // The insets take 70 of the 480 rows, so the layout shrinks from 0.25 to about 0.2135 and the
  // strip is 32 pixels tall, from row 40 to row 72.
  world.setSafeAreaPx(EdgeInsetsPx{.top = 30, .bottom = 40});
  const BannerHandle banner = ads.createBanner("unit");
  ads.loadBanner(banner);
  ads.advance(0.1);
  const PixelImage image = render();
  keep(image, "banner_safe_area");
  const testing::Rgb strip = toRgb(UiLooks{}.bannerColour);
  // 150 reference pixels tall at the layout's scale of (480 - 70) / 1920.
  const float height = 150 * 410.0f / 1920;
  // An exact count: lettering that slipped under the inset would break it.
  EXPECT_EQ(countNear(image, RectPx{0, 0, 270, 38}, strip, 4), 270 * 38) << "under the inset: the strip's colour";
  EXPECT_GT(distinctColours(image, RectPx{0, 40, 270, height}), 3) << "on the safe edge: Sponsored";
  EXPECT_EQ(countNear(image, RectPx{0, 40 + height + 4, 270, 100}, strip, 4), 0);
}

/// A change between two frames and whether it changes the picture.
struct FrameChange {
  const char* name;
  std::function<void(World&)> apply;
  bool redraws;
};

// Takes the parameter through WithParamInterface, since the fixture already derives from Test and
// TestWithParam would bring in a second one.
class RedrawTest : public OffscreenTest, public ::testing::WithParamInterface<FrameChange> {
 protected:
  /// Paints the whole target magenta without the renderer, so a frame that issues nothing shows.
  void paintOver() {
    // The clear colour stays magenta in the context afterwards, so the renderer has to set its own
    // before it clears.
    platform.target().bind();
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// The first frame is drawn and read, the change applied, and the target painted over before the
// second call. Magenta that survives shows that nothing was issued; magenta that is gone shows a
// full redraw.
TEST_P(RedrawTest, OnlyAFrameThatIsAnotherPictureIsDrawn) {
  addCamera();
  shape(ShapeKind::Box, {-2, 0, 0}, {2, 2, 2}, kRed);
  SceneObject& glass = world.createObject("glass");
  glass.transform().setPosition({0, 0, 20});
  glass.add<ShapeMesh>(ShapeMeshDef{.kind = ShapeKind::Sphere, .size = {3, 3, 3}, .colour = {0.1f, 0.3f, 0.9f, 0.5f}});
  world.createObject("label").add<Text>(TextDef{.rect = {0, 0, 1080, 300}, .text = "12", .colour = kYellow});
  platform.target().bind();
  ASSERT_TRUE(renderer->drawIfChanged(world, platform.screenSizePx())) << "the first frame is always drawn";
  const PixelImage first = platform.read();

  GetParam().apply(world);
  paintOver();
  const bool drew = renderer->drawIfChanged(world, platform.screenSizePx());
  EXPECT_EQ(drew, GetParam().redraws);
  EXPECT_EQ(renderer->lastFrame().drawn, drew);
  const PixelImage after = platform.read();
  if (!drew) {
    EXPECT_EQ(countNear(after, whole(after), {255, 0, 255}, 0), 270 * 480) << "a skipped frame issues nothing";
    // What was skipped is indeed the picture already drawn.
    platform.target().bind();
    // Forces the skipped frame to be drawn and compares it with the first, so a renderer that
    // skipped a real change would fail here.
    renderer->draw(world, platform.screenSizePx());
    EXPECT_EQ(platform.read().rgba, first.rgba);
  } else {
    EXPECT_EQ(countNear(after, whole(after), {255, 0, 255}, 0), 0) << "a drawn frame covers the target";
    EXPECT_NE(after.rgba, first.rgba);
  }
}

/// The object of that name; throws when the scene has none.
SceneObject& named(World& world, std::string_view name) {
  if (SceneObject* found = world.findByName(name)) return *found;
  throw std::logic_error("no object named " + std::string(name));
}
Text& label(World& world) {
  return named(world, "label").require<Text>();
}
SceneObject& box(World& world) {
  return named(world, "shape");
}

// The first three cases leave the picture as it was, and two of them write a value that is already
// there, so what counts is the value and not the write. The others change one thing each: place,
// colour, visibility, a see-through shape, the camera or the text.
const FrameChange kFrameChanges[] = {
    {"Nothing", [](World&) {}, false},
    {"PlacedWhereItWas",
     [](World& w) {
       // Has to stay equal to the box's position in the test above, or this case turns into a real
       // move.
       box(w).transform().setPosition({-2, 0, 0});
     },
     false},
    {"TextSetToTheSame", [](World& w) { label(w).text = "12"; }, false},
    {"ShapeMoved",
     [](World& w) {
       box(w).transform().setPosition({-1, 0, 0});
     },
     true},
    {"ShapeRecoloured", [](World& w) { box(w).require<ShapeMesh>().setColour(kGreen); }, true},
    {"ShapeHidden", [](World& w) { box(w).setActive(false); }, true},
    {"SeeThroughShapeMoved",
     [](World& w) {
       named(w, "glass").transform().setPosition({1, 0, 20});
     },
     true},
    {"CameraMoved",
     [](World& w) {
       named(w, "camera").transform().setPosition({0, 1, -10});
     },
     true},
    {"TextChanged", [](World& w) { label(w).text = "13"; }, true},
};

// The names become part of the test names, so they must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Changes, RedrawTest, ::testing::ValuesIn(kFrameChanges),
                         [](const ::testing::TestParamInfo<FrameChange>& param) { return param.param.name; });

TEST_F(OffscreenTest, AForgottenPictureOrAnotherSizeIsDrawnAgain) {
  addCamera();
  shape(ShapeKind::Box, {0, 0, 0}, {2, 2, 2}, kRed);
  platform.target().bind();
  ASSERT_TRUE(renderer->drawIfChanged(world, platform.screenSizePx()));
  // Shows that the frame counts as already shown; without it, the redraw after forgetting would
  // prove nothing.
  ASSERT_FALSE(renderer->drawIfChanged(world, platform.screenSizePx()));
  renderer->forgetShownFrame();
  EXPECT_TRUE(renderer->drawIfChanged(world, platform.screenSizePx())) << "the screen lost its picture";
  // The world is unchanged since the last draw, so the size alone has to cause this one.
  EXPECT_TRUE(renderer->drawIfChanged(world, {135, 240})) << "another size";
}

}  // namespace
}  // namespace engine
