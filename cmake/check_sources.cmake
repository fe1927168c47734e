# What the source checks read: the C++ sources and headers of one folder of
# the tree, relative to the root and sorted, without the web page's
# node_modules; nothing for a folder the tree does not have.
function(velbrant_check_sources out root folder)
  set(_found)
  if(IS_DIRECTORY "${root}/${folder}")
    file(GLOB_RECURSE _found LIST_DIRECTORIES false RELATIVE "${root}"
         "${root}/${folder}/*.cpp" "${root}/${folder}/*.hpp" "${root}/${folder}/*.h")
    list(FILTER _found EXCLUDE REGEX "(^|/)node_modules/")
    list(SORT _found)
  endif()
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()
