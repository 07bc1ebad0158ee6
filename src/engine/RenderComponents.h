#pragma once
// Registration of the rendering and UI components with the component registry, and installation of
// the renderer and the event system as frame steps.
//
// Registered names: Camera, SpriteRenderer, MeshRenderer, LineRenderer, Canvas, RectTransform,
// CanvasGroup, RectMask2D, Mask, Image, Text, VerticalGradient, Shadow, Outline, Button, Slider,
// ScrollRect.
namespace mc {

void RegisterRenderComponents();
// World::SetFrameStep(Render, RenderSystem) and (Input, EventSystem). Does not open a window.
void InstallRenderSystems();

}  // namespace mc
