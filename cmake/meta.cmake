# The meta-game: the hall with its level map and chapter list, hearts and coins, and the hall's panels.
add_library(game_meta STATIC
  src/meta/BagPanel.cpp
  src/meta/BankPanel.cpp
  src/meta/BuyLifePanel.cpp
  src/meta/CatPanel.cpp
  src/meta/ChapterItem.cpp
  src/meta/ChapterPanel.cpp
  src/meta/GameHall.cpp
  src/meta/GameHallPanel.cpp
  src/meta/GameHallPanel_Lift.cpp
  src/meta/GameHallPanel_Map.cpp
  src/meta/GameHallPanel_Widgets.cpp
  src/meta/GetCoinPanel.cpp
  src/meta/MainPanel.cpp
  src/meta/MetaComponents.cpp
  src/meta/ScrollViewNevigation.cpp
)
target_link_libraries(game_meta PUBLIC game_frame PRIVATE mc_warnings)
if(TARGET game_ui)
  target_link_libraries(game_meta PUBLIC game_ui)
endif()

if(MC_TESTS)
  mc_add_test(meta_integration_tests LABELS integration LIBS game_meta game SOURCES
    tests/ui/UiFixture.cpp
    tests/meta/HallFixture.cpp
    tests/meta/HallTests.cpp
    tests/meta/MapTests.cpp
    tests/meta/ChapterTests.cpp
    tests/meta/LiftTests.cpp
    tests/meta/ShopTests.cpp
  )
  if(TARGET meta_integration_tests)
    target_include_directories(meta_integration_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/ui)
  endif()
endif()
