# Runs the layer check (CHECK) on the tree screen_include/ beside this file, with the
# layer rules of the build (RULES), and fails unless the check fails on the image room's
# include of a screen header, and on nothing else.
cmake_minimum_required(VERSION 3.20)
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${here}/screen_include -DRULES=${RULES} -P
                        ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed an include of a screen header from the image room")
endif()
set(expected
    "src/radio_image/image_blocks.h: #include \"transfer_screens/transfer_messages.h\": src/radio_image may not use src/transfer_screens"
)
string(FIND "${output}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the layer check did not name the screen include:\n${output}")
endif()
string(FIND "${output}" "programming/programming_data.h" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layer check refused an include the image room may make:\n${output}")
endif()
string(FIND "${output}" "1 include(s) against the layering" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the layer check counted other faults:\n${output}")
endif()
