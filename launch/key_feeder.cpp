#include "launch/key_feeder.h"

void feeder_remove()
{
}
