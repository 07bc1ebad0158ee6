#pragma once
// Registers every game component with the engine's registry, so templates and scenes can name them,
// and installs the button call bindings.
void RegisterGameComponents();
// The desktop stand-ins of the platform around the game (the host app that shows adverts).
void InstallGameServices(bool adFail, bool noAd);
