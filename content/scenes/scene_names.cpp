#include "content/scenes/scene_names.h"
