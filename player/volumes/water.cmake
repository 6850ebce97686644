# Water volume and footstep sources of game_player.
target_sources(game_player PRIVATE volumes/footsteps.cpp volumes/water_zone.cpp)
