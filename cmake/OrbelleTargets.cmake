# Shared settings for every Orbelle target, and the one-line test helper.

option(ORBELLE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(orbelle_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endif()
  if(ORBELLE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# orbelle_add_test(name SOURCES a.cpp ... LIBS lib ...)
# Tests run headless on one 1920 x 1200 screen (tests/offscreen.json): Qt's offscreen
# default of 800 x 800 is smaller than an 800 x 600 window with its frame, which the
# main window now fits to its screen. Each test has its own home folder in the build tree.
function(orbelle_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  orbelle_defaults(${name})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    ORBELLE_OFFSCREEN_CONFIG="${PROJECT_SOURCE_DIR}/tests/offscreen.json")
  add_test(NAME ${name} COMMAND ${name})
  # A home of the test's own, so that nothing a test runs can read or write the user's
  # settings, whatever it asks QSettings or QStandardPaths for.
  set(home "${CMAKE_BINARY_DIR}/test-homes/${name}")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/offscreen.json;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache"
    TIMEOUT 600)
endfunction()
