# The level core: path geometry, the chain and everything that happens to it, the balls, the generator,
# the shooter and the object factory with its pools.
# Path sampling, the path shape generator and the path rules: shared by the game, mctool and the tests.
add_library(path_rules STATIC
  src/path/BezierCurves.cpp
  src/path/PathShape.cpp
  src/path/PathRules.cpp
)
target_include_directories(path_rules PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(path_rules PUBLIC engine_base PRIVATE mc_warnings)
if(MC_FUZZ)
  target_compile_options(path_rules PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()

add_library(game_level STATIC
  src/path/PathTrack.cpp
  src/path/BezierPathController.cpp
  src/path/BezierPathController_Path.cpp
  src/path/BezierPathController_Chain.cpp
  src/path/BezierPathController_Insertion.cpp
  src/path/BezierPathController_Matching.cpp
  src/path/BezierPathController_Effects.cpp
  src/path/BezierPathController_LevelEnd.cpp
  src/path/HudCalls.cpp
  src/path/RootCalls.cpp
  src/path/LevelEngine.cpp
  src/path/LevelStateDump.cpp
  src/path/DangerWarning.cpp
  src/balls/AimGuide.cpp
  src/path/LevelRunStats.cpp
  src/balls/BallBase.cpp
  src/balls/CommonBall.cpp
  src/balls/ShootBall.cpp
  src/balls/BallGen.cpp
  src/balls/GameManager.cpp
  src/balls/BallShoot.cpp
  src/balls/GameObjectGen.cpp
  src/balls/ScoreText.cpp
  src/balls/AutoRecycle.cpp
  src/balls/LevelComponents.cpp
  src/balls/LevelControl.cpp
  src/balls/AutoplayBot.cpp
  src/balls/BotProfile.cpp
)
target_link_libraries(game_level PUBLIC game_frame engine_motion path_rules PRIVATE mc_warnings)
if(TARGET engine_render)
  target_link_libraries(game_level PUBLIC engine_render)
  target_compile_definitions(game_level PRIVATE MC_HAVE_ENGINE_RENDER=1)
endif()

if(MC_TESTS)
  mc_add_test(level_unit_tests LABELS unit LIBS game_level SOURCES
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
  mc_add_test(level_scene_tests LABELS integration LIBS game_level SOURCES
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
  target_link_libraries(level_chain_bench PRIVATE game_level benchmark::benchmark mc_warnings)
endif()
if(MC_BENCH)
  # A whole generated level played by the bot in the real scene (uses the built resources).
  add_executable(level_play_bench bench/level_play_bench.cpp)
  target_compile_definitions(level_play_bench PRIVATE MC_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
  target_link_libraries(level_play_bench PRIVATE game_level benchmark::benchmark mc_warnings)
  add_dependencies(level_play_bench content)
endif()

