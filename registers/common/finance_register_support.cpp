#include "registers/common/finance_register_support.h"

#include <fmt/format.h>

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/interaction.h"
#include "platform/vb/regional.h"

namespace registers {

std::string validation_message(const std::vector<std::string>& captions) {
  if (captions.empty()) return {};
  const bool many = captions.size() > 1;
  std::string list;
  for (const std::string& caption : captions) {
    if (!list.empty()) list += ", ";
    list += caption;
  }
  std::string message = many ? "Informações inválidas nos campos" : "Informação inválida no campo";
  message += "\r" + list + "\r" + std::to_string(captions.size());
  message += many ? " erros  foram detectados!" : " erro  foi detectado!";
  return message;
}

std::string cut_decimals(const std::string& number_text, int decimals) {
  const std::size_t dot = number_text.find('.');
  if (dot == std::string::npos) return number_text;
  std::string out = number_text.substr(0, decimals > 0 ? dot + 1 + decimals : dot);
  if (out == "-0" || out == "-") out = "0";
  return out;
}

std::string display_number(double value) {
  std::string text = fmt::format("{:.2f}", value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos) text[dot] = vb::regional().decimal_separator;
  return text;
}

bool refuse_delete_when_referenced(const std::string& key,
                                   const std::vector<KeyReference>& references) {
  db::Connection& conn = Session().Connection();
  for (const KeyReference& ref : references) {
    db::Recordset present = conn.open(
        "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()"
        " AND table_name = lower($1) AND column_name = lower($2)",
        {db::Value(ref.table), db::Value(ref.column)});
    if (present.EOF_()) continue;
    // Names come from the fixed list of the caller, never from input; the key is bound.
    db::Recordset used = conn.open(
        std::string("SELECT 1 FROM ") + ref.table + " WHERE " + ref.column + " = $1 LIMIT 1",
        {db::Value(key)});
    if (used.EOF_()) continue;
    vb::MsgBox(std::string("Este registro não pode ser excluído: ") + ref.caption +
                   " dependem desta informação!",
               vb::vbExclamation, core::kAppTitle);
    return true;
  }
  return false;
}

}  // namespace registers
