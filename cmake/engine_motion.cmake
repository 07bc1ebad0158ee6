# Motion: tweens, trigger physics, animation players and audio.
add_library(engine_motion STATIC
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
  src/engine/Collider.cpp
  src/engine/ColliderGrid.cpp
  src/engine/Ease.cpp
  src/engine/LegacyAnimation.cpp
  src/engine/MotionComponents.cpp
  src/engine/Physics.cpp
  src/engine/Sequence.cpp
  src/engine/SequenceCore.cpp
  src/engine/ShakeTween.cpp
  src/engine/Skeleton.cpp
  src/engine/SphereCollider.cpp
  src/engine/Tween.cpp
  src/engine/TweenCore.cpp
  src/engine/TweenManager.cpp
  src/engine/Tweens.cpp
)
target_link_libraries(engine_motion PUBLIC engine_core PRIVATE PkgConfig::SDL2_MIXER mc_warnings)

if(MC_TESTS)
  mc_add_test(engine_motion_tests LABELS unit LIBS engine_motion SOURCES
    tests/engine_motion/TweenTest.cpp
    tests/engine_motion/PhysicsTest.cpp
    tests/engine_motion/AnimationTest.cpp
    tests/engine_motion/AudioTest.cpp
    tests/engine_motion/ComponentsTest.cpp
  )
endif()

if(MC_BENCH)
  add_executable(frame_loop_bench bench/frame_loop_bench.cpp)
  target_link_libraries(frame_loop_bench PRIVATE engine_motion benchmark::benchmark mc_warnings)
  target_compile_definitions(frame_loop_bench PRIVATE MC_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
endif()
