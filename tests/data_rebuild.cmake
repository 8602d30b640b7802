# A rebuild after a data change keeps the player's files: configures the game
# over a copy of its data with nothing to compile, builds the data target,
# plays the player's part (a changed key configuration, an ending reached, the
# extra stage hidden), changes the shipped data and rebuilds.
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder> -P data_rebuild.cmake
cmake_minimum_required(VERSION 3.20)

set(data ${WORK_DIR}/data)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/data/dat/ DESTINATION ${data})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed:\n${out}")
  endif()
endfunction()

function(expect path wanted)
  file(READ ${build}/dat/${path} content)
  if(NOT content STREQUAL wanted)
    message(FATAL_ERROR "dat/${path} holds '${content}', expected '${wanted}'")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -DVELMORA_DATA_DIR=${data}
    -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_ASSETS=OFF)
run(${CMAKE_COMMAND} --build ${build} --target velmora_data)
file(READ ${data}/config/config.cfg shipped)
expect(config/config.cfg "${shipped}")

file(WRITE ${build}/dat/config/config.cfg "/player\n5,7,5,7,11,9,0\n")
file(WRITE ${build}/dat/control/sp.cnt "/EX,S,A\n1,0,0\n")
file(WRITE ${build}/dat/control/extra.cnt "0")
# A new shipped stage file and new shipped defaults, a moment later so the build sees them.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
file(APPEND ${data}/stc/stage_0.stc "/changed\n")
file(WRITE ${data}/config/config.cfg "/defaults\n4,6,4,6,10,3,3\n")
file(WRITE ${data}/control/sp.cnt "/EX,S,A\n0,0,0\n")
run(${CMAKE_COMMAND} --build ${build} --target velmora_data)

file(READ ${data}/stc/stage_0.stc stage)
expect(stc/stage_0.stc "${stage}")
expect(config/config.cfg "/player\n5,7,5,7,11,9,0\n")
expect(control/sp.cnt "/EX,S,A\n1,0,0\n")
expect(control/extra.cnt "0")

# A player file that is missing is installed again.
file(REMOVE ${build}/dat/control/sp.cnt)
run(${CMAKE_COMMAND} --build ${build} --target velmora_data)
expect(control/sp.cnt "/EX,S,A\n0,0,0\n")
file(REMOVE_RECURSE ${WORK_DIR})
