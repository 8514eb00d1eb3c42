// GROVe: predicts the regeneration of an upland oak stand after harvest.

#include "app/grove_app.h"

wxIMPLEMENT_APP(grove::GroveApp);
