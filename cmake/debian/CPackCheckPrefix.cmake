# Read by cpack before it installs anything: Debian's packages live under
# /usr, and only a build configured for /usr has Debian's directories.
if(NOT CPACK_KAP_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "Debian packages come from a build configured with -DCMAKE_INSTALL_PREFIX=/usr; "
                      "this one is for ${CPACK_KAP_INSTALL_PREFIX}")
endif()
