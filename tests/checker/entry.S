# The smallest entry for a probe of the call-convention check: DOS enters
# at 100h and the probe's compiled code runs.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        call    probe_main
        ret
