// What the geometry set-up of the interactive program shows before it stops on a geometry it
// cannot use; the console program writes its lines to the console instead (the callers).
#pragma once

#include <cstdint>

// Dialog 196, shown modal: a division crossed by a surface only once cannot be told apart into
// flow and body. The caller stops after it.
void single_crossing_notice();

// The message box "Geometry Error in Data" with the text of open_or_closed_error_text(n)
// (geometry/surfaces.hpp): surface n is neither open nor closed. The caller stops after it.
void neither_open_nor_closed_box(int32_t n);
