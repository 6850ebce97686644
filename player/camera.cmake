# Camera and look.
target_sources(fps_game_code PRIVATE
  cam_and_weap_anims.cpp
  camera_control.cpp
  camera_third_person.cpp
  smooth_mouse_look.cpp
)
