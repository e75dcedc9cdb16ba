// Puts this area's customer and supplier searches behind the record forms' Find (the "D" and
// "[" letters of record_searches()). The program calls it once at start-up, after the session
// exists.
#pragma once

namespace forms::search {

void register_record_searches();

}  // namespace forms::search
