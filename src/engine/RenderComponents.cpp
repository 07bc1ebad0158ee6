/*
 * Makes the drawing and UI component types known to the registry by name and plugs the renderer
 * and the event system into the world's frame. Both functions work on process-wide objects, so one
 * call serves the whole program.
 */
#include "engine/RenderComponents.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentRegistry.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/Mask.h"
#include "engine/MeshRenderer.h"
#include "engine/Outline.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/ScrollRect.h"
#include "engine/Shadow.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/VerticalGradient.h"
#include "engine/World.h"

namespace mc {

void RegisterRenderComponents() {
    // The name is passed as text, apart from the type: renaming a class leaves it alone, while
    // changing the string changes the name the component is registered under.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<VerticalGradient>("VerticalGradient");
    ComponentRegistry::Register<Shadow>("Shadow");
    ComponentRegistry::Register<Outline>("Outline");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
}

void InstallRenderSystems() {
    World::Get().SetFrameStep(FramePhase::Render, &RenderSystem::Get());
    World::Get().SetFrameStep(FramePhase::Input, &EventSystem::Get());
    // The frame steps may be set again on each call, since the same two objects go in; the static
    // flag keeps the reset hook from being added a second time.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::Get().AddResetHook([] { EventSystem::Get().Reset(); });
    }
}

}  // namespace mc
