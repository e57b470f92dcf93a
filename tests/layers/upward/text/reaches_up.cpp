// Fixture: a library reaching up into the screen.
#include "screen/writer.h"
