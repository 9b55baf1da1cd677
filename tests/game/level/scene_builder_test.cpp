/*
 * Runs the level builder with templates that record their own creation, so a test can tell what
 * was placed, where, in which order and what the preferences held at that moment. The fixture
 * supplies vehicles, objects and a virus, and each copy appends itself to one shared list. Random
 * choices are checked with a second source of the same seed, which repeats the expected draws and
 * must end level with the world's. Building appends to the list, so tests that build again and
 * look at counts or indexes clear it first. The fault cases check the exception text and what was
 * already placed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/level/controlAvion.h"
#include "game/level/controlBus.h"
#include "game/level/controlMapa.h"
#include "game/level/controlMetro.h"
#include "game/state/controlMemoria.h"
#include "game/state/pref_keys.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

using engine::Quat;
using engine::SceneObject;
using engine::SceneTemplate;
using engine::Vec3;
using Codes = std::optional<std::vector<std::int32_t>>;

/// What a copy saw in its own creation call.
struct Copy {
  std::string name;
  // The vehicles' -1 is what lets placed() leave them out.
  std::int32_t plantilla;  ///< index into the object templates; -1 for a vehicle
  Vec3 position;
  Quat rotation;
  // Empty when the key was not written at creation, which keeps "unwritten" apart from a stored 0.
  std::optional<float> checkPoint;
};

/// Records its object's creation call, as a walking staff member reading its patrol end would.
class CreationRecorder : public engine::Behaviour {
 public:
  // Keeps the address of the caller's list, so that list must outlive the object. The fixture's
  // member does.
  CreationRecorder(std::vector<Copy>& copies, std::int32_t plantilla) : copies_(&copies), plantilla_(plantilla) {}

 protected:
  void onCreate() override {
    std::optional<float> checkPoint;
    // Asking contains() first avoids recording a default as if the builder had written it.
    if (world().prefs().contains(keys::kCheckPoint1)) checkPoint = world().prefs().getFloat(keys::kCheckPoint1);
    // Placement is read here and not after the build, so the position checks also require the
    // builder to place a copy before its creation call runs.
    copies_->push_back(Copy{object().name(), plantilla_, object().transform().position(),
                            object().transform().rotation(), checkPoint});
  }

 private:
  std::vector<Copy>* copies_;
  std::int32_t plantilla_;
};

// Gives each test an empty started scene, four vehicle templates, the object templates and a virus
// at (1, 2, 3). The template lists are plain members, so a test can replace or shorten them before
// it calls build().
class SceneBuilderTest : public engine::testing::WorldFixture {
 protected:
  // Indexes run from 0 to 86, and 86 is the highest one the seat cases expect.
  static constexpr std::size_t kTemplates = 87;

  // In creation order, the vehicle first. build() does not clear it.
  std::vector<Copy> copies;
  std::vector<SceneTemplate> mapas;
  std::vector<SceneTemplate> pargelas;
  SceneObject* virus = nullptr;

  void SetUp() override {
    startScene("Joc", [](engine::World&) {});
    for (std::int32_t m = 0; m < 4; ++m) mapas.push_back(recorded("mapa" + std::to_string(m), -1));
    for (std::size_t t = 0; t < kTemplates; ++t) {
      pargelas.push_back(recorded("pargela" + std::to_string(t), static_cast<std::int32_t>(t)));
    }
    virus = &world.createObject("virusICamara");
    virus->transform().setPosition({1, 2, 3});
  }

  // The lambda holds the fixture's address and its own copy of the index, so it can run long after
  // this call returns, as long as the fixture lives.
  SceneTemplate recorded(std::string name, std::int32_t plantilla) {
    return SceneTemplate{
        .name = name, .build = [this, plantilla](SceneObject& root) { root.add<CreationRecorder>(copies, plantilla); }};
  }

  // The third argument of crearMapa stays 1 whatever the level, so what gets placed is decided
  // here by the map and the two lists.
  void build(std::int32_t mapa, const Codes& personas, const Codes& mascara) {
    controlMapa().crearMapa(world, mapa, 1, mapas, pargelas, *virus, personas, mascara);
  }

  /// The template indexes of the objects placed after the vehicle, in order.
  std::vector<std::int32_t> placed() const {
    std::vector<std::int32_t> out;
    for (const Copy& c : copies) {
      if (c.plantilla >= 0) out.push_back(c.plantilla);
    }
    return out;
  }
  std::vector<std::string> copyNames() const {
    std::vector<std::string> out;
    for (const Copy& c : copies) out.push_back(c.name);
    return out;
  }
};

// The tolerance is absolute and fairly wide because coordinates reach several hundred, where
// neighbouring floats are already about 0.00006 apart.
void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// A quaternion and its negative are the same turn, so the dot product may be 1 or -1. Taking its
// absolute value accepts both.
void expectSameRotation(Quat got, Quat want) {
  EXPECT_NEAR(std::fabs(glm::dot(got, want)), 1.0f, 1e-5f);
}

/// The next raw draw, to compare how far two random sources have advanced.
std::int32_t nextDraw(engine::Random& random) {
  // This advances the source it is given, so it belongs after the other draws of a test. The wide
  // range makes it very unlikely that two sources out of step give equal numbers.
  return random.uniformInt(0, 1 << 30);
}

TEST_F(SceneBuilderTest, EachMapCopiesItsVehicleAndMovesTheVirusAlongItsOwnAxes) {
  struct Case {
    std::int32_t mapa;
    float yawDegrees;
    // Map 0 moves the virus by (-10.64, -1.97, -3.34) along its own axes. Unturned, that gives 1 -
    // 10.64 = -9.64 and 3 - 3.34 = -0.34. Turned by 90, the z part goes to x, 1 - 3.34 = -2.34,
    // and the x part goes to -z, 3 + 10.64 = 13.64.
    Vec3 virusAfter;
  };
  // Starting at (1, 2, 3); a virus turned +90 about y has its own x along world -z and its own z
  // along world +x.
  const Case cases[] = {
      {0, 0, {-9.64f, 0.03f, -0.34f}}, {1, 0, {-145.0f, 10.0f, 0.0f}},   {2, 0, {-585.25f, 2.77f, 9.0f}},
      {3, 0, {-594.1f, 8.3f, 3.0f}},   {0, 90, {-2.34f, 0.03f, 13.64f}}, {1, 90, {-2.0f, 10.0f, 149.0f}},
      {2, 90, {7.0f, 2.77f, 589.25f}}, {3, 90, {1.0f, 8.3f, 598.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.mapa) + " yaw " + std::to_string(c.yawDegrees));
    copies.clear();
    // The move is relative to where the virus stands, so without this reset the cases would add
    // up.
    virus->transform().setPosition({1, 2, 3});
    virus->transform().setRotation(engine::eulerDegrees(0, c.yawDegrees, 0));
    build(c.mapa, std::vector<std::int32_t>{}, std::vector<std::int32_t>{});
    EXPECT_THAT(copyNames(), ::testing::ElementsAre("mapa" + std::to_string(c.mapa)));
    expectNear(virus->transform().position(), c.virusAfter);
    // The builder shifts the virus but must not turn it.
    expectSameRotation(virus->transform().rotation(), engine::eulerDegrees(0, c.yawDegrees, 0));
  }
}

TEST_F(SceneBuilderTest, VehicleKeepsItsOwnPlacement) {
  // The recorder is added last, so it reads the placement the template has just set. The builder
  // must leave that placement alone, unlike that of seated objects, which it takes from the seat
  // list.
  mapas[2] = SceneTemplate{.name = "mapa2", .build = [this](SceneObject& root) {
                             root.transform().setLocalPosition({10, 20, 30});
                             root.transform().setLocalRotation(engine::eulerDegrees(0, 45, 0));
                             root.add<CreationRecorder>(copies, -1);
                           }};
  build(2, std::vector<std::int32_t>{}, std::vector<std::int32_t>{});
  ASSERT_EQ(copies.size(), 1u);
  expectNear(copies[0].position, {10, 20, 30});
  expectSameRotation(copies[0].rotation, engine::eulerDegrees(0, 45, 0));
  EXPECT_EQ(copies[0].name, "mapa2");
}

TEST_F(SceneBuilderTest, TheTutorialPlacesNothingEvenWithCodesAndDrawsNothing) {
  world.random().reseed(11);
  engine::Random replica(11);
  // On the other maps these three codes with flag 1 would each draw a passenger, so equal sources
  // afterwards show that the lists were ignored.
  build(0, std::vector<std::int32_t>{1, 2, 3}, std::vector<std::int32_t>{1, 1, 1});
  EXPECT_THAT(copyNames(), ::testing::ElementsAre("mapa0"));
  EXPECT_EQ(nextDraw(world.random()), nextDraw(replica));
  EXPECT_FALSE(prefs.contains(keys::kCheckPoint1));
}

TEST_F(SceneBuilderTest, MapsOutsideZeroToThreeDoNothing) {
  for (std::int32_t mapa : {4, -1, 100}) {
    EXPECT_NO_THROW(build(mapa, std::vector<std::int32_t>{1}, std::vector<std::int32_t>{0}));
    // With no templates and no codes at all, an unknown map must still return quietly, so the map
    // number has to be examined before anything is looked up.
    EXPECT_NO_THROW(controlMapa().crearMapa(world, mapa, 1, {}, {}, *virus, std::nullopt, std::nullopt));
  }
  EXPECT_TRUE(copies.empty());
  EXPECT_EQ(virus->transform().position(), Vec3(1, 2, 3));
}

TEST_F(SceneBuilderTest, AnEmptyCodeListPlacesOnlyTheVehicle) {
  for (std::int32_t mapa : {1, 2, 3}) {
    copies.clear();
    // An absent mask list is accepted here because no entry asks for a flag. An empty code list
    // differs from an absent one, which the fault cases expect to be refused.
    EXPECT_NO_THROW(build(mapa, std::vector<std::int32_t>{}, std::nullopt));
    EXPECT_EQ(copies.size(), 1u) << mapa;
  }
}

/// One seat code alone: what it places and from which templates.
struct CodeCase {
  std::int32_t mapa;
  std::int32_t code;
  // Only 1 selects the masked group; 0, 2 and -1 all give an unmasked passenger.
  std::int32_t flag;
  std::int32_t drawFirst;  ///< half-open draw range; -1: a fixed template, no draw
  std::int32_t drawEnd;
  // Read only when drawFirst is negative, so its 0 in the drawn cases means nothing.
  std::int32_t fixed;
};

class SeatCodeTest : public SceneBuilderTest, public ::testing::WithParamInterface<CodeCase> {};

// Any map other than 1 or 2 gets the metro list, which suits cases limited to maps 1 to 3.
std::vector<controlPosicion> seatsOf(std::int32_t mapa) {
  if (mapa == 1) return controlBus().posicionBus();
  if (mapa == 2) return controlAvion().posicionAvion();
  return controlMetro().posicionMetro();
}

TEST_P(SeatCodeTest, PlacesItsObjectAtItsPlaceWithOneDrawPerPassenger) {
  const CodeCase c = GetParam();
  world.random().reseed(5);
  // Seeded like the world, this source draws once where a passenger is expected and not at all for
  // a fixed template. An extra or missing draw in the builder then shows up in the nextDraw
  // comparison.
  engine::Random replica(5);
  build(c.mapa, std::vector<std::int32_t>{c.code}, std::vector<std::int32_t>{c.flag});
  ASSERT_EQ(placed().size(), 1u);
  const std::int32_t want = c.drawFirst < 0 ? c.fixed : replica.uniformInt(c.drawFirst, c.drawEnd);
  EXPECT_EQ(placed()[0], want);
  EXPECT_EQ(nextDraw(world.random()), nextDraw(replica)) << "draws consumed";

  // The seat code is itself the index into the map's place list; at() throws if a case names a
  // code beyond it.
  const controlPosicion place = seatsOf(c.mapa).at(static_cast<std::size_t>(c.code));
  const Copy& copy = copies.back();
  expectNear(copy.position, {place.getsetPX(), place.getsetPY(), place.getsetPZ()});
  expectSameRotation(copy.rotation, engine::eulerDegrees(place.getsetRX(), place.getsetRY(), place.getsetRZ()));
}

// The codes sit on both sides of each change of kind: 30/31, 35/36 and 39/40 on the bus, 215/216
// and 216/217 on the plane, 83/84, 84/85 and 86/87 on the metro. The last code of each list is
// there too: 43, 232 and 90.
INSTANTIATE_TEST_SUITE_P(AllMaps, SeatCodeTest,
                         ::testing::Values(
                             // Bus: seats draw from the first group, the across places from the second; a flag other
                             // than 1 is unmasked; the high places are fixed pairs whatever their flag.
                             CodeCase{1, 0, 0, 2, 22, 0}, CodeCase{1, 30, 0, 2, 22, 0}, CodeCase{1, 30, 1, 23, 37, 0},
                             CodeCase{1, 12, 2, 2, 22, 0}, CodeCase{1, 31, 0, 38, 68, 0}, CodeCase{1, 31, 1, 69, 81, 0},
                             CodeCase{1, 35, 2, 38, 68, 0}, CodeCase{1, 35, -1, 38, 68, 0},
                             CodeCase{1, 36, 1, -1, -1, 0}, CodeCase{1, 39, 0, -1, -1, 0},
                             CodeCase{1, 40, 0, -1, -1, 1}, CodeCase{1, 43, 1, -1, -1, 1},
                             // Plane.
                             CodeCase{2, 0, 1, 23, 37, 0}, CodeCase{2, 215, 0, 2, 22, 0},
                             CodeCase{2, 216, 1, -1, -1, 83}, CodeCase{2, 217, 1, -1, -1, 82},
                             CodeCase{2, 232, 0, -1, -1, 82},
                             // Metro.
                             CodeCase{3, 0, 0, 2, 22, 0}, CodeCase{3, 83, 1, 23, 37, 0}, CodeCase{3, 84, 1, -1, -1, 84},
                             CodeCase{3, 85, 0, -1, -1, 85}, CodeCase{3, 86, 1, -1, -1, 85},
                             CodeCase{3, 87, 0, -1, -1, 86}, CodeCase{3, 90, 1, -1, -1, 86}));

TEST_F(SceneBuilderTest, DrawsCoverEachGroupAndNeverTheUnusedTemplates) {
  struct Case {
    std::int32_t code;
    std::int32_t flag;
    std::int32_t lowest;
    // One below the end of the half-open range: drawing from 2 up to 22 can give 21 at most.
    std::int32_t highest;
  };
  for (const Case c : {Case{30, 0, 2, 21}, Case{30, 1, 23, 36}, Case{31, 0, 38, 67}, Case{31, 1, 69, 80}}) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " flag " + std::to_string(c.flag));
    copies.clear();
    // The same seat 400 times is allowed, since the builder does not refuse repeated codes. Even
    // in the widest group, 30 templates, a given one is missed with a chance of roughly one in a
    // million.
    build(1, std::vector<std::int32_t>(400, c.code), std::vector<std::int32_t>(400, c.flag));
    const std::vector<std::int32_t> drawn = placed();
    ASSERT_EQ(drawn.size(), 400u);
    EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), c.lowest);
    EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), c.highest);
    // These four are the excluded ends of the ranges, the values that would turn up if a range
    // were taken as closed.
    for (std::int32_t unused : {22, 37, 68, 81}) EXPECT_EQ(std::count(drawn.begin(), drawn.end(), unused), 0);
  }
}

TEST_F(SceneBuilderTest, TheSameSeedDrawsTheSamePassengersInEntryOrder) {
  const std::vector<std::int32_t> codes{3, 31, 36, 40, 12, 33, 5, 5};
  // Matched to the codes by position. Code 5 comes twice, first with flag 2 (unmasked) and then
  // with flag 1 (masked), and both are placed.
  const std::vector<std::int32_t> flags{0, 1, 0, 0, 1, 0, 2, 1};
  auto drawsFor = [&](std::uint64_t seed) {
    copies.clear();
    // Reseeding before each build makes the result depend on the seed alone and not on draws made
    // earlier.
    world.random().reseed(seed);
    build(1, codes, flags);
    return placed();
  };
  const std::vector<std::int32_t> first = drawsFor(99);
  EXPECT_EQ(drawsFor(99), first);
  EXPECT_NE(drawsFor(100), first);

  engine::Random replica(99);
  // A braced list evaluates its elements from left to right, so the replica draws in entry order.
  // The same calls as ordinary function arguments would have no fixed order. Entries 36 and 40
  // take the fixed templates 0 and 1 and draw nothing.
  const std::vector<std::int32_t> want{replica.uniformInt(2, 22),
                                       replica.uniformInt(69, 81),
                                       0,
                                       1,
                                       replica.uniformInt(23, 37),
                                       replica.uniformInt(38, 68),
                                       replica.uniformInt(2, 22),
                                       replica.uniformInt(23, 37)};
  EXPECT_EQ(first, want);
}

TEST_F(SceneBuilderTest, PlaneCodesPastTheListAreSkippedWithoutADrawOrAFlag) {
  world.random().reseed(3);
  engine::Random replica(3);
  // 233 and 1000 have no flag of their own beyond the list's end; they never read one.
  build(2, std::vector<std::int32_t>{5, 233, 6, 217, 1000, 7, 233}, std::vector<std::int32_t>{0, 0, 1, 0, 0, 0});
  // Skipped entries still count when flags are matched. Code 6 is entry 2 and reads flag 1, hence
  // the masked range for b; counting only placed entries would give it the 0 of entry 1. Code 217
  // is the fixed 82 between b and c, and the last 233 is entry 6, past the six flags.
  const std::int32_t a = replica.uniformInt(2, 22);
  const std::int32_t b = replica.uniformInt(23, 37);
  const std::int32_t c = replica.uniformInt(2, 22);
  EXPECT_THAT(placed(), ::testing::ElementsAre(a, b, 82, c));
  EXPECT_EQ(nextDraw(world.random()), nextDraw(replica));
}

TEST_F(SceneBuilderTest, EachWalkingStaffMemberSeesItsOwnPatrolEndWhenCreated) {
  struct Case {
    std::int32_t mapa;
    std::int32_t code;
    float startX;
    float patrolEnd;
  };
  const Case cases[] = {
      {2, 217, -368.9f, -456.13f}, {2, 218, -309.0f, -370.0f},   {2, 219, -456.4f, -540.0f},
      {2, 220, -340.25f, -398.0f}, {2, 221, -132.71f, -219.6f},  {2, 222, -398.0f, -455.0f},
      {2, 223, -99.0f, -191.21f},  {2, 224, -225.77f, -334.58f}, {2, 225, 44.8f, -41.0f},
      {2, 226, 292.99f, 239.7f},   {2, 227, -339.7f, -424.42f},  {2, 228, -132.86f, -185.6f},
      {2, 229, 69.1f, 17.57f},     {2, 230, -251.5f, -369.4f},   {2, 231, 158.21f, 43.55f},
      {2, 232, 525.34f, 465.71f},  {3, 85, -202.55f, -268.56f},  {3, 86, 146.1f, 115.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.mapa) + " code " + std::to_string(c.code));
    copies.clear();
    // A value that no case expects, so a patrol end left by the previous case, or one never
    // written, cannot pass for the right one.
    prefs.setFloat(keys::kCheckPoint1, 1.0e6f);
    build(c.mapa, std::vector<std::int32_t>{c.code}, std::vector<std::int32_t>{0});
    ASSERT_EQ(copies.size(), 2u);
    const Copy& staff = copies.back();
    // All walking staff of one map share a template, so the preference is what gives each its own
    // patrol.
    EXPECT_EQ(staff.plantilla, c.mapa == 2 ? 82 : 85);
    ASSERT_TRUE(staff.checkPoint.has_value());
    EXPECT_FLOAT_EQ(*staff.checkPoint, c.patrolEnd);
    EXPECT_FLOAT_EQ(staff.position.x, c.startX);
    // The patrol end lies at a smaller x than the start for each of them.
    EXPECT_LT(c.patrolEnd, c.startX);
    // The shortest patrol is metro code 86, 146.1 - 115.4 = 30.7, and the longest is plane code
    // 230, -251.5 + 369.4 = 117.9. The small margin absorbs float rounding.
    EXPECT_GE(c.startX - c.patrolEnd, 30.7f - 1e-3f);
    EXPECT_LE(c.startX - c.patrolEnd, 117.9f + 1e-3f);
  }
}

TEST_F(SceneBuilderTest, CheckPointIsWrittenJustBeforeEachStaffCopyAndNotForOthers) {
  build(2, std::vector<std::int32_t>{217, 3, 216, 218, 4}, std::vector<std::int32_t>{0, 0, 0, 0, 0});
  ASSERT_EQ(copies.size(), 6u);
  EXPECT_FALSE(copies[0].checkPoint.has_value()) << "the vehicle comes before any staff";
  EXPECT_FLOAT_EQ(*copies[1].checkPoint, -456.13f);
  // Passenger 3 and the fixed object of code 216 still see the end written for code 217, because
  // the key is neither cleared nor rewritten for them. It changes only when code 218 comes up.
  EXPECT_FLOAT_EQ(*copies[2].checkPoint, -456.13f);
  EXPECT_FLOAT_EQ(*copies[3].checkPoint, -456.13f);
  EXPECT_FLOAT_EQ(*copies[4].checkPoint, -370.0f);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kCheckPoint1), -370.0f);

  // Plane code 217 lands at its aisle spot facing along the cabin.
  expectNear(copies[1].position, {-368.9f, -35.34f, 5.0f});
  expectSameRotation(copies[1].rotation, engine::eulerDegrees(0, -90, 0));
}

TEST_F(SceneBuilderTest, ALevelWithoutStaffLeavesCheckPointUnwritten) {
  // Codes 36 and 40 here, and 84 and 87 below, use fixed templates without being walking staff, so
  // a fixed template alone must not cause a write.
  build(1, std::vector<std::int32_t>{3, 36, 40, 31}, std::vector<std::int32_t>{0, 1, 1, 0});
  build(3, std::vector<std::int32_t>{3, 84, 87}, std::vector<std::int32_t>{0, 0, 0});
  EXPECT_FALSE(prefs.contains(keys::kCheckPoint1));
}

TEST_F(SceneBuilderTest, MetroCeilingSpotsAreTiltedAndRolled) {
  build(3, std::vector<std::int32_t>{87}, std::vector<std::int32_t>{0});
  ASSERT_EQ(copies.size(), 2u);
  expectNear(copies[1].position, {-462.1f, 39.8f, 1.4f});
  expectSameRotation(copies[1].rotation, engine::eulerDegrees(-90, 0, 181.3f));
}

/// Stands for a drawn passenger in the list of copies expected before a fault.
constexpr const char* kAnyPassenger = "any passenger";

/// An input the builder refuses, where it refuses it and what stands before it.
struct ErrorCase {
  // Also becomes the test's name, once the name generator has replaced its spaces, so it must stay
  // unique.
  const char* what;
  std::int32_t mapa;
  // How many of the fixture's four vehicle templates are kept; objects does the same for the 87
  // object templates.
  std::size_t vehicles;
  std::size_t objects;
  Codes personas;
  Codes mascara;
  // A part of the exception text is enough, so a case can leave out the details that depend on a
  // draw.
  const char* message;
  std::vector<std::string> placedBefore;
  // False where the vehicle itself is missing: the virus moves only once the vehicle stands, but
  // before the seat codes are looked at.
  bool virusMoved;
};

class BuilderErrorTest : public SceneBuilderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(BuilderErrorTest, StopsAtTheFaultWithWhatCameBeforeItInPlace) {
  const ErrorCase& c = GetParam();
  mapas.resize(c.vehicles);
  pargelas.resize(c.objects);
  // Caught by hand because the message is checked too, and because the checks after it must still
  // run to see what was left in place.
  try {
    build(c.mapa, c.personas, c.mascara);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
  }
  const std::vector<std::string> names = copyNames();
  ASSERT_EQ(names.size(), c.placedBefore.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The world is not reseeded here, so which passenger was drawn is unknown and only the name's
    // beginning can be checked.
    if (c.placedBefore[i] == kAnyPassenger) {
      EXPECT_TRUE(names[i].starts_with("pargela")) << names[i];
    } else {
      EXPECT_EQ(names[i], c.placedBefore[i]);
    }
  }
  EXPECT_EQ(virus->transform().position() != Vec3(1, 2, 3), c.virusMoved);
}

std::vector<std::int32_t> zeros(std::size_t n) {
  return std::vector<std::int32_t>(n, 0);
}

// Faults surface at the entry that meets them, not up front. With one flag for codes 216, 217,
// 232, 9 and 10, the three fixed entries are placed and entry 3 is the first to need a missing
// flag. With 38 templates, indexes 0 to 37, code 3 draws at most 21 and succeeds, while code 31
// draws 38 or more and fails whatever the draw.
INSTANTIATE_TEST_SUITE_P(
    Faults, BuilderErrorTest,
    ::testing::Values(
        ErrorCase{
            "too few vehicles", 2, 2, 87, zeros(1), zeros(1), "vehicle template 2 is missing (2 given)", {}, false},
        ErrorCase{"no vehicles for the tutorial", 0, 0, 87, std::nullopt, std::nullopt, "map 0 (tutorial)", {}, false},
        ErrorCase{"no seat codes",
                  1,
                  4,
                  87,
                  std::nullopt,
                  std::nullopt,
                  "map 1 (bus): the level has no seat codes",
                  {"mapa1"},
                  true},
        ErrorCase{"bus code 44",
                  1,
                  4,
                  87,
                  std::vector<std::int32_t>{36, 40, 44, 3},
                  zeros(4),
                  "bus entry 2: seat code 44 is not a seat of the bus (0-43)",
                  {"mapa1", "pargela0", "pargela1"},
                  true},
        ErrorCase{"negative bus code",
                  1,
                  4,
                  87,
                  std::vector<std::int32_t>{-1},
                  zeros(1),
                  "bus entry 0: seat code -1 is not a seat of the bus (0-43)",
                  {"mapa1"},
                  true},
        ErrorCase{"negative plane code",
                  2,
                  4,
                  87,
                  std::vector<std::int32_t>{216, -3},
                  zeros(2),
                  "plane entry 1: seat code -3 is not a seat of the plane (0-232)",
                  {"mapa2", "pargela83"},
                  true},
        ErrorCase{"metro code 91",
                  3,
                  4,
                  87,
                  std::vector<std::int32_t>{84, 91, 85},
                  zeros(3),
                  "metro entry 1: seat code 91 is not a seat of the metro (0-90)",
                  {"mapa3", "pargela84"},
                  true},
        ErrorCase{"no mask flags",
                  1,
                  4,
                  87,
                  std::vector<std::int32_t>{36, 40, 3},
                  std::nullopt,
                  "bus entry 2 (seat code 3)",
                  {"mapa1", "pargela0", "pargela1"},
                  true},
        ErrorCase{"too few mask flags",
                  2,
                  4,
                  87,
                  std::vector<std::int32_t>{216, 217, 232, 9, 10},
                  zeros(1),
                  "plane entry 3 (seat code 9): no mask flag",
                  {"mapa2", "pargela83", "pargela82", "pargela82"},
                  true},
        ErrorCase{"too few mask flags after a flagged passenger",
                  2,
                  4,
                  87,
                  std::vector<std::int32_t>{9, 216, 10},
                  std::vector<std::int32_t>{1},
                  "plane entry 2 (seat code 10): no mask flag (the level has 1)",
                  {"mapa2", kAnyPassenger, "pargela83"},
                  true},
        ErrorCase{"too few templates for a second-group passenger",
                  1,
                  4,
                  38,
                  std::vector<std::int32_t>{36, 3, 40, 31},
                  zeros(4),
                  "bus entry 3 (seat code 31): object template",
                  {"mapa1", "pargela0", kAnyPassenger, "pargela1"},
                  true},
        ErrorCase{"too few templates for a ceiling spot",
                  3,
                  4,
                  86,
                  std::vector<std::int32_t>{85, 87},
                  zeros(2),
                  "metro entry 1 (seat code 87): object template 86 is missing (86 given)",
                  {"mapa3", "pargela85"},
                  true}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "bus code 44" becomes
      // "bus_code_44". The cast matters because isalnum is undefined for negative char values.
      for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST_F(SceneBuilderTest, EveryLevelOfTheTableBuildsAllItsEntries) {
  const controlMemoria table;
  for (const LevelId id : table.tableOrder()) {
    SCOPED_TRACE(levelIdText(id.mapa, id.nivel));
    copies.clear();
    const auto level = table.nivel(id.mapa, id.nivel);
    ASSERT_TRUE(level);
    ASSERT_NO_THROW(build(id.mapa, level->getsetPargela(), level->getsetMascara()));
    // A level without a code list counts as zero entries, leaving the vehicle alone.
    const std::size_t entries = level->getsetPargela() ? level->getsetPargela()->size() : 0;
    // The exact count also shows that no plane level holds a code past the seat list: such an
    // entry would be skipped without an error and leave the total short.
    EXPECT_EQ(copies.size(), 1 + entries);
  }
}

}  // namespace
}  // namespace game
