# The interface: the panel manager and panels, the HUD and the level screens, sound, texts, the host
# bridge, the beginner guide; HudBackendUi fills in the level's HUD calls.
mc_library(ui DIRS src/ui
  SOURCES
    src/ui/ActionUIBase.cpp
    src/ui/BtnScaleAni.cpp
    src/ui/DesktopControls.cpp
    src/ui/DesktopHost.cpp
    src/ui/GameContinuePanel.cpp
    src/ui/GameLosePanel.cpp
    src/ui/GameMainPanel.cpp
    src/ui/GameMainPanel_Play.cpp
    src/ui/GamePausePanel.cpp
    src/ui/GameWinPanel.cpp
    src/ui/GuideAim.cpp
    src/ui/GuideManager.cpp
    src/ui/HudBackendUi.cpp
    src/ui/LanguageManager.cpp
    src/ui/LevelResult.cpp
    src/ui/LoadUIPanel.cpp
    src/ui/LocalizedText.cpp
    src/ui/MetaCalls.cpp
    src/ui/PreLevelPanel.cpp
    src/ui/RectGuidance.cpp
    src/ui/SDKMgr.cpp
    src/ui/ScreenTip.cpp
    src/ui/SendManager.cpp
    src/ui/SettingPanel.cpp
    src/ui/SoundManager.cpp
    src/ui/SpecialKindInfo.cpp
    src/ui/TextVerticalGradientTwoColor.cpp
    src/ui/TrackThumbnail.cpp
    src/ui/TitlePanel.cpp
    src/ui/UIAutoRotate.cpp
    src/ui/UIBase.cpp
    src/ui/UICalls.cpp
    src/ui/UIFrameImage.cpp
    src/ui/UIManager.cpp
    src/ui/UiComponents.cpp
    src/ui/UiFormat.cpp
  PUBLIC level
)

if(MC_TESTS)
  mc_add_test(ui_unit_tests LABELS unit LIBS ui test_support_engine SOURCES
    tests/ui/MoveListTests.cpp
    tests/ui/HostBridgeTests.cpp
  )
  mc_add_test(ui_integration_tests LABELS integration LIBS test_support_game SOURCES
    tests/ui/TitleTests.cpp
    tests/ui/SoundTests.cpp
    tests/ui/PanelStackTests.cpp
    tests/ui/ScreenshotTests.cpp
    tests/ui/GameSceneFixture.cpp
    tests/ui/GameSceneTests.cpp
    tests/ui/LevelScreensTests.cpp
    tests/ui/SkillPetGuideTests.cpp
    tests/ui/DesktopControlsTests.cpp
    tests/ui/PlayerOptionsTests.cpp
    tests/ui/ScreenTipTests.cpp
  )
  mc_add_test(ui_e2e_tests LABELS e2e LIBS test_support SOURCES tests/ui/UiE2ETests.cpp)
  add_dependencies(ui_e2e_tests marblechain content)
  target_compile_definitions(ui_e2e_tests PRIVATE MC_UI_APP="$<TARGET_FILE:marblechain>")
endif()
