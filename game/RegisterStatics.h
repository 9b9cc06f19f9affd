#pragma once
// Makes the process-wide statics of the game's classes reachable by scripts
// even while no instance of the class is alive (`get LocalizationManager.contador`).
namespace crossbar {

void RegisterStatics();

}  // namespace crossbar
