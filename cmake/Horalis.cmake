# horalis_library(NAME folder-relative sources... LINKS libs...)
# One static library per source folder; LINKS names the libraries it builds on.
function(horalis_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SOURCES)
    # a folder whose sources have not landed yet
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# horalis_test_folder(NAME [QT] [ALLOCATIONS] LINKS libs...): every *.cpp of the current
# folder becomes part of one GoogleTest executable registered with CTest, linked with the shared
# test support (tests/support). ALLOCATIONS adds the counting operator new (once per program).
function(horalis_test_folder name)
  cmake_parse_arguments(ARG "QT;ALLOCATIONS" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} horalis_test_support GTest::gtest_main
                                        GTest::gmock pthread)
  if(ARG_ALLOCATIONS)
    target_link_libraries(${name} PRIVATE horalis_test_allocations)
  endif()
  if(ARG_QT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
