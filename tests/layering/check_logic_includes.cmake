# Fails when a logic source (outside windows/, models/ and the form layer) includes a Qt
# Widgets or Qt Gui header by its module path, or a header of the form layer or of a windows
# folder.
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
set(offenders "")
foreach(src ${sources})
  if(src MATCHES "/(windows|models|forms|program)/" OR src MATCHES "/main\\.cpp$")
    continue()
  endif()
  file(STRINGS ${src} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "<Qt(Widgets|Gui)/" OR line MATCHES "\"platform/forms/" OR line MATCHES "/windows/"
       OR line MATCHES "/models/")
      list(APPEND offenders "${src}: ${line}")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "Logic sources that include widgets or windows:\n${text}")
endif()
