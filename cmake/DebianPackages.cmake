# The Debian packages, split as Debian splits a library: `cpack` in a build
# configured with -DCMAKE_INSTALL_PREFIX=/usr (so that GNUInstallDirs picks
# the multiarch library directory) makes
#   libkapmsgN     the runtime component, named after libkapmsg's SONAME;
#   libkapui-dev   the dev component;
#   kapui          the programs component.
# Each one's dependencies are the packages of the shared libraries it links,
# found by dpkg-shlibdeps, and the packages of this build it needs.
set(KAP_PACKAGE_runtime libkapmsg${PROJECT_VERSION_MAJOR})
set(KAP_PACKAGE_dev libkapui-dev)
set(KAP_PACKAGE_programs kapui)
set(KAP_PACKAGES runtime dev programs)

# Every package carries its copyright (machine-readable, the licence text
# taken from LICENSE), the changelog, compressed as Debian's tools do, and
# its lintian overrides. Only the packages: a plain `cmake --install` leaves
# them out.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE KAP_LICENSE)
if(NOT KAP_LICENSE MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE: not the MIT licence with one copyright line")
endif()
set(KAP_COPYRIGHT "${CMAKE_MATCH_1}")
# The licence text as a field's continuation lines: indented, blank lines as ".".
string(REGEX REPLACE "\n+$" "" KAP_LICENSE_TEXT "${CMAKE_MATCH_2}")
string(REPLACE "\n\n" "\n.\n" KAP_LICENSE_TEXT "${KAP_LICENSE_TEXT}")
string(REPLACE "\n" "\n " KAP_LICENSE_TEXT " ${KAP_LICENSE_TEXT}")
configure_file(cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
set(KAP_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(OUTPUT ${KAP_CHANGELOG_GZ}
                   COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${KAP_CHANGELOG} ${KAP_CHANGELOG_GZ}
                   DEPENDS ${KAP_CHANGELOG} VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${KAP_CHANGELOG_GZ})
foreach(component IN LISTS KAP_PACKAGES)
  set(KAP_PACKAGE ${KAP_PACKAGE_${component}})
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${KAP_CHANGELOG_GZ}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${KAP_PACKAGE} COMPONENT ${component} EXCLUDE_FROM_ALL)
  configure_file(cmake/debian/lintian-overrides.in ${PROJECT_BINARY_DIR}/debian/${KAP_PACKAGE}.lintian-overrides @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/debian/${KAP_PACKAGE}.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${KAP_PACKAGE}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${KAP_PACKAGES})
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_DEBIAN_PACKAGE_SOURCE ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The kapui developers")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KAP_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT "${KAP_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libkapmsg, which libui.so and the programs link, is this build's own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
foreach(component IN LISTS KAP_PACKAGES)
  string(TOUPPER ${component} COMPONENT)
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME ${KAP_PACKAGE_${component}})
endforeach()

set(KAP_ABOUT
    "kapui gives an emulator host program for the KAP machine its whole user"
    "interface: the main window with its menus, the pause indicator and the game"
    "view the host renders into, the settings dialog with keyboard and gamepad"
    "assignment, and the save-file manager. Its windows come from Qt 6 Widgets"
    "and its gamepads from SDL2. Its texts are Japanese.")
list(JOIN KAP_ABOUT "\n" KAP_ABOUT)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "user interface library for KAP emulator hosts\n${KAP_ABOUT}\n
This package holds the run-time files: the library libui.so, which hosts
load by its path, in a directory of its own, and the message queue
libkapmsg, on which a host runs its loop together with the library.")
# A Japanese font for the captions and Qt's Japanese translation for the
# toolkit's own texts.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-ipafont-gothic, qt6-translations-l10n")
# The shlibs file (only the runtime package has a shared library with a
# version) lets dpkg-shlibdeps of a host's package find libkapmsgN; the
# trigger runs ldconfig for the new library.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)

set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "user interface library for KAP emulator hosts - development files\n${KAP_ABOUT}\n
This package holds what a host is built with: the C headers kapui.h,
kapui_load.h (which loads the library), kapui_text.h (which converts its
code page) and kapmsg.h, the CMake package kapui
and the pkg-config files kapui and kapmsg, which also name the library file
to load.")

set(CPACK_COMPONENT_PROGRAMS_DEPENDS runtime)
# The player plays nothing without a core; its test game is for the NES.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "libretro-nestopia, libretro-core-info")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION misc)
get_property(KAP_PROGRAMS GLOBAL PROPERTY KAP_PROGRAM_DESCRIPTIONS)
list(TRANSFORM KAP_PROGRAMS PREPEND "* ")
list(JOIN KAP_PROGRAMS "\n" KAP_PROGRAMS)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "programs on the KAP emulator user interface library\n${KAP_ABOUT}\n
This package holds programs that load the library as an emulator host does:
${KAP_PROGRAMS}")

# Packages of any other layout would not be Debian's: stop before packing.
set(CPACK_KAP_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/debian/CPackCheckPrefix.cmake)
# CPack of CMake 3.25 calls ldconfig from postinst and postrm of a package
# with a library in /usr/lib; Debian runs it through the trigger instead,
# and lintian rejects the calls. The runtime package brings the trigger, and
# after packing loses the two scripts, which do nothing else.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/DropLdconfigScripts.cmake)
include(CPack)
