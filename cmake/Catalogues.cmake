# The message catalogues: every po/<code>.po compiled (and checked) by msgfmt into
# locale/<code>.mo in the build, and the pseudo-language qps made from the reference catalogue by
# the pseudolocale tool and compiled the same way. gamedata copies locale/ into the game data.
find_program(QEL_MSGFMT msgfmt REQUIRED)
set(QEL_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
file(GLOB _po_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(QEL_CATALOGUE_FILES)
foreach(po ${_po_files})
  get_filename_component(code ${po} NAME_WE)
  add_custom_command(OUTPUT ${QEL_LOCALE_DIR}/${code}.mo
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${QEL_LOCALE_DIR}
                     COMMAND ${QEL_MSGFMT} --check -o ${QEL_LOCALE_DIR}/${code}.mo ${po}
                     DEPENDS ${po}
                     COMMENT "Compiling the ${code} catalogue"
                     VERBATIM)
  list(APPEND QEL_CATALOGUE_FILES ${QEL_LOCALE_DIR}/${code}.mo)
endforeach()

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/po/qps.po
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
                   COMMAND pseudolocale ${QEL_LOCALE_DIR}/zh_TW.mo ${CMAKE_BINARY_DIR}/po/qps.po
                   DEPENDS pseudolocale ${QEL_LOCALE_DIR}/zh_TW.mo
                   COMMENT "Making the pseudo-language qps from the reference catalogue"
                   VERBATIM)
add_custom_command(OUTPUT ${QEL_LOCALE_DIR}/qps.mo
                   COMMAND ${QEL_MSGFMT} --check -o ${QEL_LOCALE_DIR}/qps.mo ${CMAKE_BINARY_DIR}/po/qps.po
                   DEPENDS ${CMAKE_BINARY_DIR}/po/qps.po
                   COMMENT "Compiling the qps catalogue"
                   VERBATIM)
list(APPEND QEL_CATALOGUE_FILES ${QEL_LOCALE_DIR}/qps.mo)
add_custom_target(catalogues ALL DEPENDS ${QEL_CATALOGUE_FILES})
