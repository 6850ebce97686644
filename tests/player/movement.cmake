# Movement tests.
fps_add_test(movement_tests
  SOURCES movement_fixture.cpp movement_walk_test.cpp movement_stance_test.cpp movement_air_test.cpp
    movement_terrain_test.cpp movement_water_test.cpp movement_landing_sound_test.cpp player_walker_link_test.cpp
  LIBS fps_game test_support_game
)
# World recentring tests.
fps_add_test(recenter_tests SOURCES world_recenter_test.cpp LIBS fps_game test_support_game)
