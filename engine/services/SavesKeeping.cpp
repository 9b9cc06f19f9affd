/*
 * Holds one process-wide value, which reads as Safe until a setter call replaces it.
 */
#include "engine/services/SavesKeeping.h"

namespace engine {
namespace {

SavesKeeping current = SavesKeeping::Safe;

}  // namespace

SavesKeeping CurrentSavesKeeping() {
    return current;
}

void SetSavesKeeping(SavesKeeping keeping) {
    current = keeping;
}

}  // namespace engine
