# Target helpers: one static library per source folder, one test binary per layer.

function(ts_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  # g++ 12 reports false maybe-uninitialized warnings inside std::regex and std::optional under -O2 with
  # sanitizers.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(TRENDSETTERS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(TRENDSETTERS_SANITIZE)
  add_compile_options(-fsanitize=${TRENDSETTERS_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TRENDSETTERS_SANITIZE})
endif()
# Coverage for the fuzzers in every library they link; the fuzz targets add libFuzzer's main.
if(TRENDSETTERS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# ts_library(NAME <target> [DEPS <targets...>])
# Builds every .cpp under the calling folder into a static library; headers are
# included as "platform/core/Clock.h", "model/BigInt.h", ... from src/.
function(ts_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  ts_warnings(${ARG_NAME})
endfunction()

add_custom_target(thread_tests)

# ts_test(NAME <binary> [DEPS <targets...>] [LABELS <labels...>])
# One GoogleTest binary from every .cpp under the calling folder.
function(ts_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    TRENDSETTERS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TRENDSETTERS_BINARY_DIR="${PROJECT_BINARY_DIR}")
  ts_warnings(${ARG_NAME})
  # An empty LABELS value would swallow the next property name, so add it only when given.
  set(props ENVIRONMENT "TZ=Europe/Berlin")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  # The ThreadSanitizer run builds only the thread-sensitive binaries.
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(thread_tests ${ARG_NAME})
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ${props})
endfunction()

# ts_bench(NAME <binary> [DEPS <targets...>]): a Google Benchmark program from the calling folder.
function(ts_bench)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  target_compile_definitions(${ARG_NAME} PRIVATE TRENDSETTERS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  ts_warnings(${ARG_NAME})
endfunction()
