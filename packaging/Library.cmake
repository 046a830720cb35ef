# Installing QEL for programs built on it: the runtime (libqel.so.1, package libqel1) and the
# development files (the link, the headers, qel.pc and the CMake package, package libqel-dev).
include(CMakePackageConfigHelpers)
set(QEL_RUNTIME_COMPONENT runtime)
set(QEL_DEV_COMPONENT dev)
set(QEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QEL)

install(TARGETS qel EXPORT QELTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${QEL_RUNTIME_COMPONENT}
                NAMELINK_COMPONENT ${QEL_DEV_COMPONENT})

# Every framework header but these, which hold the platform layer's own insides (the libraries it
# opens at run time and the helpers only its sources call).
set(QEL_INTERNAL_HEADERS
    image/BmpFile.h image/ByteOrder.h
    platform/DesktopRand.h platform/DeviceContext.h platform/MixerLibrary.h platform/MovieLayer.h
    platform/RuntimeLibrary.h platform/SdlLibrary.h platform/TextAudit.h)
set(_exclude)
foreach(header ${QEL_INTERNAL_HEADERS})
  list(APPEND _exclude PATTERN ${header} EXCLUDE)
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/qel/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qel
        COMPONENT ${QEL_DEV_COMPONENT} FILES_MATCHING PATTERN "*.h" ${_exclude})

install(EXPORT QELTargets NAMESPACE QEL:: DESTINATION ${QEL_CMAKE_DIR} COMPONENT ${QEL_DEV_COMPONENT})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/QELConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/QELConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/QELConfigVersion.cmake
        DESTINATION ${QEL_CMAKE_DIR} COMPONENT ${QEL_DEV_COMPONENT})

# qel.pc finds the prefix from its own place, so an installed tree may be moved.
file(RELATIVE_PATH QEL_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/qel.pc.in ${CMAKE_CURRENT_BINARY_DIR}/qel.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT ${QEL_DEV_COMPONENT})
