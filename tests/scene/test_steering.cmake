# Steering zones, the hard boundary and screenshots over real record sets,
# rendered off-screen; texts and captions are checked when a display is
# there (Xvfb).
if(TARGET tv_test_support)
  add_executable(test_steering test_steering_main.cpp test_steering.cpp test_boundary.cpp
    test_screenshot.cpp)
  target_link_libraries(test_steering PRIVATE tv_scene tv_test_support GTest::gtest)
  gtest_discover_tests(test_steering DISCOVERY_MODE PRE_TEST)
endif()
