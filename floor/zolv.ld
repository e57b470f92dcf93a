/* Flat .COM image: origin 100h in the program segment prefix's segment,
 * starting with the resident core's code (launch/resident_core.S). The
 * bss and then the 1,024-byte stack follow the loaded image; start-up
 * keeps the block up to 512 bytes above the stack top, and ends at once
 * when DOS gave less. */
OUTPUT_FORMAT(binary)
ENTRY(_start)

/* The test programs linked with this script have no resident core. */
PROVIDE(zolv_core_copied = 0);
PROVIDE(zolv_core_data = 0);

SECTIONS
{
    . = 0x100;
    .text : {
        /* The resident core's code first, at 100h, where DOS enters. */
        KEEP(*(.text.core))
        *(.text.start)
        *(.text .text.*)
        /* What launches the resident core, beyond what it copies over
         * compiled code (only a small program needs the gap). */
        . = MAX(., zolv_core_data + zolv_core_copied);
        *(.text_launch)
    }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    /* Global constructors would need a runtime that this program lacks. */
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    zolv_image_end = .;

    .bss (NOLOAD) : ALIGN(4) {
        zolv_bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(4);
        zolv_bss_end = .;
    }
    . = ALIGN(16);
    zolv_stack_bottom = .;
    . = . + 1024;
    zolv_stack_top = .;
    zolv_memory_paragraphs = (zolv_stack_top + 512 + 15) / 16;
    /* The same in whole KB rounded up, as the digits of the entry code's
     * message for a block too small (a blank for tens under 10 KB). */
    zolv_memory_kb = (zolv_memory_paragraphs + 63) / 64;
    zolv_memory_kb_tens = zolv_memory_kb < 10 ? 0x20 : 0x30 + zolv_memory_kb / 10;
    zolv_memory_kb_ones = 0x30 + zolv_memory_kb % 10;

    /DISCARD/ : { *(.eh_frame*) *(.note*) *(.comment) *(.group) }
}

ASSERT(SIZEOF(.init_array) == 0, "global constructors are not supported")
ASSERT(zolv_image_end <= zolv_stack_bottom, "image overlaps the stack")
ASSERT(zolv_stack_top + 512 <= 0x10000, "program does not fit one segment")
/* The size target, given by the build (ZOLV_SIZE_LIMIT in CMakeLists.txt). */
ASSERT(zolv_image_end - 0x100 <= zolv_size_limit, "program is larger than its size limit (ZOLV_SIZE_LIMIT)")
