# The programs the kapui package ships. Each brings its manual page, written
# beside its sources as NAME.1.txt in txt2man's plain-text form and built
# into NAME.1.gz, and a line for the package's description; a new program
# is one kap_install_program(NAME DESCRIPTION "what it is") call.
find_program(KAP_TXT2MAN txt2man)
if(NOT KAP_TXT2MAN)
  message(WARNING "txt2man not found (Debian: txt2man): the programs are installed without manual pages")
endif()

function(kap_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" DESCRIPTION "")
  if(NOT arg_DESCRIPTION)
    message(FATAL_ERROR "kap_install_program(${target}): no DESCRIPTION")
  endif()
  set_property(GLOBAL APPEND PROPERTY KAP_PROGRAM_DESCRIPTIONS "${target}, ${arg_DESCRIPTION}")
  # The private directory holds libui.so, which the programs load by name;
  # the library directory holds libkapmsg, under any prefix.
  file(RELATIVE_PATH private /${CMAKE_INSTALL_BINDIR} /${KAP_PRIVATE_LIBDIR})
  file(RELATIVE_PATH libdir /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  # The build tree's copy runs with the same run path, and its last entry
  # finds the libraries there: a run path edited at installation would be
  # padded with an empty entry, which the loader reads as the working
  # directory.
  file(RELATIVE_PATH build ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_BINARY_DIR})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${private};$ORIGIN/${libdir};$ORIGIN/${build}"
                                             BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  if(NOT KAP_TXT2MAN)
    return()
  endif()
  set(page ${CMAKE_CURRENT_SOURCE_DIR}/${target}.1.txt)
  set(roff ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
  string(TOUPPER ${target} title)
  # gzip -n: the same bytes from every build.
  add_custom_command(OUTPUT ${roff}.gz
                     COMMAND sh -c "\"$0\" -t ${title} -s 1 -r \"${PROJECT_NAME} ${PROJECT_VERSION}\" -v \"kapui manual\" -d ${KAP_RELEASE_DATE} \"$1\" > \"$2\" && gzip -9nf \"$2\""
                             ${KAP_TXT2MAN} ${page} ${roff}
                     DEPENDS ${page} VERBATIM)
  add_custom_target(${target}_manual ALL DEPENDS ${roff}.gz)
  install(FILES ${roff}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
endfunction()
