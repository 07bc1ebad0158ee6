#pragma once
// Registers every game component with the engine's registry, so templates and scenes can name them.
void RegisterGameComponents();
