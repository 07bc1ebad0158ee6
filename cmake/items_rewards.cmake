# The meta-game's panels of pets, bag and props, quests and rewards.
add_library(game_items_rewards STATIC
  src/meta/BagItem.cpp
  src/meta/BeginerPanel.cpp
  src/meta/CommonItem.cpp
  src/meta/DailyRewardPanel.cpp
  src/meta/DayRewardCells.cpp
  src/meta/GameBagPanel.cpp
  src/meta/ItemTable.cpp
  src/meta/ListLayout.cpp
  src/meta/ItemsRewardsComponents.cpp
  src/meta/MetaUi.cpp
  src/meta/PetMainPanel.cpp
  src/meta/PetPanel.cpp
  src/meta/PropsPanel.cpp
  src/meta/QuestPanel.cpp
  src/meta/RewardItem.cpp
  src/meta/RewardPanel.cpp
  src/meta/StarRewardPanel.cpp
  src/meta/UnLockPanel.cpp
  src/meta/WheelPanel.cpp
)
target_link_libraries(game_items_rewards PUBLIC game_frame PRIVATE mc_warnings)
if(TARGET game_ui)
  target_link_libraries(game_items_rewards PUBLIC game_ui)
endif()

if(MC_TESTS)
  mc_add_test(items_rewards_integration_tests LABELS integration LIBS game_items_rewards game SOURCES
    tests/ui/UiFixture.cpp
    tests/items_rewards/Meta2Fixture.cpp
    tests/items_rewards/QuestTests.cpp
    tests/items_rewards/RewardTests.cpp
    tests/items_rewards/WheelTests.cpp
    tests/items_rewards/BagTests.cpp
    tests/items_rewards/PetTests.cpp
  )
endif()
if(TARGET items_rewards_integration_tests)
  target_include_directories(items_rewards_integration_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/ui)
  # The level's calls into the HUD, for the prop shop's tests in a running level (the bridge library may
  # be defined after this fragment, hence the generator expressions).
  target_link_libraries(items_rewards_integration_tests PRIVATE $<TARGET_NAME_IF_EXISTS:game_level_hud>)
  target_compile_definitions(items_rewards_integration_tests PRIVATE
    $<$<TARGET_EXISTS:game_level_hud>:MC_HAVE_LEVEL_HUD=1>)
endif()
