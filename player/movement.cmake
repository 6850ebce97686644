# Movement.
target_sources(fps_game_code PRIVATE
  fps_rigid_body_walker.cpp
  movement_frame_step.cpp
  movement_ground.cpp
  movement_physics_step.cpp
  movement_platforms.cpp
  world_recenter.cpp
)
