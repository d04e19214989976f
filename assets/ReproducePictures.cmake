# Redraws the pictures into OUT and compares each with the committed copy in
# COMMITTED. Run as: cmake -DDRAW=<vorlux_draw> -DOUT=<dir> -DCOMMITTED=<dir> -P ReproducePictures.cmake
foreach(var DRAW OUT COMMITTED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ReproducePictures.cmake needs -D${var}=...")
  endif()
endforeach()

set(pictures
  starfield.bmp vorlux.ico
  ship-sprite.bmp ship-mask.bmp
  demon-sprite.bmp demon-mask.bmp
  bullet-sprite.bmp bullet-mask.bmp)

# A stale file from an earlier run must not pass for a fresh one.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${DRAW}" "${OUT}" RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "vorlux_draw failed (${drawn})")
endif()

file(GLOB written RELATIVE "${OUT}" "${OUT}/*")
list(LENGTH written count)
list(LENGTH pictures expected)
if(NOT count EQUAL expected)
  message(FATAL_ERROR "vorlux_draw wrote ${count} files, expected ${expected}: ${written}")
endif()

set(differing)
foreach(picture IN LISTS pictures)
  if(NOT EXISTS "${OUT}/${picture}")
    list(APPEND differing "${picture} (not drawn)")
  elseif(NOT EXISTS "${COMMITTED}/${picture}")
    list(APPEND differing "${picture} (not committed)")
  else()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${picture}" "${COMMITTED}/${picture}"
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND differing "${picture}")
    endif()
  endif()
endforeach()

if(differing)
  list(JOIN differing ", " text)
  message(FATAL_ERROR "committed pictures differ from the drawing: ${text}; redraw them with: ${DRAW} ${COMMITTED}")
endif()
message(STATUS "all ${expected} pictures match the drawing")
