# Checks that the game's folders include each other downwards only, and that the
# platform keeps to its rooms.
#   cmake -DSOURCE_DIR=<tree> -DFLOORS="platform;world;...;game"
#         -DROOMS="os:;media:os;cpu:os|media;..." -DCONSTRUCTORS="platform/sdl/x.h;..."
#         -DMAIN=game/main.cpp -P include_floors.cmake
# FLOORS lists the folders from the bottom up (the root CMakeLists.txt keeps the
# list). A file may include its own folder and those below it: never a folder
# above, nor one that is no floor of the game (tests, tools).
# The platform is the first floor. Its interface is the headers directly in
# platform/; each room below it (ROOMS: a room, then the rooms it stands on)
# includes the interface, its own room and the rooms it stands on: never a
# sibling, never the game. The interface includes only the interface. The game
# sees the interface only, but for MAIN, which builds the platform and may
# include the CONSTRUCTORS.
# System headers: SDL only in the rooms that draw or decode (not the interface,
# os/ or net/), the Windows API (Winsock too) only in
# windows/, the POSIX sockets only in net/'s *_posix.cpp variants, other POSIX
# headers only in the *_posix.cpp variants; and no file but those in
# platform/windows/ asks whether it is built for Windows.
# Every offending line is named; any at all fails the check.
cmake_minimum_required(VERSION 3.20)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
list(GET FLOORS 0 PLATFORM)

set(room_names)
foreach(entry IN LISTS ROOMS)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 room)
  list(APPEND room_names ${room})
  set(below_${room} "")
  list(LENGTH parts count)
  if(count GREATER 1)
    list(GET parts 1 below)
    string(REPLACE "|" ";" below_${room} "${below}")
  endif()
endforeach()
set(sdl_rooms media cpu sdl headless windows)

set(offences 0)
macro(offend name line why)
  string(STRIP "${line}" shown)
  message("${name}: ${shown}: ${why}")
  math(EXPR offences "${offences} + 1")
endmacro()

# Where a file of the platform stands: "interface", a room's name, or "" for a
# room no one declared.
function(platform_place relative out)
  if(relative MATCHES "^${PLATFORM}/([^/]+)/")
    set(room ${CMAKE_MATCH_1})
    if(room IN_LIST room_names)
      set(${out} ${room} PARENT_SCOPE)
    else()
      set(${out} "" PARENT_SCOPE)
    endif()
  else()
    set(${out} interface PARENT_SCOPE)
  endif()
endfunction()

# Why a platform file in place may not include the platform file target, or "".
function(platform_rule place target out)
  platform_place("${target}" target_place)
  set(why "")
  if(target_place STREQUAL "")
    string(REGEX REPLACE "/[^/]*$" "" folder "${target}")
    set(why "${folder}/ is no room of the platform")
  elseif(target_place STREQUAL "interface")
  elseif(place STREQUAL "interface")
    set(why "the platform's interface includes no room (${target_place}/)")
  elseif(NOT target_place STREQUAL place AND NOT target_place IN_LIST below_${place})
    set(why "${target_place}/ is no room below ${place}/")
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

foreach(floor IN LISTS FLOORS)
  list(FIND FLOORS ${floor} level)
  if(floor STREQUAL PLATFORM)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${floor}/*.h ${SOURCE_DIR}/${floor}/*.cpp)
  else()
    file(GLOB files ${SOURCE_DIR}/${floor}/*.h ${SOURCE_DIR}/${floor}/*.cpp)
  endif()
  foreach(path IN LISTS files)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${path})
    set(place "")
    if(level EQUAL 0)
      platform_place("${name}" place)
      if(place STREQUAL "")
        string(REGEX REPLACE "/[^/]*$" "" folder "${name}")
        offend(${name} "(the file)" "${folder}/ is no room of the platform")
      endif()
    endif()
    file(STRINGS ${path} lines REGEX "^[ \t]*#[ \t]*(include|if|elif)")
    foreach(line IN LISTS lines)
      set(why "")
      if(line MATCHES "#[ \t]*(if|elif).*_WIN32")
        if(NOT place STREQUAL "windows")
          set(why "what differs on Windows lives in ${PLATFORM}/windows/")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"(([^\"/]+)/[^\"]*)\"")
        set(target ${CMAKE_MATCH_1})
        set(target_floor ${CMAKE_MATCH_2})
        list(FIND FLOORS ${target_floor} target_level)
        if(target_level EQUAL -1)
          set(why "${target_floor}/ is no floor of the game")
        elseif(target_level GREATER level)
          set(why "${target_floor}/ is above ${floor}/")
        elseif(target_level EQUAL 0 AND level EQUAL 0)
          platform_rule("${place}" "${target}" why)
        elseif(target_level EQUAL 0)
          platform_place("${target}" target_place)
          if(NOT target_place STREQUAL "interface" AND
             NOT (name STREQUAL MAIN AND target IN_LIST CONSTRUCTORS))
            set(why "the game sees the platform's interface only")
          endif()
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(SDL|windows\\.h|io\\.h|bcrypt\\.h|winsock|ws2|iphlpapi|mswsock|mstcpip|unistd\\.h|iconv\\.h|fontconfig/|sys/|netinet/|net/|arpa/|netdb\\.h|poll\\.h|ifaddrs\\.h)")
        set(system ${CMAKE_MATCH_1})
        if(NOT level EQUAL 0)
          set(why "only the platform sees SDL and the system's own headers")
        elseif(system STREQUAL "SDL" AND NOT place IN_LIST sdl_rooms)
          set(why "SDL is seen only in ${PLATFORM}/{media,cpu,sdl,headless,windows}/")
        elseif(system MATCHES "^(windows|io|bcrypt|winsock|ws2|iphlpapi|mswsock|mstcpip)" AND
               NOT place STREQUAL "windows")
          set(why "the Windows API is seen only in ${PLATFORM}/windows/")
        elseif(line MATCHES "<(sys/socket\\.h|netinet/|net/|arpa/|netdb\\.h|poll\\.h|ifaddrs\\.h)" AND
               NOT (place STREQUAL "net" AND name MATCHES "_posix\\.cpp$"))
          set(why "the sockets are seen only in ${PLATFORM}/net/*_posix.cpp")
        elseif(system MATCHES "^(unistd|iconv|fontconfig|sys/)" AND NOT name MATCHES "_posix\\.cpp$")
          set(why "a POSIX header is seen only in a *_posix.cpp variant")
        endif()
      endif()
      if(why)
        offend(${name} "${line}" "${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences GREATER 0)
  message(FATAL_ERROR "${offences} include(s) against the floors: ${FLOORS}")
endif()
message("includes follow the floors: ${FLOORS}; the platform's rooms: ${ROOMS}")
