// Placeholder until the game sources land.
namespace mc { int GameInfoVersion() { return 1; } }
