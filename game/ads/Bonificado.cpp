#include "game/ads/Bonificado.h"

namespace crossbar {

bool Bonificado::rewardAdReady = false;

void Bonificado::StaticFields(engine::FieldList& f) { f("rewardAdReady", rewardAdReady); }

}  // namespace crossbar
