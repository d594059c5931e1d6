#include "app/version_info_dialog.h"
