#include "controller/pick_list_scroll.h"

void ScrollPickList(Engine&) {}
