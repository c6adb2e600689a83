# The release the package, the manual page and the software centres describe: the latest entry
# of the Debian changelog, which must be of the project's version (add an entry with each new
# version). Sets VANTORA_RELEASE_DATE (yyyy-mm-dd) and VANTORA_MAINTAINER (name <address>).

set(_changelog ${CMAKE_SOURCE_DIR}/packaging/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_changelog})
file(STRINGS ${_changelog} _heads REGEX "^[a-z0-9.+-]+ \\(")
file(STRINGS ${_changelog} _trailers REGEX "^ -- ")
list(GET _heads 0 _head)
list(GET _trailers 0 _trailer)

string(REGEX REPLACE "^[^(]+\\(([^)]+)\\).*" "\\1" _version "${_head}")
if(NOT _version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${_changelog}: its latest entry is of version ${_version}, the project is "
                      "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION}.")
endif()

if(NOT _trailer MATCHES "^ -- (.+>)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${_changelog}: the latest entry's last line names no maintainer and date: ${_trailer}")
endif()
set(VANTORA_MAINTAINER "${CMAKE_MATCH_1}")
set(_day ${CMAKE_MATCH_2})
set(_year ${CMAKE_MATCH_4})
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months "${CMAKE_MATCH_3}" _month)
math(EXPR _month "${_month} + 1")
foreach(_part _day _month)
  string(LENGTH "${${_part}}" _digits)
  if(_digits EQUAL 1)
    set(${_part} "0${${_part}}")
  endif()
endforeach()
set(VANTORA_RELEASE_DATE "${_year}-${_month}-${_day}")
