#pragma once
// Registers the meta-game's components (hall, map, chapter list and the hall's panels) with the engine's
// registry and their button calls, and hooks the hall into the game root's coin notice and the host
// bridge's failed-advert notice. Call after RegisterUiComponents().
void RegisterMetaComponents();
