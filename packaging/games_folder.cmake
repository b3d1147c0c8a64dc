# Run by CPack between the staging install and the package: the programs move from usr/bin to
# usr/games, where Debian keeps the programs of a games package.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
file(GLOB programs "${staged}/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no programs staged in ${staged}/bin")
endif()
file(MAKE_DIRECTORY "${staged}/games")
foreach(program ${programs})
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${staged}/games/${name}")
endforeach()
file(REMOVE_RECURSE "${staged}/bin")
