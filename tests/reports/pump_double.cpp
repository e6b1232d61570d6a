#define OBK_PUMP_DOUBLE_DEFINITIONS
#include "pump_double.h"
