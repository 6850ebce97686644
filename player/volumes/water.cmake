# Water volumes and footsteps.
target_sources(fps_game_code PRIVATE volumes/footsteps.cpp volumes/water_zone.cpp)
