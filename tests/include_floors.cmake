# Checks that the game's folders include each other downwards only.
#   cmake -DSOURCE_DIR=<tree> -DFLOORS="platform;world;...;game" -P include_floors.cmake
# FLOORS lists the folders from the bottom up (the root CMakeLists.txt keeps the
# list). A file may include its own folder and those below it: never a folder
# above, nor one that is no floor of the game (tests, tools), nor SDL or ENet
# outside the platform. Every offending line is named; any at all fails the check.
cmake_minimum_required(VERSION 3.20)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(offences 0)
foreach(floor IN LISTS FLOORS)
  list(FIND FLOORS ${floor} level)
  file(GLOB files ${SOURCE_DIR}/${floor}/*.h ${SOURCE_DIR}/${floor}/*.cpp)
  foreach(path IN LISTS files)
    file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH name ${SOURCE_DIR} ${path})
    foreach(line IN LISTS lines)
      set(why "")
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"/]+)/([^\"]*)\"")
        set(target ${CMAKE_MATCH_1})
        list(FIND FLOORS ${target} target_level)
        if(target_level EQUAL -1)
          set(why "${target}/ is no floor of the game")
        elseif(target_level GREATER level)
          set(why "${target}/ is above ${floor}/")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(SDL|enet/)" AND NOT level EQUAL 0)
        set(why "only the platform sees SDL and ENet")
      endif()
      if(why)
        string(STRIP "${line}" line)
        message("${name}: ${line}: ${why}")
        math(EXPR offences "${offences} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences GREATER 0)
  message(FATAL_ERROR "${offences} include(s) against the floors: ${FLOORS}")
endif()
message("includes follow the floors: ${FLOORS}")
