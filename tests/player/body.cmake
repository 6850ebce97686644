# The player's body model tests.
fps_add_test(body_tests
  SOURCES body_fixture.cpp body_footfalls_test.cpp body_motion_test.cpp body_view_test.cpp camera_fixture.cpp
    movement_fixture.cpp water_fixture.cpp
  LIBS fps_game test_support_game
)
