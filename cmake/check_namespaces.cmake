# Checks that the code of every folder is in the namespace its path names:
# a file of tekla/diel/ opens `namespace tekla::diel` (or its
# `tekla::diel::detail`), a loose file of flat/ `namespace flat`; a loose
# file that its folder declares a room (ROOMS_<folder>, as the layer check
# reads it) may name that room instead: viewer/diery_3d.cpp `viewer::diery_3d`
# (its internal helpers' viewer/diery_3d_detail.hpp too). Files that
# open no named namespace (a program's main, a unit of anonymous helpers)
# pass, and so does a file that opens others besides its own (a forward
# declaration, a std::hash); tests/ and fuzz/ are the tests' own.
#
# The folders in PENDING are not there yet: their files are counted and
# listed without failing, so that a folder is checked from the day it
# complies, and a new folder from its first day.
#   cmake -DROOT=<source dir> "-DFOLDERS=base;platform;..." "-DPENDING=..." [-DROOMS_viewer=a,b,...]
#         -P check_namespaces.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT FOLDERS)
  message(FATAL_ERROR "check_namespaces: ROOT and FOLDERS are required")
endif()

set(_bad)
set(_report)
set(_nfiles 0)
set(_npending 0)
foreach(_folder IN LISTS FOLDERS)
  if(NOT IS_DIRECTORY "${ROOT}/${_folder}")
    continue()
  endif()
  file(GLOB_RECURSE _files LIST_DIRECTORIES false RELATIVE "${ROOT}"
       "${ROOT}/${_folder}/*.cpp" "${ROOT}/${_folder}/*.hpp" "${ROOT}/${_folder}/*.h")
  list(SORT _files)
  set(_wrong)
  foreach(_rel IN LISTS _files)
    if(_rel MATCHES "(^|/)(tests|fuzz|node_modules)/")
      continue()
    endif()
    file(STRINGS "${ROOT}/${_rel}" _opens REGEX "^namespace[ \t]+[A-Za-z_][A-Za-z0-9_:]*[ \t]*{")
    if(NOT _opens)
      continue()
    endif()
    cmake_path(GET _rel PARENT_PATH _dir)
    string(REPLACE "/" "::" _want "${_dir}")
    set(_room "")
    if(_dir STREQUAL _folder AND DEFINED ROOMS_${_folder})
      string(REPLACE "," ";" _rooms "${ROOMS_${_folder}}")
      cmake_path(GET _rel STEM LAST_ONLY _stem)
      string(REGEX REPLACE "_detail$" "" _stem "${_stem}")
      if(_stem IN_LIST _rooms)
        set(_room "${_want}::${_stem}")
      endif()
    endif()
    set(_names)
    set(_ok FALSE)
    foreach(_line IN LISTS _opens)
      string(REGEX REPLACE "^namespace[ \t]+([A-Za-z_][A-Za-z0-9_:]*).*" "\\1" _n "${_line}")
      if(_n STREQUAL _want OR _n STREQUAL "${_want}::detail" OR (_room AND (_n STREQUAL _room OR _n STREQUAL "${_room}::detail")))
        set(_ok TRUE)
        break()
      endif()
      if(NOT _n IN_LIST _names)
        list(APPEND _names "${_n}")
      endif()
    endforeach()
    if(_ok AND NOT _folder IN_LIST PENDING)
      math(EXPR _nfiles "${_nfiles} + 1")
    elseif(NOT _ok)
      list(JOIN _names ", " _names)
      if(_room)
        list(APPEND _wrong "${_rel}: namespace ${_names}, not ${_want} or ${_room}")
      else()
        list(APPEND _wrong "${_rel}: namespace ${_names}, not ${_want}")
      endif()
    endif()
  endforeach()
  if(NOT _wrong)
    continue()
  endif()
  list(LENGTH _wrong _n)
  if(_folder IN_LIST PENDING)
    math(EXPR _npending "${_npending} + ${_n}")
    list(SUBLIST _wrong 0 3 _first)
    list(JOIN _first "\n      " _first)
    string(APPEND _report "\n  ${_folder}: ${_n} file(s), e.g.\n      ${_first}")
  else()
    list(APPEND _bad ${_wrong})
  endif()
endforeach()

if(_report)
  message(STATUS "check_namespaces: in the folders not yet checked (${PENDING}), ${_npending} file(s) are in "
                 "another namespace than their path:${_report}")
endif()
list(LENGTH _bad _nbad)
if(_nbad GREATER 0)
  list(JOIN _bad "\n  " _text)
  message(FATAL_ERROR "check_namespaces: ${_nbad} file(s) not in the namespace of their folder:\n  ${_text}")
endif()
message(STATUS "check_namespaces: ${_nfiles} files of the checked folders are in the namespace of their folder")
