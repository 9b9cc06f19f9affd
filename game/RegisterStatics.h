#pragma once
// The process-wide statics of the game's classes: reachable by scripts even
// while no instance of the class is alive (`get LocalizationManager.contador`),
// and put back to a fresh process's values in one call.
namespace crossbar {

void RegisterStatics();

// Every mutable static in game/ back to its value in a fresh process, for the
// tests and benchmarks that run the game more than once in one process. A
// static added to the game gets its line here (RegisterStatics.cpp says whose
// each one is and how long it lives). The registration above stays: it is
// done once per process and holds nothing that changes.
void ResetStatics();

}  // namespace crossbar
