# Prints the size of a built .COM against its limit (LIMIT, which the
# link enforces) and the memory block that its start-up keeps (read from the linker symbol in the ELF file whose loaded bytes
# the .COM is).
file(SIZE ${COM} bytes)
execute_process(COMMAND nm ${COM}.elf OUTPUT_VARIABLE symbols)
string(REGEX MATCH "([0-9a-fA-F]+) [aA] zolv_memory_paragraphs" found "${symbols}")
if(found)
  math(EXPR paragraphs "0x${CMAKE_MATCH_1}")
  math(EXPR block "${paragraphs} * 16")
  get_filename_component(name ${COM} NAME)
  message(STATUS "${name}: ${bytes} bytes (limit ${LIMIT}); memory block kept: ${paragraphs} paragraphs (${block} bytes)")
endif()
