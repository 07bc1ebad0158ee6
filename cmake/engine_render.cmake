# Rendering, the UI toolkit and the SDL back end.
add_library(engine_render STATIC
  src/engine/Affine2D.cpp
  src/engine/Button.cpp
  src/engine/Camera.cpp
  src/engine/Canvas.cpp
  src/engine/CanvasGroup.cpp
  src/engine/CanvasWalker.cpp
  src/engine/EventSystem.cpp
  src/engine/Font.cpp
  src/engine/GeometryBatch.cpp
  src/engine/GlyphCache.cpp
  src/engine/Graphic.cpp
  src/engine/Image.cpp
  src/engine/LineRenderer.cpp
  src/engine/Mask.cpp
  src/engine/Material.cpp
  src/engine/MaterialSlot.cpp
  src/engine/MeshRenderer.cpp
  src/engine/Outline.cpp
  src/engine/Platform.cpp
  src/engine/RectTransform.cpp
  src/engine/RenderComponents.cpp
  src/engine/RenderSystem.cpp
  src/engine/ScrollRect.cpp
  src/engine/Selectable.cpp
  src/engine/Shadow.cpp
  src/engine/Slider.cpp
  src/engine/Sprite.cpp
  src/engine/SpriteRenderer.cpp
  src/engine/Text.cpp
  src/engine/Texture.cpp
  src/engine/VerticalGradient.cpp
)
target_link_libraries(engine_render
  PUBLIC engine_core PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF
  PRIVATE mc_warnings)

if(MC_TESTS)
  mc_add_test(engine_render_tests LABELS unit LIBS engine_render SOURCES
    tests/engine_render/RenderFixture.cpp
    tests/engine_render/CameraTest.cpp
    tests/engine_render/RectTransformTest.cpp
    tests/engine_render/ImageTest.cpp
    tests/engine_render/EventSystemTest.cpp
    tests/engine_render/WidgetTest.cpp
  )
  mc_add_test(engine_render_integration_tests LABELS integration LIBS engine_render SOURCES
    tests/engine_render/RenderFixture.cpp
    tests/engine_render/RenderTest.cpp
    tests/engine_render/TextTest.cpp
    tests/engine_render/TemplateTest.cpp
    tests/engine_render/PlatformTest.cpp
  )
endif()
