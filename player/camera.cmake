# Camera and look sources of game_player.
target_sources(game_player PRIVATE
  cam_and_weap_anims.cpp
  camera_control.cpp
  camera_linked_fields.cpp
  camera_third_person.cpp
  smooth_mouse_look.cpp
)
# The camera's jump, landing and bob clips play on its Animation component.
target_link_libraries(game_player PUBLIC engine_animation)
