# The engine layer: nodes, routines, time, templates and resources; tweens, trigger physics, animation
# and audio; rendering, the UI toolkit and the SDL back end. It knows nothing of the game.
mc_library(engine DIRS src/engine
  SOURCES
    src/engine/Affine2D.cpp
    src/engine/AnimAsset.cpp
    src/engine/AnimClip.cpp
    src/engine/AnimPropertyBinder.cpp
    src/engine/AnimSampler.cpp
    src/engine/AnimatedComponent.cpp
    src/engine/AnimationSystem.cpp
    src/engine/Animator.cpp
    src/engine/Audio.cpp
    src/engine/AudioClip.cpp
    src/engine/AudioSource.cpp
    src/engine/BoxCollider2D.cpp
    src/engine/Button.cpp
    src/engine/Camera.cpp
    src/engine/Canvas.cpp
    src/engine/CanvasGroup.cpp
    src/engine/CanvasWalker.cpp
    src/engine/Collider.cpp
    src/engine/ColliderGrid.cpp
    src/engine/Component.cpp
    src/engine/ComponentRegistry.cpp
    src/engine/DateTime.cpp
    src/engine/Device.cpp
    src/engine/Ease.cpp
    src/engine/EventSystem.cpp
    src/engine/Font.cpp
    src/engine/FramePacer.cpp
    src/engine/GeometryBatch.cpp
    src/engine/GlyphCache.cpp
    src/engine/Graphic.cpp
    src/engine/Image.cpp
    src/engine/Input.cpp
    src/engine/LegacyAnimation.cpp
    src/engine/LineRenderer.cpp
    src/engine/Log.cpp
    src/engine/Mask.cpp
    src/engine/Material.cpp
    src/engine/MaterialSlot.cpp
    src/engine/MeshRenderer.cpp
    src/engine/MotionComponents.cpp
    src/engine/Node.cpp
    src/engine/Outline.cpp
    src/engine/Physics.cpp
    src/engine/Platform.cpp
    src/engine/RectTransform.cpp
    src/engine/RenderComponents.cpp
    src/engine/RenderSystem.cpp
    src/engine/Resources.cpp
    src/engine/Routine.cpp
    src/engine/ScrollRect.cpp
    src/engine/Selectable.cpp
    src/engine/Sequence.cpp
    src/engine/SequenceCore.cpp
    src/engine/Shadow.cpp
    src/engine/ShakeTween.cpp
    src/engine/Skeleton.cpp
    src/engine/Slider.cpp
    src/engine/SphereCollider.cpp
    src/engine/Sprite.cpp
    src/engine/SpriteRenderer.cpp
    src/engine/Templates.cpp
    src/engine/Text.cpp
    src/engine/Texture.cpp
    src/engine/Tween.cpp
    src/engine/TweenCore.cpp
    src/engine/TweenManager.cpp
    src/engine/Tweens.cpp
    src/engine/VerticalGradient.cpp
    src/engine/World.cpp
  PUBLIC nlohmann_json::nlohmann_json PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF
  PRIVATE PkgConfig::SDL2_MIXER
)

if(MC_TESTS)
  mc_add_test(engine_core_tests LABELS unit LIBS test_support_engine SOURCES
    tests/engine/CoreTests.cpp
    tests/engine/FramePacerTests.cpp
    tests/engine/TemplateTests.cpp
  )
  mc_add_test(engine_motion_tests LABELS unit LIBS test_support_engine SOURCES
    tests/engine_motion/TweenTest.cpp
    tests/engine_motion/PhysicsTest.cpp
    tests/engine_motion/AnimationTest.cpp
    tests/engine_motion/AudioTest.cpp
    tests/engine_motion/ComponentsTest.cpp
  )
  mc_add_test(engine_render_tests LABELS unit LIBS test_support_engine SOURCES
    tests/engine_render/CameraTest.cpp
    tests/engine_render/RectTransformTest.cpp
    tests/engine_render/ImageTest.cpp
    tests/engine_render/EventSystemTest.cpp
    tests/engine_render/WidgetTest.cpp
  )
  mc_add_test(engine_render_integration_tests LABELS integration LIBS test_support_engine SOURCES
    tests/engine_render/RenderTest.cpp
    tests/engine_render/TextTest.cpp
    tests/engine_render/TemplateTest.cpp
    tests/engine_render/PlatformTest.cpp
  )
endif()

if(MC_BENCH)
  add_executable(frame_loop_bench bench/frame_loop_bench.cpp)
  target_link_libraries(frame_loop_bench PRIVATE engine benchmark::benchmark mc_warnings)
  target_compile_definitions(frame_loop_bench PRIVATE MC_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
endif()
