# Generated sources for resources that are built into the program.
set(ORBISK_GENERATED_SOURCES)

# The string table: data/strings.txt is checked and embedded byte for byte;
# a malformed line stops the build (cmake/embed_strings.cmake).
set(ORBISK_STRINGS_SOURCE ${CMAKE_SOURCE_DIR}/data/strings.txt)
set(ORBISK_STRINGS_CPP ${CMAKE_BINARY_DIR}/generated/strings_table.cpp)
add_custom_command(
  OUTPUT ${ORBISK_STRINGS_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -DINPUT=${ORBISK_STRINGS_SOURCE} -DOUTPUT=${ORBISK_STRINGS_CPP}
          -P ${CMAKE_SOURCE_DIR}/cmake/embed_strings.cmake
  DEPENDS ${ORBISK_STRINGS_SOURCE} ${CMAKE_SOURCE_DIR}/cmake/embed_strings.cmake
  COMMENT "Embedding the string table"
  VERBATIM)
list(APPEND ORBISK_GENERATED_SOURCES ${ORBISK_STRINGS_CPP})

# The checker itself: each malformed table is refused with its reason and
# line, and a table using every allowed form is accepted.
if(ORBISK_BUILD_TESTS)
  set(strings_fixtures ${CMAKE_SOURCE_DIR}/tests/fixtures/strings)
  set(bad_tables
    duplicate "4: duplicate number 5"
    no_tab "2: no tab after the string number"
    bad_escape "2: bad escape in the text of 3"
    too_long "1: text of 7 has 81 characters"
    too_large "2: string number 100000 is too large"
    out_of_order "5: number 2 is out of order"
    raw_tab "2: raw tab in the text of 2"
    no_number "2: a line must start with the string number")
  while(bad_tables)
    list(POP_FRONT bad_tables name reason)
    # CMake wraps long error messages, so any blank may have become a line end.
    string(REPLACE " " "[^A-Za-z0-9]+" reason "${reason}")
    add_test(NAME strings_table_rejects_${name}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${strings_fixtures}/${name}.txt
              -DOUTPUT=${CMAKE_BINARY_DIR}/generated/rejected_${name}.cpp
              -P ${CMAKE_SOURCE_DIR}/cmake/embed_strings.cmake)
    set_tests_properties(strings_table_rejects_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${name}\\.txt:${reason}")
  endwhile()
  add_test(NAME strings_table_accepts_all_forms
    COMMAND ${CMAKE_COMMAND} -DINPUT=${strings_fixtures}/accepted.txt
            -DOUTPUT=${CMAKE_BINARY_DIR}/generated/accepted.cpp
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_strings.cmake)
endif()
