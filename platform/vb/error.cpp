/*
 * Looks up the message for an error number and throws it as a RuntimeError, so control never comes
 * back from raise.
 */
#include "platform/vb/error.h"

namespace vb {

const char* error_text(long number) {
  switch (number) {
    case kInvalidProcedureCall:
      return "Invalid procedure call or argument";
    case kOverflow:
      return "Overflow";
    case kSubscriptOutOfRange:
      return "Subscript out of range";
    case kDivisionByZero:
      return "Division by zero";
    case kTypeMismatch:
      return "Type mismatch";
    case kFileNotFound:
      return "File not found";
    case kInvalidUseOfNull:
      return "Invalid use of Null";
    case kKeyAlreadyAssociated:
      return "This key is already associated with an element of this collection";
    // Any other number still gets a text, so raise accepts numbers outside the enum and the
    // exception keeps the number as given.
    default:
      return "Application-defined or object-defined error";
  }
}

void raise(long number, std::string source) {
  throw RuntimeError(number, error_text(number), std::move(source));
}

}  // namespace vb
