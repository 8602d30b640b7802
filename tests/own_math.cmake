# Checks that no file of the game calls the C library's elementary functions,
# whose last bits differ from one C library to another: the simulation and the
# drawing call ExactSin, ExactCos, ExactAtan2 and ExactHypot from world/ instead.
#   cmake -DSOURCE_DIR=<tree> -DFOLDERS="world;...;game" -P own_math.cmake
# sqrt, floor, fabs, fmod and the like round exactly on every system and stay.
# Comments are left out; every offending call is named, any at all fails.
cmake_minimum_required(VERSION 3.20)

set(functions "sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh")
string(APPEND functions "|exp|exp2|expm1|log|log10|log2|log1p|pow|cbrt|hypot")
string(APPEND functions "|erf|erfc|tgamma|lgamma")
# A call: the bare name or std::name, with C's float and long double twins,
# not part of a longer name nor a member.
set(call "(^|[^A-Za-z0-9_.>])((std::)?(${functions})[fl]?)[ \t]*\\(")

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(offences 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(path IN LISTS files)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${path})
    # Only the lines that might call one; a ';' splits a line, which is harmless here.
    file(STRINGS ${path} lines REGEX "(${functions})[fl]?[ \t]*\\(")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "//.*$" "" code "${line}")
      if(code MATCHES "${call}")
        string(STRIP "${code}" code)
        message("${name}: ${CMAKE_MATCH_2}: ${code}")
        math(EXPR offences "${offences} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences GREATER 0)
  message(FATAL_ERROR "${offences} line(s) calling the C library's elementary functions; "
                      "use ExactSin, ExactCos, ExactAtan2 or ExactHypot (world/exact_math.h)")
endif()
message("no elementary function of the C library in: ${FOLDERS}")
