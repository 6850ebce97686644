# Water volume and footstep tests.
fps_add_test(water_tests
  SOURCES movement_fixture.cpp water_fixture.cpp water_depth_test.cpp water_splash_test.cpp water_effects_test.cpp
    water_footsteps_test.cpp water_oasis_test.cpp
  LIBS fps_game test_support_game
)
# It loads the sounds and textures the desert's water and materials name.
foreach(assets texture_set sound_set)
  if(TARGET ${assets})
    add_dependencies(water_tests ${assets})
  endif()
endforeach()
