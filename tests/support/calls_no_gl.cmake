# cmake -P calls_no_gl.cmake CONTROL ARCHIVE...
#
# Fails when an object file of one of the static libraries calls OpenGL, GLU, GLUT or the
# off-screen Mesa, as nm lists the symbols it needs. This holds the halves without GL to it
# whether or not a pure test reaches the file. CONTROL is a library that does call GL: nm must
# show it, or the check could no longer see a call and would pass on anything.
set(gl_call "[ \t]U[ \t]+(gl|glu|glut|OSMesa)[A-Z][A-Za-z0-9_]*")

find_program(NM nm REQUIRED)

function(gl_calls_of archive result)
  execute_process(COMMAND ${NM} -u ${archive} OUTPUT_VARIABLE listing RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm ${archive} failed (${status}): ${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(member "")
  set(found "")
  foreach(line ${lines})
    if(line MATCHES "^(.+):$")
      set(member "${CMAKE_MATCH_1}")
    elseif(line MATCHES "${gl_call}")
      string(REGEX MATCH "(gl|glu|glut|OSMesa)[A-Z][A-Za-z0-9_]*" name "${line}")
      list(APPEND found "${member} ${name}")
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

math(EXPR last "${CMAKE_ARGC} - 1")
if(last LESS 4)
  message(FATAL_ERROR "usage: cmake -P calls_no_gl.cmake CONTROL ARCHIVE...")
endif()

gl_calls_of("${CMAKE_ARGV3}" control)
if(NOT control)
  message(FATAL_ERROR "${CMAKE_ARGV3} calls GL, yet nm shows no GL call: the check is blind")
endif()

set(failed 0)
foreach(i RANGE 4 ${last})
  gl_calls_of("${CMAKE_ARGV${i}}" found)
  if(found)
    list(JOIN found ", " calls)
    message(SEND_ERROR "${CMAKE_ARGV${i}} calls GL: ${calls}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "libraries that must stay free of GL call it")
endif()
math(EXPR count "${last} - 3")
message(STATUS "${count} libraries call no GL")
