# Movement sources of game_player.
target_sources(game_player PRIVATE
  fps_rigid_body_walker.cpp
  movement_frame_step.cpp
  movement_ground.cpp
  movement_physics_step.cpp
  movement_platforms.cpp
)
target_sources(game_player PRIVATE world_recenter.cpp)
# Landing and voice sounds go through the shared one-shot pool; the camera's jump and landing are clips.
target_link_libraries(game_player PUBLIC game_weapons engine_animation)
# The sprint switches the main camera's radial blur.
target_link_libraries(game_player PUBLIC platform_camera_effects)
