#include "game/ads/Bonificado.h"

namespace crossbar {

bool Bonificado::rewardAdReady = false;

}  // namespace crossbar
