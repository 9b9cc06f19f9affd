// The game's code library; its subsystems live in the folders beside this one.
namespace crossbar {}
