# Helpers shared by every area of the program.

# One precompiled header for all Qt-heavy targets.
add_library(dx_pch INTERFACE)
set(DX_PCH_HEADERS
  <QtCore/QtCore>
  <QtGui/QtGui>
  <QtWidgets/QtWidgets>
  <QtSql/QtSql>
  <vector> <string> <memory> <optional> <array> <functional>)

# dx_add_area(<name> [DEPENDS area...] [LIBS lib...])
# Builds src/<name>/*.cpp into the static library dx_<name>.
function(dx_add_area name)
  cmake_parse_arguments(A "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(dx_${name} STATIC ${srcs})
  target_include_directories(dx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(dx_${name} PUBLIC Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
  foreach(d IN LISTS A_DEPENDS)
    target_link_libraries(dx_${name} PUBLIC dx_${d})
  endforeach()
  if(A_LIBS)
    target_link_libraries(dx_${name} PUBLIC ${A_LIBS})
  endif()
  if(name STREQUAL "common")
    target_precompile_headers(dx_${name} PRIVATE ${DX_PCH_HEADERS})
  else()
    target_precompile_headers(dx_${name} REUSE_FROM dx_common)
  endif()
endfunction()

# dx_add_tests(<area> DEPENDS area...)
# Builds tests/<area>/*.cpp into one test program run by CTest, one CTest
# case per GoogleTest case.
function(dx_add_tests area)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${area} ${srcs})
  target_link_libraries(test_${area} PRIVATE dx_testsupport GTest::gtest Qt6::Test)
  foreach(d IN LISTS A_DEPENDS)
    target_link_libraries(test_${area} PRIVATE dx_${d})
  endforeach()
  target_precompile_headers(test_${area} REUSE_FROM dx_common)
  gtest_discover_tests(test_${area}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 120)
endfunction()
