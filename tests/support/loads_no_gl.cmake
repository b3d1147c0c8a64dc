# cmake -P loads_no_gl.cmake CONTROL BINARY...
#
# Fails when one of the binaries loads an OpenGL, GLU or GLUT library (or the off-screen Mesa),
# as ldd lists what the loader would map. CONTROL is a binary that does call GL: it must show
# such a library, or the check could no longer see one and would pass on anything.
set(gl_library "(^|[/ \t])lib(GL|GLU|GLX|OpenGL|EGL|GLdispatch|glut|OSMesa)\\.so")

find_program(LDD ldd REQUIRED)

function(gl_libraries_of binary result)
  execute_process(COMMAND ${LDD} ${binary} OUTPUT_VARIABLE listing RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd ${binary} failed (${status}): ${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(found "")
  foreach(line ${lines})
    if(line MATCHES "${gl_library}")
      string(REGEX MATCH "lib[A-Za-z]+\\.so[.0-9]*" name "${line}")
      list(APPEND found "${name}")
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

math(EXPR last "${CMAKE_ARGC} - 1")
if(last LESS 4)
  message(FATAL_ERROR "usage: cmake -P loads_no_gl.cmake CONTROL BINARY...")
endif()

gl_libraries_of("${CMAKE_ARGV3}" control)
if(NOT control)
  message(FATAL_ERROR "${CMAKE_ARGV3} calls GL, yet ldd shows no GL library: the check is blind")
endif()

set(failed 0)
foreach(i RANGE 4 ${last})
  gl_libraries_of("${CMAKE_ARGV${i}}" found)
  if(found)
    list(JOIN found ", " names)
    message(SEND_ERROR "${CMAKE_ARGV${i}} loads GL: ${names}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "binaries that must stay free of GL load it")
endif()
math(EXPR count "${last} - 3")
message(STATUS "${count} binaries load no GL library")
