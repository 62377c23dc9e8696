# Helpers shared by every area of the program.
#
# Each area src/<area>/ is two static libraries:
#   <area>_core  src/<area>/core/**  logic on Qt Core and Qt Sql only
#   <area>_ui    src/<area>/ui/**    windows (Widgets, PrintSupport) over its core
# A core target cannot include a Qt Gui or Widgets header: neither module is
# on its include path, and the headers reachable through Qt's common include
# folder are shadowed by cmake/core_wall, which stops the build.

set(DX_CORE_WALL ${CMAKE_CURRENT_LIST_DIR}/core_wall)

# One precompiled header for the core targets, one for the ui targets.
set(DX_STD_PCH_HEADERS <vector> <string> <memory> <optional> <array> <functional>)
set(DX_CORE_PCH_HEADERS <QtCore/QtCore> <QtSql/QtSql> ${DX_STD_PCH_HEADERS})
set(DX_UI_PCH_HEADERS <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtSql/QtSql> ${DX_STD_PCH_HEADERS})

# dx_core_wall(<target>): keeps Qt Gui and Widgets headers out of a target.
function(dx_core_wall target)
  target_include_directories(${target} BEFORE PRIVATE ${DX_CORE_WALL})
endfunction()

# dx_add_area(<name> [DEPENDS area...] [CORE_LIBS lib...])
# Builds src/<name>/core into <name>_core and src/<name>/ui into <name>_ui.
function(dx_add_area name)
  cmake_parse_arguments(A "" "" "DEPENDS;CORE_LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})

  file(GLOB_RECURSE core_srcs CONFIGURE_DEPENDS ${dir}/core/*.cpp ${dir}/core/*.h)
  # The area's tables (core/tables.cpp, and core/<topic>_tables.cpp for a
  # table an area keeps apart) register themselves when a program starts:
  # they go into every program whole (dx_tables), not into the library,
  # where the linker would leave them out.
  list(FILTER core_srcs EXCLUDE REGEX "/core/([a-z_]+_)?tables\\.cpp$")
  file(GLOB table_srcs CONFIGURE_DEPENDS ${dir}/core/tables.cpp ${dir}/core/*_tables.cpp)
  if(table_srcs)
    set_property(GLOBAL APPEND PROPERTY DX_TABLE_SOURCES ${table_srcs})
    set_property(GLOBAL APPEND PROPERTY DX_TABLE_AREAS ${name}_core)
  endif()
  add_library(${name}_core STATIC ${core_srcs})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
  dx_core_wall(${name}_core)
  target_link_libraries(${name}_core PUBLIC Qt6::Core Qt6::Sql)
  foreach(d IN LISTS A_DEPENDS)
    target_link_libraries(${name}_core PUBLIC ${d}_core)
  endforeach()
  if(A_CORE_LIBS)
    target_link_libraries(${name}_core PUBLIC ${A_CORE_LIBS})
  endif()

  file(GLOB_RECURSE ui_srcs CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h)
  if(NOT ui_srcs)
    # An area of logic alone (its windows live in other areas).
    if(name STREQUAL "common")
      target_precompile_headers(${name}_core PRIVATE ${DX_CORE_PCH_HEADERS})
    else()
      target_precompile_headers(${name}_core REUSE_FROM common_core)
    endif()
    return()
  endif()
  add_library(${name}_ui STATIC ${ui_srcs})
  target_link_libraries(${name}_ui PUBLIC ${name}_core Qt6::Widgets Qt6::PrintSupport)
  foreach(d IN LISTS A_DEPENDS)
    target_link_libraries(${name}_ui PUBLIC ${d}_ui)
  endforeach()

  if(name STREQUAL "common")
    target_precompile_headers(${name}_core PRIVATE ${DX_CORE_PCH_HEADERS})
    target_precompile_headers(${name}_ui PRIVATE ${DX_UI_PCH_HEADERS})
  else()
    target_precompile_headers(${name}_core REUSE_FROM common_core)
    target_precompile_headers(${name}_ui REUSE_FROM common_ui)
  endif()
endfunction()

# dx_all_tables(): after every area is added, the object library of every
# area's tables, linked into each program that opens or makes databases
# (the targets named by dx_with_tables).
function(dx_with_tables)
  set_property(GLOBAL APPEND PROPERTY DX_TABLE_USERS ${ARGN})
endfunction()

function(dx_all_tables)
  get_property(srcs GLOBAL PROPERTY DX_TABLE_SOURCES)
  get_property(areas GLOBAL PROPERTY DX_TABLE_AREAS)
  get_property(users GLOBAL PROPERTY DX_TABLE_USERS)
  add_library(dx_tables OBJECT ${srcs})
  # Each area's file stands alone (its helpers are its own).
  set_target_properties(dx_tables PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(dx_tables PUBLIC ${areas})
  dx_core_wall(dx_tables)
  target_precompile_headers(dx_tables REUSE_FROM common_core)
  foreach(u IN LISTS users)
    target_link_libraries(${u} PRIVATE dx_tables)
  endforeach()
endfunction()

# dx_add_tests(<area> DEPENDS target...)
# Builds tests/<area>/*.cpp into one test program run by CTest, one CTest
# case per GoogleTest case.
function(dx_add_tests area)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${area} ${srcs})
  target_link_libraries(test_${area} PRIVATE dx_testsupport GTest::gtest Qt6::Test ${A_DEPENDS})
  dx_with_tables(test_${area})
  target_precompile_headers(test_${area} REUSE_FROM common_ui)
  gtest_discover_tests(test_${area}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 120)
endfunction()
