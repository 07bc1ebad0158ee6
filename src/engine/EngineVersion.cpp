// Engine version marker.
namespace mc { int EngineVersion() { return 1; } }
