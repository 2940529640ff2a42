#include "permanenza.h"
