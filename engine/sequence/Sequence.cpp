#include "engine/sequence/Sequence.h"
