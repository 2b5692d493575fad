#include "ServerTestUmgebung.h"
