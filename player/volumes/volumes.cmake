# World interaction volumes.
target_sources(fps_game_code PRIVATE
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
