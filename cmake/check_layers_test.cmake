# Runs the widget section of check_layers.cmake over small trees made here:
# a sound tree passes, and each case adds one widget use below the window,
# which must fail the check with a message naming the file (or library).
#   cmake -DWORK=<scratch dir> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT WORK)
  message(FATAL_ERROR "check_layers_test: WORK is required")
endif()
set(_script "${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake")
set(_folders "base;family;dxf;drawing;viewer")
set(_places "dxf/qt;viewer")
set(_links_ok "velbrant_dxf_draw_scene dxf/qt\nvelbrant_viewer viewer\n")

# A sound tree: widgets in dxf's scene back end, in the viewer and in a test;
# a forward declaration, a comment and a comment in CMake that name them.
function(_sound_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/base/a.cpp" "#include \"base/a.hpp\"\n#include <QString>\n")
  file(WRITE "${root}/family/b.hpp" "#pragma once\n// a QApplication changes the locale\nclass QWidget;\n")
  file(WRITE "${root}/dxf/qt/scene.cpp" "#include <QGraphicsScene>\n#include <QGraphicsPathItem>\n")
  file(WRITE "${root}/dxf/qt/CMakeLists.txt" "velbrant_library(dxf_draw_scene DEPS Qt6::Widgets)\n")
  file(WRITE "${root}/drawing/c.cpp" "#include <QImage>\n#include <QPainterPath>\n#include <QGuiApplication>\n")
  file(WRITE "${root}/drawing/tests/c_test.cpp" "#include <QApplication>\n#include <QGraphicsScene>\n")
  file(WRITE "${root}/drawing/CMakeLists.txt"
       "# not Qt6::Widgets: the scene comes with velbrant::dxf_draw_scene\nvelbrant_library(drawing DEPS Qt6::Gui)\n")
  file(WRITE "${root}/viewer/w.cpp" "#include <QWidget>\n#include <QApplication>\n")
  file(WRITE "${root}/viewer/CMakeLists.txt" "velbrant_library(viewer DEPS Qt6::Widgets)\n")
endfunction()

function(_run root links out_rc out_text)
  file(WRITE "${root}.links" "${links}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} "-DFOLDERS=${_folders}" "-DWIDGET_PLACES=${_places}"
            -DWIDGET_LINKS=${root}.links -P ${_script}
    RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${o}${e}" PARENT_SCOPE)
endfunction()

set(_failures)
set(_root "${WORK}/tree")

_sound_tree("${_root}")
_run("${_root}" "${_links_ok}" rc text)
if(NOT rc EQUAL 0)
  list(APPEND _failures "the sound tree failed:\n${text}")
endif()

# Each case: the file written (relative), its text, the links file, and what
# the failure must name.
set(_cases include_qwidget include_module include_graphics include_app cmake_link library_link no_links)
set(include_qwidget_file "drawing/x.cpp")
set(include_qwidget_text "#include <QWidget>\n")
set(include_qwidget_expect "drawing/x.cpp: #include <QWidget>")
set(include_module_file "family/sub/y.hpp")
set(include_module_text "#pragma once\n#  include <QtWidgets/QLabel>\n")
set(include_module_expect "family/sub/y.hpp: #  include <QtWidgets/QLabel>")
set(include_graphics_file "dxf/z.cpp")
set(include_graphics_text "#include <QGraphicsTextItem>\n")
set(include_graphics_expect "dxf/z.cpp: #include <QGraphicsTextItem>")
set(include_app_file "family/m.cpp")
set(include_app_text "#include <QMessageBox>\n#include <QApplication>\n")
set(include_app_expect "family/m.cpp: #include <QApplication>")
set(cmake_link_file "family/CMakeLists.txt")
set(cmake_link_text "velbrant_library(family\n  DEPS velbrant::base Qt6::Gui Qt6::Widgets)\n")
set(cmake_link_expect "family/CMakeLists.txt: DEPS velbrant::base Qt6::Gui Qt6::Widgets)")
set(library_link_links "${_links_ok}velbrant_drawing drawing\n")
set(library_link_expect "drawing/CMakeLists.txt: library velbrant_drawing links Qt6::Widgets")
set(no_links_links "\n")
set(no_links_expect "names no library that links Qt Widgets")

foreach(_case IN LISTS _cases)
  _sound_tree("${_root}")
  if(DEFINED ${_case}_file)
    file(WRITE "${_root}/${${_case}_file}" "${${_case}_text}")
  endif()
  set(_links "${_links_ok}")
  if(DEFINED ${_case}_links)
    set(_links "${${_case}_links}")
  endif()
  _run("${_root}" "${_links}" rc text)
  # CMake wraps long messages: compare with the white space folded.
  string(REGEX REPLACE "[ \t\n]+" " " flat "${text}")
  string(REGEX REPLACE "[ \t\n]+" " " expect "${${_case}_expect}")
  string(FIND "${flat}" "${expect}" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    list(APPEND _failures "${_case}: exit ${rc}, expected a failure naming '${${_case}_expect}':\n${text}")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
if(_failures)
  list(JOIN _failures "\n" _text)
  message(FATAL_ERROR "${_text}")
endif()
list(LENGTH _cases _n)
message(STATUS "check_layers_test: the sound tree passes, ${_n} widget uses below the window fail")
