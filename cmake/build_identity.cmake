# Writes the build identity that replays carry: the game's version and the
# commit it was built from, with "+changes" when tracked files differ from that
# commit. Run at every build; the header is rewritten only when the identity
# changes, so an unchanged build recompiles nothing.
#   cmake -DSOURCE_DIR=<tree> -DOUTPUT=<header> -DVERSION=<version> -P build_identity.cmake
execute_process(COMMAND git rev-parse --short=12 HEAD
  WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE commit RESULT_VARIABLE failed
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
else()
  execute_process(COMMAND git status --porcelain --untracked-files=no
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE changes ERROR_QUIET)
  if(NOT changes STREQUAL "")
    string(APPEND commit "+changes")
  endif()
endif()
set(text "// Made by cmake/build_identity.cmake.\n#define VELMORA_BUILD_IDENTITY \"velmora ${VERSION} ${commit}\"\n")
file(WRITE ${OUTPUT}.new "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)
