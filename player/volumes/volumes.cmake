# World interaction volume sources of game_player.
target_sources(game_player PRIVATE
  volumes/damage_zone.cpp
  volumes/edge_climb_trigger.cpp
  volumes/edge_climb_trigger_activate.cpp
  volumes/elevator_crush_collider.cpp
  volumes/instant_death_collider.cpp
  volumes/ladder.cpp
  volumes/lean_collider_damage.cpp
  volumes/moving_elevator.cpp
  volumes/moving_platform.cpp
  volumes/player_contact.cpp
)
# Hazards hurt soldiers' body parts too; the squash sound goes through the shared one-shot pool.
target_link_libraries(game_player PUBLIC game_npc game_weapons)
