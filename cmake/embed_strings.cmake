# Checks the string table and writes a C++ source that holds its bytes.
#   cmake -DINPUT=data/strings.txt -DOUTPUT=strings_table.cpp -P embed_strings.cmake
# A malformed line stops the build with its line number: a number that is not
# decimal or above 65535, no tab after the number, a number not greater than
# the one before (so also a number defined twice), a raw tab in a text, a
# backslash not starting \t, \" or \\, or a text over 80 characters (counted
# as characters of the single-byte set, so a UTF-8 sequence counts once).
#
# The file is handled as hexadecimal ("xx " per byte), so texts may hold any
# character (semicolons, brackets, quotes) without CMake list or quoting rules
# getting in the way, and every match stays aligned on whole bytes.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "embed_strings.cmake needs -DINPUT=... and -DOUTPUT=...")
endif()

set(TEXT_LIMIT 80)
set(NUMBER_LIMIT 65535)

file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")

function(table_error line_number what)
  message(FATAL_ERROR "${INPUT}:${line_number}: ${what}")
endfunction()

# One list element per line, the line feed dropped.
string(REPLACE "0a " ";" lines "${bytes}")
set(line_number 0)
set(previous -1)
set(entry_count 0)
foreach(line IN LISTS lines)
  math(EXPR line_number "${line_number} + 1")
  string(REGEX REPLACE "0d $" "" line "${line}")
  # Blank lines (spaces and tabs only) and comment lines.
  if(line MATCHES "^((20|09) )*$" OR line MATCHES "^23 ")
    continue()
  endif()
  if(NOT line MATCHES "^((3[0-9] )+)(.*)$")
    table_error(${line_number} "a line must start with the string number")
  endif()
  set(digits "${CMAKE_MATCH_1}")
  set(rest "${CMAKE_MATCH_3}")
  if(NOT rest MATCHES "^09 (.*)$")
    table_error(${line_number} "no tab after the string number")
  endif()
  set(text "${CMAKE_MATCH_1}")

  string(REGEX REPLACE "3([0-9]) " "\\1" number "${digits}")
  string(LENGTH "${number}" number_length)
  if(number_length GREATER 5)
    table_error(${line_number} "string number ${number} is too large")
  endif()
  math(EXPR number "${number}")
  if(number GREATER NUMBER_LIMIT)
    table_error(${line_number} "string number ${number} is too large")
  endif()
  if(number EQUAL previous)
    table_error(${line_number} "duplicate number ${number}")
  endif()
  if(number LESS previous)
    table_error(${line_number} "number ${number} is out of order (after ${previous})")
  endif()
  set(previous ${number})

  if(text MATCHES "(^| )09 ")
    table_error(${line_number} "raw tab in the text of ${number} (write \\t)")
  endif()
  # Each valid escape becomes one placeholder byte; a backslash left over is bad.
  string(REGEX REPLACE "5c (74|22|5c) " "xx " unescaped "${text}")
  if(unescaped MATCHES "(^| )5c ")
    table_error(${line_number} "bad escape in the text of ${number}")
  endif()
  # Characters: every byte that is not a UTF-8 continuation byte (80..bf).
  string(REGEX REPLACE "[89ab]. " "" lead_bytes "${unescaped}")
  string(LENGTH "${lead_bytes}" lead_length)
  math(EXPR characters "${lead_length} / 3")
  if(characters GREATER TEXT_LIMIT)
    table_error(${line_number}
      "text of ${number} has ${characters} characters (at most ${TEXT_LIMIT})")
  endif()
  math(EXPR entry_count "${entry_count} + 1")
endforeach()

string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
# One source line of the table per line of the file.
string(REGEX REPLACE "(..) " "0x\\1," initialiser "${bytes}")
string(REPLACE "0x0a," "0x0a,\n" initialiser "${initialiser}")

file(WRITE "${OUTPUT}.tmp"
"// Generated from strings.txt by cmake/embed_strings.cmake; do not edit.
// ${entry_count} entries, ${byte_count} bytes.
#include \"base/string_table_parse.h\"

namespace obk {

const unsigned char STRING_TABLE_SOURCE[] = {
${initialiser}0x00};

const std::size_t STRING_TABLE_SOURCE_SIZE = ${byte_count};

}  // namespace obk
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
