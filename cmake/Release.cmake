# What a release is called, taken from the top entry of the Debian changelog:
# the packages' revision, their maintainer and the release date (also the
# date of the manual pages). The upstream version is the project's; the
# changelog must have an entry for it, so that no release goes out with the
# previous one's notes.
set(KAP_CHANGELOG ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KAP_CHANGELOG})
file(STRINGS ${KAP_CHANGELOG} KAP_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KAP_CHANGELOG_TOP MATCHES "^${PROJECT_NAME} \\(([^)-]+)-([^)]+)\\) ")
  message(FATAL_ERROR "${KAP_CHANGELOG}: the top line is not \"${PROJECT_NAME} (VERSION-REVISION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${KAP_CHANGELOG}: the top entry is for ${CMAKE_MATCH_1}; "
                      "write one for ${PROJECT_VERSION} (dch -v ${PROJECT_VERSION}-1)")
endif()
set(KAP_DEBIAN_REVISION ${CMAKE_MATCH_2})
file(STRINGS ${KAP_CHANGELOG} KAP_CHANGELOG_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
if(NOT KAP_CHANGELOG_TRAILER MATCHES "^ -- (.+ <[^>]+>)  ..., ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${KAP_CHANGELOG}: the top entry has no \" -- Name <address>  date\" line")
endif()
set(KAP_MAINTAINER "${CMAKE_MATCH_1}")
set(KAP_RELEASE_DAY ${CMAKE_MATCH_2})
set(KAP_RELEASE_YEAR ${CMAKE_MATCH_4})
set(KAP_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND KAP_MONTHS ${CMAKE_MATCH_3} KAP_RELEASE_MONTH)
math(EXPR KAP_RELEASE_MONTH "${KAP_RELEASE_MONTH} + 1")
string(REGEX REPLACE "^(.)$" "0\\1" KAP_RELEASE_MONTH ${KAP_RELEASE_MONTH})
string(REGEX REPLACE "^(.)$" "0\\1" KAP_RELEASE_DAY ${KAP_RELEASE_DAY})
set(KAP_RELEASE_DATE ${KAP_RELEASE_YEAR}-${KAP_RELEASE_MONTH}-${KAP_RELEASE_DAY})
