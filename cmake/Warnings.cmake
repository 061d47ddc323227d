# Shared compile settings for every target of ours.
add_library(bramko_options INTERFACE)
target_compile_options(bramko_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter
                                                 -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(BRAMKO_WERROR)
  target_compile_options(bramko_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # -Wrestrict misfires inside std::string at -O2 and above on GCC 12.
  target_compile_options(bramko_options INTERFACE -Wshadow=local -Wno-restrict)
else()
  target_compile_options(bramko_options INTERFACE -Wshadow-uncaptured-local)
endif()
target_include_directories(bramko_options INTERFACE ${PROJECT_SOURCE_DIR})
if(BRAMKO_SANITIZE)
  target_compile_options(bramko_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(bramko_options INTERFACE -fsanitize=address,undefined)
endif()

# bramko_module(<name> SOURCES... DEPS...): one static library per engine or game module.
function(bramko_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(bramko_${name} STATIC ${M_SOURCES})
  target_link_libraries(bramko_${name} PUBLIC bramko_options ${M_DEPS})
endfunction()

# bramko_test(<name> SOURCES... DEPS...): one GoogleTest executable, its cases registered with CTest.
function(bramko_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE bramko_options ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE BRAMKO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             BRAMKO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "BRAMKO_LOG=warning")
endfunction()
