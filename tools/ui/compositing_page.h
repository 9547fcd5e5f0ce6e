#pragma once
// The "Compositing" page's work on grids: the data grid's rows in, the output grid filled.

#include "tools/compositing.h"

namespace tessaro {

class StringGrid;

// Runs the compositing over data (its column and row counts and fixed rows; the first data row
// and the choices from request) and shows the result in output with the data grid's fixed
// rows. An unfit choice shows "Select appropriate fields!" and leaves output as it was; false
// then.
bool CompositeGrid(const StringGrid& data, CompositingRequest request, StringGrid& output);

}  // namespace tessaro
