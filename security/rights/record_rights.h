// The right of the session's user to create, change or delete the records of a register, read
// from the rights of the register's form. Every store that writes a register's records asks it
// before it writes, or in the writing statement itself, so no button, caller or hook reaches
// the table without the right.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace security {

enum class RecordChange { Insert, Edit, Delete };

inline constexpr const char* kAccessDeniedTitle = "Acesso Negado!";
inline constexpr const char* kAccessDeniedText =
    "Acesso Negado.\r\nVocê não tem Privilégios para Executar esta Operação!\r\n\r\n"
    "Solicite ao administrador do sistema a liberação necessária para essa função.";

// Raised by a store when the user lacks the right; what() is kAccessDeniedText.
class AccessDenied : public std::runtime_error {
 public:
  AccessDenied() : std::runtime_error(kAccessDeniedText) {}
};

// Whether `user_key` holds the right on the records of `form_name` (his rows or his groups').
bool holds_record_right(std::string_view form_name, RecordChange change, std::string_view user_key);
// The same for the session's user.
bool holds_record_right(std::string_view form_name, RecordChange change);

// Raises AccessDenied unless the user holds the right.
void require_record_right(std::string_view form_name, RecordChange change,
                          std::string_view user_key);
void require_record_right(std::string_view form_name, RecordChange change);

// The right as the condition of a statement, for a store that checks it in the statement that
// writes instead of in one of its own: `$form`, `$user` and `$letter` stand for the parameters
// numbered so, bound to the form's name, the user's key and right_letter(change). It holds
// exactly when holds_record_right does.
std::string record_right_condition(int form, int user, int letter);
const char* right_letter(RecordChange change);

// For stores that report to the user themselves: true when the session's user holds the right,
// else shows the refusal and returns false.
bool record_right_or_refuse(std::string_view form_name, RecordChange change);

}  // namespace security
