#pragma once
// Templates of the people the level builder places: passengers (seated or standing, masked or
// not, in many looks) and the two walking staff members.

#include "content/people/person_model.h"
#include "engine/core/scene_template.h"

namespace content {

/// Animator states of the walking staff, played on layer 0.
inline constexpr const char* kWalkState = "Andar";
inline constexpr const char* kTurnState = "Girar";
/// Seconds of one walking stride and of the turn on the spot.
inline constexpr double kStrideSeconds = 0.8;
inline constexpr double kTurnSeconds = 1.5;
/// Where a walker carries the virus, from the head's centre: higher than on a passenger, so that
/// the virus, set back where the game last saw the anchor (a few frames of walking behind) as it
/// leaves, still clears the bobbing head instead of landing on it again.
inline constexpr engine::Vec3 kWalkerAnchorFromHead{0, 5.8f, 1.2f};

/// The look of passenger number `variant` (any non-negative number): skin, hair, clothes, build
/// and accessory all change with it; any 30 consecutive variants differ in clothes or skin.
PersonLook passengerLook(int variant, bool masked);

/// A passenger sitting on the place it is copied to, tagged "Mascara" when masked, else "Pargela".
engine::SceneTemplate seatedPassenger(int variant, bool masked);
/// A passenger standing with its feet `legLength` below the place it is copied to.
engine::SceneTemplate standingPassenger(int variant, bool masked, float legLength);
/// The plane's flight attendant: walks the aisle (controlMover), tagged "Azafata"; the virus rides
/// along when it lands on her.
engine::SceneTemplate flightAttendant(float legLength);
/// The metro's ticket inspector: walks the aisle (controlMover) and is ridden like the attendant
/// (his head and shoulders tagged "Azafata"); his body below the shoulders is a trigger tagged
/// "Mapa", so flying into it loses the virus.
engine::SceneTemplate ticketInspector(float legLength);

}  // namespace content
