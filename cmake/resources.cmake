# Generated sources for resources that are built into the program.
set(ORBISK_GENERATED_SOURCES)
