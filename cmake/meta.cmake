# The meta-game: the hall with its level map and chapter list, hearts and coins, pets, bag and props,
# quests and rewards.
mc_library(meta DIRS src/meta
  SOURCES
    src/meta/BagItem.cpp
    src/meta/BagPanel.cpp
    src/meta/BankPanel.cpp
    src/meta/BeginerPanel.cpp
    src/meta/BuyLifePanel.cpp
    src/meta/CatPanel.cpp
    src/meta/ChapterItem.cpp
    src/meta/ChapterPanel.cpp
    src/meta/CommonItem.cpp
    src/meta/DailyRewardPanel.cpp
    src/meta/DayRewardCells.cpp
    src/meta/GameBagPanel.cpp
    src/meta/GameHall.cpp
    src/meta/GameHallPanel.cpp
    src/meta/GameHallPanel_Lift.cpp
    src/meta/GameHallPanel_Map.cpp
    src/meta/GameHallPanel_Widgets.cpp
    src/meta/GetCoinPanel.cpp
    src/meta/ItemTable.cpp
    src/meta/ItemsRewardsComponents.cpp
    src/meta/ListLayout.cpp
    src/meta/MainPanel.cpp
    src/meta/MetaComponents.cpp
    src/meta/MetaUi.cpp
    src/meta/PetMainPanel.cpp
    src/meta/PetPanel.cpp
    src/meta/PropsPanel.cpp
    src/meta/QuestPanel.cpp
    src/meta/RewardItem.cpp
    src/meta/RewardPanel.cpp
    src/meta/ScrollViewNevigation.cpp
    src/meta/StarRewardPanel.cpp
    src/meta/UnLockPanel.cpp
    src/meta/WheelPanel.cpp
  PUBLIC ui
)

if(MC_TESTS)
  mc_add_test(meta_integration_tests LABELS integration LIBS test_support_game SOURCES
    tests/meta/HallFixture.cpp
    tests/meta/HallTests.cpp
    tests/meta/MapTests.cpp
    tests/meta/ChapterTests.cpp
    tests/meta/LiftTests.cpp
    tests/meta/ShopTests.cpp
  )
  # Pictures of every screen in three languages at three sizes, for looking at (scripts/test.sh --slow).
  mc_add_test(screen_gallery_tests LABELS slow TIMEOUT 1200 LIBS test_support_game SOURCES
    tests/meta/HallFixture.cpp
    tests/meta/ScreenGalleryTests.cpp
  )
  mc_add_test(items_rewards_integration_tests LABELS integration LIBS test_support_game SOURCES
    tests/items_rewards/Meta2Fixture.cpp
    tests/items_rewards/QuestTests.cpp
    tests/items_rewards/RewardTests.cpp
    tests/items_rewards/WheelTests.cpp
    tests/items_rewards/BagTests.cpp
    tests/items_rewards/PetTests.cpp
  )
endif()
