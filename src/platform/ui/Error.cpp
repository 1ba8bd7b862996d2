#include "platform/ui/Error.h"
