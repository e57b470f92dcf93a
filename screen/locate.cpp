// LOCATE: the cursor-position sequence for row and column, nothing else.
#include "frame/action.h"
#include "screen/writer.h"

void action_locate()
{
    place_cursor(arg(2), arg(3));
}
