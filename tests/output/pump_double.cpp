#define OBK_PUMP_DOUBLE_DEFINITIONS
#include "../reports/pump_double.h"
