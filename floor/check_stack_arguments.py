#!/usr/bin/env python3
"""Checks that compiled code in ZOLV.COM is sound with 16-bit calls.

The compiled code calls and returns with 2-byte return addresses (see
floor/real_mode/dos_services.cpp), while the compiler lays out stack arguments as
if they were 4 bytes. That is sound only while no compiled function reads
at or above its return address: every argument travels in a register.

Usage: check_stack_arguments.py PROGRAM.elf [ASSEMBLY.o ...]
Functions defined in the assembly objects are not checked. Each compiled
function is followed from its entry along every branch, with the depth of
the stack since the entry; the check fails on a stack operand at or above
the return address, a 32-bit call or return, an indirect call through a
32-bit register, a return with the stack not back at the entry depth, or
an unknown change of the stack pointer.
"""
import re
import subprocess
import sys

WIDE = ('%eax', '%ebx', '%ecx', '%edx', '%esi', '%edi', '%ebp', '%esp')


def functions(elf):
    listing = subprocess.run(['objdump', '-d', '-M', 'i8086', '--no-show-raw-insn', elf],
                             capture_output=True, text=True, check=True).stdout
    found = {}
    name = None
    for line in listing.splitlines():
        m = re.match(r'^[0-9a-f]+ <(.+)>:$', line)
        if m:
            name = m.group(1)
            found[name] = []
            continue
        m = re.match(r'^\s+([0-9a-f]+):\t(\S+)\s*(.*)$', line)
        if m and name:
            found[name].append((int(m.group(1), 16), m.group(2), m.group(3).split(' <')[0],
                                m.group(3)))
    return found


def defined_symbols(objects):
    names = set()
    for obj in objects:
        listing = subprocess.run(['nm', '--defined-only', obj],
                                 capture_output=True, text=True, check=True).stdout
        names.update(line.split()[-1] for line in listing.splitlines())
    return names


def depth_change(op, args):
    """Bytes the instruction pushes (negative: pops), None when unknown."""
    if op in ('pushl', 'pushfl'):
        return 4
    if op in ('pushw', 'pushfw', 'pushf'):
        return 2
    if op == 'push':
        return 4 if args in WIDE else 2
    if op in ('popl', 'popfl'):
        return -4
    if op in ('popw', 'popfw', 'popf'):
        return -2
    if op == 'pop':
        return -4 if args in WIDE else -2
    if not (args.endswith(',%esp') or args.endswith(',%sp')):
        return 0
    m = re.match(r'\$(0x[0-9a-f]+|\d+),%esp$', args)
    if m and re.match(r'(sub|add)[lw]?$', op):
        value = int(m.group(1), 0)
        if value >= 1 << 31:
            value -= 1 << 32
        return value if op.startswith('sub') else -value
    m = re.match(r'(-?0x[0-9a-f]+)\(%esp\),%esp$', args)
    if op == 'lea' and m:
        return -int(m.group(1), 0)
    return None


def check(name, code):
    faults = []
    index = {address: i for i, (address, _, _, _) in enumerate(code)}
    seen = {}
    work = [(0, 0)]
    while work:
        i, depth = work.pop()
        while i < len(code):
            address, op, args, text = code[i]
            where = f'{name} at {address:x}: {op} {args}'
            if address in seen:
                if seen[address] != depth:
                    faults.append(f'{where}: stack depth {depth} here, {seen[address]} before')
                break
            seen[address] = depth
            for offset in re.findall(r'(-?0x[0-9a-f]+|-?\d+)?\(%esp', args):
                if (int(offset, 0) if offset else 0) >= depth:
                    faults.append(f'{where}: reads the caller\'s stack (depth {depth})')
            if op in ('calll', 'retl', 'lcall', 'leave', 'enter') or \
               (op == 'call' and args.startswith('*%e')):
                faults.append(f'{where}: a 32-bit stack operation')
            change = depth_change(op, args)
            if change is None:
                faults.append(f'{where}: an unknown change of the stack pointer')
                break
            depth += change
            if op.startswith('j'):
                m = re.match(r'([0-9a-f]+)$', args)
                target = int(m.group(1), 16) if m else None
                if target in index:
                    work.append((index[target], depth))
                elif depth != 0:
                    faults.append(f'{where}: a jump out with the stack at depth {depth}')
                if op == 'jmp':
                    break
            if op.startswith('ret') or op in ('iret', 'lret'):
                if op != 'ret' or depth != 0 or args:
                    faults.append(f'{where}: a return at stack depth {depth}')
                break
            i += 1
    return faults


def main():
    exempt = defined_symbols(sys.argv[2:])
    faults = []
    for name, code in functions(sys.argv[1]).items():
        if code and name not in exempt and not re.search(r'[-+]0x', name):
            faults += check(name, code)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print('Compiled code must take every argument in a register: at most three '
              'arguments a function, none a structure larger than four bytes.',
              file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
