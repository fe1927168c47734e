// placeholder
#include "step2nc1/step2nc1_nccheck.hpp"
