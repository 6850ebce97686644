# The player's body model sources of game_player.
target_sources(game_player PRIVATE
  body_footfalls.cpp
  player_character.cpp
)
