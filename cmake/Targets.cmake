# Targets are collected from the folders, so a new source or test file needs
# no edit here: engine/ -> engine, src/ -> vantorel_game, tests/<area>/ ->
# <area>_tests, bench/<name>.cpp -> <name>.

# --- engine: the platform layer (headless); engine/desktop/ needs SDL2 ---
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/desktop/")
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(engine SYSTEM PUBLIC ${JNI_INCLUDE_DIRS})
target_link_libraries(engine PUBLIC SQLite::SQLite3 PkgConfig::PUGIXML Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(engine PRIVATE VANTOREL_ENGINE_ASSETS="${PROJECT_SOURCE_DIR}/engine/assets")
vantorel_warnings(engine)

file(GLOB_RECURSE ENGINE_DESKTOP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/desktop/*.cpp)
if(ENGINE_DESKTOP_SOURCES)
  add_library(engine_desktop STATIC ${ENGINE_DESKTOP_SOURCES})
  target_link_libraries(engine_desktop PUBLIC engine PkgConfig::SDL2 PkgConfig::SPNG)
  vantorel_warnings(engine_desktop)
endif()

# --- vantorel_game: the game (src/) ---
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
if(GAME_SOURCES)
  add_library(vantorel_game STATIC ${GAME_SOURCES})
  target_include_directories(vantorel_game PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vantorel_game PUBLIC engine)
  vantorel_warnings(vantorel_game)
endif()

# --- vantorel: the desktop program ---
file(GLOB_RECURSE DESKTOP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/desktop/*.cpp)
if(DESKTOP_SOURCES)
  list(FILTER DESKTOP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
  add_library(vantorel_desktop STATIC ${DESKTOP_SOURCES})
  target_include_directories(vantorel_desktop PUBLIC ${PROJECT_SOURCE_DIR}/host/desktop)
  target_link_libraries(vantorel_desktop PUBLIC engine)
  if(TARGET engine_desktop)
    target_link_libraries(vantorel_desktop PUBLIC engine_desktop)
  endif()
  if(TARGET vantorel_game)
    target_link_libraries(vantorel_desktop PUBLIC vantorel_game)
  endif()
  vantorel_warnings(vantorel_desktop)
endif()
if(EXISTS ${PROJECT_SOURCE_DIR}/host/desktop/main.cpp)
  add_executable(vantorel ${PROJECT_SOURCE_DIR}/host/desktop/main.cpp)
  target_link_libraries(vantorel PRIVATE vantorel_desktop)
  vantorel_warnings(vantorel)
endif()

# --- vantorel_android: the JNI entry points as a shared library ---
file(GLOB_RECURSE ANDROID_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/android/*.cpp)
if(ANDROID_SOURCES)
  add_library(vantorel_android SHARED ${ANDROID_SOURCES})
  target_link_libraries(vantorel_android PRIVATE engine)
  if(TARGET vantorel_game)
    target_link_libraries(vantorel_android PRIVATE vantorel_game)
  endif()
  vantorel_warnings(vantorel_android)
endif()
file(GLOB_RECURSE ANDROID_JAVA CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/android/*.java)
if(ANDROID_JAVA)
  find_package(Java REQUIRED COMPONENTS Development)
  set(ANDROID_CLASSES ${PROJECT_BINARY_DIR}/java-classes)
  add_custom_command(
    OUTPUT ${ANDROID_CLASSES}/.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ANDROID_CLASSES}
    COMMAND ${Java_JAVAC_EXECUTABLE} -d ${ANDROID_CLASSES} ${ANDROID_JAVA}
    COMMAND ${CMAKE_COMMAND} -E touch ${ANDROID_CLASSES}/.stamp
    DEPENDS ${ANDROID_JAVA}
    COMMENT "Compiling the Java host classes")
  add_custom_target(android_java ALL DEPENDS ${ANDROID_CLASSES}/.stamp)
endif()

# --- tests: one executable per folder of tests/ ---
# A test that runs longer than this has stopped making progress (the slowest
# take half a minute, a few minutes under the sanitizers): it fails instead of
# holding the whole run up.
set(VANTOREL_TEST_TIMEOUT 900)
# A test the program no longer has runs nothing under its filter, which
# gtest calls a pass: CTest fails it on gtest's line for that instead.
set(VANTOREL_NO_TEST_RAN "Running 0 tests from 0 test suites")
enable_testing()
include(GoogleTest)
# CTest plays every test as it stands: the variables of a hand-run of the
# hurried player (HURRY_LIST lists its states instead of hunting them) and of
# make soak (another seed or a shorter stretch) are taken from CTest's own
# environment before any test starts, so a shell that set them cannot make
# a run pass with less to check.
file(WRITE ${PROJECT_BINARY_DIR}/UnsetTestVariables.cmake
  "foreach(variable HURRY_LIST VANTOREL_SOAK_SEED VANTOREL_SOAK_SECONDS VANTOREL_SOAK_TRACE)\n"
  "  unset(ENV{\${variable}})\n"
  "endforeach()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${PROJECT_BINARY_DIR}/UnsetTestVariables.cmake)
file(GLOB_RECURSE SUPPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
if(SUPPORT_SOURCES)
  add_library(test_support STATIC ${SUPPORT_SOURCES})
  target_link_libraries(test_support PUBLIC engine GTest::gtest SQLite::SQLite3)
  vantorel_warnings(test_support)
endif()
file(GLOB TEST_AREAS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/*)
foreach(area_dir ${TEST_AREAS})
  get_filename_component(area ${area_dir} NAME)
  if(NOT IS_DIRECTORY ${area_dir} OR area STREQUAL "support")
    continue()
  endif()
  file(GLOB_RECURSE area_sources CONFIGURE_DEPENDS ${area_dir}/*.cpp)
  # tests/<area>/jvm/ runs inside a Java VM, in a program of its own (below).
  list(FILTER area_sources EXCLUDE REGEX "/jvm/")
  if(NOT area_sources)
    continue()
  endif()
  add_executable(${area}_tests ${area_sources})
  target_include_directories(${area}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${area}_tests PRIVATE engine GTest::gmock GTest::gtest_main)
  foreach(lib test_support vantorel_game vantorel_desktop)
    if(TARGET ${lib})
      target_link_libraries(${area}_tests PRIVATE ${lib})
    endif()
  endforeach()
  target_compile_definitions(${area}_tests PRIVATE
    VANTOREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VANTOREL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  vantorel_warnings(${area}_tests)
  gtest_discover_tests(${area}_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES FAIL_REGULAR_EXPRESSION "${VANTOREL_NO_TEST_RAN}"
      ENVIRONMENT "VANTOREL_BINARY_DIR=${PROJECT_BINARY_DIR}"
      # A test compares its recordings; only make golden writes them anew.
      ENVIRONMENT_MODIFICATION "GOLDEN_REWRITE=unset:" TIMEOUT ${VANTOREL_TEST_TIMEOUT})
endforeach()

# The golden runs are read from tests/golden/ when the tests run, so adding or
# removing a .run file changes no source of golden_tests. CTest lists the
# tests again only from a program newer than its list: the names of the runs
# are kept in the build, and golden_tests is linked again when they change.
if(TARGET golden_tests)
  file(GLOB golden_runs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/golden/*.run)
  list(TRANSFORM golden_runs REPLACE ".*/" "")
  string(JOIN "\n" golden_run_names ${golden_runs})
  # Written only when the names change, so a build with the same runs links nothing.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/golden-runs.txt CONTENT "${golden_run_names}\n")
  set_property(TARGET golden_tests APPEND PROPERTY LINK_DEPENDS ${PROJECT_BINARY_DIR}/golden-runs.txt)
endif()

# --- the Android bridge in a real Java VM ---
# The program links the Android library itself, so the test, the library and
# the Java code share one copy of the engine and the game; it starts the VM
# on the compiled host classes and the library's folder.
file(GLOB_RECURSE BRIDGE_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/app/jvm/*.cpp)
if(BRIDGE_TEST_SOURCES AND TARGET vantorel_android AND TARGET android_java)
  add_executable(app_bridge_tests ${BRIDGE_TEST_SOURCES})
  target_include_directories(app_bridge_tests PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_include_directories(app_bridge_tests SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
  target_link_libraries(app_bridge_tests PRIVATE vantorel_android JNI::JVM GTest::gtest_main)
  add_dependencies(app_bridge_tests android_java)
  target_compile_definitions(app_bridge_tests PRIVATE
    VANTOREL_JAVA_CLASSES="${ANDROID_CLASSES}" VANTOREL_ANDROID_LIBRARY_DIR="$<TARGET_FILE_DIR:vantorel_android>")
  vantorel_warnings(app_bridge_tests)
  gtest_discover_tests(app_bridge_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES FAIL_REGULAR_EXPRESSION "${VANTOREL_NO_TEST_RAN}" TIMEOUT ${VANTOREL_TEST_TIMEOUT})
endif()

# --- benchmarks: one executable per file of bench/ ---
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
set(VANTOREL_BENCHMARKS "")
foreach(bench_source ${BENCH_SOURCES})
  get_filename_component(name ${bench_source} NAME_WE)
  add_executable(${name} ${bench_source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE engine benchmark::benchmark_main)
  foreach(lib test_support vantorel_game vantorel_desktop)
    if(TARGET ${lib})
      target_link_libraries(${name} PRIVATE ${lib})
    endif()
  endforeach()
  vantorel_warnings(${name})
  list(APPEND VANTOREL_BENCHMARKS ${name})
endforeach()
add_custom_target(benchmarks DEPENDS ${VANTOREL_BENCHMARKS})
# Runs every benchmark the build defines (`make bench`).
set(run_benchmarks "")
foreach(name ${VANTOREL_BENCHMARKS})
  list(APPEND run_benchmarks COMMAND $<TARGET_FILE:${name}>)
endforeach()
add_custom_target(run_benchmarks ${run_benchmarks} DEPENDS ${VANTOREL_BENCHMARKS} USES_TERMINAL)

# --- engine_tests starts a Java VM of its own for the JNI helpers ---
file(GLOB ENGINE_TEST_JAVA CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/engine/java/*.java)
if(TARGET engine_tests AND ENGINE_TEST_JAVA)
  find_package(Java REQUIRED COMPONENTS Development)
  set(ENGINE_TEST_CLASSES ${PROJECT_BINARY_DIR}/engine-test-classes)
  add_custom_command(
    OUTPUT ${ENGINE_TEST_CLASSES}/.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ENGINE_TEST_CLASSES}
    COMMAND ${Java_JAVAC_EXECUTABLE} -d ${ENGINE_TEST_CLASSES} ${ENGINE_TEST_JAVA}
    COMMAND ${CMAKE_COMMAND} -E touch ${ENGINE_TEST_CLASSES}/.stamp
    DEPENDS ${ENGINE_TEST_JAVA}
    COMMENT "Compiling the Java classes of the engine tests")
  add_custom_target(engine_test_java DEPENDS ${ENGINE_TEST_CLASSES}/.stamp)
  add_dependencies(engine_tests engine_test_java)
  target_link_libraries(engine_tests PRIVATE JNI::JVM)
  target_compile_definitions(engine_tests PRIVATE VANTOREL_ENGINE_TEST_CLASSES="${ENGINE_TEST_CLASSES}")
endif()
