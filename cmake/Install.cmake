# What a host builds and runs with, installed under the prefix: the library,
# the message queue, their two headers, a CMake package (find_package(kapui)
# gives kapui::ui and kapui::kapmsg) and pkg-config files (kapui, kapmsg);
# and the demo host as a program. `cpack -G DEB` packs the same for Debian.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The library finds the message queue beside it, under any prefix.
set_target_properties(ui PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ui kapmsg EXPORT kapuiTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/kapui.h include/kapmsg.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(KAP_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kapui)
install(EXPORT kapuiTargets NAMESPACE kapui:: DESTINATION ${KAP_CMAKE_DIR})
configure_package_config_file(cmake/kapuiConfig.cmake.in ${PROJECT_BINARY_DIR}/kapuiConfig.cmake
                              INSTALL_DESTINATION ${KAP_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kapuiConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kapuiConfig.cmake ${PROJECT_BINARY_DIR}/kapuiConfigVersion.cmake
        DESTINATION ${KAP_CMAKE_DIR})

# The pkg-config files name the prefix relative to where they lie.
file(RELATIVE_PATH KAP_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
foreach(pc kapui kapmsg)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

if(TARGET kapdemo)
  set_target_properties(kapdemo PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  install(TARGETS kapdemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The Debian package: its dependencies are the packages of the shared
# libraries it links (Qt 6 Widgets, SDL2, X11), found by dpkg-shlibdeps, a
# Japanese font for the captions, and Qt's translations for the texts of
# Qt's own dialogs and menus.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kapui)
set(CPACK_PACKAGE_VENDOR "KAP")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "User interface library for the KAP emulator host")
set(CPACK_PACKAGE_CONTACT "KAP developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The message queue is the package's own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-ipafont-gothic, qt6-translations-l10n")
include(CPack)
