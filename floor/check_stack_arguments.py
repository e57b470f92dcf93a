#!/usr/bin/env python3
"""Checks that compiled code in a DOS program is sound with 16-bit calls.

The compiled code calls and returns with 2-byte return addresses (see
floor/real_mode/dos_services.cpp), while the compiler lays out stack
arguments as if they were 4 bytes. That is sound only while no compiled
function reads at or above its return address: every argument travels
in a register.

Usage: check_stack_arguments.py PROGRAM.elf

The program is linked with debug information. Two checks:

- What the compiler says (the DWARF of the final link): no parameter or
  variable has a location at or above its function's frame base (the
  canonical frame address, where the caller's stack begins), in its
  location or any entry of its location list; every frame base is that
  address; no function or function type has unspecified (variadic)
  parameters.
- What the code does (the disassembly): every compiled function is
  followed from its entry along every branch, with the depth of the stack
  since the entry and which registers hold stack addresses. It fails on
  an instruction it does not know, an operand at or above the return
  address (through the stack pointer or a register copied from it), an
  operand through the frame pointer's value at entry or through another
  register with SS, a stack address pushed or an unknown one used, a
  32-bit call or return, a return with the stack not back at the entry
  depth, an unknown change of the stack pointer, or code no path reaches.

Code of the assembly sources (their compilation units' address ranges in
the DWARF) is not walked: it keeps its own stack discipline.
"""
import bisect
import re
import subprocess
import sys


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


# ---- The compiler's account: DWARF ----

def expression_faults(expression):
    """Why a location expression puts the value in the caller's stack."""
    faults = []
    for piece in re.split(r'; DW_OP_(?:bit_)?piece: [^;)]*', expression):
        ops = [op.strip() for op in piece.split(';') if op.strip()]
        if not ops:
            continue
        inner = re.match(r'\(?DW_OP_(?:GNU_)?entry_value: \d+ byte block: [0-9a-f ]*\((.*)', ops[0])
        first = inner.group(1) if inner else ops[0].lstrip('(')
        m = re.match(r'DW_OP_fbreg: (-?\d+)', first)
        if m and int(m.group(1)) >= 0:
            faults.append(f'DW_OP_fbreg: {m.group(1)}')
        if re.match(r'DW_OP_breg4 ', first):
            faults.append('an address the stack pointer gives')
    return faults


def location_lists(elf):
    """[(start, end, [expressions])] of each location list, by offset."""
    lists = []
    start = None
    expressions = []
    for line in run('readelf', '--debug-dump=loc', elf).splitlines():
        m = re.match(r'\s+([0-9a-f]{8}) (.*)$', line)
        if not m:
            continue
        offset = int(m.group(1), 16)
        if start is None:
            start = offset
        rest = m.group(2)
        if rest.startswith('<End of list>'):
            lists.append((start, offset, expressions))
            start, expressions = None, []
        elif '(DW_OP' in rest:
            expressions.append(rest[rest.index('(DW_OP'):])
    return lists


def dwarf_faults(elf):
    """Faults in the DWARF, and the compiled code's and assembly's ranges."""
    info = run('readelf', '--debug-dump=info', elf)
    lists = location_lists(elf)
    list_starts = [start for start, _, _ in lists]
    dies = {}
    order = []
    parents = []
    unit = None
    for line in info.splitlines():
        m = re.match(r'\s*Compilation Unit @ offset 0x([0-9a-f]+):', line)
        if m:
            unit = int(m.group(1), 16)
            continue
        m = re.match(r'\s*<(\d+)><([0-9a-f]+)>: Abbrev Number: (\d+)(?: \((\w+)\))?', line)
        if m:
            level, offset = int(m.group(1)), int(m.group(2), 16)
            del parents[level:]
            die = {'tag': m.group(4), 'offset': offset, 'unit': unit,
                   'parent': parents[-1] if parents else None}
            parents.append(die)
            if m.group(4):
                dies[offset] = die
                order.append(die)
            continue
        m = re.match(r'\s*<[0-9a-f]+>\s+(DW_AT_\w+)\s*: (.*)$', line)
        if m and parents:
            parents[-1][m.group(1)] = m.group(2)

    def name(die, seen=0):
        for attribute in ('DW_AT_linkage_name', 'DW_AT_name'):
            if attribute in die:
                return die[attribute].split(': ')[-1]
        for attribute in ('DW_AT_abstract_origin', 'DW_AT_specification'):
            m = re.search(r'<0x([0-9a-f]+)>', die.get(attribute, ''))
            if m and int(m.group(1), 16) in dies and seen < 8:
                return name(dies[int(m.group(1), 16)], seen + 1)
        return '?'

    def function_of(die):
        while die and die['tag'] not in ('DW_TAG_subprogram', 'DW_TAG_subroutine_type',
                                         'DW_TAG_inlined_subroutine'):
            die = die['parent']
        return die

    faults = []
    assembly = []
    for die in order:
        tag = die['tag']
        if tag == 'DW_TAG_compile_unit' and 'MIPS assembler' in die.get('DW_AT_language', ''):
            assembly.append(die['unit'])
        if tag == 'DW_TAG_unspecified_parameters':
            owner = function_of(die['parent'])
            label = name(owner) if owner and owner['tag'] != 'DW_TAG_subroutine_type' \
                else 'a function type'
            faults.append(f'{label}: takes unspecified (variadic) parameters')
        base = die.get('DW_AT_frame_base')
        if base is not None and 'DW_OP_call_frame_cfa' not in base:
            faults.append(f'{name(die)}: a frame base other than the call frame address: {base}')
        location = die.get('DW_AT_location')
        if location is None:
            continue
        m = re.match(r'(0x[0-9a-f]+) \(location list\)', location)
        if m:
            i = bisect.bisect_right(list_starts, int(m.group(1), 16)) - 1
            expressions = lists[i][2] if i >= 0 else []
        else:
            expressions = [location[location.find('(DW_OP'):]] if '(DW_OP' in location else []
        for expression in expressions:
            for why in expression_faults(expression):
                owner = function_of(die)
                kind = 'parameter' if tag == 'DW_TAG_formal_parameter' else 'variable'
                faults.append(f'{name(owner) if owner else "?"}: {kind} {name(die)} lives '
                              f'on the stack ({why})')
    return sorted(set(faults), key=faults.index), assembly


def assembly_ranges(elf, units):
    """Address ranges of the assembly sources' compilation units."""
    ranges = []
    unit = None
    for line in run('readelf', '--debug-dump=aranges', elf).splitlines():
        m = re.match(r'\s*Offset into .debug_info:\s+0x([0-9a-f]+)', line)
        if m:
            unit = int(m.group(1), 16)
            continue
        m = re.match(r'\s+([0-9a-f]{8}) ([0-9a-f]{8})$', line)
        if m and unit in units and int(m.group(2), 16):
            start = int(m.group(1), 16)
            ranges.append((start, start + int(m.group(2), 16)))
    return ranges


# ---- What the code does: the instruction walk ----

def blocks(elf):
    """{address: (name, [(address, op, operands)])} for each symbol's code."""
    listing = run('objdump', '-d', '-M', 'i8086', '--no-show-raw-insn', elf)
    found = {}
    code = None
    for line in listing.splitlines():
        m = re.match(r'^([0-9a-f]+) <(.+)>:$', line)
        if m:
            code = []
            found[int(m.group(1), 16)] = (m.group(2), code)
            continue
        m = re.match(r'^\s+([0-9a-f]+):\t(\S+)\s*(.*)$', line)
        if m and code is not None:
            op, operands = m.group(2), m.group(3).split(' <')[0].strip()
            while op in PREFIXES and operands:
                op, _, operands = operands.partition(' ')
            code.append((int(m.group(1), 16), op, operands))
    return found


PREFIXES = ('rep', 'repz', 'repnz', 'repe', 'repne', 'cs', 'ds', 'es', 'fs', 'gs', 'ss',
            'data16', 'data32', 'addr16', 'addr32', 'lock')

# Instructions that leave the stack pointer alone unless an operand names it.
PLAIN = set('''
mov movb movw movl movzbl movzbw movzwl movsbl movsbw movswl lea
add addb addw addl adc sub subb subw subl sbb cmp cmpb cmpw cmpl test testb testw testl
and andb andw andl or orb orw orl xor xorb xorw xorl not notb notw notl neg negb negw negl
inc incb incw incl dec decb decw decl shl shlb shlw shll shr shrb shrw shrl sar sarb sarw sarl
rol rolb rolw roll ror rorb rorw rorl shld shrd
imul mul mulb mulw mull div divb divw divl idiv idivb idivw idivl cltd cwtd cwtl cbtw
xchg bt bts btr btc bsf bsr nop cld std cli sti clc stc cmc lds les lfs lgs
movsb movsw movsl stos stosb stosw stosl lods lodsb lodsw lodsl scas scasb scasw scasl
cmps cmpsb cmpsw cmpsl ins insb insw insl outs outsb outsw outsl in out
seta setae setb setbe sete setne setg setge setl setle sets setns seto setno setp setnp
int hlt
'''.split())

REGISTER_OF = {}
for family, names in (('a', 'al ah ax eax'), ('b', 'bl bh bx ebx'), ('c', 'cl ch cx ecx'),
                      ('d', 'dl dh dx edx'), ('si', 'si esi'), ('di', 'di edi'),
                      ('bp', 'bp ebp'), ('sp', 'sp esp')):
    for register in names.split():
        REGISTER_OF[register] = family

# The value a register holds: a stack address as an offset from the
# entry's stack pointer (an int), an address in the function's own frame
# that the code has stepped (a pointer over a local array, which C++
# keeps inside its object), a stack address of unknown offset, the value
# it had at entry, or anything else.
LOCAL, UNKNOWN_STACK = 'address in the frame', 'unknown stack address'
ENTRY, OTHER = 'entry value', 'other'

MEMORY = re.compile(r'(%[a-z]s:)?(-?0x[0-9a-f]+|-?\d+)?\((%\w+)?(?:,(%\w+)(?:,\d)?)?\)')


NAMES = {'a': 'ax', 'b': 'bx', 'c': 'cx', 'd': 'dx', 'si': 'si', 'di': 'di', 'bp': 'bp',
         'sp': 'sp'}


def join(a, b):
    if a == b:
        return a
    if OTHER in (a, b):
        return a if b == OTHER else b
    if ENTRY in (a, b):
        return UNKNOWN_STACK
    return LOCAL if inside(a) and inside(b) else UNKNOWN_STACK


def inside(value):
    """Whether a register's value is an address in the function's own frame."""
    return value == LOCAL or (isinstance(value, int) and value < 0)


def stepped(value):
    """A stack address after arithmetic the walk does not follow."""
    return LOCAL if inside(value) else UNKNOWN_STACK


def operand_list(operands):
    parts, depth, current = [], 0, ''
    for ch in operands:
        if ch == ',' and depth == 0:
            parts.append(current)
            current = ''
            continue
        depth += (ch == '(') - (ch == ')')
        current += ch
    if current:
        parts.append(current)
    return parts


def register(text):
    """The register an operand names (as a value, not an address), or None."""
    m = re.fullmatch(r'\*?%(\w+)', text)
    return REGISTER_OF.get(m.group(1)) if m else None


def depth_change(op, operands):
    """Bytes the instruction pushes (negative: pops), None when unknown."""
    parts = operand_list(operands)
    if op in ('pushl', 'pushfl'):
        return 4
    if op in ('pushw', 'pushfw', 'pushf'):
        return 2
    if op == 'push':
        return 4 if re.fullmatch(r'%e[a-z]{2}', operands) else 2
    if op in ('popl', 'popfl'):
        return -4
    if op in ('popw', 'popfw', 'popf'):
        return -2
    if op == 'pop':
        return -4 if re.fullmatch(r'%e[a-z]{2}', operands) else -2
    if op in ('pusha', 'pushaw'):
        return 16
    if op in ('pushal', 'pushad'):
        return 32
    if op in ('popa', 'popaw'):
        return -16
    if op in ('popal', 'popad'):
        return -32
    if not parts or register(parts[-1]) != 'sp' or op in ('cmp', 'cmpl', 'cmpw', 'test',
                                                            'testl', 'testw'):
        return 0
    m = re.fullmatch(r'\$(0x[0-9a-f]+|\d+)', parts[0])
    if m and re.fullmatch(r'(sub|add)[lw]?', op) and len(parts) == 2:
        value = int(m.group(1), 0)
        if value >= 1 << 31:
            value -= 1 << 32
        return value if op.startswith('sub') else -value
    m = re.fullmatch(r'(-?0x[0-9a-f]+|-?\d+)?\(%esp\)', parts[0])
    if op == 'lea' and m:
        return -int(m.group(1) or '0', 0)
    return None


def step(op, operands, depth, regs, where):
    """The faults of one instruction and the registers after it."""
    faults = []
    parts = operand_list(operands)
    regs = dict(regs)
    regs['sp'] = -depth

    for part in parts:
        m = MEMORY.fullmatch(part.lstrip('*'))
        if not m or op == 'lea':
            continue
        segment, offset = m.group(1), int(m.group(2) or '0', 0)
        base, index = register(m.group(3) or ''), register(m.group(4) or '')
        for r in (base, index):
            if r is None:
                continue
            value = regs.get(r, OTHER)
            if isinstance(value, int):
                if r == base and index is None and value + offset >= 0:
                    faults.append(f'{where}: reads the caller\'s stack through %{NAMES[r]} '
                                  f'(depth {depth})')
                elif r == base and index is not None and value + offset >= 0:
                    faults.append(f'{where}: an indexed operand from the caller\'s stack')
                elif r == index:
                    faults.append(f'{where}: a stack address as an index')
            elif value == UNKNOWN_STACK:
                faults.append(f'{where}: an operand through %{NAMES[r]}, a stack address of '
                              f'unknown offset')
            elif value == ENTRY and r == 'bp':
                faults.append(f'{where}: an operand through the frame pointer of the caller')
            elif segment == '%ss:' and r == base:
                faults.append(f'{where}: reads the stack through %{NAMES[r]} with SS')

    destination = register(parts[-1]) if parts else None
    source = parts[0] if parts else ''
    source_register = register(source) if len(parts) == 2 else None
    if op.startswith('push') and len(parts) == 1 and register(source):
        if regs.get(register(source), OTHER) not in (OTHER, ENTRY):
            if register(source) != 'sp':
                faults.append(f'{where}: pushes a stack address')
    if op in ('call', 'int', 'lcall'):
        for r in ('a', 'c', 'd'):
            regs[r] = OTHER
        if op == 'int':
            for r in ('b', 'si', 'di', 'bp'):
                regs[r] = OTHER
    elif op.startswith(('stos', 'lods', 'movs', 'scas', 'cmps', 'ins', 'outs')) and not parts[1:]:
        for r in ('si', 'di', 'c', 'a'):
            regs[r] = OTHER
    elif op in ('cltd', 'cwtd', 'cwtl', 'cbtw') or op.startswith(('mul', 'div', 'idiv')) or \
            (op.startswith('imul') and len(parts) == 1):
        regs['a'] = regs['d'] = OTHER
    elif op.startswith('xchg') and len(parts) == 2:
        a, b = register(parts[0]), register(parts[1])
        if a and b:
            regs[a], regs[b] = regs.get(b, OTHER), regs.get(a, OTHER)
        elif b:
            regs[b] = OTHER
    elif op.startswith(('lds', 'les', 'lfs', 'lgs')) and destination:
        regs[destination] = OTHER
    elif op.startswith('pop') and destination:
        regs[destination] = OTHER
    elif destination and destination != 'sp' and len(parts) >= 2 and \
            not op.startswith(('cmp', 'test', 'bt ', 'out')) and op not in ('bt', 'out'):
        value = regs.get(destination, OTHER)
        m = MEMORY.fullmatch(source)
        if op == 'lea' and m:
            base = register(m.group(3) or '')
            index = register(m.group(4) or '')
            offset = int(m.group(2) or '0', 0)
            values = [regs.get(r, OTHER) for r in (base, index) if r]
            if any(isinstance(v, int) or v == UNKNOWN_STACK for v in values):
                known = regs.get(base, OTHER) if base else OTHER
                regs[destination] = known + offset if isinstance(known, int) and not index \
                    else stepped(known if base and known != OTHER else values[-1])
            else:
                regs[destination] = OTHER
        elif re.match(r'mov[lw]?$', op) and source_register:
            regs[destination] = regs.get(source_register, OTHER)
        elif re.match(r'(add|sub)[lw]?$', op) and isinstance(value, int) and \
                re.fullmatch(r'\$(0x[0-9a-f]+|\d+)', source):
            k = int(source[1:], 0)
            regs[destination] = value + k if op.startswith('add') else value - k
        elif re.match(r'(mov|set|in$)', op) or (re.match(r'xor', op) and source_register ==
                                                destination):
            regs[destination] = OTHER
        elif isinstance(value, int) or value in (LOCAL, UNKNOWN_STACK):
            regs[destination] = stepped(value)
        elif source_register and regs.get(source_register, OTHER) not in (OTHER, ENTRY):
            regs[destination] = stepped(regs[source_register])
        else:
            regs[destination] = OTHER
    elif destination and destination != 'sp' and len(parts) == 1 and \
            op.startswith(('inc', 'dec', 'neg', 'not', 'set')):
        value = regs.get(destination, OTHER)
        if isinstance(value, int) or value in (LOCAL, UNKNOWN_STACK):
            regs[destination] = stepped(value)
        elif op.startswith('set'):
            regs[destination] = OTHER
    regs.pop('sp', None)
    return faults, regs


def known(op):
    return op in PLAIN or re.fullmatch(r'j[a-z]+|call[w]?|ret[w]?|push\w*|pop\w*|iret|lret|'
                                       r'ljmp|calll|retl|lcall|leave|enter\w*', op)


def check(name, code):
    faults = []
    index = {address: i for i, (address, _, _) in enumerate(code)}
    state = {}
    start = {'a': OTHER, 'b': ENTRY, 'c': OTHER, 'd': OTHER, 'si': ENTRY, 'di': ENTRY,
             'bp': ENTRY}
    work = [(0, 0, start)]
    while work:
        i, depth, regs = work.pop()
        while i < len(code):
            address, op, operands = code[i]
            where = f'{name} at {address:x}: {op} {operands}'.rstrip()
            if address in state:
                old_depth, old_regs = state[address]
                if old_depth != depth:
                    faults.append(f'{where}: stack depth {depth} here, {old_depth} before')
                    break
                merged = {r: join(old_regs.get(r, OTHER), regs.get(r, OTHER))
                          for r in set(old_regs) | set(regs)}
                if merged == old_regs:
                    break
                regs = merged
            state[address] = (depth, regs)
            if not known(op):
                faults.append(f'{where}: an instruction the checker does not know')
                break
            if op in ('calll', 'retl', 'lcall', 'leave') or op.startswith('enter') or \
               (op.startswith('call') and operands.startswith('*%e')):
                faults.append(f'{where}: a 32-bit stack operation')
            found, regs = step(op, operands, depth, regs, where)
            faults += found
            change = depth_change(op, operands)
            if change is None:
                faults.append(f'{where}: an unknown change of the stack pointer')
                break
            depth += change
            if op.startswith('j'):
                m = re.fullmatch(r'([0-9a-f]+)', operands)
                target = int(m.group(1), 16) if m else None
                if target in index:
                    work.append((index[target], depth, regs))
                elif depth != 0:
                    faults.append(f'{where}: a jump out with the stack at depth {depth}')
                if op in ('jmp', 'jmpw', 'ljmp'):
                    break
            if op.startswith('ret') or op in ('iret', 'lret'):
                if op != 'ret' or depth != 0 or operands:
                    faults.append(f'{where}: a return at stack depth {depth}')
                break
            i += 1
    for address, op, operands in code:
        if address not in state and op not in ('nop', 'xchg') and \
           not (op == 'lea' and re.fullmatch(r'0x0\(%\w+\),%\w+|\(%\w+\),%\w+', operands)):
            faults.append(f'{name} at {address:x}: {op} {operands}: code no path reaches')
            break
    return faults


def main():
    elf = sys.argv[1]
    faults, assembly_units = dwarf_faults(elf)
    assembly = assembly_ranges(elf, set(assembly_units))
    for address, (name, code) in sorted(blocks(elf).items()):
        if code and not any(start <= address < end for start, end in assembly):
            faults += check(name, code)
    if faults:
        # The functions by their C++ names.
        text = subprocess.run(['c++filt'], input='\n'.join(faults) + '\n',
                              capture_output=True, text=True, check=True).stdout
        print(text, end='', file=sys.stderr)
        print('Compiled code must take every argument in a register: at most three '
              'arguments a function, none a structure larger than four bytes, no variable '
              'arguments.', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
