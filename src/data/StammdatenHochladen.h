// The maker's catalogue upload: fertilisers, lime products and garden centres of the
// local reference database replace those of "kep_update".
#pragma once
#include "data/Datenuebertragung.h"

UploadErgebnis StammdatenHochladen();
