// GETSTRING: not built yet; the run ends quietly.
#include "frame/actions.h"

void action_getstring()
{
}
