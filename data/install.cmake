# Installs the hand-written data of data/dat into the build's dat/ folder.
#   cmake -DSOURCE=<data/dat> -DDEST=<build/dat> -P install.cmake
# Every file is copied when the build finds data changed, except the files the
# player owns: the configuration and the endings record the game writes, and
# the unlock flag the player edits by hand. Those are installed only where no
# file exists yet, so that a rebuild never takes a key configuration or a
# reached ending away.
cmake_minimum_required(VERSION 3.20)

set(PLAYER_FILES config/config.cfg control/sp.cnt control/extra.cnt)

if(NOT SOURCE OR NOT DEST)
  message(FATAL_ERROR "install.cmake needs -DSOURCE=<data folder> -DDEST=<dat folder>")
endif()
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(name IN LISTS files)
  if(name IN_LIST PLAYER_FILES AND EXISTS ${DEST}/${name})
    continue()
  endif()
  get_filename_component(folder ${DEST}/${name} DIRECTORY)
  file(COPY ${SOURCE}/${name} DESTINATION ${folder})
endforeach()
