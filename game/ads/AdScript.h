#pragma once
// The game's only contact with the advertising network: the menu's banner and the game
// scene's rewarded video. Each scene's controller makes its own and keeps it for the life of
// its scene. The closed handler runs on the network's thread and touches nothing of the scene:
// it writes one log line and the flag "Publicidad" (the store is thread-safe).

#include <optional>
#include <vector>

#include "engine/ads/ad_network.h"

namespace engine {
class World;
}

namespace game {

class AdScript {
 public:
  /// `network` may be null (a program without ads): requests then do nothing and no video is
  /// ever shown.
  AdScript(engine::World& world, engine::AdNetwork* network);
  AdScript(const AdScript&) = delete;
  AdScript& operator=(const AdScript&) = delete;
  /// Drops this scene's subscriptions to the shared video service.
  ~AdScript();

  /// A new banner at the bottom of the screen, loaded with a default request.
  void MostrarBannerBot();
  /// Destroys the banner made last (no effect before the first).
  void EliminarBaner();
  /// Subscribes to the video service's closed event (once more) and asks for a video.
  void cargarReward();
  /// Shows a loaded video and returns true; with none loaded, asks for one and returns false.
  bool MostrarVidio();

  std::optional<engine::BannerHandle> bannerView;
  engine::RewardedVideoService* rewardedAd = nullptr;

 private:
  void cargarInformacio();

  engine::World* world_;
  engine::AdNetwork* network_;
  std::vector<engine::SubscriptionId> subscriptions_;
};

/// What a closed video does: the log line, then "Publicidad" := 1. Safe from any thread, also
/// after the scene that subscribed it has ended, as long as the world lives.
void HandleRewardBasedVideoClosed(engine::World& world);

}  // namespace game
