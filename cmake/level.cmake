# The level: the chain on its path (src/path) and the balls, the generator and game state, the shooter,
# the skills and the in-level pet, the object factory with its pools (src/balls). The two folders are
# one layer: the path controller and the balls call each other throughout a level. Its calls into the
# HUD and the screens go through HudCalls, which the interface layer fills in.
mc_library(level DIRS src/path src/balls
  SOURCES
    src/path/BezierPathController.cpp
    src/path/BezierPathController_Chain.cpp
    src/path/BezierPathController_Effects.cpp
    src/path/BezierPathController_Insertion.cpp
    src/path/BezierPathController_LevelEnd.cpp
    src/path/BezierPathController_Matching.cpp
    src/path/BezierPathController_Path.cpp
    src/path/DangerWarning.cpp
    src/path/HudCalls.cpp
    src/path/LevelEngine.cpp
    src/path/LevelRunStats.cpp
    src/path/LevelStateDump.cpp
    src/path/PathTrack.cpp
    src/path/RootCalls.cpp
    src/balls/AimGuide.cpp
    src/balls/AutoRecycle.cpp
    src/balls/AutoplayBot.cpp
    src/balls/BallBase.cpp
    src/balls/BallGen.cpp
    src/balls/BallShoot.cpp
    src/balls/BotProfile.cpp
    src/balls/CommonBall.cpp
    src/balls/EgyptianFox.cpp
    src/balls/GameManager.cpp
    src/balls/GameObjectGen.cpp
    src/balls/LevelComponents.cpp
    src/balls/LevelControl.cpp
    src/balls/PetBase.cpp
    src/balls/ScoreText.cpp
    src/balls/ShootBall.cpp
    src/balls/Skill.cpp
  PUBLIC frame track
)

if(MC_TESTS)
  mc_add_test(level_unit_tests LABELS unit LIBS test_support_level SOURCES
    tests/level/LevelFixture.cpp
    tests/level/PathGeometryTest.cpp
    tests/level/ChainTest.cpp
    tests/level/GeneratorTest.cpp
    tests/level/InsertionTest.cpp
    tests/level/MatchingTest.cpp
    tests/level/LevelEndTest.cpp
    tests/level/DangerWarningTest.cpp
    tests/level/EffectsTest.cpp
    tests/level/BallTest.cpp
    tests/level/ShooterTest.cpp
    tests/level/FactoryTest.cpp
  )
  # The real "Game" scene with the built resources.
  mc_add_test(level_scene_tests LABELS integration LIBS test_support_level SOURCES
    tests/level/SceneFixture.cpp
    tests/level/GameSceneTest.cpp
    tests/level/HeadlessControlTest.cpp
    tests/level/ScreenshotTest.cpp
  )
  add_dependencies(level_scene_tests content)
endif()

if(MC_BENCH)
  # Chain step against balls and path points, and the path queries.
  add_executable(level_chain_bench bench/level_chain_bench.cpp)
  target_link_libraries(level_chain_bench PRIVATE level benchmark::benchmark mc_warnings)
  # A whole generated level played by the bot in the real scene (uses the built resources).
  add_executable(level_play_bench bench/level_play_bench.cpp)
  target_compile_definitions(level_play_bench PRIVATE MC_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
  target_link_libraries(level_play_bench PRIVATE level benchmark::benchmark mc_warnings)
  add_dependencies(level_play_bench content)
endif()
