# Runs the floors check on a planted tree and requires exactly the offences the
# tree's expected.txt lists, one a line, in any order, and the check's failure.
#   cmake -DCHECK=include_floors.cmake -DTREE=<fixture> -DFLOORS=... -DROOMS=...
#         -DCONSTRUCTORS=... -DMAIN=... -P include_floors_fixture.cmake
cmake_minimum_required(VERSION 3.20)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} "-DFLOORS=${FLOORS}" "-DROOMS=${ROOMS}"
          "-DCONSTRUCTORS=${CONSTRUCTORS}" -DMAIN=${MAIN} -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output_out)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with planted offences:\n${output}")
endif()

string(REPLACE ";" "\\;" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(named)
foreach(line IN LISTS lines)
  if(line MATCHES "^[a-z]+/[^ ]*: .*: ")
    list(APPEND named "${line}")
  endif()
endforeach()
file(STRINGS ${TREE}/expected.txt expected)

set(missing ${expected})
list(REMOVE_ITEM missing ${named})
set(unexpected ${named})
list(REMOVE_ITEM unexpected ${expected})
list(LENGTH named named_count)
list(LENGTH expected expected_count)
if(missing OR unexpected OR NOT named_count EQUAL expected_count)
  string(REPLACE ";" "\n  " missing "${missing}")
  string(REPLACE ";" "\n  " unexpected "${unexpected}")
  message(FATAL_ERROR "planted offences not named:\n  ${missing}\n"
                      "named but not planted:\n  ${unexpected}\n"
                      "(${named_count} named, ${expected_count} planted)")
endif()
if(NOT output MATCHES "${expected_count} include\\(s\\) against the floors")
  message(FATAL_ERROR "the check did not count ${expected_count} offences:\n${output}")
endif()
message("the check names each of the ${expected_count} planted offences and nothing else")
