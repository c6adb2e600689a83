# The two kinds of library a subsystem is made of.
#
# Logic (vantora_logic_library): everything of the subsystem's folder outside windows/ and
# models/. It links Qt Core and the database layer, never Qt Widgets, so a widget include there
# fails to build (tests/layering checks this for every logic library).
#
# Windows (vantora_windows_library): the subsystem's windows/ and models/ folders, over the form
# layer and the subsystem's logic.

function(vantora_logic_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/(windows|models)/")
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY VANTORA_LOGIC_LIBRARIES ${name})
endfunction()

function(vantora_windows_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/models/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/models/*.h)
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC vantora_forms ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY VANTORA_WINDOWS_LIBRARIES ${name})
endfunction()
