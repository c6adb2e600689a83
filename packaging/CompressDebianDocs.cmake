# Run by CPack over its staging folder before the package is made: Debian keeps manual pages
# and changelogs compressed at the highest level, with no name or time in them (gzip -9n).
file(GLOB_RECURSE _docs "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man*/*" "${CPACK_TEMPORARY_DIRECTORY}/*/share/doc/*/changelog")
foreach(_doc ${_docs})
  if(NOT _doc MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9nf ${_doc} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
