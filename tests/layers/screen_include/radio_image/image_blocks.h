// A header of the image room with one include it may make and one of a screen header,
// which the layer check must refuse.
#pragma once

#include "programming/programming_data.h"
#include "transfer_screens/transfer_messages.h"
