// CALC: integer arithmetic into RESULT, operands within +-1,000,000,000.
#include "environment/env_store.h"
#include "frame/action.h"
#include "screen/writer.h"
#include "text/decimal.h"
#include "text/text_ops.h"

// The error text; F1h is the plus-minus sign of code page 437.
static constexpr char RangeError[] =
    "\n\r"
    "I am sorry! You are too sophisticated for me!"
    "\n\r"
    "I can only handle integers within the range of \xF1 1,000,000,000!"
    "\n\r"
    "\n\r"
    "You had better try another program!"
    "\n\r";
static_assert(is_plain_text(RangeError), "no escape in the error text");

// The operators in the order of Operation; each is a single character,
// compared with case.
static const char OperatorSymbols[] = "+-*/ma";

// Beyond +-1,000,000,000, as num_gt and num_lt compare the number with
// each bound: by the sign of the wrapped difference. Inline: the two
// compares are smaller than two calls.
__attribute__((always_inline)) static inline bool out_of_range(u32 value)
{
    return wrapped_difference(value, 1000000000u) > 0 ||
           wrapped_difference(value, 0u - 1000000000u) < 0;
}

void action_calc()
{
    // Slot 1 holds the action's name, slots 2 to 4 the options.
    u32 left = (u32)number_from_text(arg(2));
    u32 right = (u32)number_from_text(arg(4));
    if (out_of_range(left) || out_of_range(right)) {
        write_plain(RangeError);
        return;
    }
    // Any other text, none included, adds.
    const char* op = arg(3);
    Operation operation = Add;
    if (op[0] && op[1] == 0)
        for (u16 i = 0; i < sizeof OperatorSymbols - 1; ++i)
            if (op[0] == OperatorSymbols[i])
                operation = (Operation)i;
    char* result = GeneralText[0].c;
    number_to_text((s32)number_calculate(operation, left, right), result);
    env_set("RESULT", result);
}
