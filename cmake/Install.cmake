# What a host builds and runs with, installed under the prefix in three
# components, one per Debian package:
#   runtime   libui.so in the library directory's kapui/, libkapmsg.so.N.N.N
#             and its SONAME link in the library directory;
#   dev       the three headers, the CMake package (find_package(kapui) gives
#             kapui::ui and kapui::kapmsg), the pkg-config files (kapui,
#             kapmsg) and libkapmsg.so;
#   programs  the demo host and its manual page (cmake/Programs.cmake).
# `cpack` packs them for Debian (cmake/DebianPackages.cmake).
include(CMakePackageConfigHelpers)

# Shared libraries are not programs: no execute bit.
set(KAP_LIBRARY_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# libui.so finds libkapmsg one directory up, under any prefix, and beside
# it in the build tree, with the same run path (see cmake/Programs.cmake).
set_target_properties(ui PROPERTIES INSTALL_RPATH "$ORIGIN/..;$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS ui EXPORT kapuiTargets
        LIBRARY DESTINATION ${KAP_PRIVATE_LIBDIR} COMPONENT runtime PERMISSIONS ${KAP_LIBRARY_PERMISSIONS})
install(TARGETS kapmsg EXPORT kapuiTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
                PERMISSIONS ${KAP_LIBRARY_PERMISSIONS}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/kapui.h include/kapui_load.h include/kapui_text.h include/kapmsg.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

set(KAP_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kapui)
install(EXPORT kapuiTargets NAMESPACE kapui:: DESTINATION ${KAP_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(cmake/kapuiConfig.cmake.in ${PROJECT_BINARY_DIR}/kapuiConfig.cmake
                              INSTALL_DESTINATION ${KAP_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kapuiConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kapuiConfig.cmake ${PROJECT_BINARY_DIR}/kapuiConfigVersion.cmake
        DESTINATION ${KAP_CMAKE_DIR} COMPONENT dev)

# The pkg-config files name the prefix relative to where they lie.
file(RELATIVE_PATH KAP_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" KAP_PC_PREFIX ${KAP_PC_PREFIX})
foreach(pc kapui kapmsg)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()

include(cmake/DebianPackages.cmake)
