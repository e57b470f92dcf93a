// Fixture: the floor reaching up into launch.
#include "launch/resident_core.h"
