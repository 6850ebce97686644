# Camera and look tests.
fps_add_test(camera_tests
  SOURCES camera_clips_test.cpp camera_fixture.cpp camera_follow_test.cpp camera_third_person_test.cpp look_test.cpp
  LIBS fps_game test_support_game
)
