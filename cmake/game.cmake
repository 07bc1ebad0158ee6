# The game: frame, path, balls, ui, meta. Areas with a fragment of their own build a library of their own.
add_library(game_frame STATIC
  src/frame/CommonExtension.cpp
  src/frame/CoroutineMgr.cpp
  src/frame/DataManager.cpp
  src/frame/GameLog.cpp
  src/frame/GameRoot.cpp
  src/frame/GameSettings.cpp
  src/frame/MathTool.cpp
  src/frame/NumberUtil.cpp
  src/frame/PiggyBank.cpp
  src/ui/FBMgr.cpp
  src/ui/ResourceManager.cpp
)
target_link_libraries(game_frame PUBLIC engine frame_save frame_content OpenSSL::Crypto PRIVATE mc_warnings)

include(cmake/level.cmake OPTIONAL)
include(cmake/ui.cmake OPTIONAL)
include(cmake/meta.cmake OPTIONAL)
include(cmake/items_rewards.cmake OPTIONAL)

# The level's calls into the HUD and the screens need both sides.
if(TARGET game_level AND TARGET game_ui)
  add_library(game_level_hud STATIC src/path/HudBackendUi.cpp)
  target_link_libraries(game_level_hud PUBLIC game_level game_ui PRIVATE mc_warnings)
endif()

# The level being edited, its edits, checks and files: no rendering, so scripts and tests use it alone.
add_library(editor_doc STATIC src/editor/LevelEditDoc.cpp)
target_include_directories(editor_doc PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(editor_doc PUBLIC frame_save frame_content path_rules PRIVATE mc_warnings)

add_library(game STATIC
  src/game/GameComponents.cpp
  src/game/GameHooks.cpp
  src/editor/PathEditor.cpp
  src/editor/EditorGizmos.cpp
  src/editor/PlayTestWatch.cpp
)
target_link_libraries(game PUBLIC game_frame editor_doc PRIVATE mc_warnings)
foreach(part game_level game_ui game_meta game_items_rewards game_level_hud)
  if(TARGET ${part})
    target_link_libraries(game PUBLIC ${part})
    string(TOUPPER ${part} flag)
    target_compile_definitions(game PRIVATE MC_HAVE_${flag}=1)
  endif()
endforeach()

if(MC_TESTS)
  mc_add_test(editor_tests LABELS unit LIBS editor_doc SOURCES tests/editor/LevelEditDocTest.cpp tests/editor/PathRuleMarksTest.cpp)
  mc_add_test(frame_tests LABELS unit LIBS game_frame SOURCES
    tests/frame/HelpersTests.cpp
    tests/frame/GameRootTests.cpp
    tests/frame/GameSettingsTests.cpp
  )
endif()
