# World interaction volume tests.
fps_add_test(volumes_tests
  SOURCES movement_fixture.cpp volumes/volume_scene.cpp volumes/hazard_volumes_test.cpp
    volumes/moving_platforms_test.cpp volumes/climbing_test.cpp
  LIBS fps_game test_support_game
)
# The soldier template names generated sounds, which must exist before it loads.
foreach(assets sound_set texture_set)
  if(TARGET ${assets})
    add_dependencies(volumes_tests ${assets})
  endif()
endforeach()
