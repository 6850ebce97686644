# The player's body model.
target_sources(fps_game_code PRIVATE
  body_footfalls.cpp
  player_character.cpp
)
