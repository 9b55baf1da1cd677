#include "game/ads/AdScript.h"

#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "game/state/pref_keys.h"

namespace game {

void HandleRewardBasedVideoClosed(engine::World& world) {
  world.log("HandleRewardBasedVideoClosed event received");
  world.prefs().setInt(keys::kPublicidad, 1);
}

AdScript::AdScript(engine::World& world, engine::AdNetwork* network) : world_(&world), network_(network) {}

AdScript::~AdScript() {
  // The subscriptions of an ended scene would only repeat the same two writes; dropping them
  // keeps a video closed later from reaching into a world that may be gone.
  if (rewardedAd == nullptr) return;
  for (const engine::SubscriptionId id : subscriptions_) rewardedAd->unsubscribe(id);
}

void AdScript::cargarInformacio() {
  if (network_) network_->initialize(network_->settings().appId);
}

void AdScript::MostrarBannerBot() {
  cargarInformacio();
  if (!network_) return;
  bannerView = network_->createBanner(network_->settings().bannerUnitId, engine::BannerSize::Standard,
                                      engine::BannerPosition::Bottom);
  network_->loadBanner(*bannerView);
}

void AdScript::EliminarBaner() {
  if (network_ && bannerView) network_->destroyBanner(*bannerView);
}

void AdScript::cargarReward() {
  cargarInformacio();
  if (!network_) return;
  rewardedAd = &network_->rewardedVideo();
  engine::World* world = world_;
  subscriptions_.push_back(rewardedAd->subscribeClosed([world] { HandleRewardBasedVideoClosed(*world); }));
  rewardedAd->load(network_->settings().rewardedUnitId);
}

bool AdScript::MostrarVidio() {
  if (rewardedAd && rewardedAd->isLoaded()) return rewardedAd->show();
  cargarReward();
  return false;
}

}  // namespace game
