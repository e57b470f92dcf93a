// CALC: integer arithmetic into RESULT, operands within +-1,000,000,000.
#include "environment/env_store.h"
#include "frame/actions.h"
#include "frame/arguments.h"
#include "screen/writer.h"
#include "text/decimal.h"
#include "text/text_ops.h"

static const char UpperBound[] = "1000000000";
static const char LowerBound[] = "-1000000000";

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

struct Operator {
    char symbol;
    void (*apply)(const char* first, TextVar& second);
};

static void absolute(const char*, TextVar& value)
{
    text_abs(value);
}

static const Operator Operators[] = {
    {'+', text_add}, {'-', text_sub}, {'*', text_mul},
    {'/', text_div}, {'m', text_mod}, {'a', absolute},
};

static bool out_of_range(const char* first, const char* second)
{
    return num_gt(UpperBound, first) || num_gt(UpperBound, second) ||
           num_lt(LowerBound, first) || num_lt(LowerBound, second);
}

void action_calc()
{
    TextVar& result = WorkText;
    arg_shift();
    text_copy(arg(1), result);
    if (out_of_range(result.c, arg(3))) {
        write_plain(RangeError);
        return;
    }
    // Operators are single characters compared with case; any other
    // text, none included, adds.
    void (*apply)(const char*, TextVar&) = text_add;
    const char* op = arg(2);
    for (const Operator& candidate : Operators) {
        if (op[0] == candidate.symbol && op[1] == 0) {
            apply = candidate.apply;
            break;
        }
    }
    apply(arg(3), result);
    env_set("RESULT", result.c);
}
