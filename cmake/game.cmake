# The game: frame, path, balls, ui, meta.
add_library(game STATIC
  src/game/GameInfo.cpp
)
target_link_libraries(game PUBLIC engine PRIVATE mc_warnings)
foreach(part frame_save frame_content)
  if(TARGET ${part})
    target_link_libraries(game PUBLIC ${part})
  endif()
endforeach()
