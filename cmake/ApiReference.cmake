# The API reference: Doxygen over the headers libqel-dev installs, built with the build when
# doxygen is there (the build fails on a Doxygen warning) and installed in libqel-dev.
find_program(QEL_DOXYGEN doxygen)
if(NOT QEL_DOXYGEN)
  message(STATUS "doxygen not found: no API reference")
  return()
endif()
file(GLOB_RECURSE _headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/qel ${CMAKE_SOURCE_DIR}/qel/*.h)
list(REMOVE_ITEM _headers ${QEL_INTERNAL_HEADERS})
set(QEL_API_HEADERS)
foreach(header ${_headers})
  list(APPEND QEL_API_HEADERS ${CMAKE_SOURCE_DIR}/qel/${header})
endforeach()
list(JOIN QEL_API_HEADERS " " QEL_API_INPUT)
set(QEL_API_OUT ${CMAKE_BINARY_DIR}/api)
set(QEL_API_STRIP ${CMAKE_SOURCE_DIR})
set(QEL_API_DOCS ${CMAKE_SOURCE_DIR}/docs)
configure_file(${CMAKE_SOURCE_DIR}/docs/api/Doxyfile.in ${QEL_API_OUT}/Doxyfile @ONLY)
add_custom_command(OUTPUT ${QEL_API_OUT}/html/index.html
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${QEL_API_OUT}/html ${QEL_API_OUT}/xml
                   COMMAND ${QEL_DOXYGEN} ${QEL_API_OUT}/Doxyfile
                   DEPENDS ${QEL_API_HEADERS} ${QEL_API_OUT}/Doxyfile ${CMAKE_SOURCE_DIR}/docs/api/doc_filter.sh ${CMAKE_SOURCE_DIR}/docs/api/comments.awk
                           ${CMAKE_SOURCE_DIR}/docs/api/mainpage.md
                   WORKING_DIRECTORY ${QEL_API_OUT}
                   COMMENT "Building the API reference"
                   VERBATIM)
add_custom_target(api_reference ALL DEPENDS ${QEL_API_OUT}/html/index.html)
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/libqel-dev)
install(DIRECTORY ${QEL_API_OUT}/html DESTINATION ${_doc} COMPONENT dev)
# Beside it: the getting-started page and the examples' sources (a project of their own).
install(FILES ${CMAKE_SOURCE_DIR}/docs/getting-started.md DESTINATION ${_doc} COMPONENT dev)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${_doc}/examples COMPONENT dev
        FILES_MATCHING PATTERN "*.cpp" PATTERN "*.h" PATTERN "CMakeLists.txt" PATTERN "README.md"
        PATTERN reference EXCLUDE)
