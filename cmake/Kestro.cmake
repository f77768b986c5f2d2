# The warnings the whole tree is kept free of. CI builds with KESTRO_WERROR=ON,
# so a new warning fails there while a developer's newer compiler only warns.
option(KESTRO_WERROR "Treat compiler warnings as errors" OFF)
function(kestro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${KESTRO_WERROR}>:-Werror>)
endfunction()

# Our own libraries are linked only once their folder has sources, so a folder
# can name a neighbour that is still being written.
function(kestro_resolve_deps out)
  set(result)
  foreach(dep ${ARGN})
    if(dep MATCHES "::" OR dep MATCHES "^-")
      list(APPEND result ${dep})
    else()
      list(APPEND result "$<TARGET_NAME_IF_EXISTS:${dep}>")
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# kestro_library(<name> [SHARED] [DEPS <targets>...])
# A library built from every .cpp/.h/.qrc in the calling folder (RECURSE: and below).
function(kestro_library name)
  cmake_parse_arguments(ARG "SHARED;RECURSE" "" "DEPS;SOURCES" ${ARGN})
  set(glob GLOB)
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  file(${glob} srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(APPEND srcs ${ARG_SOURCES})
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|h|qrc)$")
  if(NOT srcs)
    return()  # folder not started yet
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${srcs})
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${KESTRO_DIST_DIR}
      BUILD_RPATH "$ORIGIN")
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  kestro_resolve_deps(deps ${ARG_DEPS})
  target_link_libraries(${name} PUBLIC ${deps})
  kestro_warnings(${name})
endfunction()

# kestro_test(<name> DEPS <targets>...)
# One test executable from every .cpp in the calling folder, discovered by CTest.
function(kestro_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT srcs)
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${name} ${srcs} ${headers})
  kestro_resolve_deps(deps ${ARG_DEPS})
  target_link_libraries(test_${name} PRIVATE kestro_testsupport ${deps})
  kestro_warnings(test_${name})
  set_target_properties(test_${name} PROPERTIES BUILD_RPATH "${KESTRO_DIST_DIR}")
  target_compile_definitions(test_${name} PRIVATE KESTRO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                             KESTRO_DIST_DIR="${KESTRO_DIST_DIR}")
  gtest_discover_tests(test_${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 120)
endfunction()

include(GoogleTest)
