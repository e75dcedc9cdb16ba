// Run-time errors as the forms see them: an exception carrying the error number, the text and
// the source, as the forms' Err object holds them, so handlers can branch on the number.
#pragma once

#include <stdexcept>
#include <string>

namespace vb {

// The run-time error numbers this layer raises itself.
enum ErrorNumber : long {
  kInvalidProcedureCall = 5,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kFileNotFound = 53,
  kInvalidUseOfNull = 94,
  kKeyAlreadyAssociated = 457,
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(long number, std::string description, std::string source = {})
      : std::runtime_error(description),
        number_(number),
        description_(std::move(description)),
        source_(std::move(source)) {}

  long number() const { return number_; }
  const std::string& description() const { return description_; }
  const std::string& source() const { return source_; }

 private:
  long number_;
  std::string description_;
  std::string source_;
};

// The usual English text of an error number ("Type mismatch", ...), or a generic text.
const char* error_text(long number);

// Raises the standard error for a number with its usual text ("Type mismatch", ...).
[[noreturn]] void raise(long number, std::string source = {});

}  // namespace vb
