#pragma once
// Registers the interface layer's components (panels, widgets, managers, skills and the pet) with the
// engine's registry and the buttons' template calls, and installs the button call handler.
void RegisterUiComponents();
